#!/usr/bin/env bash
# Configures (the first time only) and builds everything into build/ (or $QV_BUILD_DIR).
# A configured build directory is left as it is: reconfiguring would relink qv on every
# run. CMake reconfigures by itself when a CMakeLists.txt or a source glob changes.
# QV_JOBS=N builds with N jobs (by default every core); the configure step's output goes
# to configure.log in the build directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_common.sh"
build=${QV_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/CMakeCache.txt" ]; then
  qv_configure "$build"
fi
cmake --build "$build" -j "$jobs" "$@"

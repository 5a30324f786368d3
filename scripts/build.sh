#!/usr/bin/env bash
# Configures (the first time only) and builds everything into build/ (or $QV_BUILD_DIR).
# A configured build directory is left as it is: reconfiguring would relink qv on every
# run. CMake reconfigures by itself when a CMakeLists.txt or a source glob changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" "$@"

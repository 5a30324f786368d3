#!/usr/bin/env bash
# Installs what is missing, builds, and runs qv.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh" qv
if [ $# -gt 0 ]; then
  exec "$build/qv" "$@"
fi
"$build/qv" SendMetadata
echo

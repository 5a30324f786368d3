#!/usr/bin/env bash
# Start-up cost of qv: wall time of `qv SendMetadata` and `qv help` against /bin/true,
# run in turn (median and quartiles), and the peak resident memory of each, in a
# throw-away config home.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QV_BUILD_DIR:-$root/build}}
runs=${2:-200}
qv=$build/qv
runner=$build/qv_bench_run
[ -x "$runner" ] || cmake --build "$build" --target qv_bench_run >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# help runs behind the login check, so the home holds a logged-in host configuration.
"$root/scripts/logged_in_home.sh" "$home"
export CORVANECLOUD_CONFIG_HOME=$home HOME=$home CORVANECLOUD_COLOR=false TZ=UTC
unset CORVANECLOUD_TRACE VELMORA_TRACE
"$qv" help | grep -q '^NAME:' || { echo "qv help did not print its help" >&2; exit 1; }

"$runner" "$runs" /bin/true -- "$qv" SendMetadata -- "$qv" help

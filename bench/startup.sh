#!/usr/bin/env bash
# Start-up cost of qv: wall time of `qv SendMetadata` and `qv help` against /bin/true,
# run in turn (median and quartiles), and the peak resident memory of each, in a
# throw-away config home.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=200
. "$root/bench/common.sh" "$@"
# help runs behind the login check, so the home holds a logged-in host configuration.
use_home
"$qv" help | grep -q '^NAME:' || { echo "qv help did not print its help" >&2; exit 1; }

"$runner" "$runs" /bin/true -- "$qv" SendMetadata -- "$qv" help

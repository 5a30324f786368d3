#!/usr/bin/env bash
# Cost of `qv regions` against the local fake provider: median wall time with the
# regions cache warm (fresh file) and cold (no file before each run), and peak memory.
# Usage: bench/regions.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=30
. "$root/bench/common.sh" "$@"
start_fake

use_home na-south
cache=$home/plugins/strandel/regionsDataGen2.json

# Median of `runs` wall times in milliseconds; `before` runs ahead of each, untimed.
median_ms() {
  local before=$1 times=()
  shift
  for ((i = 0; i < runs; i++)); do
    $before
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}
drop_cache() { rm -f "$cache"; }
keep_cache() { :; }
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

"$qv" regions >/dev/null  # the warm runs start from a saved cache
printf '%-22s %10s %12s\n' case median_ms peak_rss_kb
printf '%-22s %10s %12s\n' "regions, cache warm" "$(median_ms keep_cache "$qv" regions)" "$(peak_kb "$qv" regions)"
printf '%-22s %10s %12s\n' "zones, cache warm" "$(median_ms keep_cache "$qv" zones)" "$(peak_kb "$qv" zones)"
drop_cache
printf '%-22s %10s %12s\n' "regions, cache cold" "$(median_ms drop_cache "$qv" regions)" "$(drop_cache; peak_kb "$qv" regions)"
printf '%-22s %10s %12s\n' "zones, cache cold" "$(median_ms drop_cache "$qv" zones)" "$(drop_cache; peak_kb "$qv" zones)"

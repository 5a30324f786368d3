#!/usr/bin/env bash
# Start-up cost of qv: `qv SendMetadata`, `qv help`, `qv vpcs --help`, `qv --version` and
# `qv zones` (one request to the local fake provider, regions cache warm) against
# /bin/true, in a throw-away config home. With baseline build directories (ones that
# hold another build's qv) each command of every program runs side by side, in turn,
# so that a drift in the machine's speed touches all alike.
# Prints the wall time (median and quartiles) and peak resident memory of each, then
# each command's instructions and page faults of the whole process (dynamic loader
# included): instructions from perf where the machine counts them, else from callgrind;
# page faults from perf (the median of 11 runs).
# Then each language of the tables beside LANG=C, in one run of their own: `qv help`,
# `qv vpcs --help` and `qv zones` under LANG and LC_ALL of each locale (all through env,
# LANG=C too), with each median wall time and instruction count as a share of LANG=C's.
# Usage: bench/startup.sh [build dir] [runs] [baseline build dir...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=200
. "$root/bench/common.sh" "$@"
baselines=("${@:3}")
[ ${#baselines[@]} -gt 0 ] || [ -z "${BENCH_BASELINE:-}" ] || baselines=("$BENCH_BASELINE")
programs=("$qv")
for b in "${baselines[@]}"; do
  [ -x "$b/qv" ] || { echo "no qv in the baseline $b" >&2; exit 1; }
  # Under a name of its own, which the tables below show: qv-<the directory's name>.
  name=qv-$(basename "$(cd "$b" && pwd)")
  [ ! -e "$home/baseline/$name" ] || name=$name-${#programs[@]}
  mkdir -p "$home/baseline"
  ln -s "$(cd "$b" && pwd)/qv" "$home/baseline/$name"
  programs+=("$home/baseline/$name")
done
start_fake
# help runs behind the login check, so the home holds a logged-in host configuration.
use_home na-south
for p in "${programs[@]}"; do
  "$p" help | grep -q '^NAME:' || { echo "$p help did not print its help" >&2; exit 1; }
done
"$qv" regions >/dev/null  # the runs start from a saved regions cache
for p in "${programs[@]}"; do
  [[ $("$p" zones) == *na-south-1* ]] || { echo "$p zones did not list the zones" >&2; exit 1; }
done

commands=("SendMetadata" "help" "vpcs --help" "--version" "zones")
timed=(/bin/true)
for c in "${commands[@]}"; do
  for p in "${programs[@]}"; do
    read -ra words <<<"$c"
    timed+=(-- "$p" "${words[@]}")
  done
done
echo "qv: $qv"
for p in "${programs[@]:1}"; do echo "$(basename "$p"): $(readlink "$p")"; done
"$runner" "$runs" "${timed[@]}"

# Counts of one run; "-" where the machine cannot give them.
perf_counts() { perf stat -x, "$@" 2>&1 >/dev/null; }
if perf_counts -e instructions:u /bin/true | grep -q '^[0-9]'; then
  instructions() { perf_counts -e instructions:u "$@" | sed -n 's/^\([0-9]*\),.*instructions.*/\1/p' | head -1; }
elif command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
  }
else
  instructions() { echo -; }
fi
if perf_counts -e page-faults /bin/true | grep -q '^[0-9]'; then
  faults() {
    for _ in $(seq 11); do perf_counts -e page-faults "$@" | sed -n 's/^\([0-9]*\),.*page-faults.*/\1/p'; done |
      sort -n | sed -n 6p
  }
else
  faults() { echo -; }
fi
echo
printf '%-16s' command
for p in "${programs[@]}"; do
  printf ' %26s %8s' "$(basename "$p") instr" faults
done
for p in "${programs[@]:1}"; do printf ' %18s' "/$(basename "$p" | cut -c4-)"; done
echo
for c in "${commands[@]}"; do
  read -ra words <<<"$c"
  printf '%-16s' "$c"
  counted=()
  for p in "${programs[@]}"; do
    n=$(instructions "$p" "${words[@]}")
    counted+=("$n")
    printf ' %26s %8s' "$n" "$(faults "$p" "${words[@]}")"
  done
  # This build's instructions as a share of each baseline's.
  for n in "${counted[@]:1}"; do
    if [[ ${counted[0]} =~ ^[0-9]+$ && $n =~ ^[0-9]+$ ]]; then
      awk -v a="${counted[0]}" -v b="$n" 'BEGIN { printf " %18.2f", a / b }'
    else
      printf ' %18s' -
    fi
  done
  echo
done

# Every language beside LANG=C.
locales=(C en_US.UTF-8 de_DE.UTF-8 es_ES.UTF-8 fr_FR.UTF-8 it_IT.UTF-8 ja_JP.UTF-8 ko_KR.UTF-8 pt_BR.UTF-8
  zh_CN.UTF-8 zh_TW.UTF-8)
locale_commands=("help" "vpcs --help" "zones")
timed=()
for c in "${locale_commands[@]}"; do
  read -ra words <<<"$c"
  for l in "${locales[@]}"; do timed+=(-- /usr/bin/env "LANG=$l" "LC_ALL=$l" "$qv" "${words[@]}"); done
done
# The runner's lines in the order given: the median is the fourth field from the end.
mapfile -t medians < <("$runner" "$runs" "${timed[@]:1}" | awk 'NR > 1 { print $(NF - 3) }')
echo
printf '%-12s' locale
for c in "${locale_commands[@]}"; do printf ' %12s %6s %12s %6s' "$c ms" "/C" instr "/C"; done
echo
ratio() { if [[ $1 =~ ^[0-9.]+$ && $2 =~ ^[0-9.]+$ ]]; then awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; else echo -; fi; }
declare -A counts
for ci in "${!locale_commands[@]}"; do
  read -ra words <<<"${locale_commands[$ci]}"
  for l in "${locales[@]}"; do counts[$ci,$l]=$( { export LANG=$l LC_ALL=$l; instructions "$qv" "${words[@]}"; } 2>/dev/null); done
done
nl=${#locales[@]}
for li in "${!locales[@]}"; do
  l=${locales[$li]}
  printf '%-12s' "$l"
  for ci in "${!locale_commands[@]}"; do
    ms=${medians[$((ci * nl + li))]}
    printf ' %12s %6s %12s %6s' "$ms" "$(ratio "$ms" "${medians[$((ci * nl))]}")" "${counts[$ci,$l]}" \
      "$(ratio "${counts[$ci,$l]}" "${counts[$ci,C]}")"
  done
  echo
done

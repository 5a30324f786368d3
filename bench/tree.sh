#!/usr/bin/env bash
# Start-up with a command tree of the real size: qv itself once it has 250 commands, else
# qv_bench_tree, qv with generated families in the slots qv leaves empty
# (bench/make_tree.py). Times `SendMetadata`, `help`, `--version` and the dispatch of one
# command against /bin/true, in turn, after checking that the metadata is the walk's and
# that the dispatch made the command object of its own family only.
# Usage: bench/tree.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QV_BUILD_DIR:-$root/build}}
runs=${2:-200}
runner=$build/qv_bench_run
cmake --build "$build" --target qv qv_bench_tree qv_bench_run >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The dispatched command runs behind the login check; the regions cache is left alone
# so that no run reaches the network.
"$root/scripts/logged_in_home.sh" "$home"
export CORVANECLOUD_CONFIG_HOME=$home HOME=$home CORVANECLOUD_COLOR=false TZ=UTC CORVANECLOUD_QV_IGNORE_REGION_CACHE=true
unset CORVANECLOUD_TRACE VELMORA_TRACE CORVANECLOUD_QV_VERSION
for var in $(compgen -e | grep '^CORVANECLOUD_QV_FEATURE_' || true); do unset "$var"; done
count() { "$1" SendMetadata | python3 -c 'import json, sys; print(len(json.load(sys.stdin)["Commands"]))'; }
# qv's metadata comes from its build-time snapshot; the bench tree's from the walk.
tree=$build/qv
[ "$(count "$tree")" -ge 250 ] || tree=$build/qv_bench_tree
# A generated command counts the command objects it made; once every family slot holds a
# real family, none is left, and the dispatch is that of a real command's help.
command=(flow-log-create my-log r006-1)
"$tree" help flow-log-create 2>/dev/null | grep -q -- '--bucket' && command=(flow-log-create --help)

commands=$(count "$tree")
[ "$commands" -ge 250 ] || { echo "the tree has $commands commands" >&2; exit 1; }
# Any feature override makes the run walk the commands; one set to its default must give
# the same bytes.
cmp -s <("$tree" SendMetadata) <(CORVANECLOUD_QV_FEATURE_NAME_FLAG=false "$tree" SendMetadata) ||
  { echo "SendMetadata is not what the walk writes" >&2; exit 1; }
"$tree" help | grep -q '^NAME:' || { echo "help did not print its help" >&2; exit 1; }
made=$("$tree" "${command[@]}")
if [ "${command[1]}" = --help ]; then
  grep -q '^NAME:' <<<"$made" || { echo "the dispatch said: $made" >&2; exit 1; }
  echo "$(basename "$tree"): $commands commands (with help), all of real families; the dispatch is ${command[*]}"
else
  [ "$made" = "command objects made: 1" ] || { echo "the dispatch said: $made" >&2; exit 1; }
  echo "$(basename "$tree"): $commands commands (with help); the dispatch made one family's command object"
fi

"$runner" "$runs" /bin/true -- "$tree" SendMetadata -- "$tree" help -- "$tree" --version -- "$tree" "${command[@]}"

#!/usr/bin/env bash
# Start-up with a command tree of the real size: qv_bench_tree is qv with 250 generated
# commands (bench/make_tree.py). Times `SendMetadata`, `help` and the dispatch of one
# command against /bin/true, in turn, after checking that the dispatch made the command
# object of its own family only.
# Usage: bench/tree.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QV_BUILD_DIR:-$root/build}}
runs=${2:-200}
tree=$build/qv_bench_tree
runner=$build/qv_bench_run
cmake --build "$build" --target qv_bench_tree qv_bench_run >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The dispatched command runs behind the login check; the regions cache is left alone
# so that no run reaches the network.
"$root/scripts/logged_in_home.sh" "$home"
export CORVANECLOUD_CONFIG_HOME=$home HOME=$home CORVANECLOUD_COLOR=false TZ=UTC CORVANECLOUD_QV_IGNORE_REGION_CACHE=true
unset CORVANECLOUD_TRACE VELMORA_TRACE CORVANECLOUD_QV_VERSION
# A generated command counts the command objects it made; once every family slot holds a
# real family, none is left, and the dispatch is that of a real command's help.
command=(flow-log-create my-log r006-1)
"$tree" help flow-log-create 2>/dev/null | grep -q -- '--bucket' && command=(flow-log-create --help)

commands=$("$tree" SendMetadata | python3 -c 'import json, sys; print(len(json.load(sys.stdin)["Commands"]))')
[ "$commands" -ge 250 ] || { echo "the tree has $commands commands" >&2; exit 1; }
"$tree" help | grep -q '^NAME:' || { echo "help did not print its help" >&2; exit 1; }
made=$("$tree" "${command[@]}")
if [ "${command[1]}" = --help ]; then
  grep -q '^NAME:' <<<"$made" || { echo "the dispatch said: $made" >&2; exit 1; }
  echo "$commands commands (with help), all of real families; the dispatch is ${command[*]}"
else
  [ "$made" = "command objects made: 1" ] || { echo "the dispatch said: $made" >&2; exit 1; }
  echo "$commands commands (with help); the dispatch made one family's command object"
fi

"$runner" "$runs" /bin/true -- "$tree" SendMetadata -- "$tree" help -- "$tree" "${command[@]}"

#!/usr/bin/env bash
# Regenerates scripts/startup-symbols.txt: the functions of qv that run while it starts
# (metadata, help screens), which the link places side by side so that a start maps a
# few pages of code instead of touching pages all over the binary. Run it after changes
# to what a start does; a stale list costs some start-up time, never correctness.
# Usage: scripts/startup_order.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QV_BUILD_DIR:-$root/build}}
qv=$build/qv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/logged_in_home.sh" "$work/home"
export CORVANECLOUD_CONFIG_HOME=$work/home HOME=$work/home TZ=UTC
unset CORVANECLOUD_COLOR
unset CORVANECLOUD_TRACE VELMORA_TRACE
i=0
while read -r words; do
  # shellcheck disable=SC2086
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/run.$i" "$qv" $words >/dev/null 2>&1 || true
  i=$((i + 1))
done <<'RUNS'
SendMetadata
help
regions --help
target --help
RUNS
nm --defined-only "$qv" | awk 'NF == 3 && $2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$work/defined"
# The functions each run entered: callgrind names a function once, as "fn=(id) name" or
# "cfn=(id) name", and later by its id alone; the entered ones are those of fn= records.
python3 - "$work/defined" "$work"/run.* >"$root/scripts/startup-symbols.txt" <<'PY'
import re, sys
defined = set(open(sys.argv[1]).read().split())
entered = set()
for path in sys.argv[2:]:
    names = {}
    for line in open(path, errors="replace"):
        m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
        if not m:
            continue
        if m.group(3):
            names[m.group(2)] = m.group(3).strip()
        if m.group(1) == "fn" and m.group(2) in names:
            entered.add(names[m.group(2)])
# The marks of the start-up code go first and last (src/platform/process.cpp). What runs
# before the range is mapped (the entry point, the call that maps it) comes first, next to
# the static initialisers that precede it alphabetically.
marks = ["qv_startup_code_begin", "qv_startup_code_end"]
early = ["_start", "frame_dummy", "register_tm_clones", "_ZL14MapStartupCodev", "_ZN2qv8platform19PrefaultStartupCodeEv",
         "main"]
early = [s for s in early if s in defined]
body = sorted((entered & defined) - set(marks) - set(early))
print("\n".join([marks[0]] + early + body + [marks[1]]))
PY
wc -l <"$root/scripts/startup-symbols.txt"

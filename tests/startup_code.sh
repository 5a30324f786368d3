#!/usr/bin/env bash
# The link places qv's start-up functions between the two marks that start-up prefaults:
# main and the help templates' parser, which every help screen runs, lie inside.
set -euo pipefail
symbols=$(nm -C "$1")
addr() { awk -v s="$1" '$2 ~ /^[Tt]$/ && substr($0, index($0, $3)) ~ "^" s {print $1; exit}' <<<"$symbols"; }
begin=$(addr 'qv_startup_code_begin$')
end=$(addr 'qv_startup_code_end$')
[ -n "$begin" ] && [ -n "$end" ] || { echo "qv lacks the marks of its start-up code" >&2; exit 1; }
for sym in 'main$' 'qv::tmpl::Template::Parse\('; do
  a=$(addr "$sym")
  [ -n "$a" ] || { echo "qv lacks $sym" >&2; exit 1; }
  if (( 16#$a < 16#$begin || 16#$a > 16#$end )); then
    echo "$sym ($a) lies outside the start-up code ($begin-$end): regenerate scripts/startup-symbols.txt" >&2
    exit 1
  fi
done

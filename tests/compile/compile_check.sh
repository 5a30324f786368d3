#!/usr/bin/env bash
# Compiles one case of a file that must not compile: case 0 must compile, any other
# case must fail with the message its "// expect N:" line names.
# Usage: compile_check.sh <c++ compiler> <source root> <file> <case>
set -uo pipefail
cxx=$1 root=$2 file=$3 case=$4
out=$("$cxx" -std=c++23 -fsyntax-only -Wall -Wextra -I "$root/src" -DCASE="$case" "$file" 2>&1)
status=$?
if [ "$case" = 0 ]; then
  [ $status -eq 0 ] && exit 0
  echo "the control case does not compile:"; echo "$out"; exit 1
fi
expect=$(sed -n "s|^// expect $case: ||p" "$file")
if [ -z "$expect" ]; then echo "no '// expect $case:' line in $file"; exit 1; fi
if [ $status -eq 0 ]; then echo "case $case compiled, but must not"; exit 1; fi
# Quotes in compiler messages vary (' or a typographic pair); compare without them.
if printf '%s' "$out" | tr -d "'\342\200\230\231" | grep -qF -- "$(printf '%s' "$expect" | tr -d "'")"; then exit 0; fi
echo "case $case failed without '$expect':"; echo "$out" | head -20; exit 1

#!/usr/bin/env bash
# Each folder of src/ includes only its own layer and lower ones; where a lower layer
# must call up, the higher one registers a function at start-up.
# Usage: layers.sh <source root>
set -uo pipefail
cd "$1/src" || exit 1
layers=(support platform sdk plugin api models client commands)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
status=0
for own in "${layers[@]}"; do
  mine=${rank[$own]}
  while IFS=: read -r file _ included; do
    target=${rank[${included%%/*}]:--1}
    if [ "$target" -gt "$mine" ]; then
      echo "$file includes $included, a higher layer than $own"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/[^"]+"' "$own" | sed -E 's/#include "([^"]+)"/\1/')
done
exit $status

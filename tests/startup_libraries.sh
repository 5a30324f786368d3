#!/usr/bin/env bash
# qv starts with the C library alone: libssl, libcrypto and zlib are loaded on first use,
# and the maths library must not come back through a stray symbol (each shared library
# mapped at start costs every command about a quarter of a millisecond).
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
if [ "$needed" != "ld-linux-x86-64.so.2 libc.so.6 " ]; then
  echo "qv needs at start: $needed(want only libc.so.6 and the loader)" >&2
  exit 1
fi

#!/usr/bin/env bash
# Cost of the request path: `qv zones` against the local fake provider with the regions
# cache warm, next to `qv help` (the same start without a request) and /bin/true, run in
# turn by qv_bench_run. The request path is the difference of the first two medians.
# Then the shared libraries that one `qv zones` loads, and those an https request adds.
# Usage: bench/request.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=200
. "$root/bench/common.sh" "$@"
start_fake

use_home na-south

"$qv" regions >/dev/null  # the runs start from a saved regions cache
[[ $("$qv" zones) == *na-south-1* ]] || { echo "qv zones did not list the zones" >&2; exit 1; }
"$runner" "$runs" /bin/true -- "$qv" help -- "$qv" zones

# The dynamic loader names every library it starts, at start-up and on dlopen alike.
loaded() { { LD_DEBUG=libs "$@" 2>&1 >/dev/null || true; } | sed -n 's/.*calling init: //p' | sort -u; }
echo
echo "libraries loaded by qv zones: $(loaded "$qv" zones | wc -l)"
loaded "$qv" zones | sed 's/^/  /'
# An https endpoint that listens but never answers: the request loads OpenSSL, then
# stops at the handshake time-out.
python3 -c 'import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print(s.getsockname()[1], flush=True); time.sleep(30)' >"$home/port" &
listener=$!
for _ in $(seq 100); do [ -s "$home/port" ] && break; sleep 0.05; done
https=$(CORVANECLOUD_QV_TLSHandshakeTimeout=1 CORVANECLOUD_QV_API_ENDPOINT=https://127.0.0.1:$(cat "$home/port") \
  loaded "$qv" zones)
echo "libraries loaded by qv zones over https: $(wc -l <<<"$https")"
sed 's/^/  /' <<<"$https"
kill "$listener" 2>/dev/null || true
wait "$listener" 2>/dev/null || true

#!/usr/bin/env bash
# Cost of a long listing: `qv vpcs` (table) and `qv vpcs --output JSON` over 2,000 VPCs
# that the local fake serves in 20 pages of 100, next to one curl process fetching the
# same 20 pages over one connection (the transfer alone), run in turn by qv_bench_run.
# Then the instructions of each qv run, counted by callgrind (all threads).
# BENCH_NO_GROUP=1 leaves the VPCs' resource group out; BENCH_NAGLE=1 has the replay
# send with Nagle's algorithm on (see replay.py).
# Usage: bench/list.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=30
. "$root/bench/common.sh" "$@"
vpcs=2000

# The demo regions, and pages of 100 for lists that ask for no limit (as qv vpcs does).
python3 -c 'import json, sys
seed = json.load(open(sys.argv[1])); seed["default_limit"] = 100; print(json.dumps(seed))' \
  "$root/scripts/demo-data.json" >"$home/seed.json"
start_fake "$home/seed.json"
use_home na-south
# No resource group targeted: qv then lists every group's VPCs, as the runs here expect.
python3 -c 'import json, sys
config = json.load(open(sys.argv[1])); config.pop("ResourceGroup"); json.dump(config, open(sys.argv[1], "w"))' \
  "$home/config.json"
query="version=2024-01-01&generation=2"

# The VPCs, made by the fake's own create in one curl process. Their resource group is
# one that the resource manager does not hold, so the listing looks its name up
# (BENCH_NO_GROUP=1 leaves the group out).
python3 - "$CORVANECLOUD_QV_API_ENDPOINT/v1/vpcs?$query" "$vpcs" "${BENCH_NO_GROUP:-}" >"$home/create.cfg" <<'PY'
import json, sys
url, count, no_group = sys.argv[1], int(sys.argv[2]), sys.argv[3]
blocks = []
for i in range(1, count + 1):
    body = {"name": f"bench-vpc-{i:04d}"}
    if not no_group: body["resource_group"] = {"id": "bench-group"}
    blocks.append(f'url = "{url}"\ndata = {json.dumps(json.dumps(body))}\n'
                  'header = "Authorization: Bearer bench"\nheader = "Content-Type: application/json"\n'
                  'output = /dev/null\n')
print("next\n".join(blocks), end="")
PY
curl -sS -K "$home/create.cfg"

# The pages qv reads, served again fast (see replay.py), and a curl config for them.
python3 "$root/bench/replay.py" "$CORVANECLOUD_QV_API_ENDPOINT" /v1/vpcs "$query" "$home/pages.cfg" \
  >"$home/replay.out" 2>&1 </dev/null &
replay_pid=$!
trap 'kill "$replay_pid" 2>/dev/null || true; bench_cleanup' EXIT
for _ in $(seq 200); do grep -q listening "$home/replay.out" 2>/dev/null && break; sleep 0.05; done
replay=$(sed -n 's/^replay listening on //p' "$home/replay.out")
[ -n "$replay" ] || { echo "the replay server did not start" >&2; cat "$home/replay.out" >&2; exit 1; }
export CORVANECLOUD_QV_API_ENDPOINT=$replay
pages=$(grep -c '^url' "$home/pages.cfg")
rows=$("$qv" vpcs | grep -c bench-vpc || true)
[ "$rows" = "$vpcs" ] || { echo "qv vpcs listed $rows VPCs, not $vpcs" >&2; exit 1; }
echo "$vpcs VPCs in $pages pages; reply bytes: $(sed 's|^output = .*|output = -|' "$home/pages.cfg" | curl -sS -K - | wc -c)"

"$runner" "$runs" "$(command -v curl)" -sS -K "$home/pages.cfg" -- "$qv" vpcs -- "$qv" vpcs --output JSON |
  tee "$home/times"
awk 'NR == 2 { transfer = $(NF - 3) }
     NR > 2 { name = $1; for (i = 2; i <= NF - 4; i++) name = name " " $i
              printf "%s: %.2f times the transfer\n", name, $(NF - 3) / transfer }' "$home/times"

# Instructions of the qv process itself (the fake and curl are not counted).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}
echo
printf '%-28s %14s\n' command instructions
printf '%-28s %14s\n' "qv vpcs" "$(instructions "$qv" vpcs)"
printf '%-28s %14s\n' "qv vpcs --output JSON" "$(instructions "$qv" vpcs --output JSON)"

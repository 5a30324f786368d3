#!/usr/bin/env bash
# Cost of long listings, each next to one curl process fetching the same pages over one
# connection (the transfer alone), run in turn by qv_bench_run:
# - `qv vpcs` (table) and `qv vpcs --output JSON` over 2,000 VPCs (and the demo's one) in
#   21 pages of 100;
# - `qv instances` and `qv instances --output JSON` over 2,000 instances in 40 pages of
#   50, each with two network interfaces, a boot and a data volume attachment and the
#   references of an instance (profile, image, VPC, zone, resource group).
# Then the instructions of each qv run, counted by callgrind (all threads).
# With a baseline build directory, its qv runs beside this one's in the same rounds.
# BENCH_NO_GROUP=1 leaves the VPCs' resource group out; BENCH_NAGLE=1 has the replay
# send with Nagle's algorithm on (see replay.py). BENCH_PAGES=DIR also saves the replies
# of both listings there (vpcs-NN.json, instances-NN.json), for qv_bench_records, which
# times their decoding and JSON writing without the network.
# Usage: bench/list.sh [build dir] [runs] [baseline build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
default_runs=30
. "$root/bench/common.sh" "$@"
# The baseline's qv goes by another name, so that the rows tell the two apart.
baseline=""
if [ -n "${3:-}" ]; then
  baseline=$home/qv-baseline
  ln -s "$(cd "$3" && pwd)/qv" "$baseline"
fi
vpcs=2000
instances=2000

# The demo regions, pages of 100 for lists that ask for no limit (as qv vpcs does), and
# the instances, which the fake makes as a create does (the replay reads them in pages
# of 50, the API's own page size).
python3 - "$root/scripts/demo-data.json" "$instances" >"$home/seed.json" <<'PY'
import json, sys
seed = json.load(open(sys.argv[1]))
seed["default_limit"] = 100
records = seed["records"]
records.setdefault("/v1/images", []).append(
    {"id": "image-bench", "name": "bench-ubuntu-22-04-amd64", "status": "available", "visibility": "private"})
# A subnet holds the interfaces of 50 instances (the fake gives each interface an
# address of its subnet, and a /24 has room for about 250; the fewer a subnet holds, the
# sooner the fake has found each a free one).
count = int(sys.argv[2])
subnets = (count + 49) // 50
records.setdefault("/v1/subnets", []).extend(
    {"id": f"subnet-bench-{n}", "name": f"bench-subnet-{n}", "ipv4_cidr_block": f"10.240.{n}.0/24",
     "zone": {"name": "na-south-1"}, "vpc": {"id": "vpc-web", "name": "web-vpc"}}
    for n in range(1, subnets + 1))
records["/v1/instances"] = [
    {"name": f"bench-instance-{i:04d}", "profile": {"name": "bx2-2x8"}, "zone": {"name": "na-south-1"},
     "image": {"id": "image-bench"}, "resource_group": {"id": "bench-group"},
     "primary_network_interface": {"subnet": {"id": f"subnet-bench-{(i - 1) // 50 + 1}"}},
     "network_interfaces": [{"subnet": {"id": f"subnet-bench-{(i - 1) // 50 + 1}"}}],
     "volume_attachments": [{"volume": {"capacity": 100, "profile": {"name": "general-purpose"}}}]}
    for i in range(1, count + 1)]
print(json.dumps(seed))
PY
start_fake "$home/seed.json"
use_home na-south
# No resource group targeted: qv then lists every group's resources, as the runs here expect.
python3 -c 'import json, sys
config = json.load(open(sys.argv[1])); config.pop("ResourceGroup"); json.dump(config, open(sys.argv[1], "w"))' \
  "$home/config.json"
query="version=2024-01-01&generation=2"
fake_url=$CORVANECLOUD_QV_API_ENDPOINT

# The VPCs, made by the fake's own create in one curl process. Their resource group is
# one that the resource manager does not hold, so the listing looks its name up
# (BENCH_NO_GROUP=1 leaves the group out).
python3 - "$fake_url/v1/vpcs?$query" "$vpcs" "${BENCH_NO_GROUP:-}" >"$home/create.cfg" <<'PY'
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

# The pages of one listing served again fast (see replay.py), and a curl config for them:
# replay NAME PATH QUERY starts the replay and sets replay_url.
replay_pids=()
trap 'for p in "${replay_pids[@]}"; do kill "$p" 2>/dev/null || true; done; bench_cleanup' EXIT
replay() {
  python3 "$root/bench/replay.py" "$fake_url" "$2" "$3" "$home/$1.cfg" >"$home/$1.out" 2>&1 </dev/null &
  replay_pids+=($!)
  for _ in $(seq 600); do grep -q listening "$home/$1.out" 2>/dev/null && break; sleep 0.05; done
  replay_url=$(sed -n 's/^replay listening on //p' "$home/$1.out")
  [ -n "$replay_url" ] || { echo "the replay server did not start" >&2; cat "$home/$1.out" >&2; exit 1; }
}

# Times the transfer of the pages of $1.cfg and the two qv listings `qv $2 ...` against
# the replay $3, after checking that the table lists $4 rows matching $5.
measure() {
  local name=$1 command=$2 count=$4 pattern=$5
  export CORVANECLOUD_QV_API_ENDPOINT=$3
  local pages rows
  pages=$(grep -c '^url' "$home/$name.cfg")
  rows=$("$qv" "$command" | grep -c "$pattern" || true)
  [ "$rows" = "$count" ] || { echo "qv $command listed $rows rows, not $count" >&2; exit 1; }
  echo "$count $command in $pages pages; reply bytes: $(sed 's|^output = .*|output = -|' "$home/$name.cfg" | curl -sS -K - | wc -c)"
  local runs_of=(-- "$qv" "$command" -- "$qv" "$command" --output JSON)
  if [ -n "$baseline" ]; then runs_of+=(-- "$baseline" "$command" -- "$baseline" "$command" --output JSON); fi
  "$runner" "$runs" "$(command -v curl)" -sS -K "$home/$name.cfg" "${runs_of[@]}" | tee "$home/times"
  awk 'NR == 2 { transfer = $(NF - 3) }
       NR > 2 { name = $1; for (i = 2; i <= NF - 4; i++) name = name " " $i
                printf "%s: %.2f times the transfer\n", name, $(NF - 3) / transfer }' "$home/times"
  echo
  local bin
  printf '%-36s %14s\n' command instructions
  for bin in "$qv" ${baseline:+"$baseline"}; do
    printf '%-36s %14s\n' "${bin##*/} $command" "$(instructions "$bin" "$command")"
    printf '%-36s %14s\n' "${bin##*/} $command --output JSON" "$(instructions "$bin" "$command" --output JSON)"
  done
}

# Instructions of the qv process itself (the fake and curl are not counted).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

replay vpcs /v1/vpcs "$query"
vpc_replay=$replay_url
replay instances /v1/instances "$query&limit=50"
instance_replay=$replay_url

if [ -n "${BENCH_PAGES:-}" ]; then
  mkdir -p "$BENCH_PAGES"
  for name in vpcs instances; do
    n=0
    sed -n 's/^url = "\(.*\)"$/\1/p' "$home/$name.cfg" | while read -r page; do
      n=$((n + 1))
      curl -sS -H "Authorization: Bearer bench" "$page" >"$BENCH_PAGES/$name-$(printf %02d "$n").json"
    done
  done
fi

measure vpcs vpcs "$vpc_replay" "$vpcs" bench-vpc
echo
measure instances instances "$instance_replay" "$instances" bench-instance

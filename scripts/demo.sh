#!/usr/bin/env bash
# Installs what is missing, builds, and shows qv at work against the local fake
# provider: regions, the generation target, the zones of the targeted region, and a
# tour of a VPC with a public gateway, a network ACL and a subnet.
# With arguments, runs qv with them instead (in the caller's own configuration).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
if [ $# -gt 0 ]; then
  "$root/scripts/build.sh" --target qv
  exec "$build/qv" "$@"
fi
"$root/scripts/build.sh" --target qv qv-fake

home=$(mktemp -d)
fake_pid=""
cleanup() {
  if [ -n "$fake_pid" ]; then kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

# A free loopback port: the fake picks one and says which.
"$build/qv-fake" --port 0 --seed "$root/scripts/demo-data.json" >"$home/fake.out" 2>&1 </dev/null &
fake_pid=$!
for _ in $(seq 100); do
  grep -q listening "$home/fake.out" 2>/dev/null && break
  sleep 0.05
done
url=$(sed -n 's/^qv-fake listening on //p' "$home/fake.out")
[ -n "$url" ] || { echo "qv-fake did not start:" >&2; cat "$home/fake.out" >&2; exit 1; }

# A logged-in host configuration with a token that is never signed for real.
b64() { base64 -w0 | tr '+/' '-_' | tr -d '='; }
jwt="$(printf '{"alg":"none"}' | b64).$(printf '{"iam_id":"iam-demo","email":"demo@example.test","sub":"demo@example.test","account":{"bss":"acct-demo"},"exp":4102444800}' | b64).sig"
mkdir -p "$home/plugins/strandel" "$home/home"
cat >"$home/config.json" <<JSON
{"APIEndpoint": "https://cloud.corvanecloud.com", "CloudType": "public", "CloudName": "velmora",
 "Region": "na-south", "IAMToken": "Bearer $jwt", "IAMRefreshToken": "refresh-demo",
 "Account": {"GUID": "acct-demo", "Name": "Demo Account", "Owner": "demo@example.test"},
 "SDKVersion": "0.5.0"}
JSON

export CORVANECLOUD_CONFIG_HOME=$home HOME=$home/home TZ=${TZ:-UTC}
export CORVANECLOUD_CLI=corvanecloud CORVANECLOUD_PLUGIN_NAMESPACE=qv
export CORVANECLOUD_QV_API_ENDPOINT=$url IAM_ENDPOINT=$url RESOURCE_MANAGER_ENDPOINT=$url
unset CORVANECLOUD_TRACE VELMORA_TRACE CORVANECLOUD_QV_NG_API_ENDPOINT

run() {
  printf '\n$ corvanecloud qv %s\n' "$*"
  "$build/qv" "$@" || true
}
run regions
run target --gen 2
run zones
run zone na-south-1
run regions --json

# A VPC tour: create, list, show, rename and delete, naming the VPC by its name.
run vpc-create demo-vpc --address-prefix-management manual
run vpcs
run vpc -n demo-vpc
run vpc-update -n demo-vpc --name demo-vpc-renamed

# In the VPC: a public gateway, a network ACL with a rule, and a subnet behind both.
# The create commands take IDs; the demo looks them up by name in a listing.
id_of() {
  "$build/qv" "$1" --output JSON | python3 -c '
import json, sys
print(next(r["id"] for r in json.load(sys.stdin) if r.get("name") == sys.argv[1]))' "$2"
}
vpc=$(id_of vpcs demo-vpc-renamed)
run public-gateway-create demo-gateway "$vpc" na-south-1
gateway=$(id_of public-gateways demo-gateway)
run network-acl-create demo-acl "$vpc"
acl=$(id_of network-acls demo-acl)
run network-acl-rule-add "$acl" allow inbound tcp 0.0.0.0/0 10.240.0.0/24 --name allow-ssh \
  --destination-port-min 22 --destination-port-max 22
run subnet-create demo-subnet "$vpc" --zone na-south-1 --ipv4-address-count 256 \
  --public-gateway-id "$gateway" --network-acl-id "$acl"
subnet=$(id_of subnets demo-subnet)
run subnet-public-gateway "$subnet"
# An instance in the subnet: created, listed, shown, stopped and deleted.
run instance-create demo-instance "$vpc" na-south-1 bx2-2x8 "$subnet" --image-id demo-image
run instances
run instance -n demo-instance
instance=$(id_of instances demo-instance)
run instance-stop "$instance" -f
run instance-delete "$instance" -f
run network-acl "$acl"
run subnet-delete "$subnet" -f
run network-acl-delete "$acl" -f
run public-gateway-delete "$gateway" -f
run vpc-delete -n demo-vpc-renamed -f
run vpcs --json
echo

#!/usr/bin/env bash
# Installs what is missing, builds, and shows qv at work against the local fake
# provider: regions, the generation target, the zones of the targeted region, and a
# tour of a VPC with a public gateway, a network ACL, a subnet, an instance and a load
# balancer in it.
# With arguments, runs qv with them against the fake instead (bash scripts/demo.sh vpcs
# --output JSON | jq): the build's progress goes to standard error, qv's output alone to
# standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fake_common.sh"
qv_build

qv_home=$(mktemp -d)
trap 'qv_fake_stop; rm -rf "$qv_home"' EXIT
qv_fake_start "$root/scripts/demo-data.json"
# A logged-in host configuration with a token that is never signed for real.
"$root/scripts/logged_in_home.sh" "$qv_home" na-south
qv_fake_export
mkdir -p "$qv_home/home"
export HOME=$qv_home/home TZ=${TZ:-UTC}
unset CORVANECLOUD_TRACE VELMORA_TRACE

# With arguments: qv with them, against the fake; its status is the demo's.
if [ $# -gt 0 ]; then
  status=0
  "$build/qv" "$@" || status=$?
  exit "$status"
fi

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
run vpc-create demo-vpc
run vpcs
run vpc -n demo-vpc
run vpc-update -n demo-vpc --name demo-vpc-renamed

# In the VPC: a public gateway, a network ACL, a subnet behind both, and a rule of the
# ACL that lets SSH into the subnet's block. The create commands take IDs; the demo
# looks them up by name in a listing.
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
run subnet-create demo-subnet "$vpc" --zone na-south-1 --ipv4-address-count 256 \
  --public-gateway-id "$gateway" --network-acl-id "$acl"
subnet=$(id_of subnets demo-subnet)
block=$("$build/qv" subnet "$subnet" --output JSON | python3 -c 'import json, sys; print(json.load(sys.stdin)["ipv4_cidr_block"])')
run network-acl-rule-add "$acl" allow inbound tcp 0.0.0.0/0 "$block" --name allow-ssh \
  --destination-port-min 22 --destination-port-max 22
run subnet-public-gateway "$subnet"
# An instance in the subnet: created, listed, shown, stopped and deleted.
run instance-create demo-instance "$vpc" na-south-1 bx2-2x8 "$subnet" --image-id img-debian-12
run instances
run instance -n demo-instance
instance=$(id_of instances demo-instance)
run instance-stop "$instance" -f
run instance-delete "$instance" -f
# A load balancer in the subnet: created, listed, shown and deleted. A new one takes
# its next change once it is active, so the tour reads it until it is.
run load-balancer-create demo-lb public --subnet "$subnet"
run load-balancers
lb=$(id_of load-balancers demo-lb)
run load-balancer "$lb"
for _ in 1 2 3 4 5; do
  "$build/qv" load-balancer "$lb" --output JSON | grep -q '"provisioning_status": "active"' && break
done
run load-balancer-delete "$lb" -f
run network-acl "$acl"
run subnet-delete "$subnet" -f
run network-acl-delete "$acl" -f
run public-gateway-delete "$gateway" -f
run vpc-delete -n demo-vpc-renamed -f
run vpcs --json
echo

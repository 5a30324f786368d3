#!/usr/bin/env bash
# Fills DIR as a host configuration home that is logged in to a demo account (a token
# that is never signed for real, of the user demo@example.test in "Demo Account", its
# resource group "Default" targeted: the fake's default group) and has the plug-in's
# directory: for the demo, the hand-testing shell, the benchmarks and the start-up
# profile. The region is REGION, by default na-south: the region of the demo data.
# The configuration names the provider's own endpoints, as a real login's does: only the
# endpoint variables of the fake shell (scripts/fake_shell.sh) point qv at the fake.
# Usage: scripts/logged_in_home.sh DIR [REGION]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR [REGION]" >&2
  exit 2
fi
home=$1
region=${2:-na-south}
mkdir -p "$home/plugins/strandel"
b64() { base64 -w0 | tr '+/' '-_' | tr -d '='; }
jwt="$(printf '{"alg":"none"}' | b64).$(printf '{"iam_id":"iam-demo","email":"demo@example.test","sub":"demo@example.test","account":{"bss":"acct-demo"},"exp":4102444800}' | b64).sig"
cat >"$home/config.json" <<JSON
{"APIEndpoint": "https://cloud.corvanecloud.com", "CloudType": "public", "CloudName": "velmora",
 "Region": "$region", "IAMToken": "Bearer $jwt", "IAMRefreshToken": "refresh-demo",
 "Account": {"GUID": "acct-demo", "Name": "Demo Account", "Owner": "demo@example.test"},
 "ResourceGroup": {"GUID": "0f1e2d3c4b5a69788796a5b4c3d2e1f0", "Name": "Default", "State": "ACTIVE", "Default": true},
 "SDKVersion": "0.5.0"}
JSON

#!/usr/bin/env bash
# Fills DIR as a host configuration home that is logged in (a token of no real account)
# and has the plug-in's directory, for the benchmarks and the start-up profile.
# Usage: scripts/logged_in_home.sh DIR [REGION]
set -euo pipefail
home=$1
region=${2:-us-south}
mkdir -p "$home/plugins/strandel"
payload=$(printf '{"iam_id":"iam-bench","email":"bench@example.test"}' | base64 -w0 | tr '+/' '-_' | tr -d '=')
cat >"$home/config.json" <<JSON
{"APIEndpoint": "https://cloud.corvanecloud.com", "CloudType": "public", "CloudName": "velmora",
 "Region": "$region", "IAMToken": "Bearer e30.$payload.sig", "SDKVersion": "0.5.0"}
JSON

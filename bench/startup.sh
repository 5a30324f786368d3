#!/usr/bin/env bash
# Start-up cost of qv: median wall time of `qv SendMetadata` and `qv help` against
# /bin/true, and the peak resident memory of each, in a throw-away config home.
# Usage: bench/startup.sh [path/to/qv] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qv=${1:-${QV_BUILD_DIR:-$root/build}/qv}
runs=${2:-50}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/plugins/strandel"
export CORVANECLOUD_CONFIG_HOME=$home HOME=$home CORVANECLOUD_COLOR=false TZ=UTC
unset CORVANECLOUD_TRACE VELMORA_TRACE
# help runs behind the login check, so the home holds a logged-in host configuration.
payload=$(printf '{"iam_id":"iam-bench","email":"bench@example.test"}' | base64 -w0 | tr '+/' '-_' | tr -d '=')
cat >"$home/config.json" <<JSON
{"APIEndpoint": "https://cloud.corvanecloud.com", "CloudType": "public", "CloudName": "velmora",
 "Region": "us-south", "IAMToken": "Bearer e30.$payload.sig", "SDKVersion": "0.5.0"}
JSON

# Median of `runs` wall times in milliseconds.
median_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

peak_kb() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}

printf '%-18s %10s %12s\n' command median_ms peak_rss_kb
for cmd in "/bin/true" "$qv SendMetadata" "$qv help"; do
  # shellcheck disable=SC2086
  printf '%-18s %10s %12s\n' "${cmd/#$qv/qv}" "$(median_ms $cmd)" "$(peak_kb $cmd)"
done

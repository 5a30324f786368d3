# Shared by the benchmarks, sourced as `. bench/common.sh "$@"` with `root` (the
# repository) and `default_runs` set: the build's programs, a throw-away home that is
# removed at exit, and the fake provider on a free loopback port.
# The benchmarks' arguments: [build dir] [runs].
build=${1:-${QV_BUILD_DIR:-$root/build}}
runs=${2:-$default_runs}
qv=$build/qv
runner=$build/qv_bench_run
[ -x "$runner" ] || cmake --build "$build" --target qv_bench_run >/dev/null
home=$(mktemp -d)
fake_pid=""
bench_cleanup() {
  if [ -n "$fake_pid" ]; then kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap bench_cleanup EXIT

# Makes the home a logged-in host configuration targeting region $1 (default na-south)
# and the only configuration the runs see; no tracing, no proxy, no cache settings.
use_home() {
  "$root/scripts/logged_in_home.sh" "$home" "$@"
  export CORVANECLOUD_CONFIG_HOME=$home HOME=$home CORVANECLOUD_COLOR=false TZ=UTC
  unset CORVANECLOUD_TRACE VELMORA_TRACE CORVANECLOUD_QV_IGNORE_REGION_CACHE CORVANECLOUD_QV_REGION_CACHE_TTL
  unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
}

# Starts qv-fake with the demo data (or the seed file $1) and points the API and IAM
# endpoints at it.
start_fake() {
  "$build/qv-fake" --port 0 --seed "${1:-$root/scripts/demo-data.json}" >"$home/fake.out" 2>&1 </dev/null &
  fake_pid=$!
  # A large seed takes a while to load (bench/list.sh's instances: about a minute).
  for _ in $(seq 2400); do
    grep -q listening "$home/fake.out" 2>/dev/null && break
    kill -0 "$fake_pid" 2>/dev/null || break
    sleep 0.05
  done
  url=$(sed -n 's/^qv-fake listening on //p' "$home/fake.out")
  [ -n "$url" ] || { echo "qv-fake did not start" >&2; exit 1; }
  export CORVANECLOUD_QV_API_ENDPOINT=$url IAM_ENDPOINT=$url
  # The platform services too, so that no run leaves the machine.
  export RESOURCE_MANAGER_ENDPOINT=$url RESOURCE_CONTROLLER_ENDPOINT=$url GLOBAL_CATALOG_ENDPOINT=$url \
    CONTENT_MANAGEMENT_ENDPOINT=$url WKX_API_ENDPOINT=$url
}

# Shared by demo.sh and fake_shell.sh (sourced, not run): builds qv and the fake with
# the progress on standard error, starts the fake on a free loopback port and sets up a
# logged-in host configuration whose every endpoint points at it.
# Needs $root (the top of the clone); sets $build, $fake_pid, $fake_url and $qv_home.

build=${QV_BUILD_DIR:-$root/build}

# Installs what is missing and builds `qv` and `qv-fake`; all progress to stderr, so
# that the standard output of what follows is qv's alone.
qv_build() {
  "$root/scripts/deps.sh" >&2
  "$root/scripts/build.sh" --target qv qv-fake >&2
}

# Starts the fake seeded with the file $1 (no seed when empty); its log goes to
# $qv_home/fake.out. Its IAM endpoint takes the refresh token of the logged-in home
# (scripts/logged_in_home.sh), so that an expired access token is refreshed.
qv_fake_start() {
  local seed=$1
  local args=(--port 0 --refresh-token refresh-demo)
  [ -n "$seed" ] && args+=(--seed "$seed")
  "$build/qv-fake" "${args[@]}" >"$qv_home/fake.out" 2>&1 </dev/null &
  fake_pid=$!
  for _ in $(seq 200); do
    grep -q listening "$qv_home/fake.out" 2>/dev/null && break
    kill -0 "$fake_pid" 2>/dev/null || break
    sleep 0.05
  done
  fake_url=$(sed -n 's/^qv-fake listening on //p' "$qv_home/fake.out")
  if [ -z "$fake_url" ]; then
    echo "qv-fake did not start:" >&2
    cat "$qv_home/fake.out" >&2
    return 1
  fi
}

# Every endpoint variable qv reads, pointing at the fake: the regional API (both
# generations), the IAM token service and the four platform services. The names of the
# host and of the plug-in's namespace are those the host would pass.
qv_fake_variables() {
  cat <<VARS
CORVANECLOUD_CONFIG_HOME=$qv_home
CORVANECLOUD_CLI=corvanecloud
CORVANECLOUD_PLUGIN_NAMESPACE=qv
CORVANECLOUD_QV_API_ENDPOINT=$fake_url
CORVANECLOUD_QV_NG_API_ENDPOINT=$fake_url
IAM_ENDPOINT=$fake_url
RESOURCE_MANAGER_ENDPOINT=$fake_url
RESOURCE_CONTROLLER_ENDPOINT=$fake_url
GLOBAL_CATALOG_ENDPOINT=$fake_url
WKX_API_ENDPOINT=$fake_url
CONTENT_MANAGEMENT_ENDPOINT=$fake_url
VARS
}

# Exports the variables in this shell.
qv_fake_export() {
  local line
  while IFS= read -r line; do export "$line"; done < <(qv_fake_variables)
}

qv_fake_stop() {
  if [ -n "${fake_pid:-}" ]; then
    kill "$fake_pid" 2>/dev/null || true
    wait "$fake_pid" 2>/dev/null || true
  fi
}

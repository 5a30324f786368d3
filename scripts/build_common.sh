# Shared by build.sh, test.sh and fuzz.sh (sourced, not run). Needs $root (the top of
# the clone); sets $jobs, the number of build and test jobs: $QV_JOBS, by default every
# core.

jobs=${QV_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "QV_JOBS must be a whole number of jobs above 0, not '$jobs'" >&2
  exit 2
fi

# Configures the build directory $1 with the options that follow (a Ninja release
# build). CMake's output goes to $1/configure.log; a failure says so and shows its end.
qv_configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  local log=$dir/configure.log
  if ! cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$log" 2>&1; then
    echo "configuring $dir failed; its output is in $log, which ends:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}

#!/usr/bin/env bash
# Fuzzes the readers of outside input: every target of fuzz/ runs under the fuzzer for
# SECONDS (default 60) each, over the sanitized and instrumented build in build-sanitize/
# (or $QV_SANITIZE_BUILD_DIR). New inputs that add coverage go to the run's own queue;
# a crash or a hang ends the script with status 1 and names the inputs that caused it.
# With --keep, what a run found is minimised (afl-cmin) together with the target's corpus,
# and the inputs that the corpus lacks are added to fuzz/corpus/TARGET/ as found-HASH.
# QV_JOBS=N builds with N jobs (by default every core).
#   scripts/fuzz.sh [--keep] [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_common.sh"
keep=false
if [ "${1:-}" = --keep ]; then
  keep=true
  shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(records file_options http_response configuration token_reply command_line templates
                                   openssh_key)
build=${QV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
out=${QV_FUZZ_OUT:-$build/fuzz-out}

"$root/scripts/deps.sh"
qv_configure "$build" -DQV_SANITIZE=ON -DQV_FUZZ=ON
cmake --build "$build" -j "$jobs" --target qv_fuzz

# The JSON keys of every record, so that the fuzzer finds the names replies use.
dict=$out/keys.dict
mkdir -p "$out"
grep -ohE '\{"[a-z0-9_]+", &' "$root"/src/models/*.cpp | sed -E 's/\{"([a-z0-9_]+)".*/"\1"/' | sort -u >"$dict"

# Findings end the run through abort(), which the fuzzer counts as a crash; memory beyond
# the limit is a finding too.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:malloc_limit_mb=2048:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=0
export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1 AFL_FAST_CAL=1
export AFL_QUIET=1

# Adds to fuzz/corpus/$1/ the inputs of the minimised union of that corpus and the run's
# queue that it does not hold yet.
keep_found() {
  local target=$1 corpus=$root/fuzz/corpus/$1 work=$out/$1.keep f hash added=0
  rm -rf "$work"
  mkdir -p "$work/in"
  cp "$corpus"/* "$work/in/"
  for f in "$out/$target/default/queue"/id:*; do
    [ -f "$f" ] && cp "$f" "$work/in/queue-$(sha1sum <"$f" | cut -c1-40)"
  done
  QV_FUZZ_TARGET=$target afl-cmin -i "$work/in" -o "$work/out" -t 3000 -m none -- "$build/qv_fuzz" \
    >"$work.log" 2>&1 || {
    echo "fuzz: $target: the corpus minimisation failed; see $work.log"
    return 1
  }
  local known
  known=$(for f in "$corpus"/*; do sha1sum <"$f" | cut -c1-40; done)
  for f in "$work/out"/*; do
    hash=$(sha1sum <"$f" | cut -c1-40)
    grep -qx "$hash" <<<"$known" && continue
    cp "$f" "$corpus/found-${hash:0:12}"
    added=$((added + 1))
  done
  echo "fuzz: $target: $added inputs added to fuzz/corpus/$target (of $(ls "$work/out" | wc -l) after minimising)"
}

failed=0
for target in "${targets[@]}"; do
  rm -rf "${out:?}/$target"
  QV_FUZZ_TARGET=$target afl-fuzz -V "$seconds" -t 3000 -m none -x "$dict" -i "$root/fuzz/corpus/$target" \
    -o "$out/$target" -- "$build/qv_fuzz" >"$out/$target.log" 2>&1 || {
    echo "fuzz: $target: the fuzzer failed; see $out/$target.log"
    tail -n 20 "$out/$target.log"
    failed=1
    continue
  }
  stats=$out/$target/default/fuzzer_stats
  field() { sed -n "s/^$1 *: //p" "$stats"; }
  findings=$(find "$out/$target/default/crashes" "$out/$target/default/hangs" -type f -name 'id:*' 2>/dev/null)
  echo "fuzz: $target: $(field execs_done) runs, $(field edges_found) edges, $(field corpus_count) inputs," \
    "$(field stability) stable, $(field saved_crashes) crashes, $(field saved_hangs) hangs"
  if [ -n "$findings" ]; then
    echo "$findings" | sed 's/^/  finding: /'
    failed=1
  fi
  if $keep; then keep_found "$target" || failed=1; fi
done
exit $failed

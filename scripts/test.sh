#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the tree once more
# under AddressSanitizer and UBSan, checks that every source and header compiles on its
# own, runs the tests that feed the program outside input under the sanitizers, and
# fuzzes the readers of outside input for a few seconds each.
# QV_JOBS=N builds and tests with N jobs (by default every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_common.sh"
build=${QV_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 120

# The sanitizer run, kept within CI's time: the unit tests of the layers that read
# outside input (JSON, private keys, configuration files, token replies, traces, the
# transport), and a sanitized qv under the end-to-end cases of hostile servers and files
# and of the transport (less the one that counts the libraries loaded at start).
sanitized=${QV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
qv_configure "$sanitized" -DQV_SANITIZE=ON -DQV_FUZZ=ON
cmake --build "$sanitized" -j "$jobs" --target qv unit_support unit_platform unit_sdk qv_fuzz

# Every source and header compiles on its own, not only beside its batch-mates of the unity
# build: the sources of both trees (each once) and every header, syntax only.
python3 "$root/scripts/standalone.py" --jobs "$jobs" "$build" "$sanitized"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
"$sanitized/unit_support" --gtest_brief=1
"$sanitized/unit_platform" --gtest_brief=1
"$sanitized/unit_sdk" --gtest_brief=1
QV_TEST_BINARY=$sanitized/qv ctest --output-on-failure -j "$jobs" --timeout 300 \
  -R '^(HostileE2E|TransportE2E)\.' -E 'OnlyHTTPSLoadsOpenSSL'

# A short fuzzing round over the same build: a regression in a reader of outside input
# shows here before a longer round finds it.
"$root/scripts/fuzz.sh" "${QV_FUZZ_SECONDS:-10}"

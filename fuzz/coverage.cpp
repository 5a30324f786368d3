// Edge coverage for the fuzzer from the compiler's own instrumentation: code built with
// -fsanitize-coverage=trace-pc calls this at every basic block, and each edge (the pair
// of this block and the one before) counts in the fuzzer's shared map. Outside the
// fuzzer the map is absent (a weak symbol left unresolved) and nothing is counted.
// This file itself is built without the instrumentation.
#include <cstdint>

extern "C" {

__attribute__((weak)) extern uint8_t* __afl_area_ptr;

namespace {
thread_local uintptr_t previous_block;
}

__attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
  if (&__afl_area_ptr == nullptr || __afl_area_ptr == nullptr) return;
  uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  uintptr_t block = (pc ^ (pc >> 16)) & 0xffff;
  __afl_area_ptr[block ^ previous_block]++;
  previous_block = block >> 1;
}

// Called before each run: the first block of a run counts as an edge from nowhere, as
// it would in a fresh process.
__attribute__((no_sanitize_coverage)) void qv_fuzz_coverage_new_run() { previous_block = 0; }

}  // extern "C"

// The entry point the fuzzer calls: the target is named by QV_FUZZ_TARGET. The fuzzer's
// driver calls LLVMFuzzerInitialize once before it starts the runs (and before it forks
// them), so a target's preparation is not counted in any run's coverage.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz.hpp"

// fuzz/coverage.cpp: a run's first edge does not depend on where the last one ended.
extern "C" void qv_fuzz_coverage_new_run();

namespace {

const qv::fuzz::Target& TheTarget() {
  static const qv::fuzz::Target* target = [] {
    const char* name = std::getenv("QV_FUZZ_TARGET");
    const qv::fuzz::Target* t = qv::fuzz::FindTarget(name ? name : "");
    if (!t) {
      std::fprintf(stderr, "QV_FUZZ_TARGET names no fuzz target\n");
      std::exit(2);
    }
    return t;
  }();
  return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::Prepare(TheTarget());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::fuzz::Target& target = TheTarget();
  qv_fuzz_coverage_new_run();
  target.run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

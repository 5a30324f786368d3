// The entry point the fuzzer calls: the target is named by QV_FUZZ_TARGET.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qv::fuzz::Target* target = [] {
    const char* name = std::getenv("QV_FUZZ_TARGET");
    const qv::fuzz::Target* t = qv::fuzz::FindTarget(name ? name : "");
    if (!t) {
      std::fprintf(stderr, "QV_FUZZ_TARGET names no fuzz target\n");
      std::exit(2);
    }
    return t;
  }();
  target->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

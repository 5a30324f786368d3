// The start and the end of the process: the marks around the start-up code with the call
// that maps what lies between them, and the quick exit.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/platform.hpp"

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

// Different bodies, so that no pass folds the two marks into one.
extern "C" [[gnu::noinline, gnu::used]] int qv_startup_code_begin() { return 1; }
extern "C" [[gnu::noinline, gnu::used]] int qv_startup_code_end() { return 2; }

namespace qv::platform {

void PrefaultStartupCode() {
  auto begin = reinterpret_cast<uintptr_t>(&qv_startup_code_begin);
  auto end = reinterpret_cast<uintptr_t>(&qv_startup_code_end);
  // Unordered, the marks lie side by side or either way round; ordered, the range is the
  // start-up code, well under this bound.
  constexpr uintptr_t kMost = uintptr_t{4} << 20;
  if (end <= begin || end - begin > kMost) return;
  // 4 KiB pages; where pages are larger the unaligned start fails the call, harmlessly.
  constexpr uintptr_t kPage = 4096;
  begin &= ~(kPage - 1);
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
}

void EndProcess(int status) { _exit(status); }

}  // namespace qv::platform

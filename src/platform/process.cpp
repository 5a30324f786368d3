// The end of the process: the quick exit after a command; and the heap of large data.
#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/platform.hpp"

namespace qv::platform {

void EndProcess(int status) { _exit(status); }

namespace {

void MarkNextHeapStep() {
  constexpr size_t kStep = size_t{32} << 20;
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  (void)mallopt(M_TOP_PAD, static_cast<int>(kStep));
  // Blocks below the mapping threshold make the heap take its next step now, so that
  // the whole step can be marked: the heap's free end may hold a few of them first. Only
  // a step in which a block ends is marked (another allocator, as under the sanitizers,
  // is left alone); the blocks go back to the heap at once.
  constexpr size_t kBlock = 120 << 10;
  constexpr int kMostBlocks = 16;
  void* blocks[kMostBlocks];
  int taken = 0;
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  uintptr_t end = before;
  uintptr_t last = 0;
  while (taken < kMostBlocks && end == before) {
    void* block = std::malloc(kBlock);
    if (block == nullptr) break;
    blocks[taken++] = block;
    last = reinterpret_cast<uintptr_t>(block) + kBlock;
    end = reinterpret_cast<uintptr_t>(sbrk(0));
  }
  const uintptr_t begin = (before + kLargePage - 1) & ~(kLargePage - 1);
  if (taken > 0 && last > before && last <= end && end > begin)
    (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  while (taken > 0) std::free(blocks[--taken]);
}

}  // namespace

void PrepareHeapForLargeData() {
  static std::once_flag once;
  std::call_once(once, MarkNextHeapStep);
}

unsigned UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace qv::platform

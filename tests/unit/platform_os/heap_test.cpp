// The heap a long listing readies: the step it takes is marked for large pages, even
// when the heap's free end could still hold the first blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/platform.hpp"

namespace qv::platform {
namespace {

// The size of the heap mappings marked for large pages ("hg" among their flags).
size_t MarkedHeapBytes() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool heap = false;
  uintptr_t begin = 0, end = 0;
  size_t marked = 0;
  while (std::getline(smaps, line)) {
    // A mapping's first line: "BEGIN-END PERMS OFFSET DEV INODE [NAME]".
    const size_t dash = line.find('-');
    const size_t blank = line.find(' ');
    if (dash != std::string::npos && blank != std::string::npos && dash < blank &&
        line.find_first_not_of("0123456789abcdef") == dash) {
      begin = std::stoull(line.substr(0, dash), nullptr, 16);
      end = std::stoull(line.substr(dash + 1, blank - dash - 1), nullptr, 16);
      heap = line.ends_with("[heap]");
      continue;
    }
    if (heap && line.starts_with("VmFlags:") && (line + " ").find(" hg ") != std::string::npos) marked += end - begin;
  }
  return marked;
}

TEST(ListingHeap, TheNextStepIsMarkedOnce) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator keeps no heap of its own";
#endif
  // A free end that holds more than one block: the readying must still take a step.
  std::free(std::malloc(100 << 10));
  ASSERT_EQ(MarkedHeapBytes(), 0u);
  PrepareHeapForLargeData();
  const size_t marked = MarkedHeapBytes();
  EXPECT_GE(marked, size_t{16} << 20);
  PrepareHeapForLargeData();
  EXPECT_EQ(MarkedHeapBytes(), marked);
}

}  // namespace
}  // namespace qv::platform

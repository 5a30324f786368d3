// The custom IOPS bounds the instance dialogue offers for a data volume's capacity.
#include <gtest/gtest.h>

#include "commands/instances/interactive.hpp"

namespace qv::commands::instances::dialogue {
namespace {

TEST(InstanceDialogue, CustomIOPSBoundsByCapacity) {
  struct Row {
    int64_t capacity, low, high;
  };
  const Row rows[] = {
      {0, 1000, 48000},  // a snapshot source without a capacity answer
      {9, 1000, 48000},   {10, 100, 1000},    {39, 100, 1000},      {40, 100, 2000},      {99, 100, 4000},
      {100, 100, 6000},   {250, 100, 6000},   {999, 100, 10000},    {1999, 100, 20000},   {2000, 200, 40000},
      {7999, 300, 40000}, {8000, 500, 48000}, {15999, 1000, 48000}, {16000, 1000, 48000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.capacity);
    EXPECT_EQ(VolumeIOPSRange(r.capacity), std::make_pair(r.low, r.high));
  }
}

}  // namespace
}  // namespace qv::commands::instances::dialogue

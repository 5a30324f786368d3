// The bounded worker pool: every item once, never more than kMaxWorkers at a time, and
// a task's exception reaching the caller after the others are done.
#include "commands/common/workers.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace qv::commands::common {
namespace {

TEST(Workers, EveryItemOnceAtMostEightAtATime) {
  std::vector<int> runs(100, 0);
  std::atomic<int> running{0}, most{0};
  WorkersRun run = RunOnWorkers(runs.size(), [&](size_t i) {
    int now = ++running;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    ++runs[i];
    --running;
  });
  EXPECT_EQ(runs, std::vector<int>(100, 1));
  EXPECT_EQ(run.tried, std::vector<char>(100, 1));
  EXPECT_FALSE(run.not_started);
  EXPECT_LE(most.load(), static_cast<int>(kMaxWorkers));
}

TEST(Workers, NoItemsNoThreads) {
  WorkersRun run = RunOnWorkers(0, [](size_t) { FAIL(); });
  EXPECT_TRUE(run.tried.empty());
}

TEST(Workers, AThrownErrorStopsTheTakingAndReachesTheCaller) {
  std::atomic<int> started{0};
  std::atomic<bool> failing{false};
  EXPECT_THROW(RunOnWorkers(1000,
                            [&](size_t i) {
                              ++started;
                              if (i == 0) {
                                failing = true;
                                throw std::runtime_error("fatal");
                              }
                              // The others end only once the first has failed.
                              while (!failing) std::this_thread::yield();
                            }),
               std::runtime_error);
  EXPECT_LT(started.load(), 1000);
}

}  // namespace
}  // namespace qv::commands::common

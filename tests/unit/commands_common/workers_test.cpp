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

// Every task that started has ended when the error reaches the caller.
TEST(Workers, AThrownErrorReachesTheCallerOnceAllAreDone) {
  std::atomic<int> started{0}, finished{0};
  EXPECT_THROW(RunOnWorkers(1000,
                            [&](size_t i) {
                              ++started;
                              if (i == 0) throw std::runtime_error("fatal");
                              std::this_thread::yield();
                              ++finished;
                            }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), started.load() - 1);
}

}  // namespace
}  // namespace qv::commands::common

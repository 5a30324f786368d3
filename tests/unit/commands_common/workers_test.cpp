// The bounded worker pool: every item once, never more than kMaxWorkers at a time, and
// a task's exception reaching the caller after the others are done.
#include "commands/common/workers.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace qv::commands::common {
namespace {

TEST(Workers, EveryItemOnceAtMostEightAtATime) {
  std::vector<int> runs(100, 0);
  std::atomic<int> running{0}, most{0};
  RunOnWorkers(runs.size(), [&](size_t i) {
    int now = ++running;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    ++runs[i];
    --running;
  });
  EXPECT_EQ(runs, std::vector<int>(100, 1));
  EXPECT_LE(most.load(), static_cast<int>(kMaxWorkers));
}

TEST(Workers, NoItemsNoThreads) {
  RunOnWorkers(
      0, [](size_t) { FAIL(); },
      [](std::function<void()>) -> std::thread {
        ADD_FAILURE() << "a thread was started";
        return {};
      });
}

// Where no more threads can be started (a limit on them), the workers that run, the
// calling thread among them, still take every item once.
TEST(Workers, WorkersThatCannotStartLeaveTheirItemsToThoseThatRun) {
  for (int can_start : {0, 1, 3}) {
    SCOPED_TRACE(can_start);
    int started = 0;
    auto start = [&](std::function<void()> work) {
      if (started == can_start)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      started++;
      return std::thread(std::move(work));
    };
    std::vector<std::atomic<int>> runs(1000);
    std::set<std::thread::id> threads;
    std::mutex mu;
    RunOnWorkers(
        runs.size(),
        [&](size_t i) {
          ++runs[i];
          std::lock_guard lock(mu);
          threads.insert(std::this_thread::get_id());
        },
        start);
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
    EXPECT_EQ(started, can_start);
    EXPECT_LE(threads.size(), static_cast<size_t>(can_start) + 1);
    if (can_start == 0) {
      EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    }
  }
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

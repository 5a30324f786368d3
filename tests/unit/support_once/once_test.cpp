/*
 * Checks that Once runs its step a single time even when eight threads each call it a hundred
 * times, and that a step which throws leaves it unset so the next call runs.
 */
#include "support/once.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(Once, RunsTheStepOnceAcrossThreads) {
  Once once;
  std::atomic<int> runs{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 100; ++k) once.Call([&] { runs++; });
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(runs, 1);
}

TEST(Once, AStepThatThrowsRunsAgainNextTime) {
  Once once;
  int runs = 0;
  EXPECT_THROW(once.Call([&] {
    runs++;
    throw std::runtime_error("not yet");
  }),
               std::runtime_error);
  // The throw counted one run, so this call runs the step and the next one must not.
  once.Call([&] { runs++; });
  once.Call([&] { runs++; });
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace qv

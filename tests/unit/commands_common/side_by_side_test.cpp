// The lists a creation dialogue fetches side by side: taken as they end, the first
// failure ending the fetching at once with the others given up, and every list fetched
// in turn when no thread can start.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "commands/common/creation_dialogue.hpp"
#include "support/cancel.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

struct Listed {
  std::vector<std::string> List;
  std::optional<qv::Error> Error;
};

Listed Got(std::vector<std::string> items) { return {std::move(items), std::nullopt}; }
Listed Failed(const std::string& text) { return {{}, qv::Error(text)}; }

// Waits until the work of this thread is given up; false when it never is (in 10 s).
bool WaitForCancel() {
  std::promise<void> given_up;
  auto seen = given_up.get_future();
  Cancellation::Registration on(Cancellation::Current(), [&] { given_up.set_value(); });
  return seen.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

const StartThread kNoThreads = [](std::function<void()>) -> std::thread {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
};

TEST(FetchSideBySide, KeepsEveryListThatCame) {
  testing::Console console;
  std::vector<std::string> a, b;
  for (const StartThread& start : {StartThread{}, kNoThreads}) {
    a.clear();
    b.clear();
    auto fetched = FetchSideBySide(*console.ui,
                                   {ListFetch("Failed to list a.", [] { return Got({"a1", "a2"}); }, a),
                                    ListFetch("Failed to list b.", [] { return Got({"b1"}); }, b)},
                                   start);
    EXPECT_TRUE(fetched);
    EXPECT_EQ(a, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(b, (std::vector<std::string>{"b1"}));
  }
  EXPECT_EQ(console.err.str(), "");
}

// A list that never comes does not hold up the failure of another: the failure is
// reported at once and the hanging fetch is given up.
TEST(FetchSideBySide, TheFirstFailureEndsItAndGivesUpTheRest) {
  testing::Console console;
  std::vector<std::string> hung, failing, later;
  std::atomic<bool> given_up{false};
  auto fetched = FetchSideBySide(*console.ui,
                                 {ListFetch(
                                      "Failed to list keys.",
                                      [&] {
                                        given_up = WaitForCancel();
                                        return Got({"never kept"});
                                      },
                                      hung),
                                  ListFetch("Failed to list images.", [] { return Failed("down"); }, failing),
                                  ListFetch("Failed to list vpcs.", [] { return Got({"v"}); }, later)});
  ASSERT_FALSE(fetched);
  EXPECT_TRUE(given_up);
  EXPECT_EQ(console.err.str().rfind("FAILED\nFailed to list images.\n", 0), 0u) << console.err.str();
  EXPECT_NE(console.err.str().find("down"), std::string::npos) << console.err.str();
  EXPECT_EQ(console.err.str().find("keys"), std::string::npos);
}

// With no thread to be had, the fetches run in turn on the caller's, in the order
// given, and the first failure stops them: what follows it is never asked for.
TEST(FetchSideBySide, WithoutThreadsTheFetchesRunInTurn) {
  testing::Console console;
  std::vector<std::string> a, b, c;
  std::vector<std::string> order;
  const std::thread::id caller = std::this_thread::get_id();
  auto fetch = [&](const std::string& name, bool fails) {
    return [&order, &caller, name, fails] {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      order.push_back(name);
      return fails ? Failed(name + " down") : Got({name});
    };
  };
  auto fetched = FetchSideBySide(*console.ui,
                                 {ListFetch("Failed to list a.", fetch("a", false), a),
                                  ListFetch("Failed to list b.", fetch("b", true), b),
                                  ListFetch("Failed to list c.", fetch("c", false), c)},
                                 kNoThreads);
  ASSERT_FALSE(fetched);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a, (std::vector<std::string>{"a"}));
  EXPECT_NE(console.err.str().find("Failed to list b."), std::string::npos);
}

}  // namespace
}  // namespace qv::commands::common

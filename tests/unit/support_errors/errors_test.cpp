#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "support/channel.hpp"
#include "support/error.hpp"

namespace qv {
namespace {

struct StatusError : ErrorBase {
  int status = 0;
  explicit StatusError(int s) : status(s) {}
  std::string Message() const override { return "status " + std::to_string(status); }
};

struct Wrapped : ErrorBase {
  Error cause;
  explicit Wrapped(Error c) : cause(std::move(c)) {}
  std::string Message() const override { return "wrapped: " + cause.Message(); }
  const Error* Cause() const override { return &cause; }
};

Result<int> Parse(int v) {
  if (v < 0) return Fail(StatusError(v));
  if (v == 0) return Fail("zero");
  return v;
}

TEST(Error, KindsAreFoundThroughCauses) {
  Error plain("text");
  EXPECT_EQ(plain.Message(), "text");
  EXPECT_FALSE(plain.Is<StatusError>());
  Error wrapped = Wrapped(Error(Wrapped(StatusError(404))));
  EXPECT_EQ(wrapped.Message(), "wrapped: wrapped: status 404");
  ASSERT_TRUE(wrapped.Is<StatusError>());
  EXPECT_EQ(wrapped.As<StatusError>()->status, 404);
  EXPECT_TRUE(wrapped.Is<Wrapped>());
  EXPECT_EQ(Parse(-3).error().As<StatusError>()->status, -3);
  EXPECT_EQ(Parse(0).error().Message(), "zero");
  EXPECT_EQ(*Parse(5), 5);
}

TEST(Task, ResultAndExceptionReachTheCaller) {
  Task<int> ok = Spawn([] { return 41 + 1; });
  EXPECT_EQ(ok.Get(), 42);
  Task<int> bad = Spawn([]() -> int { throw FatalError("boom"); });
  EXPECT_THROW(bad.Get(), FatalError);
  bool ran = false;
  { Task<void> joined = Spawn([&] { ran = true; }); }  // the destructor waits
  EXPECT_TRUE(ran);
}

// Work that gets no thread of its own is not lost: it runs on the caller's thread when
// its result is taken, with its exception, and never when nobody takes it.
TEST(Task, WorkWithoutAThreadRunsWhenItsResultIsTaken) {
  const StartThread no_threads = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  std::optional<std::thread::id> ran_on;
  Cancellation* cancel = nullptr;
  Task<int> later = Spawn(
      [&] {
        ran_on = std::this_thread::get_id();
        cancel = Cancellation::Current();
        return 7;
      },
      no_threads);
  EXPECT_FALSE(later.Started());
  EXPECT_FALSE(ran_on);
  EXPECT_EQ(later.Get(), 7);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_NE(cancel, nullptr);  // its requests can still be given up
  Task<int> bad = Spawn([]() -> int { throw FatalError("boom"); }, no_threads);
  EXPECT_THROW(bad.Get(), FatalError);
  bool ran = false;
  { Task<void> dropped = Spawn([&] { ran = true; }, no_threads); }
  EXPECT_FALSE(ran);

  Task<std::thread::id> own = Spawn([] { return std::this_thread::get_id(); });
  EXPECT_TRUE(own.Started());
  EXPECT_NE(own.Get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace qv

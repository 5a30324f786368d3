// The fakes serve a run's requests only while the run is under way: once that is turned
// on, a request that comes while no run is open is from a client that has ended, and is
// refused before any handler sees it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>

#include "fake/fake_server.hpp"

namespace qv::fake {
namespace {

class ServingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    server_.Route("GET", "/v1/probe", [this](const LoggedRequest&) {
      ++handled_;
      return Reply::Json(200, "{}");
    });
    ServeOnlyDuringRuns();
  }
  void TearDown() override {
    ServeOnlyDuringRuns(false);
    server_.Stop();
  }

  // A request from a plain client, which opens no window of its own: the status, 0 when
  // no reply came.
  int RawGet() {
    httplib::Client client("127.0.0.1", server_.Port());
    auto reply = client.Get("/v1/probe?version=2021-01-19&generation=2", {{"Authorization", "Bearer t"}});
    return reply ? reply->status : 0;
  }

  FakeServer server_;
  std::atomic<int> handled_{0};
};

TEST_F(ServingWindow, RequestsOutsideEveryRunAreRefusedUnhandled) {
  EXPECT_EQ(RawGet(), 503) << "before any run";
  EXPECT_EQ(handled_, 0);
  {
    RunWindow run;
    EXPECT_EQ(RawGet(), 200) << "while a run is under way";
    {
      RunWindow inner;
    }
    EXPECT_EQ(RawGet(), 200) << "after a nested run has ended inside it";
  }
  EXPECT_EQ(handled_, 2);
  EXPECT_EQ(RawGet(), 503) << "after the last run has ended";
  EXPECT_EQ(handled_, 2);
}

TEST_F(ServingWindow, EveryRequestIsServedWhenTheRuleIsOff) {
  ServeOnlyDuringRuns(false);
  EXPECT_EQ(RawGet(), 200);
  EXPECT_EQ(handled_, 1);
}

}  // namespace
}  // namespace qv::fake

// The load balancer family checks and the readiness wait, in process against the fake:
// the wait with a sleeper that only counts, so that its 60 polls cost no time.
#include <gtest/gtest.h>

#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/factories.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/errors/errors.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::load_balancers {
namespace {

// Runs WaitForActive in process against the fake for the load balancer lb-1. The sleep callback
// only counts, so the tests can check how many pauses came before the reads without spending any
// time.
class LBWaitTest : public testing::HelpersTest {
 protected:
  // Waits for "lb-1" with a sleeper that counts; returns the error text, "" for none.
  std::string Wait() {
    client::load_balancers::Client client = common::NewLoadBalancerClient(context);
    // The lambda takes the place of the real pause. Each call raises the fixture's sleeps, which
    // every test reads after Wait returns.
    auto r = WaitForActive(client, "lb-1", [this] { ++sleeps; });
    // An empty string stands for success, so each test can compare the outcome with a single
    // EXPECT_EQ.
    return r ? "" : r.error().Message();
  }
  // The polls are the GETs of the single load balancer that the fake server recorded since its
  // requests were last cleared.
  size_t Polls() const { return Gets("/v1/load_balancers/lb-1"); }
  int sleeps = 0;
};

TEST_F(LBWaitTest, EndsOnActiveOrFailedAfterOnePause) {
  // A final "failed" ends the wait without error, just as "active" does. The wait only reports
  // that the status left the pending state, and the caller must look at which state it reached.
  for (const char* status : {"active", "failed"}) {
    SCOPED_TRACE(status);
    // The recorded requests and the sleep count are reset for each status, so every iteration
    // counts only its own wait.
    server.ClearRequests();
    sleeps = 0;
    lbs.AddLoadBalancer({{"id", "lb-1"}, {"provisioning_status", status}});
    EXPECT_EQ(Wait(), "");
    // It sleeps before the first read, so even an active one costs one pause.
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(Polls(), 1u);
  }
}

TEST_F(LBWaitTest, PollsUntilThePendingStateEnds) {
  lbs.AddLoadBalancer({{"id", "lb-1"}, {"provisioning_status", "update_pending"}});
  // The fake changes the status to active after four requests, so the fifth read is the first to
  // see it. That makes five polls, each after its own pause.
  api.ChangeAfterRequests("/v1/load_balancers", "lb-1", "provisioning_status", "active", 4);
  EXPECT_EQ(Wait(), "");
  EXPECT_EQ(Polls(), 5u);
  EXPECT_EQ(sleeps, 5);
}

TEST_F(LBWaitTest, TimesOutAfterSixtyPolls) {
  // A status that stays update_pending is read 60 times, with a pause before each read, and then
  // the wait gives up with the message "Timeout".
  lbs.AddLoadBalancer({{"id", "lb-1"}, {"provisioning_status", "update_pending"}});
  EXPECT_EQ(Wait(), "Timeout");
  EXPECT_EQ(Polls(), 60u);
  EXPECT_EQ(sleeps, 60);
}

TEST_F(LBWaitTest, AFailedReadIsReturnedAtOnce) {
  lbs.AddLoadBalancer({{"id", "lb-1"}, {"provisioning_status", "update_pending"}});
  // The scripted 500 makes the first read fail. The returned message carries the server's text,
  // and no second pause or poll follows.
  server.Script("GET", "/v1/load_balancers/lb-1", fake::RegionalApi::Error(500, "internal", "went wrong"));
  const std::string error = Wait();
  EXPECT_NE(error.find("went wrong"), std::string::npos) << error;
  EXPECT_EQ(Polls(), 1u);
  EXPECT_EQ(sleeps, 1);
}

// CheckNLBValue checks a value against the options of its kind, for a network load balancer (true)
// or an application one (false). The match ignores case, as "HTTP" and "Https" pass. Kind 7 has no
// options, so any value is refused and the list after "are" is empty.
TEST(LBFamilyValues, AllowedAndRefused) {
  struct Case {
    int kind;
    const char* value;
    bool network;
    const char* error;  // "" when the value passes
  };
  const Case cases[] = {
      {kPoolProtocol, "HTTP", false, ""},
      {kPoolProtocol, "Https", false, ""},
      {kPoolProtocol, "http", true, "Options for protocol of network load balancer are tcp."},
      {kPoolProtocol, "udp", false, "Options for protocol of application load balancer are tcp, http, https."},
      {kPoolHealthType, "http", true, ""},
      {kPoolHealthType, "https", true, "Options for protocol of network load balancer are tcp, http."},
      {kPoolHealthTypeWithURL, "tcp", false,
       "--health-monitor-url is only applicable to http, https protocol of application load balancer."},
      {kPoolHealthTypeWithURL, "https", true,
       "--health-monitor-url is only applicable to http protocol of network load balancer."},
      {kListenerProtocol, "TCP", true, ""},
      {kListenerProtocol, "", false, "Options for protocol of application load balancer are tcp, http, https."},
      {7, "tcp", false, "Options for protocol of application load balancer are ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.value);
    // The last argument is the word that the "Options for ..." messages name the value by.
    auto r = CheckNLBValue(c.kind, c.value, c.network, "protocol");
    // An empty expected text marks a value that must pass, so only the result's truth is checked.
    if (*c.error == '\0') {
      EXPECT_TRUE(r) << r.error().Message();
      continue;
    }
    ASSERT_FALSE(r);
    // Each refusal is a usage error: the message gets the "Incorrect Usage: " prefix, and the
    // error has the InvalidUsageError type, so callers can tell it from a failed request.
    EXPECT_EQ(r.error().Message(), std::string("Incorrect Usage: ") + c.error);
    EXPECT_TRUE(r.error().Is<plugin::errors::InvalidUsageError>());
  }
}

}  // namespace
}  // namespace qv::commands::load_balancers

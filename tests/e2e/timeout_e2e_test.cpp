// The real qv binary against a server that accepts and never answers: the request ends
// at its limit with the host and the limit named, and what the command printed before
// the request is already out.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "e2e/harness.hpp"
#include "transport/script_server.hpp"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;
using testkit::Peer;
using testkit::ScriptServer;

class TimeoutE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.Url(""));
    home_.SetTimeLimit(20s);  // a hang fails the test rather than stalling the run
  }

  // What the command's standard output held when its own request (the zones) arrived.
  std::string OutputAtRequest() {
    std::lock_guard lock(mu_);
    return at_request_;
  }

  Home home_;
  const std::string out_path_ = home_.Dir() + "/out.txt";
  std::mutex mu_;
  std::string at_request_ = "(no request)";
  ScriptServer server_{[this](Peer& p) {
    std::string request = p.ReadRequest();
    if (request.find("/zones?") != std::string::npos) {
      std::lock_guard lock(mu_);
      at_request_ = Slurp(out_path_);
    }
    p.Wait(60s);
  }};
};

// The silent refresh of the regions cache before the command (a list at one region, the
// same at another, a feature probe) spends one limit in all; the command's request another.
TEST_F(TimeoutE2E, AStalledRequestEndsAtItsLimitNamingHostAndLimit) {
  home_.SetEnv("CORVANECLOUD_HTTP_TIMEOUT", "1");
  auto start = std::chrono::steady_clock::now();
  RunResult r = home_.QvInto(out_path_, {"zones"});
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string host = "127.0.0.1:" + std::to_string(server_.Port());
  EXPECT_TRUE(r.err.starts_with("FAILED\nNo reply from " + host + " within 1s.\nGet \"http://" + host + "/v1/"))
      << r.err;
  EXPECT_GE(took, 2s);
  EXPECT_LT(took, 2900ms);
  EXPECT_TRUE(OutputAtRequest().starts_with("Listing zones in target region ")) << OutputAtRequest();
  EXPECT_EQ(server_.Connections(), 2);  // the first list of regions and the zones
}

// A limit the clock cannot count used to wrap round to a few hundred milliseconds.
TEST_F(TimeoutE2E, AnOutOfRangeLimitIsAnErrorBeforeAnythingIsSent) {
  home_.SetEnv("CORVANECLOUD_HTTP_TIMEOUT", "18446744073709552");
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "FAILED\nThe time-out CORVANECLOUD_HTTP_TIMEOUT=18446744073709552 is out of range: it counts whole "
            "seconds, at most 9223372036.\n\n");
  EXPECT_EQ(server_.Connections(), 0);
}

}  // namespace
}  // namespace qv::e2e

// The sequential deletes of what lies in a load balancer, run in process with a sleeper
// that only counts: one deletion after another, a read of the load balancer between
// two (never after the last), and a wait that runs out stops the rest.
#include <gtest/gtest.h>

#include "commands/load_balancers/load_balancers.hpp"
#include "sdk/plugin/plugin.hpp"
#include "support/json.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::load_balancers {
namespace {

using testing::Console;
using testing::Invocation;
using testing::SwitchFlag;

// Builds lb-1 with three listeners, three pools, two policies on l-a, three rules on po-a and
// three members on p-a. The deletes then run against these records through Run, one command per
// row.
class LBSequentialDelete : public testing::HelpersTest {
 protected:
  void SetUp() override {
    HelpersTest::SetUp();
    // A per-process config home under the temp directory keeps the command from reading or writing
    // a real configuration. TearDown unsets it and removes the directory.
    home_ = std::filesystem::temp_directory_path() / ("qv-lb-delete-" + std::to_string(getpid()));
    std::filesystem::create_directories(home_);
    setenv("CORVANECLOUD_CONFIG_HOME", home_.c_str(), 1);
    // A host config is installed before any command runs, with an error callback that drops every
    // error. TearDown resets it to nullptr before the base teardown.
    auto config = sdk::config::NewCoreConfig([](const Error&) {});
    sdk::plugin::SetHostConfig(config);
    // With zero pending requests, each read between deletions sees the load balancer settled, so
    // each wait takes one GET and one pause. The timeout test sets update_pending itself.
    api.SetPendingRequests(0);
    lbs.AddLoadBalancer({{"id", "lb-1"}});
    const std::string lb = "/v1/load_balancers/lb-1";
    for (const char* id : {"a", "b", "c"}) {
      // The port is 80 plus the letter's offset from 'a', giving 80, 81 and 82.
      lbs.Add(lb + "/listeners", {{"id", std::string("l-") + id}, {"port", 80 + (*id - 'a')}, {"protocol", "http"}});
      lbs.Add(lb + "/pools", {{"id", std::string("p-") + id}, {"name", std::string("pool-") + id}});
    }
    lbs.Add(lb + "/listeners/l-a/policies", {{"id", "po-a"}});
    lbs.Add(lb + "/listeners/l-a/policies", {{"id", "po-b"}});
    for (const char* id : {"r-a", "r-b", "r-c"}) lbs.Add(lb + "/listeners/l-a/policies/po-a/rules", {{"id", id}});
    for (const char* id : {"m-a", "m-b", "m-c"})
      lbs.Add(lb + "/pools/p-a/members",
              {{"id", id}, {"port", 80}, {"target", {{"address", std::string("10.0.0.") + id[2]}}}});
    // Clearing here keeps the setup's own requests out of what Run returns.
    server.ClearRequests();
  }
  void TearDown() override {
    sdk::plugin::SetHostConfig(nullptr);
    unsetenv("CORVANECLOUD_CONFIG_HOME");
    std::filesystem::remove_all(home_);
    HelpersTest::TearDown();
  }

  // Runs one delete with -f and the words; returns the requests it made, "METHOD path",
  // and what a failed one printed on standard error.
  std::vector<std::string> Run(Result<void> (Load::*del)(InvocationContext&), const std::vector<std::string>& words,
                               std::string* err = nullptr) {
    Console console;
    Load load(*console.ui, context);
    // The sleep is swapped for a counter, so a wait of 60 polls costs no time and the tests can
    // count its pauses.
    load.Sleep = [this] { ++sleeps; };
    std::vector<std::string> all{"-f"};
    all.insert(all.end(), words.begin(), words.end());
    // The switch f is declared for the invocation and set by the leading "-f" put before the row's
    // words.
    Invocation inv({SwitchFlag("f")}, all);
    // The member pointer lets one helper call each of the delete commands with the same setup.
    auto r = (load.*del)(*inv.ctx);
    // A failed wait is reported on the console; the error only ends the command.
    if (err) *err = r ? "" : console.err.str();
    std::vector<std::string> out;
    // The fake's requests since the last ClearRequests, in the order made, each as "METHOD path".
    for (const auto& q : server.Requests()) out.push_back(q.method + " " + q.path);
    return out;
  }
  std::filesystem::path home_;
  int sleeps = 0;
};

TEST_F(LBSequentialDelete, WaitsForTheLoadBalancerBetweenTwoDeletions) {
  const std::string lb = "/v1/load_balancers/lb-1";
  const std::string wait = "GET " + lb;
  struct Row {
    const char* name;
    Result<void> (Load::*del)(InvocationContext&);
    std::vector<std::string> words;
    std::vector<std::string> requests;
  };
  const Row rows[] = {
      {"listeners",
       &Load::ListenersDelete,
       {"lb-1", "l-a", "l-b", "l-c"},
       {"DELETE " + lb + "/listeners/l-a", wait, "DELETE " + lb + "/listeners/l-b", wait,
        "DELETE " + lb + "/listeners/l-c"}},
      {"policies, the failed one waited for too",
       &Load::ListenerPolicyDelete,
       {"lb-1", "l-a", "po-x", "po-b"},
       {"DELETE " + lb + "/listeners/l-a/policies/po-x", wait, "DELETE " + lb + "/listeners/l-a/policies/po-b"}},
      {"rules",
       &Load::PolicyRuleDelete,
       {"lb-1", "l-a", "po-a", "r-a", "r-b", "r-c"},
       {"DELETE " + lb + "/listeners/l-a/policies/po-a/rules/r-a", wait,
        "DELETE " + lb + "/listeners/l-a/policies/po-a/rules/r-b", wait,
        "DELETE " + lb + "/listeners/l-a/policies/po-a/rules/r-c"}},
      {"pools",
       &Load::PoolsDelete,
       {"lb-1", "p-b", "p-c"},
       {"DELETE " + lb + "/pools/p-b", wait, "DELETE " + lb + "/pools/p-c"}},
      {"members",
       &Load::MemberDelete,
       {"lb-1", "p-a", "m-a", "m-b", "m-c"},
       {"DELETE " + lb + "/pools/p-a/members/m-a", wait, "DELETE " + lb + "/pools/p-a/members/m-b", wait,
        "DELETE " + lb + "/pools/p-a/members/m-c"}},
      {"one alone: no wait", &Load::PoolsDelete, {"lb-1", "p-a"}, {"DELETE " + lb + "/pools/p-a"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.ClearRequests();
    sleeps = 0;
    EXPECT_EQ(Run(row.del, row.words), row.requests);
    // Deletions and waits alternate, so n requests hold (n - 1) / 2 waits of one pause each: 5
    // requests give 2, 3 give 1, and 1 gives 0.
    EXPECT_EQ(static_cast<size_t>(sleeps), (row.requests.size() - 1) / 2);
  }
}

TEST_F(LBSequentialDelete, AWaitThatRunsOutStopsTheRest) {
  // The status stays update_pending for the whole run, so the wait after the first deletion never
  // sees the load balancer settle.
  api.Update("/v1/load_balancers", "lb-1", [](nlohmann::json& lb) { lb["provisioning_status"] = "update_pending"; });
  std::string err;
  std::vector<std::string> requests = Run(&Load::ListenersDelete, {"lb-1", "l-a", "l-b"}, &err);
  EXPECT_EQ(err, "FAILED\nFail to wait for the resource to be active, abort to execute.\n\n");
  // The count is one DELETE of l-a plus 60 GETs of the timed-out wait. l-b is never deleted.
  ASSERT_EQ(requests.size(), 61u);
  EXPECT_EQ(requests.front(), "DELETE /v1/load_balancers/lb-1/listeners/l-a");
  EXPECT_EQ(requests.back(), "GET /v1/load_balancers/lb-1");
  EXPECT_EQ(sleeps, 60);
}

TEST_F(LBSequentialDelete, AFailedWaitStopsTheRest) {
  // Every read of the load balancer fails, so the wait after m-a's deletion ends at its first GET
  // and m-b is never deleted.
  server.Script("GET", "/v1/load_balancers/lb-1", fake::RegionalApi::Error(500, "internal", "went wrong"));
  std::string err;
  std::vector<std::string> requests = Run(&Load::MemberDelete, {"lb-1", "p-a", "m-a", "m-b"}, &err);
  EXPECT_EQ(requests, (std::vector<std::string>{"DELETE /v1/load_balancers/lb-1/pools/p-a/members/m-a",
                                                "GET /v1/load_balancers/lb-1"}));
  // The printed message puts the wait prefix ahead of the server's own text.
  EXPECT_NE(err.find("Caught error while waiting for resource to be active: "), std::string::npos) << err;
  EXPECT_NE(err.find("went wrong"), std::string::npos) << err;
}

}  // namespace
}  // namespace qv::commands::load_balancers

/*
 * Tests the wrapper that WrapCommandsAction puts around plugin commands. Each case builds a small
 * command-line app over a FakeContext and a terminal UI that writes into string buffers, then runs
 * it. It checks the exit status, the captured stdout and stderr, and whether an action ran.
 * Services() holds replaceable hooks (region cache, cache reset, startup steps) that every test
 * shares, so SetUp and TearDown clear them and clear the endpoint variables before each test.
 * StartupPreparation calls SetupCommandPrep directly and records the order in which its hooks
 * fire.
 */
#include <gtest/gtest.h>

#include "plugin/core/app.hpp"
#include "plugin/core/services.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "unit/plugin_core/fake_context.hpp"

namespace qv::plugin::core {
namespace {

// The result of one Run: exit status, captured stdout and stderr, and whether the leaf's or the
// regions command's action was entered.
struct Outcome {
  int status;
  std::string out, err;
  bool ran;
};

class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Colors are off so that expected texts such as "FAILED\n..." match byte for byte, with no
    // escape codes in the buffers.
    sdk::terminal::SetColorsOff(true);
    // Both endpoint variables are cleared because setting one changes the region check, as the
    // "endpoint override" case in RegionCheck shows.
    unsetenv("CORVANECLOUD_QV_API_ENDPOINT");
    unsetenv("CORVANECLOUD_QV_NG_API_ENDPOINT");
    // Assigning an empty object drops every hook a previous test installed.
    Services() = {};
  }
  void TearDown() override { Services() = {}; }

  // Runs "qv <words>" over a tree of one group "vpc" with the leaf "list", whose
  // action is `action`, behind the wrapper.
  Outcome Run(std::vector<std::string> words, cli::CommandAction action = nullptr) {
    io::StringReader in{""};
    io::StringWriter out, err;
    auto ui = sdk::terminal::NewTerminalUI(in, out, err);
    bool ran = false;
    CommandRecord leaf;
    leaf.Name = "list";
    auto json = std::make_shared<cli::BoolFlagDefinition>();
    json->Name = "json";
    auto output = std::make_shared<cli::StringFlagDefinition>();
    output->Name = "output";
    auto quiet = std::make_shared<cli::BoolFlagDefinition>();
    quiet->Name = "q, quiet";
    leaf.Flags = {json, output, quiet};
    // The leaf records that it was entered, then defers to `action` or succeeds when none is
    // given. ran staying false means a pre-check or flag parsing stopped the run first.
    leaf.Action = [&](cli::InvocationContext& ctx) -> Result<void> {
      ran = true;
      return action ? action(ctx) : Result<void>();
    };
    CommandRecord group;
    group.Name = "vpc";
    group.Subcommands = {leaf};
    CommandRecord regions;
    regions.Name = "regions";
    // A second top-level leaf with no group, used by RegionCheck to show that the cache reset
    // happens for it.
    regions.Action = [&](cli::InvocationContext&) -> Result<void> {
      ran = true;
      return {};
    };
    cli::CommandLineApp app;
    app.Name = "corvanecloud qv";
    app.Writer = &out;
    app.ErrWriter = &err;
    // The wrapper is built from the fixture's ctx, so a case edits ctx before calling Run.
    app.Commands = WrapCommandsAction({group, regions}, ctx, *ui);
    // "qv" takes the program-name slot that app.Run expects as the first word.
    words.insert(words.begin(), "qv");
    // ExitStatus turns the run's result into the exit code the cases expect: 0 on success, 1 for
    // failed checks and plain errors, 2 for usage errors.
    int status = cli::ExitStatus(app.Run(words));
    return {status, out.str(), err.str(), ran};
  }

  // A default FakeContext passes every pre-check (the "passes" case). Cases change logged_in,
  // cloud_type, region or cloud_name.
  FakeContext ctx;
};

// Each failing pre-check gives status 1, stops the leaf from running, and puts "FAILED\n" before
// its message on stderr.
TEST_F(WrapperTest, PreChecks) {
  struct Case {
    const char* name;
    std::function<void(FakeContext&)> edit;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"passes", nullptr, 0, ""},
      {"not logged in", [](FakeContext& c) { c.logged_in = false; }, 1,
       "FAILED\nNot logged in. Use 'corvanecloud login' to log in.\n"},
      {"not public", [](FakeContext& c) { c.cloud_type = "Public"; }, 1,
       "FAILED\nThe operation is only supported in Corvane public cloud.\n"},
      {"no region", [](FakeContext& c) { c.region = ""; }, 1, "FAILED\nNo region targeted.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh context so that one case's edit does not carry into the next.
    ctx = FakeContext();
    if (c.edit) c.edit(ctx);
    Outcome o = Run({"vpc", "list"});
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.ran, c.status == 0);
    // A prefix match lets trailing text pass. The "passes" case uses an empty prefix, which every
    // string starts with.
    EXPECT_TRUE(o.err.starts_with(c.err)) << o.err;
  }
}

// Only "not listed" fails, because the cached view lacks the current region, 'us-south' per the
// expected message. The same cache without us-south passes when the view's second field is true,
// when an endpoint override is set, when the cloud name is "staging", or when the command is
// "regions".
TEST_F(WrapperTest, RegionCheck) {
  struct Case {
    const char* name;
    RegionCacheView cache;
    const char* env;      // CORVANECLOUD_QV_API_ENDPOINT
    const char* cloud;    // cloud name
    std::string command;  // first word
    int status;
  };
  const Case cases[] = {
      {"no cache", {}, nullptr, "velmora", "vpc", 0},
      {"listed", {{"eu-de", "us-south"}, false}, nullptr, "velmora", "vpc", 0},
      {"not listed", {{"eu-de", std::nullopt}, false}, nullptr, "velmora", "vpc", 1},
      {"defaults", {{"eu-de"}, true}, nullptr, "velmora", "vpc", 0},
      {"endpoint override", {{"eu-de"}, false}, "https://x.test", "velmora", "vpc", 0},
      {"staging", {{"eu-de"}, false}, nullptr, "staging", "vpc", 0},
      {"regions resets first", {{"eu-de"}, false}, nullptr, "velmora", "regions", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx = FakeContext();
    ctx.cloud_name = c.cloud;
    if (c.env) setenv("CORVANECLOUD_QV_API_ENDPOINT", c.env, 1);
    int resets = 0;
    RegionCacheView cache = c.cache;
    // The view is copied into the hook, so each case's hook returns that case's own view.
    Services().RegionCache = [cache] { return cache; };
    // Counts resets. Only the "regions" command is expected to trigger one.
    Services().ResetCache = [&](sdk::context::PluginContext&) { ++resets; };
    std::vector<std::string> words{c.command};
    // "vpc" is a group and needs its leaf word. "regions" is itself a leaf.
    if (c.command == "vpc") words.push_back("list");
    Outcome o = Run(words);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(resets, c.command == "regions" ? 1 : 0);
    if (c.status == 1) {
      EXPECT_NE(o.err.find("The current region 'us-south' is not a supported VPC region. See 'corvanecloud qv "
                           "regions'."),
                std::string::npos)
          << o.err;
    }
    // Unset after every case so the override never reaches a later case.
    unsetenv("CORVANECLOUD_QV_API_ENDPOINT");
  }
}

// Maps how the action ends to the exit status. A usage error gives 2, "FAILED\nIncorrect Usage: "
// and the help on stdout. A thrown FatalError gives 1 with its text alone, and a returned plain
// Error gives 1. Format conflicts and undefined options give 2 before the action runs.
TEST_F(WrapperTest, OutcomesOfTheAction) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    cli::CommandAction action;
    int status;
    bool ran;
    const char* err_part;
    bool help;  // the command's help follows
  };
  const Case cases[] = {
      {"usage error",
       {"vpc", "list"},
       [](cli::InvocationContext&) -> Result<void> { return Fail(errors::InvalidUsageError("bad")); },
       2,
       true,
       "FAILED\nIncorrect Usage: bad",
       true},
      {"fatal error",
       {"vpc", "list"},
       [](cli::InvocationContext&) -> Result<void> { throw FatalError("boom"); },
       1,
       true,
       "boom",
       false},
      {"plain error",
       {"vpc", "list"},
       [](cli::InvocationContext&) -> Result<void> { return Fail(Error("the listing broke")); },
       1,
       true,
       "the listing broke\n",
       false},
      {"both formats", {"vpc", "list", "--json", "--output", "json"}, nullptr, 2, false, "FAILED\n", true},
      {"unsupported format",
       {"vpc", "list", "--output", "yaml"},
       nullptr,
       2,
       false,
       "Invalid output format, only JSON is supported now.",
       true},
      {"undefined option", {"vpc", "list", "--nope"}, nullptr, 2, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Run(c.words, c.action);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(o.ran, c.ran);
    // An empty err_part ("undefined option") is found at position 0, so that case checks only the
    // status and ran.
    EXPECT_NE(o.err.find(c.err_part), std::string::npos) << o.err;
    if (c.help) {
      EXPECT_NE(o.out.find("USAGE:"), std::string::npos) << o.out;
    }
    // Only the fatal error is expected to leave out the "FAILED" header.
    if (std::string(c.name) == "fatal error") {
      EXPECT_EQ(o.err.find("FAILED"), std::string::npos);
    }
  }
}

// With --json, the not-logged-in failure keeps status 1 and its message but drops the "FAILED"
// header.
TEST_F(WrapperTest, JsonMakesTheFailureQuiet) {
  ctx.logged_in = false;
  Outcome o = Run({"vpc", "list", "--json"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.find("FAILED"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("Not logged in."), std::string::npos) << o.err;
}

// Passing no context returns success without calling any hook. When logged in, generation setup
// runs, then a refresh with save set to true. A failed refresh is returned as the error and skips
// capacity. When logged out, or with the second argument false, there is no refresh and capacity
// follows generation.
TEST_F(WrapperTest, StartupPreparation) {
  std::vector<std::string> calls;
  Services().SetupGeneration = [&](sdk::context::PluginContext&) { calls.push_back("generation"); };
  Services().RefreshRegionData = [&](sdk::context::PluginContext&, bool save) -> Result<void> {
    calls.push_back(save ? "refresh+save" : "refresh");
    return Fail("token refresh failed");
  };
  Services().SetVolumeCapacityMax = [&] { calls.push_back("capacity"); };
  EXPECT_TRUE(SetupCommandPrep(nullptr).has_value());
  EXPECT_TRUE(calls.empty());
  // A failed refresh is reported and leaves the capacity limits alone.
  EXPECT_FALSE(SetupCommandPrep(&ctx).has_value());
  EXPECT_EQ(calls, (std::vector<std::string>{"generation", "refresh+save"}));
  calls.clear();
  ctx.logged_in = false;
  EXPECT_TRUE(SetupCommandPrep(&ctx).has_value());
  EXPECT_EQ(calls, (std::vector<std::string>{"generation", "capacity"}));
  // Without the network no refresh; a fatal error counts as none.
  calls.clear();
  ctx.logged_in = true;
  EXPECT_TRUE(SetupCommandPrep(&ctx, false).has_value());
  EXPECT_EQ(calls, (std::vector<std::string>{"generation", "capacity"}));
  // The throwing setup shows that SafeSetupCommandPrep turns a FatalError into a success.
  Services().SetupGeneration = [](sdk::context::PluginContext&) { throw FatalError("store"); };
  EXPECT_TRUE(SafeSetupCommandPrep(&ctx).has_value());
}

}  // namespace
}  // namespace qv::plugin::core

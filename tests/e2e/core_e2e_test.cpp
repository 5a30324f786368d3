// The real qv binary, started as the host starts it.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

TEST(CoreE2E, SendMetadataWritesOneCompactRecord) {
  Home home;
  RunResult r = home.Qv({"SendMetadata"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_FALSE(r.out.empty());
  EXPECT_NE(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\n'), std::string::npos);  // compact: one line

  auto m = nlohmann::json::parse(r.out);
  EXPECT_EQ(m["Name"], "strandel");
  EXPECT_EQ(m["Aliases"], nlohmann::json::array({"ferrocane"}));
  EXPECT_EQ(m["Version"], (nlohmann::json{{"Major", 0}, {"Minor", 8}, {"Build", 5}}));
  EXPECT_EQ(m["MinCliVersion"], (nlohmann::json{{"Major", 1}, {"Minor", 3}, {"Build", 0}}));
  EXPECT_EQ(m["SDKVersion"], (nlohmann::json{{"Major", 0}, {"Minor", 5}, {"Build", 0}}));
  EXPECT_EQ(m["PrivateEndpointSupported"], true);
  EXPECT_EQ(m["DelegateBashCompletion"], false);
  ASSERT_EQ(m["Namespaces"].size(), 1u);
  EXPECT_EQ(m["Namespaces"][0]["Name"], "qv");
  // Every command of whatever families are built lies in "qv" and is reported visible,
  // the hidden help command included.
  if (!m["Commands"].is_null()) {
    bool help = false;
    for (auto& c : m["Commands"]) {
      EXPECT_EQ(c["Namespace"], "qv");
      EXPECT_EQ(c["Hidden"], false);
      help = help || c["Name"] == "help";
    }
    EXPECT_TRUE(help);
  }
}

TEST(CoreE2E, SendMetadataNeedsNoLoginNorPluginDirectory) {
  Home home;
  std::filesystem::remove_all(home.PluginDir());
  RunResult r = home.Qv({"SendMetadata"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["Name"], "strandel");
}

TEST(CoreE2E, AppHelp) {
  Home home;
  home.WriteHostConfig(Home::LoggedInConfig());
  RunResult r = home.Qv({"help"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("NAME:\n")) << r.out;
  EXPECT_NE(r.out.find("corvanecloud qv - Manage Virtual Private Rorir infrastructure service"), std::string::npos)
      << r.out;
}

// The statuses the framework ends with when no command runs; the pre-checks of the
// wrapped commands are covered with test trees in the unit tests.
TEST(CoreE2E, ExitStatusesWithoutACommand) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err_part;
  };
  const Case cases[] = {
      {{}, 0, ""},
      {{"help"}, 0, ""},
      {{"no-such-command"}, 3, "No help topic for 'no-such-command'"},
      {{"--no-such-option"}, 2, "Incorrect Usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    Home home;
    home.WriteHostConfig(Home::LoggedInConfig());
    RunResult r = home.Qv(c.args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.err_part), std::string::npos) << r.out << r.err;
  }
}

// The hidden help command needs no account, whatever the host configuration says;
// the other commands keep their pre-checks.
TEST(CoreE2E, PreChecksSpareTheHelpCommand) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* zones_err;
  };
  const Case cases[] = {
      {"not logged in", [](nlohmann::json& c) { c["IAMToken"] = ""; },
       "FAILED\nNot logged in. Use 'corvanecloud login' to log in.\n"},
      {"not public", [](nlohmann::json& c) { c["CloudType"] = "dedicated"; },
       "FAILED\nThe operation is only supported in Corvane public cloud.\n"},
      {"no region", [](nlohmann::json& c) { c["Region"] = ""; }, "FAILED\nNo region targeted.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Home home;
    auto config = Home::LoggedInConfig();
    c.edit(config);
    home.WriteHostConfig(config);
    RunResult help = home.Qv({"help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("NAME:\n")) << help.out;
    RunResult zones = home.Qv({"zones"});
    EXPECT_EQ(zones.status, 1);
    EXPECT_TRUE(zones.err.starts_with(c.zones_err)) << zones.err;
  }
}

// Run by hand, without the host's variables, texts name the host all the same.
TEST(CoreE2E, WithoutTheHostsNameTextsSayCorvanecloud) {
  Home home;
  home.UnsetEnv("CORVANECLOUD_CLI");
  RunResult version = home.Qv({"--version"});
  EXPECT_EQ(version.out, "corvanecloud qv version 0.8.5\n");
  RunResult zones = home.Qv({"zones"});
  EXPECT_EQ(zones.err, "FAILED\nNot logged in. Use 'corvanecloud login' to log in.\n\n");
}

// A login whose access token has expired: the fake answers it with 401, as the API
// does, and qv refreshes it through the fake's IAM endpoint and goes on; a refresh
// token the IAM endpoint does not know ends in the relogin text.
TEST(CoreE2E, AnExpiredTokenIsRefreshedThroughTheIAMEndpoint) {
  struct Case {
    const char* name;
    const char* refresh_token;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"a known refresh token", "refresh-e2e", 0, ""},
      {"an unknown one", "refresh-of-another", 1,
       "FAILED\n\nYour login state has expired. Use 'corvanecloud' to relogin and try again.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeServer server;
    fake::RegionalApi api(server);
    ASSERT_TRUE(server.Start());
    server.Iam().AddRefreshToken("refresh-e2e");
    Home home;
    home.UseProvider(server.BaseUrl());
    auto config = Home::LoggedInConfig();
    const std::string expired = "Bearer " + FakeJWT({{"iam_id", "iam-e2e"}, {"exp", 1600000600}, {"iat", 1600000000}});
    config["IAMToken"] = expired;
    config["IAMRefreshToken"] = c.refresh_token;
    home.WriteHostConfig(config);
    RunResult r = home.Qv({"zones"});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
    // A refused refresh is tried again by each request that meets the 401 (the regions
    // cache's and the command's own); a good one serves them all.
    if (c.status == 0) {
      EXPECT_EQ(server.Iam().Calls(), 1);
    } else {
      EXPECT_GE(server.Iam().Calls(), 1);
    }
    // The first request to the API (the regions cache's, before the zones) carries the
    // expired token.
    std::vector<fake::LoggedRequest> sent = server.Requests();
    auto first =
        std::find_if(sent.begin(), sent.end(), [](const fake::LoggedRequest& q) { return q.path.starts_with("/v1/"); });
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(first->Header("Authorization"), expired);
    if (c.status != 0) continue;
    EXPECT_NE(r.out.find("us-south-1"), std::string::npos) << r.out;
    EXPECT_EQ(home.ReadHostConfig()["IAMToken"], "Bearer " + server.Iam().LastAccessToken());
  }
}

TEST(CoreE2E, NoTokenIsEverPrinted) {
  Home home;
  auto config = Home::LoggedInConfig();
  config["Region"] = "";
  home.WriteHostConfig(config);
  home.SetEnv("CORVANECLOUD_TRACE", "true");
  RunResult r = home.Qv({"help"});
  std::string token = config["IAMToken"];
  EXPECT_EQ(r.out.find(token.substr(7)), std::string::npos);
  EXPECT_EQ(r.err.find(token.substr(7)), std::string::npos);
  EXPECT_EQ(r.err.find("refresh-e2e"), std::string::npos);
}

}  // namespace
}  // namespace qv::e2e

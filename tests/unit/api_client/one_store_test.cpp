// The host configuration is one store per process: a token that one client refreshes
// is the token the next request of another client sends, whichever context it holds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "api/services/resource_groups.hpp"
#include "client/geography/geography.hpp"
#include "fake/fake_server.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/published.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/plugin/plugin.hpp"

namespace qv {
namespace {

namespace fs = std::filesystem;

class OneStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    plugin::core::SetPluginVersion("0.8.5");
    plugin::CurrentGeneration = 2;
    // mkdtemp replaces the trailing XXXXXX in dir's own buffer, so after the call dir names the
    // directory it created; it returns null when it cannot create one.
    std::string dir = (fs::temp_directory_path() / "qv-store-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    home_ = dir;
    // These variables point the config home at the new directory and the IAM and resource manager
    // endpoints at the fake server.
    setenv("CORVANECLOUD_CONFIG_HOME", home_.c_str(), 1);
    setenv("IAM_ENDPOINT", server.BaseUrl().c_str(), 1);
    setenv("RESOURCE_MANAGER_ENDPOINT", server.BaseUrl().c_str(), 1);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // either context reads it.
    std::ofstream(home_ + "/config.json") << R"({"IAMToken": "Bearer old", "IAMRefreshToken": "refresh-1"})";
    server.Iam().AddRefreshToken("refresh-1");
    services.AddResourceGroup({{"id", "g1"}, {"name", "one"}});
    // No host configuration is left over from an earlier test, and TearDown clears it again.
    sdk::plugin::SetHostConfig(nullptr);
  }
  void TearDown() override {
    // The test publishes own as the global context; clearing it here keeps it from reaching the
    // next test.
    plugin::core::SetGlobalPluginContext(nullptr);
    sdk::plugin::SetHostConfig(nullptr);
    for (const char* v : {"CORVANECLOUD_CONFIG_HOME", "IAM_ENDPOINT", "RESOURCE_MANAGER_ENDPOINT"}) unsetenv(v);
    fs::remove_all(home_);
  }

  fake::FakeServer server;
  fake::RegionalApi api{server};
  fake::PlatformServices services{server};
  std::string home_;
};

TEST_F(OneStore, TokenRefreshedThroughOneClientIsSentByAnother) {
  // The shim's context, which the regional clients hold, and the plug-in's own one,
  // published for the platform services: both have read the file.
  auto shim = sdk::plugin::InitPluginContext("strandel");
  auto own = sdk::plugin::InitPluginContext("strandel");
  plugin::core::SetGlobalPluginContext(own.get());
  ASSERT_EQ(own->IAMToken(), "Bearer old");

  // The scripted 401 makes the geography client refresh once through the fake IAM. The last
  // request to the path, read with back(), is the retry that carries the new token.
  server.Script("GET", "/v1/regions", fake::Reply::Json(401, "{}"));
  client::geography::Client regions(*shim, nullptr, api.BaseUrl());
  client::geography::ListRegionsParams p;
  ASSERT_TRUE(regions.ListRegions(p));
  ASSERT_EQ(server.Iam().Calls(), 1);
  const std::string refreshed = "Bearer " + server.Iam().LastAccessToken();
  EXPECT_EQ(server.RequestsTo("GET", "/v1/regions").back().Header("Authorization"), refreshed);

  auto groups = api::services::GetAllResourceGroups(*own);
  ASSERT_TRUE(groups) << groups.error().Message();
  // front() is the first resource group request the other context sent, and it already carries the
  // refreshed token without an IAM call of its own.
  EXPECT_EQ(server.RequestsTo("GET", "/v2/resource_groups").front().Header("Authorization"), refreshed);
  EXPECT_EQ(own->IAMToken(), refreshed);
  // The shared host configuration holds the same token as both contexts.
  EXPECT_EQ(sdk::plugin::HostConfig()->IAMToken(), refreshed);
  EXPECT_EQ(server.Iam().Calls(), 1);
}

}  // namespace
}  // namespace qv

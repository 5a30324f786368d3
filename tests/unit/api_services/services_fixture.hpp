// What the platform-service tests share: a context whose settings the test sets, and
// a fixture with the fake services on a loopback server, every endpoint variable
// pointing at it, a host configuration in a temporary directory and the context
// published for the clients.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "api/services/platform.hpp"
#include "fake/fake_server.hpp"
#include "fake/platform_services.hpp"
#include "plugin/core/published.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/config/models.hpp"
#include "sdk/context/plugin_context.hpp"

namespace qv::testing {

// A plugin context whose answers come from public fields the test sets, or from fixed values. Only
// the token sits behind a mutex, and the refresh count is atomic. RF and PluginConfig throw
// FatalError, so any call that reaches them fails the test loudly.
class ServicesContext : public sdk::context::PluginContext {
 public:
  std::string cloud_name = "velmora";
  bool private_endpoints = false;
  sdk::config::Region region{"", "us-south"};
  sdk::config::Account account{"acct-1", "Account", ""};
  // The GUID rg-target is non-empty, so HasTargetedResourceGroup returns true until a test clears
  // it.
  sdk::config::ResourceGroup group{"rg-target", "Targeted", "", false, ""};
  // GetEndpoint consults this on each call, and a service missing from it yields Fail("unknown
  // service").
  std::map<std::string, std::string> endpoints;  // service -> URL
  // Incremented before on_refresh is consulted, so refreshes that fail are counted too.
  std::atomic<int> refreshes{0};
  // When set, RefreshIAMToken returns its result as is and leaves the stored token unchanged.
  std::function<Result<std::string>()> on_refresh;  // default: "Bearer refreshed-N"

  void SetToken(std::string t) {
    std::lock_guard lock(mu_);
    token_ = std::move(t);
  }
  std::string IAMToken() override {
    std::lock_guard lock(mu_);
    return token_;
  }
  // The pre-increment makes the first refresh store and return "Bearer refreshed-1", the second
  // "Bearer refreshed-2", and so on.
  Result<std::string> RefreshIAMToken() override {
    int n = ++refreshes;
    if (on_refresh) return on_refresh();
    SetToken("Bearer refreshed-" + std::to_string(n));
    return IAMToken();
  }
  // The map is keyed by std::string, so the view is copied to look it up.
  Result<std::string> GetEndpoint(std::string_view service) override {
    auto it = endpoints.find(std::string(service));
    if (it == endpoints.end()) return Fail("unknown service");
    return it->second;
  }
  std::string CloudName() override { return cloud_name; }
  bool IsPrivateEndpointEnabled() override { return private_endpoints; }
  sdk::config::Region CurrentRegion() override { return region; }
  sdk::config::Account CurrentAccount() override { return account; }
  sdk::config::ResourceGroup CurrentResourceGroup() override { return group; }

  std::string Locale() override { return "en_US"; }
  int64_t HTTPTimeout() override { return 0; }
  std::string CLIName() override { return "corvanecloud"; }
  std::string APIEndpoint() override { return "https://cloud.example"; }
  sdk::context::RFContext& RF() override { throw FatalError("RF is not used"); }
  std::string DuvexEnvID() override { return ""; }
  std::string CloudType() override { return "public"; }
  std::string ColorEnabled() override { return "false"; }
  std::string CommandNamespace() override { return "qv"; }
  std::string ConsoleEndpoint() override { return ""; }
  sdk::config::Endpoints ConsoleEndpoints() override { return {}; }
  bool HasAPIEndpoint() override { return true; }
  bool HasTargetedAccount() override { return true; }
  bool HasTargetedRF() override { return false; }
  bool HasTargetedDuvex() override { return false; }
  bool HasTargetedPublicRF() override { return false; }
  bool HasTargetedRegion() override { return true; }
  bool HasTargetedResourceGroup() override { return !group.GUID.empty(); }
  std::string IAMEndpoint() override { return ""; }
  sdk::config::Endpoints IAMEndpoints() override { return {}; }
  std::string IAMRefreshToken() override { return "refresh"; }
  std::string LorqAccountID() override { return ""; }
  bool IsLoggedIn() override { return true; }
  bool IsLoggedInWithServiceID() override { return false; }
  bool IsSSLDisabled() override { return false; }
  sdk::config::PluginConfig& PluginConfig() override { throw FatalError("PluginConfig is not used"); }
  std::string PluginDirectory() override { return ""; }
  std::string Trace() override { return ""; }
  std::string UserEmail() override { return ""; }
  bool VersionCheckEnabled() override { return false; }

 private:
  // mu_ guards token_ only. "Bearer first" is the token sent before any refresh.
  std::mutex mu_;
  std::string token_ = "Bearer first";
};

// SetUp points each of these at the loopback server and TearDown unsets them. A test that wants
// the context's endpoint table unsets them itself.
inline constexpr const char* kEndpointVariables[] = {"RESOURCE_MANAGER_ENDPOINT", "RESOURCE_CONTROLLER_ENDPOINT",
                                                     "GLOBAL_CATALOG_ENDPOINT", "CONTENT_MANAGEMENT_ENDPOINT",
                                                     "WKX_API_ENDPOINT"};

class ServicesTest : public ::testing::Test {
 protected:
  // The server must start before its BaseUrl is exported, and ASSERT_TRUE ends SetUp early if it
  // cannot. The configuration directory is named by process id, so test processes running at the
  // same time do not share it. It is exported before the core configuration is built, and that
  // configuration's error callback discards errors.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    for (const char* v : kEndpointVariables) setenv(v, server.BaseUrl().c_str(), 1);
    home = std::filesystem::temp_directory_path() / ("qv-services-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("CORVANECLOUD_CONFIG_HOME", home.c_str(), 1);
    api::services::SetCoreConfig(sdk::config::NewCoreConfig([](const Error&) {}));
    // A pointer to the fixture's own context is published, so it is valid only while the fixture
    // lives.
    plugin::core::SetGlobalPluginContext(&context);
  }
  void TearDown() override {
    // Unpublishes the context first, since the context is destroyed with the fixture.
    plugin::core::SetGlobalPluginContext(nullptr);
    api::services::SetCoreConfig(nullptr);
    for (const char* v : kEndpointVariables) unsetenv(v);
    std::filesystem::remove_all(home);
  }

  // Reply of one scripted page of a collection.
  static fake::Reply PageReply(const nlohmann::json& page) { return fake::Reply::Json(200, page.dump()); }

  // Members initialize in declaration order, so server exists before services is built on it.
  fake::FakeServer server;
  fake::PlatformServices services{server};
  ServicesContext context;
  std::filesystem::path home;
};

}  // namespace qv::testing

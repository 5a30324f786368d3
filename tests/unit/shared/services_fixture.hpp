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
#include "sdk/plugin/plugin.hpp"
#include "unit/shared/fake_context.hpp"

namespace qv::testing {

// The API tests' context with the settings the platform services read.
struct ServicesContext : FakeContext {
  ServicesContext() {
    api_endpoint = "https://cloud.example";
    color_enabled = "false";
    region = {"", "us-south"};
    account = {"acct-1", "Account", ""};
    group = {"rg-target", "Targeted", "", false, ""};
  }
};

inline constexpr const char* kEndpointVariables[] = {"RESOURCE_MANAGER_ENDPOINT", "RESOURCE_CONTROLLER_ENDPOINT",
                                                     "GLOBAL_CATALOG_ENDPOINT", "CONTENT_MANAGEMENT_ENDPOINT",
                                                     "WKX_API_ENDPOINT"};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    for (const char* v : kEndpointVariables) setenv(v, server.BaseUrl().c_str(), 1);
    home = std::filesystem::temp_directory_path() / ("qv-services-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("CORVANECLOUD_CONFIG_HOME", home.c_str(), 1);
    sdk::plugin::SetHostConfig(sdk::config::NewCoreConfig([](const Error&) {}));
    plugin::core::SetGlobalPluginContext(&context);
  }
  void TearDown() override {
    server.Stop();  // no handler of `services` runs once it is gone
    plugin::core::SetGlobalPluginContext(nullptr);
    sdk::plugin::SetHostConfig(nullptr);
    for (const char* v : kEndpointVariables) unsetenv(v);
    std::filesystem::remove_all(home);
  }

  // Reply of one scripted page of a collection.
  static fake::Reply PageReply(const nlohmann::json& page) { return fake::Reply::Json(200, page.dump()); }

  fake::FakeServer server;
  fake::PlatformServices services{server};
  ServicesContext context;
  std::filesystem::path home;
};

}  // namespace qv::testing

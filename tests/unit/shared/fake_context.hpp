// A plug-in context for the API tests: the token and its refresh, and the settings the
// clients read, all set by the test; everything else is unused.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "sdk/config/models.hpp"
#include "sdk/context/plugin_context.hpp"

namespace qv::testing {

// Every accessor returns either a public field set by the test or a fixed value, except RF and
// PluginConfig, which throw.
class FakeContext : public sdk::context::PluginContext {
 public:
  std::string locale = "en_US";
  int64_t http_timeout = 0;
  std::string api_endpoint;
  std::string cloud_name = "velmora";
  std::string color_enabled;
  bool private_endpoints = false;
  sdk::config::Region region;
  sdk::config::Account account;
  sdk::config::ResourceGroup group;
  std::map<std::string, std::string> endpoints;  // service -> URL
  // Counts every call to RefreshIAMToken, including the ones that on_refresh handles.
  std::atomic<int> refreshes{0};
  // The refresh: by default stores "Bearer refreshed-N" as the new token.
  std::function<Result<std::string>()> on_refresh;
  // Run after each read of the token, with the number of reads so far.
  std::function<void(int)> on_token_read;

  void SetToken(std::string t) {
    std::lock_guard lock(mu_);
    token_ = std::move(t);
  }

  // The token is copied under the lock, and the count and hook run after the lock is released, so
  // a hook may call SetToken without deadlocking on the non-recursive mutex.
  std::string IAMToken() override {
    std::string token;
    {
      std::lock_guard lock(mu_);
      token = token_;
    }
    int reads = ++token_reads_;
    if (on_token_read) on_token_read(reads);
    return token;
  }
  // With no hook, the nth refresh stores 'Bearer refreshed-n', where the first refresh is n = 1,
  // and returns it through IAMToken, so that read is counted and reaches on_token_read too.
  Result<std::string> RefreshIAMToken() override {
    int n = ++refreshes;
    if (on_refresh) return on_refresh();
    SetToken("Bearer refreshed-" + std::to_string(n));
    return IAMToken();
  }
  std::string Locale() override { return locale; }
  int64_t HTTPTimeout() override { return http_timeout; }
  std::string CLIName() override { return "corvanecloud"; }

  std::string APIEndpoint() override { return api_endpoint; }
  sdk::context::RFContext& RF() override { throw FatalError("RF is not used"); }
  std::string DuvexEnvID() override { return ""; }
  std::string CloudName() override { return cloud_name; }
  std::string CloudType() override { return "public"; }
  std::string ColorEnabled() override { return color_enabled; }
  std::string CommandNamespace() override { return "qv"; }
  std::string ConsoleEndpoint() override { return ""; }
  sdk::config::Endpoints ConsoleEndpoints() override { return {}; }
  sdk::config::Account CurrentAccount() override { return account; }
  sdk::config::Region CurrentRegion() override { return region; }
  sdk::config::ResourceGroup CurrentResourceGroup() override { return group; }
  Result<std::string> GetEndpoint(std::string_view service) override {
    auto it = endpoints.find(std::string(service));
    // Services not placed in endpoints fail instead of yielding an empty URL.
    if (it == endpoints.end()) return Fail("unknown service");
    return it->second;
  }
  bool HasAPIEndpoint() override { return true; }
  bool HasTargetedAccount() override { return true; }
  bool HasTargetedRF() override { return false; }
  bool HasTargetedDuvex() override { return false; }
  bool HasTargetedPublicRF() override { return false; }
  bool HasTargetedRegion() override { return true; }
  // A resource group counts as targeted only once the test gives it a GUID.
  bool HasTargetedResourceGroup() override { return !group.GUID.empty(); }
  std::string IAMEndpoint() override { return ""; }
  sdk::config::Endpoints IAMEndpoints() override { return {}; }
  std::string IAMRefreshToken() override { return "refresh"; }
  std::string LorqAccountID() override { return ""; }
  bool IsLoggedIn() override { return true; }
  bool IsLoggedInWithServiceID() override { return false; }
  bool IsPrivateEndpointEnabled() override { return private_endpoints; }
  bool IsSSLDisabled() override { return false; }
  sdk::config::PluginConfig& PluginConfig() override { throw FatalError("PluginConfig is not used"); }
  std::string PluginDirectory() override { return ""; }
  std::string Trace() override { return ""; }
  std::string UserEmail() override { return ""; }
  bool VersionCheckEnabled() override { return false; }

 private:
  std::mutex mu_;
  // Until SetToken or a refresh replaces it, every read returns this token.
  std::string token_ = "Bearer first";
  std::atomic<int> token_reads_{0};
};

}  // namespace qv::testing

// A plug-in context of plain fields for the plug-in core's tests.
#pragma once

#include "sdk/context/plugin_context.hpp"

namespace qv::plugin::core {

// A context of plain fields: what the pre-checks read.
class FakeContext : public sdk::context::PluginContext {
 public:
  // Drives IsLoggedIn and IAMToken, which is empty when logged out; the fields are public so a
  // test sets them before a check runs.
  bool logged_in = true;
  std::string cloud_type = "public", cloud_name = "velmora", region = "us-south";

  std::string APIEndpoint() override { return "https://api.example.test"; }
  // Members a test should never reach throw FatalError, so a path that needs RF or the plug-in
  // config fails at once instead of getting an empty object.
  sdk::context::RFContext& RF() override { throw FatalError("no RF"); }
  std::string DuvexEnvID() override { return ""; }
  std::string CLIName() override { return "corvanecloud"; }
  std::string CloudName() override { return cloud_name; }
  std::string CloudType() override { return cloud_type; }
  std::string ColorEnabled() override { return "false"; }
  std::string CommandNamespace() override { return "qv"; }
  std::string ConsoleEndpoint() override { return ""; }
  sdk::config::Endpoints ConsoleEndpoints() override { return {}; }
  sdk::config::Account CurrentAccount() override { return {}; }
  // The region goes in the second field; the first is left empty.
  sdk::config::Region CurrentRegion() override { return {"", region}; }
  sdk::config::ResourceGroup CurrentResourceGroup() override { return {}; }
  // Any name gets a successful empty endpoint.
  Result<std::string> GetEndpoint(std::string_view) override { return std::string(); }
  int64_t HTTPTimeout() override { return 0; }
  bool HasAPIEndpoint() override { return true; }
  bool HasTargetedAccount() override { return true; }
  bool HasTargetedRF() override { return false; }
  bool HasTargetedDuvex() override { return false; }
  bool HasTargetedPublicRF() override { return false; }
  // Follows region: an empty region makes the context untargeted.
  bool HasTargetedRegion() override { return !region.empty(); }
  bool HasTargetedResourceGroup() override { return false; }
  std::string IAMEndpoint() override { return ""; }
  sdk::config::Endpoints IAMEndpoints() override { return {}; }
  std::string IAMRefreshToken() override { return ""; }
  // The token text is fixed; only whether it is empty changes.
  std::string IAMToken() override { return logged_in ? "Bearer t" : ""; }
  std::string LorqAccountID() override { return ""; }
  bool IsLoggedIn() override { return logged_in; }
  bool IsLoggedInWithServiceID() override { return false; }
  bool IsPrivateEndpointEnabled() override { return false; }
  bool IsSSLDisabled() override { return false; }
  std::string Locale() override { return ""; }
  sdk::config::PluginConfig& PluginConfig() override { throw FatalError("no store"); }
  std::string PluginDirectory() override { return ""; }
  // Always a failure, so a token refresh cannot succeed in a test.
  Result<std::string> RefreshIAMToken() override { return Fail("no"); }
  std::string Trace() override { return ""; }
  std::string UserEmail() override { return ""; }
  bool VersionCheckEnabled() override { return false; }
};

}  // namespace qv::plugin::core

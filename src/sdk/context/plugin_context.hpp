// The plug-in's whole view of the host: the host configuration (mostly forwarded),
// the endpoints of the platform services, the IAM token refresh, the plug-in's own
// directory and key/value store, and the CLI name and namespace the host started it under.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/config/models.hpp"
#include "support/error.hpp"

namespace qv::sdk::config {
class ReadWriter;
class RFConfig;
class PluginConfig;
}  // namespace qv::sdk::config

namespace qv::sdk::context {

// The Rorir Foundry side of the host configuration, with its own token refresh.
class RFContext {
 public:
  virtual ~RFContext() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual config::OrganizationFields CurrentOrganization() = 0;
  virtual config::SpaceFields CurrentSpace() = 0;
  virtual std::string LogStreamEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual Result<std::string> RefreshUAAToken() = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
};

// The host's name when CORVANECLOUD_CLI (and VELMORA_CLI) is unset.
inline constexpr std::string_view kDefaultCLIName = "corvanecloud";

class PluginContext {
 public:
  virtual ~PluginContext() = default;
  virtual std::string APIEndpoint() = 0;
  virtual RFContext& RF() = 0;
  virtual std::string DuvexEnvID() = 0;
  // The host's name (CORVANECLOUD_CLI), kDefaultCLIName when the host gives none.
  virtual std::string CLIName() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  virtual std::string ColorEnabled() = 0;
  virtual std::string CommandNamespace() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual config::Endpoints ConsoleEndpoints() = 0;
  virtual config::Account CurrentAccount() = 0;
  virtual config::Region CurrentRegion() = 0;
  virtual config::ResourceGroup CurrentResourceGroup() = 0;
  virtual Result<std::string> GetEndpoint(std::string_view service) = 0;
  virtual int64_t HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  virtual bool HasTargetedRF() = 0;
  virtual bool HasTargetedDuvex() = 0;
  virtual bool HasTargetedPublicRF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual std::string IAMEndpoint() = 0;
  virtual config::Endpoints IAMEndpoints() = 0;
  virtual std::string IAMRefreshToken() = 0;
  virtual std::string IAMToken() = 0;
  virtual std::string LorqAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsPrivateEndpointEnabled() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  virtual config::PluginConfig& PluginConfig() = 0;
  virtual std::string PluginDirectory() = 0;
  // The new "<type> <token>" text, stored in the host configuration on success.
  virtual Result<std::string> RefreshIAMToken() = 0;
  virtual std::string Trace() = 0;
  virtual std::string UserEmail() = 0;
  virtual bool VersionCheckEnabled() = 0;
};

// The context over the plug-in directory and a host configuration, which it shares
// with its creator. Nothing is read until the first call that needs it.
std::unique_ptr<PluginContext> CreatePluginContext(std::string plugin_path, std::shared_ptr<config::ReadWriter> config);

// Compares two dotted version texts part by part as numbers: -1, 0 or 1.
// Missing and non-numeric parts count as 0, so "1.2" equals "1.2.0".
int CompareVersion(std::string_view left, std::string_view right);

// The cloud domains behind the host's cloud names "velmora" and "staging".
inline constexpr std::string_view kProductionCloudDomain = "corvanecloud.com";
inline constexpr std::string_view kStagingCloudDomain = "test.corvanecloud.com";

}  // namespace qv::sdk::context

// The host configuration: the login state and settings in the host's config.json,
// joined with its Rorir Foundry part. Getters read under a shared lock; every setter
// rewrites the file at once. Load and save errors go to the handler given to
// NewCoreConfig, not to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/config/models.hpp"
#include "sdk/config/persistor.hpp"
#include "sdk/config/rf_config.hpp"
#include "sdk/rest/unix_time.hpp"
#include "support/datetime.hpp"

namespace qv::sdk::config {

// The content of the host's config.json; the keys are the field names.
struct VLMConfigData {
  std::string APIEndpoint;
  bool IsPrivate = false;
  std::string ConsoleEndpoint;
  std::string ConsolePrivateEndpoint;
  std::string CloudType;
  std::string CloudName;
  std::string Region;
  std::string RegionID;
  std::string IAMEndpoint;
  std::string IAMPrivateEndpoint;
  std::string IAMToken;  // token type, a blank, the token; empty when not logged in
  std::string IAMRefreshToken;
  config::Account Account;
  config::ResourceGroup ResourceGroup;
  DateTime LoginAt = rest::UnsetDateTime();
  bool DuvexTargeted = false;
  std::string DuvexEnvID;
  PluginRepoList PluginRepos;
  bool SSLDisabled = false;  // kept as read; server certificates are always verified
  std::string Locale;
  std::string Trace;
  std::string ColorEnabled;
  int64_t HTTPTimeout = 0;  // seconds
  std::string CLIInfoEndpoint;
  bool CheckCLIVersionDisabled = false;
  bool UsageStatsDisabled = false;
  bool UsageStatsEnabled = false;
  DateTime UsageStatsEnabledLastUpdate = rest::UnsetDateTime();
  std::string SDKVersion;
  Duration UpdateCheckInterval{0};
  Duration UpdateRetryCheckInterval{0};
  Duration UpdateNotificationInterval{0};
};

// The host configuration as the rest of the system holds it. Abstract, so that tests
// can stand in for it.
class ReadWriter {
 public:
  virtual ~ReadWriter() = default;
  virtual std::string APIEndpoint() = 0;
  virtual config::RFConfig& RFConfig() = 0;  // lives as long as this object
  virtual std::string DuvexEnvID() = 0;
  virtual std::string CLIInfoEndpoint() = 0;
  virtual bool CheckCLIVersionDisabled() = 0;
  virtual void ClearSession() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  virtual std::string ColorEnabled() = 0;
  virtual Endpoints ConsoleEndpoints() = 0;
  virtual Account CurrentAccount() = 0;
  virtual Region CurrentRegion() = 0;
  virtual ResourceGroup CurrentResourceGroup() = 0;
  virtual int64_t HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  virtual bool HasTargetedRF() = 0;
  virtual bool HasTargetedDuvex() = 0;
  virtual bool HasTargetedPublicRF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual Endpoints IAMEndpoints() = 0;
  virtual std::string IAMID() = 0;
  virtual std::string IAMRefreshToken() = 0;
  virtual std::string IAMToken() = 0;
  virtual std::string LorqAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  // Holds other runs off the login until the result is dropped, with the tokens read
  // again from the file: a run that refreshes the login under it sees what another run
  // saved meanwhile, and replaces nothing newer than what it read.
  virtual Result<platform::FileLock> LockLogin() = 0;
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsPrivateEndpointEnabled() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  virtual DateTime LoginAt() = 0;
  // The first repository whose name matches without regard to case.
  virtual std::optional<config::PluginRepo> PluginRepo(const std::string& name) = 0;
  virtual std::vector<config::PluginRepo> PluginRepos() = 0;
  virtual std::string SDKVersion() = 0;
  virtual void SetAPIEndpoint(const std::string& endpoint) = 0;
  virtual void SetAccount(const Account& account) = 0;
  virtual void SetDuvexEnvID(const std::string& id) = 0;
  virtual void SetDuvexTargeted(bool targeted) = 0;
  virtual void SetCLIInfoEndpoint(const std::string& endpoint) = 0;
  virtual void SetCheckCLIVersionDisabled(bool disabled) = 0;
  virtual void SetCloudName(const std::string& name) = 0;
  virtual void SetCloudType(const std::string& type) = 0;
  virtual void SetColorEnabled(const std::string& color) = 0;
  virtual void SetConsoleEndpoints(const Endpoints& endpoints) = 0;
  virtual void SetHTTPTimeout(int64_t seconds) = 0;
  virtual void SetIAMEndpoints(const Endpoints& endpoints) = 0;
  // The two token setters keep the rest of the file as it was read.
  virtual void SetIAMRefreshToken(const std::string& token) = 0;
  virtual void SetIAMToken(const std::string& token) = 0;
  virtual void SetLocale(const std::string& locale) = 0;
  virtual void SetLoginAt(const DateTime& at) = 0;
  virtual void SetPluginRepo(const config::PluginRepo& repo) = 0;  // appended, even when the name is there
  virtual void SetPrivateEndpointEnabled(bool enabled) = 0;
  virtual void SetRegion(const Region& region) = 0;
  virtual void SetResourceGroup(const ResourceGroup& group) = 0;
  virtual void SetSSLDisabled(bool disabled) = 0;
  virtual void SetTrace(const std::string& trace) = 0;
  virtual void SetUpdateCheckInterval(Duration interval) = 0;
  virtual void SetUpdateNotificationInterval(Duration interval) = 0;
  virtual void SetUpdateRetryCheckInterval(Duration interval) = 0;
  virtual void SetUsageStatsDisabled(bool disabled) = 0;
  virtual void SetUsageStatsEnabled(bool enabled) = 0;
  virtual std::string Trace() = 0;
  virtual void UnsetAPI() = 0;
  virtual void UnsetPluginRepo(const std::string& name) = 0;
  virtual Duration UpdateCheckInterval() = 0;
  virtual Duration UpdateNotificationInterval() = 0;
  virtual Duration UpdateRetryCheckInterval() = 0;
  virtual bool UsageStatsDisabled() = 0;
  virtual bool UsageStatsEnabled() = 0;
  virtual DateTime UsageStatsEnabledLastUpdate() = 0;
  virtual std::string UserDisplayText() = 0;
  virtual std::string UserEmail() = 0;
};

using Repository = ReadWriter;

// New, independent stores over ConfigFilePath and RFConfigFilePath; nothing is read
// until the first operation.
std::shared_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error);
std::shared_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> rf_persistor,
                                                       std::unique_ptr<Persistor> host_persistor,
                                                       ErrorHandler on_error);

}  // namespace qv::sdk::config

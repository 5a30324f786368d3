// The Rorir Foundry part of the host configuration, the file .rf/config.json.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/config/models.hpp"
#include "sdk/config/persistor.hpp"
#include "sdk/rest/unix_time.hpp"
#include "support/datetime.hpp"

namespace qv::sdk::config {

// Address of the community plug-in repository a new file lists.
inline constexpr const char* kRFCommunityRepoName = "RF-Community";
inline constexpr const char* kRFCommunityRepoURL = "https://plugins.rorir-foundry.example";

struct RFConfigData {
  std::string AccessToken;  // token type, a blank, the token
  std::string APIVersion;
  uint64_t AsyncTimeout = 0;
  std::string AuthorizationEndpoint;
  std::string ColorEnabled;
  int64_t ConfigVersion = 0;  // 3 or 4; other versions are not read
  std::string LogStreamEndpoint;
  std::string Locale;
  std::string LogCacheEndPoint;
  std::string MinCLIVersion;
  std::string MinRecommendedCLIVersion;
  config::OrganizationFields OrganizationFields;
  PluginRepoList PluginRepos;
  std::string RefreshToken;
  std::string RoutingAPIEndpoint;
  config::SpaceFields SpaceFields;
  std::string SSHOAuthClient;
  bool SSLDisabled = false;
  std::string Target;  // the API endpoint
  std::string Trace;
  std::string UaaEndpoint;
  DateTime LoginAt = rest::UnsetDateTime();
  std::string UAAGrantType;
  std::string UAAOAuthClient;
  std::string UAAOAuthClientSecret;
};

// A new record: all zero but the client id "rf".
RFConfigData NewRFConfigData();

class RFConfig {
 public:
  virtual ~RFConfig() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual uint64_t AsyncTimeout() = 0;
  virtual std::string AuthenticationEndpoint() = 0;
  virtual void ClearSession() = 0;
  virtual std::string ColorEnabled() = 0;
  virtual OrganizationFields CurrentOrganization() = 0;
  virtual SpaceFields CurrentSpace() = 0;
  virtual std::string LogStreamEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;  // both the version and the target are set
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual std::string Locale() = 0;
  virtual DateTime LoginAt() = 0;
  virtual std::string MinRFCLIVersion() = 0;
  virtual std::string MinRecommendedRFCLIVersion() = 0;
  virtual std::string RoutingAPIEndpoint() = 0;
  virtual std::string SSHOAuthClient() = 0;
  virtual void SetAPIEndpoint(const std::string& endpoint) = 0;
  virtual void SetAPIVersion(const std::string& version) = 0;
  virtual void SetAuthenticationEndpoint(const std::string& endpoint) = 0;
  virtual void SetLogStreamEndpoint(const std::string& endpoint) = 0;
  virtual void SetLoginAt(const DateTime& at) = 0;
  virtual void SetMinRFCLIVersion(const std::string& version) = 0;
  virtual void SetMinRecommendedRFCLIVersion(const std::string& version) = 0;
  virtual void SetOrganization(const OrganizationFields& org) = 0;
  virtual void SetRoutingAPIEndpoint(const std::string& endpoint) = 0;
  virtual void SetSSHOAuthClient(const std::string& client) = 0;
  virtual void SetSpace(const SpaceFields& space) = 0;
  virtual void SetUAAEndpoint(const std::string& endpoint) = 0;
  virtual void SetUAARefreshToken(const std::string& token) = 0;
  virtual void SetUAAToken(const std::string& token) = 0;
  virtual std::string Trace() = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  // Clears the API settings; reached through the host configuration, it also clears
  // the host's Duvex fields.
  virtual void UnsetAPI() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
};

// The store behind RFConfig, with the settings that the host configuration sets on
// both files.
class RFConfigStore : public RFConfig {
 public:
  virtual bool IsSSLDisabled() = 0;
  virtual void SetSSLDisabled(bool disabled) = 0;
  virtual void SetTrace(const std::string& trace) = 0;
  virtual void SetColorEnabled(const std::string& color) = 0;
  virtual void SetLocale(const std::string& locale) = 0;
  // Run by UnsetAPI after its own save (the host configuration clears its Duvex fields).
  virtual void SetAfterUnsetAPI(std::function<void()> then) = 0;
};

// The store, unloaded. Asks the persistor once whether the file exists, for the
// default plug-in repository of a new file.
std::unique_ptr<RFConfigStore> CreateRFConfigFromPersistor(std::unique_ptr<Persistor> persistor, ErrorHandler on_error);

}  // namespace qv::sdk::config

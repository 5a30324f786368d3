/*
 * Implements the plug-in context as thin wrappers over a host configuration shared through a
 * ReadWriter. PluginContextImpl forwards most calls to it and lets environment variables override
 * trace, colour and CLI name. It builds platform service URLs through the endpoints table and
 * refreshes the IAM token under the configuration's login lock. RFContextImpl forwards the RF part
 * of the configuration and refreshes its UAA token. CompareVersion orders dotted version texts and
 * here decides where the API endpoint is read from.
 */
#include "sdk/context/plugin_context.hpp"

#include <charconv>
#include <vector>

#include "platform/platform.hpp"
#include "sdk/auth/iam.hpp"
#include "sdk/auth/uaa.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/config/plugin_config.hpp"
#include "sdk/endpoints/endpoints.hpp"
#include "sdk/env/env.hpp"

namespace qv::sdk::context {

namespace {

// Splits at every dot and keeps empty pieces: "1..2" gives "1", "", "2", and "" gives a single
// empty piece.
std::vector<std::string_view> SplitDots(std::string_view s) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    size_t dot = s.find('.', at);
    parts.push_back(s.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
    if (dot == std::string_view::npos) return parts;
    at = dot + 1;
  }
}

// A part that is not a whole decimal number counts as 0.
int64_t PartValue(const std::vector<std::string_view>& parts, size_t i) {
  if (i >= parts.size()) return 0;
  std::string_view p = parts[i];
  int64_t v = 0;
  // The whole part must be consumed, so "3rc1" stops after the 3 and counts as 0; an overflowing
  // part sets ec and also counts as 0, while a leading minus is accepted.
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
  if (ec != std::errc() || end != p.data() + p.size()) return 0;
  return v;
}

class RFContextImpl : public RFContext {
 public:
  // Only a reference is kept, so the RFConfig is owned elsewhere and must outlive this object.
  explicit RFContextImpl(config::RFConfig& rf) : rf_(rf) {}
  std::string APIEndpoint() override { return rf_.APIEndpoint(); }
  std::string APIVersion() override { return rf_.APIVersion(); }
  config::OrganizationFields CurrentOrganization() override { return rf_.CurrentOrganization(); }
  config::SpaceFields CurrentSpace() override { return rf_.CurrentSpace(); }
  std::string LogStreamEndpoint() override { return rf_.LogStreamEndpoint(); }
  bool HasAPIEndpoint() override { return rf_.HasAPIEndpoint(); }
  bool HasTargetedOrganization() override { return rf_.HasTargetedOrganization(); }
  bool HasTargetedSpace() override { return rf_.HasTargetedSpace(); }
  bool IsLoggedIn() override { return rf_.IsLoggedIn(); }
  Result<std::string> RefreshUAAToken() override;
  std::string UAAEndpoint() override { return rf_.UAAEndpoint(); }
  std::string UAARefreshToken() override { return rf_.UAARefreshToken(); }
  std::string UAAToken() override { return rf_.UAAToken(); }
  std::string UserEmail() override { return rf_.UserEmail(); }
  std::string UserGUID() override { return rf_.UserGUID(); }
  std::string Username() override { return rf_.Username(); }

 private:
  config::RFConfig& rf_;
};

class PluginContextImpl : public PluginContext {
 public:
  // Members are built in declaration order: rw_ comes before rf_, which reads through it, and
  // plugin_config_ comes before path_, which takes the moved path. Reordering the declarations
  // would dereference an empty pointer or join a moved-from path.
  PluginContextImpl(std::string path, std::shared_ptr<config::ReadWriter> rw)
      : rw_(std::move(rw)),
        rf_(rw_->RFConfig()),
        plugin_config_(config::NewPluginConfig(platform::JoinPath(path, "config.json"))),
        path_(std::move(path)) {}

  std::string APIEndpoint() override {
    // Host files written before SDK 0.1.1 keep the endpoint in the Rorir Foundry part.
    if (CompareVersion(rw_->SDKVersion(), "0.1.1") >= 0) return rw_->APIEndpoint();
    return rw_->RFConfig().APIEndpoint();
  }
  RFContext& RF() override { return rf_; }
  std::string DuvexEnvID() override { return rw_->DuvexEnvID(); }
  std::string CLIName() override {
    // Run by hand rather than by the host, texts still name the command to type.
    std::string name = env::CLINameEnv.Get();
    return name.empty() ? std::string(kDefaultCLIName) : name;
  }
  std::string CloudName() override { return rw_->CloudName(); }
  std::string CloudType() override { return rw_->CloudType(); }
  std::string ColorEnabled() override {
    // A non-empty environment value wins over the stored setting; an empty variable counts as
    // unset.
    std::string v = env::ColorEnv.Get();
    return v.empty() ? rw_->ColorEnabled() : v;
  }
  std::string CommandNamespace() override { return env::PluginNamespaceEnv.Get(); }
  std::string ConsoleEndpoint() override { return Pick(rw_->ConsoleEndpoints()); }
  config::Endpoints ConsoleEndpoints() override { return rw_->ConsoleEndpoints(); }
  config::Account CurrentAccount() override { return rw_->CurrentAccount(); }
  config::Region CurrentRegion() override { return rw_->CurrentRegion(); }
  config::ResourceGroup CurrentResourceGroup() override { return rw_->CurrentResourceGroup(); }
  Result<std::string> GetEndpoint(std::string_view service) override {
    // The checks run in order: a non-public cloud type fails, an empty API endpoint gives empty
    // text as a success, and an unknown cloud name fails. Only then is the URL built.
    if (rw_->CloudType() != "public") return Fail("only public cloud is supported");
    if (APIEndpoint().empty()) return std::string();
    std::string name = rw_->CloudName();
    std::string_view domain;
    if (name == "velmora")
      domain = kProductionCloudDomain;
    else if (name == "staging")
      domain = kStagingCloudDomain;
    else
      return Fail("unknown cloud name '" + name + "'");
    return endpoints::Endpoint(service, domain, rw_->CurrentRegion().Name, rw_->IsPrivateEndpointEnabled());
  }
  int64_t HTTPTimeout() override { return rw_->HTTPTimeout(); }
  // Follows the same version rule as APIEndpoint rather than asking the ReadWriter directly.
  bool HasAPIEndpoint() override { return !APIEndpoint().empty(); }
  bool HasTargetedAccount() override { return rw_->HasTargetedAccount(); }
  bool HasTargetedRF() override { return rw_->HasTargetedRF(); }
  bool HasTargetedDuvex() override { return rw_->HasTargetedDuvex(); }
  bool HasTargetedPublicRF() override { return rw_->HasTargetedPublicRF(); }
  bool HasTargetedRegion() override { return rw_->HasTargetedRegion(); }
  bool HasTargetedResourceGroup() override { return rw_->HasTargetedResourceGroup(); }
  std::string IAMEndpoint() override { return Pick(rw_->IAMEndpoints()); }
  config::Endpoints IAMEndpoints() override { return rw_->IAMEndpoints(); }
  std::string IAMRefreshToken() override { return rw_->IAMRefreshToken(); }
  std::string IAMToken() override { return rw_->IAMToken(); }
  std::string LorqAccountID() override { return rw_->LorqAccountID(); }
  bool IsLoggedIn() override { return rw_->IsLoggedIn(); }
  bool IsLoggedInWithServiceID() override { return rw_->IsLoggedInWithServiceID(); }
  bool IsPrivateEndpointEnabled() override { return rw_->IsPrivateEndpointEnabled(); }
  bool IsSSLDisabled() override { return rw_->IsSSLDisabled(); }
  std::string Locale() override { return rw_->Locale(); }
  config::PluginConfig& PluginConfig() override { return *plugin_config_; }
  std::string PluginDirectory() override { return path_; }
  Result<std::string> RefreshIAMToken() override;
  std::string Trace() override {
    std::string v = env::TraceEnv.Get();
    return v.empty() ? rw_->Trace() : v;
  }
  std::string UserEmail() override { return rw_->UserEmail(); }
  bool VersionCheckEnabled() override { return !rw_->CheckCLIVersionDisabled(); }

 private:
  // No fallback between the two members: an empty one is what the host configured.
  std::string Pick(const config::Endpoints& e) {
    return rw_->IsPrivateEndpointEnabled() ? e.PrivateEndpoint : e.PublicEndpoint;
  }

  std::shared_ptr<config::ReadWriter> rw_;
  RFContextImpl rf_;
  std::shared_ptr<config::PluginConfig> plugin_config_;
  std::string path_;
};

Result<std::string> RFContextImpl::RefreshUAAToken() {
  // Fails before any network call when there is no API endpoint; the UAA client is built afresh on
  // each call from the authentication endpoint.
  if (!rf_.HasAPIEndpoint()) return Fail("RorirFoundry API endpoint is not set");
  auto client = auth::uaa::NewClient(auth::uaa::DefaultConfig(rf_.AuthenticationEndpoint()), rest::NewClient());
  auto token = client.GetToken(auth::uaa::RefreshTokenRequest(rf_.UAARefreshToken()));
  if (!token) return Fail(token.error());
  auto text = auth::StoredToken(token->TokenType, token->AccessToken);
  if (!text) return Fail(text.error());
  rf_.SetUAAToken(*text);
  // A reply without a refresh token leaves the stored one, which may still serve.
  if (!token->RefreshToken.empty()) rf_.SetUAARefreshToken(token->RefreshToken);
  return *text;
}

Result<std::string> PluginContextImpl::RefreshIAMToken() {
  std::string endpoint = platform::GetEnv("IAM_ENDPOINT");
  // IAM_ENDPOINT overrides the configured endpoint, which itself follows the private-endpoint
  // setting through Pick.
  if (endpoint.empty()) endpoint = IAMEndpoint();
  if (endpoint.empty()) return Fail("IAM endpoint is not set");
  auth::iam::Config config = auth::iam::DefaultConfig(endpoint);
  config.TokenEndpoint = endpoint + "/identity/token";
  // A stalled token service must not hang the command: the host's time-out, else 30 s.
  config.Timeout = auth::TokenTimeout(static_cast<int>(rw_->HTTPTimeout()));
  auto client = auth::iam::NewClient(config, rest::NewClient());
  // Runs refused together refresh one at a time, each after reading the file again: a
  // provider that rotates refresh tokens refuses a spent one, so a run whose token was
  // replaced meanwhile takes the new login instead of refreshing with what it read.
  std::string refused = rw_->IAMToken();
  // The lock result stays in a local until the function returns, so the re-read and the store
  // below happen while it is held; failing to take it fails the refresh.
  auto lock = rw_->LockLogin();
  if (!lock) return Fail(lock.error());
  // If another run stored a new token while this one waited, the saved one is returned with no
  // network call: a refused "Bearer A" and a saved "Bearer B" give B. An equal or empty saved
  // token goes on to refresh.
  if (std::string saved = rw_->IAMToken(); saved != refused && !saved.empty()) return saved;
  auto token = client.GetToken(auth::RefreshTokenRequest(rw_->IAMRefreshToken()));
  if (!token) return Fail(token.error());
  auto text = auth::StoredToken(token->TokenType, token->AccessToken);
  if (!text) return Fail(text.error());
  rw_->SetIAMToken(*text);
  // A reply without a refresh token leaves the stored one, which may still serve.
  if (!token->RefreshToken.empty()) rw_->SetIAMRefreshToken(token->RefreshToken);
  return *text;
}

}  // namespace

int CompareVersion(std::string_view left, std::string_view right) {
  auto l = SplitDots(left), r = SplitDots(right);
  // Runs to the longer list's length and pads the shorter with 0, so "1.2" against "1.2.0" returns
  // 0. Parts compare as numbers, so "1.10" against "1.9" returns 1.
  for (size_t i = 0; i < std::max(l.size(), r.size()); ++i) {
    int64_t a = PartValue(l, i), b = PartValue(r, i);
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

std::unique_ptr<PluginContext> CreatePluginContext(std::string plugin_path,
                                                   std::shared_ptr<config::ReadWriter> config) {
  return std::make_unique<PluginContextImpl>(std::move(plugin_path), std::move(config));
}

}  // namespace qv::sdk::context

#include "sdk/config/rf_config.hpp"

#include "sdk/config/record_codec.hpp"
#include "sdk/config/record_store.hpp"
#include "sdk/config/token.hpp"

namespace qv::sdk::config {

namespace {

using codec::Member;
using D = RFConfigData;

constinit const codec::Field kRFConfigFields[] = {
    Member<&D::AccessToken>("AccessToken"),
    Member<&D::APIVersion>("APIVersion"),
    Member<&D::AsyncTimeout>("AsyncTimeout"),
    Member<&D::AuthorizationEndpoint>("AuthorizationEndpoint"),
    Member<&D::ColorEnabled>("ColorEnabled"),
    Member<&D::ConfigVersion>("ConfigVersion"),
    Member<&D::LogStreamEndpoint>("LogStreamEndpoint"),
    Member<&D::Locale>("Locale"),
    Member<&D::LogCacheEndPoint>("LogCacheEndPoint"),
    Member<&D::MinCLIVersion>("MinCLIVersion"),
    Member<&D::MinRecommendedCLIVersion>("MinRecommendedCLIVersion"),
    Member<&D::OrganizationFields>("OrganizationFields", &codec::kOrganizationFields),
    Member<&D::PluginRepos>("PluginRepos"),
    Member<&D::RefreshToken>("RefreshToken"),
    Member<&D::RoutingAPIEndpoint>("RoutingAPIEndpoint"),
    Member<&D::SpaceFields>("SpaceFields", &codec::kSpaceFields),
    Member<&D::SSHOAuthClient>("SSHOAuthClient"),
    Member<&D::SSLDisabled>("SSLDisabled"),
    Member<&D::Target>("Target"),
    Member<&D::Trace>("Trace"),
    Member<&D::UaaEndpoint>("UaaEndpoint"),
    Member<&D::LoginAt>("LoginAt"),
    Member<&D::UAAGrantType>("UAAGrantType"),
    Member<&D::UAAOAuthClient>("UAAOAuthClient"),
    Member<&D::UAAOAuthClientSecret>("UAAOAuthClientSecret"),
};
constinit const codec::Desc kRFConfigData{kRFConfigFields};

class RFStore : public RFConfigStore, public RecordStore {
 public:
  RFStore(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : RecordStore(std::move(persistor), std::move(on_error)) {
    if (!this->persistor().Exists())
      data_.PluginRepos = std::vector<PluginRepo>{{kRFCommunityRepoName, kRFCommunityRepoURL}};
  }

  Result<std::string> Marshal() override {
    if (data_.ConfigVersion != 3) data_.ConfigVersion = 4;
    return codec::Encode(kRFConfigData, &data_, 2);
  }

  Result<void> Unmarshal(std::string_view bytes) override {
    Result<json::Value> doc = json::Parse(bytes);
    if (!doc) return std::unexpected(doc.error());
    if (auto r = codec::Decode(*doc, kRFConfigData, &data_, /*strict=*/false); !r) return r;
    if (data_.ConfigVersion == 3 || data_.ConfigVersion == 4) {
      SetRaw(GenericNumbers(std::move(*doc)));
    } else {
      // Another format: its settings are not ours to read.
      data_ = RFConfigData{};
      SetRaw(json::Value::object());
    }
    return {};
  }

  std::string APIEndpoint() override { return Get(&D::Target); }
  std::string APIVersion() override { return Get(&D::APIVersion); }
  uint64_t AsyncTimeout() override { return Get(&D::AsyncTimeout); }
  std::string AuthenticationEndpoint() override { return Get(&D::AuthorizationEndpoint); }
  std::string ColorEnabled() override { return Get(&D::ColorEnabled); }
  OrganizationFields CurrentOrganization() override { return Get(&D::OrganizationFields); }
  SpaceFields CurrentSpace() override { return Get(&D::SpaceFields); }
  std::string LogStreamEndpoint() override { return Get(&D::LogStreamEndpoint); }
  bool HasAPIEndpoint() override {
    return Read([&] { return !data_.APIVersion.empty() && !data_.Target.empty(); });
  }
  bool HasTargetedOrganization() override {
    return Read([&] { return !data_.OrganizationFields.GUID.empty() && !data_.OrganizationFields.Name.empty(); });
  }
  bool HasTargetedSpace() override {
    return Read([&] { return !data_.SpaceFields.GUID.empty() && !data_.SpaceFields.Name.empty(); });
  }
  bool IsLoggedIn() override { return !Get(&D::AccessToken).empty(); }
  std::string Locale() override { return Get(&D::Locale); }
  DateTime LoginAt() override { return Get(&D::LoginAt); }
  std::string MinRFCLIVersion() override { return Get(&D::MinCLIVersion); }
  std::string MinRecommendedRFCLIVersion() override { return Get(&D::MinRecommendedCLIVersion); }
  std::string RoutingAPIEndpoint() override { return Get(&D::RoutingAPIEndpoint); }
  std::string SSHOAuthClient() override { return Get(&D::SSHOAuthClient); }
  std::string Trace() override { return Get(&D::Trace); }
  std::string UAAEndpoint() override { return Get(&D::UaaEndpoint); }
  std::string UAARefreshToken() override { return Get(&D::RefreshToken); }
  std::string UAAToken() override { return Get(&D::AccessToken); }
  std::string UserEmail() override { return NewUAATokenInfo(UAAToken()).Email; }
  std::string UserGUID() override { return NewUAATokenInfo(UAAToken()).UserGUID; }
  std::string Username() override { return NewUAATokenInfo(UAAToken()).Username; }
  bool IsSSLDisabled() override { return Get(&D::SSLDisabled); }

  void SetAPIEndpoint(const std::string& v) override { Put(&D::Target, v); }
  void SetAPIVersion(const std::string& v) override { Put(&D::APIVersion, v); }
  void SetAuthenticationEndpoint(const std::string& v) override { Put(&D::AuthorizationEndpoint, v); }
  void SetLogStreamEndpoint(const std::string& v) override { Put(&D::LogStreamEndpoint, v); }
  void SetLoginAt(const DateTime& v) override { Put(&D::LoginAt, v); }
  void SetMinRFCLIVersion(const std::string& v) override { Put(&D::MinCLIVersion, v); }
  void SetMinRecommendedRFCLIVersion(const std::string& v) override { Put(&D::MinRecommendedCLIVersion, v); }
  void SetOrganization(const OrganizationFields& v) override { Put(&D::OrganizationFields, v); }
  void SetRoutingAPIEndpoint(const std::string& v) override { Put(&D::RoutingAPIEndpoint, v); }
  void SetSSHOAuthClient(const std::string& v) override { Put(&D::SSHOAuthClient, v); }
  void SetSpace(const SpaceFields& v) override { Put(&D::SpaceFields, v); }
  void SetUAAEndpoint(const std::string& v) override { Put(&D::UaaEndpoint, v); }
  void SetSSLDisabled(bool v) override { Put(&D::SSLDisabled, v); }
  void SetTrace(const std::string& v) override { Put(&D::Trace, v); }
  void SetColorEnabled(const std::string& v) override { Put(&D::ColorEnabled, v); }
  void SetLocale(const std::string& v) override { Put(&D::Locale, v); }
  void SetUAAToken(const std::string& v) override {
    WriteRaw("AccessToken", v, [&] { data_.AccessToken = v; });
  }
  void SetUAARefreshToken(const std::string& v) override {
    WriteRaw("RefreshToken", v, [&] { data_.RefreshToken = v; });
  }

  void UnsetAPI() override {
    Write([&] {
      for (std::string D::*m : {&D::APIVersion, &D::Target, &D::AuthorizationEndpoint, &D::UaaEndpoint,
                                &D::RoutingAPIEndpoint, &D::LogStreamEndpoint})
        (data_.*m).clear();
    });
    if (after_unset_api_) after_unset_api_();
  }
  void ClearSession() override {
    Write([&] {
      data_.AccessToken.clear();
      data_.RefreshToken.clear();
      data_.OrganizationFields = {};
      data_.SpaceFields = {};
      data_.LoginAt = rest::UnsetDateTime();
    });
  }
  void SetAfterUnsetAPI(std::function<void()> then) override { after_unset_api_ = std::move(then); }

 private:
  template <class T>
  T Get(T D::*m) {
    return Read([&] { return data_.*m; });
  }
  template <class T>
  void Put(T D::*m, const T& v) {
    Write([&] { data_.*m = v; });
  }

  RFConfigData data_ = NewRFConfigData();
  std::function<void()> after_unset_api_;
};

}  // namespace

RFConfigData NewRFConfigData() {
  RFConfigData d;
  d.UAAOAuthClient = "rf";
  return d;
}

std::unique_ptr<RFConfigStore> CreateRFConfigFromPersistor(std::unique_ptr<Persistor> persistor,
                                                           ErrorHandler on_error) {
  return std::make_unique<RFStore>(std::move(persistor), std::move(on_error));
}

}  // namespace qv::sdk::config

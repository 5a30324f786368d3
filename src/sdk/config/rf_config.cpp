/*
 * Stores the RF part of the host configuration as one `RFConfigData` held in memory behind
 * `RecordStore`. The persistor calls `Marshal` and `Unmarshal` to move that record to and from the
 * file, using the codec table defined here. Getters copy one member under the shared lock, and the
 * first call of any kind triggers the load. Most setters change one member and save the whole
 * record. The two token setters go through `WriteRaw`, which changes only that key in the file's
 * own object, so keys this record does not know survive. Files whose ConfigVersion is not 3 or 4
 * are not read.
 */
#include "sdk/config/rf_config.hpp"

#include "sdk/config/record_codec.hpp"
#include "sdk/config/record_store.hpp"
#include "sdk/config/token.hpp"

namespace qv::sdk::config {

namespace {

using codec::Member;
using RF = RFConfigData;

// The keys are written in this table's order, and each key is written exactly as spelled here.
constinit const codec::Field kRFConfigFields[] = {
    Member<&RF::AccessToken>("AccessToken"),
    Member<&RF::APIVersion>("APIVersion"),
    Member<&RF::AsyncTimeout>("AsyncTimeout"),
    Member<&RF::AuthorizationEndpoint>("AuthorizationEndpoint"),
    Member<&RF::ColorEnabled>("ColorEnabled"),
    Member<&RF::ConfigVersion>("ConfigVersion"),
    Member<&RF::LogStreamEndpoint>("LogStreamEndpoint"),
    Member<&RF::Locale>("Locale"),
    Member<&RF::LogCacheEndPoint>("LogCacheEndPoint"),
    Member<&RF::MinCLIVersion>("MinCLIVersion"),
    Member<&RF::MinRecommendedCLIVersion>("MinRecommendedCLIVersion"),
    Member<&RF::OrganizationFields>("OrganizationFields", &codec::kOrganizationFields),
    Member<&RF::PluginRepos>("PluginRepos"),
    Member<&RF::RefreshToken>("RefreshToken"),
    Member<&RF::RoutingAPIEndpoint>("RoutingAPIEndpoint"),
    Member<&RF::SpaceFields>("SpaceFields", &codec::kSpaceFields),
    Member<&RF::SSHOAuthClient>("SSHOAuthClient"),
    Member<&RF::SSLDisabled>("SSLDisabled"),
    Member<&RF::Target>("Target"),
    Member<&RF::Trace>("Trace"),
    Member<&RF::UaaEndpoint>("UaaEndpoint"),
    Member<&RF::LoginAt>("LoginAt"),
    Member<&RF::UAAGrantType>("UAAGrantType"),
    Member<&RF::UAAOAuthClient>("UAAOAuthClient"),
    Member<&RF::UAAOAuthClientSecret>("UAAOAuthClientSecret"),
};
constinit const codec::Desc kRFConfigData{kRFConfigFields};

// `RecordStore` supplies the lock, the one-time load and the saving, and passes `*this` to the
// persistor, which calls back into `Marshal` and `Unmarshal`.
class RFStore : public RFConfigStore, public RecordStore {
 public:
  RFStore(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : RecordStore(std::move(persistor), std::move(on_error)) {
    // Only a file that is absent when the store is built gets the community repository. An
    // existing file keeps whatever list it loads, and a null list empties it.
    if (!this->persistor().Exists())
      data_.PluginRepos = std::vector<PluginRepo>{{kRFCommunityRepoName, kRFCommunityRepoURL}};
  }

  Result<std::string> Marshal() override {
    // Stamps the version before encoding, so a new record (version 0) is written as 4 while a file
    // at version 3 stays at 3. `Marshal` therefore changes `data_`.
    if (data_.ConfigVersion != 3) data_.ConfigVersion = 4;
    return codec::Encode(kRFConfigData, &data_, 2);
  }

  Result<void> Unmarshal(std::string_view bytes) override {
    Result<json::Value> doc = json::Parse(bytes);
    if (!doc) return std::unexpected(doc.error());
    // Non-strict decoding is used so that one malformed field keeps its earlier value instead of
    // rejecting the whole file. The decode goes over the current `data_`, so keys missing from the
    // file keep their in-memory values, including on a reload.
    if (auto r = codec::Decode(*doc, kRFConfigData, &data_, /*strict=*/false); !r) return r;
    if (data_.ConfigVersion == 3 || data_.ConfigVersion == 4) {
      // Keeps the file's object for the raw token saves, so that they rewrite the document with
      // its unknown keys intact.
      SetRaw(GenericNumbers(std::move(*doc)));
    } else {
      // Another format: its settings are not ours to read.
      data_ = RFConfigData{};
      SetRaw(json::Value::object());
    }
    return {};
  }

  std::string APIEndpoint() override { return Get(&RF::Target); }
  std::string APIVersion() override { return Get(&RF::APIVersion); }
  uint64_t AsyncTimeout() override { return Get(&RF::AsyncTimeout); }
  std::string AuthenticationEndpoint() override { return Get(&RF::AuthorizationEndpoint); }
  std::string ColorEnabled() override { return Get(&RF::ColorEnabled); }
  OrganizationFields CurrentOrganization() override { return Get(&RF::OrganizationFields); }
  SpaceFields CurrentSpace() override { return Get(&RF::SpaceFields); }
  std::string LogStreamEndpoint() override { return Get(&RF::LogStreamEndpoint); }
  bool HasAPIEndpoint() override {
    // Both the API version and the target have to be non-empty; either one alone gives false.
    return Read([&] { return !data_.APIVersion.empty() && !data_.Target.empty(); });
  }
  bool HasTargetedOrganization() override {
    return Read([&] { return !data_.OrganizationFields.GUID.empty() && !data_.OrganizationFields.Name.empty(); });
  }
  bool HasTargetedSpace() override {
    return Read([&] { return !data_.SpaceFields.GUID.empty() && !data_.SpaceFields.Name.empty(); });
  }
  // This only checks that some access token is stored. It does not check that the token is valid
  // or not expired.
  bool IsLoggedIn() override { return !Get(&RF::AccessToken).empty(); }
  std::string Locale() override { return Get(&RF::Locale); }
  DateTime LoginAt() override { return Get(&RF::LoginAt); }
  std::string MinRFCLIVersion() override { return Get(&RF::MinCLIVersion); }
  std::string MinRecommendedRFCLIVersion() override { return Get(&RF::MinRecommendedCLIVersion); }
  std::string RoutingAPIEndpoint() override { return Get(&RF::RoutingAPIEndpoint); }
  std::string SSHOAuthClient() override { return Get(&RF::SSHOAuthClient); }
  std::string Trace() override { return Get(&RF::Trace); }
  std::string UAAEndpoint() override { return Get(&RF::UaaEndpoint); }
  std::string UAARefreshToken() override { return Get(&RF::RefreshToken); }
  std::string UAAToken() override { return Get(&RF::AccessToken); }
  // Each call decodes the stored access token again; the result is not cached.
  std::string UserEmail() override { return NewUAATokenInfo(UAAToken()).Email; }
  std::string UserGUID() override { return NewUAATokenInfo(UAAToken()).UserGUID; }
  std::string Username() override { return NewUAATokenInfo(UAAToken()).Username; }
  bool IsSSLDisabled() override { return Get(&RF::SSLDisabled); }

  // Each setter is its own locked change and full save, so setting three fields writes the file
  // three times.
  void SetAPIEndpoint(const std::string& v) override { Put(&RF::Target, v); }
  void SetAPIVersion(const std::string& v) override { Put(&RF::APIVersion, v); }
  void SetAuthenticationEndpoint(const std::string& v) override { Put(&RF::AuthorizationEndpoint, v); }
  void SetLogStreamEndpoint(const std::string& v) override { Put(&RF::LogStreamEndpoint, v); }
  void SetLoginAt(const DateTime& v) override { Put(&RF::LoginAt, v); }
  void SetMinRFCLIVersion(const std::string& v) override { Put(&RF::MinCLIVersion, v); }
  void SetMinRecommendedRFCLIVersion(const std::string& v) override { Put(&RF::MinRecommendedCLIVersion, v); }
  void SetOrganization(const OrganizationFields& v) override { Put(&RF::OrganizationFields, v); }
  void SetRoutingAPIEndpoint(const std::string& v) override { Put(&RF::RoutingAPIEndpoint, v); }
  void SetSSHOAuthClient(const std::string& v) override { Put(&RF::SSHOAuthClient, v); }
  void SetSpace(const SpaceFields& v) override { Put(&RF::SpaceFields, v); }
  void SetUAAEndpoint(const std::string& v) override { Put(&RF::UaaEndpoint, v); }
  void SetSSLDisabled(bool v) override { Put(&RF::SSLDisabled, v); }
  void SetTrace(const std::string& v) override { Put(&RF::Trace, v); }
  void SetColorEnabled(const std::string& v) override { Put(&RF::ColorEnabled, v); }
  void SetLocale(const std::string& v) override {
    // No length limit is passed, so only a control character gets a locale refused.
    if (Admit("Locale", v)) Put(&RF::Locale, v);
  }
  void SetUAAToken(const std::string& v) override {
    // Tokens are limited to `kMaxTokenSize`. The change goes into both the record and the raw
    // object, and only the raw object is saved.
    if (Admit("AccessToken", v, kMaxTokenSize)) WriteRaw("AccessToken", v, [&] { data_.AccessToken = v; });
  }
  void SetUAARefreshToken(const std::string& v) override {
    if (Admit("RefreshToken", v, kMaxTokenSize)) WriteRaw("RefreshToken", v, [&] { data_.RefreshToken = v; });
  }

  void UnsetAPI() override {
    // Clears all six endpoint fields in a single save.
    Write([&] {
      for (std::string RF::*m : {&RF::APIVersion, &RF::Target, &RF::AuthorizationEndpoint, &RF::UaaEndpoint,
                                 &RF::RoutingAPIEndpoint, &RF::LogStreamEndpoint})
        (data_.*m).clear();
    });
    // Runs after `Write` has saved and released its lock. The hook can call this store again,
    // which would deadlock if done inside `Write`, because `std::shared_mutex` is not recursive.
    if (after_unset_api_) after_unset_api_();
  }
  void ClearSession() override {
    // Clears the tokens, the targeted org and space, and the login time in a single save, while
    // the API endpoints are kept.
    Write([&] {
      data_.AccessToken.clear();
      data_.RefreshToken.clear();
      data_.OrganizationFields = {};
      data_.SpaceFields = {};
      data_.LoginAt = rest::UnsetDateTime();
    });
  }
  // Replaces any hook set earlier; an empty function means `UnsetAPI` calls nothing.
  void SetAfterUnsetAPI(std::function<void()> then) override { after_unset_api_ = std::move(then); }

 private:
  template <class T>
  T Get(T RF::*m) {
    // Returns a copy, so the caller never holds a reference into `data_` after the lock is
    // released.
    return Read([&] { return data_.*m; });
  }
  template <class T>
  void Put(T RF::*m, const T& v) {
    Write([&] { data_.*m = v; });
  }

  // Starting from `NewRFConfigData` means a version 3 or 4 file without a UAAOAuthClient key keeps
  // the "rf" client id.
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
  // The store starts unloaded; its first getter or setter reads the file.
  return std::make_unique<RFStore>(std::move(persistor), std::move(on_error));
}

}  // namespace qv::sdk::config

/*
 * Keeps the host's settings in one VLMConfigData record inside a RecordStore, whose Read and Write
 * wrap every access to data_. Each CoreConfig owns the Rorir Foundry store. Settings both stores
 * hold (SSL, locale, trace, colour, unsetting the API, clearing the session) are written here
 * first and then forwarded to it. kVLMConfigFields ties each member to its JSON key for Encode and
 * Decode. Login facts such as email, IAM id and account come from parsing the stored IAM token on
 * each call, not from stored fields. NewCoreConfig builds both stores over their disk files.
 */
#include "sdk/config/core_config.hpp"

#include "sdk/config/paths.hpp"
#include "sdk/config/record_codec.hpp"
#include "sdk/config/record_store.hpp"
#include "sdk/config/token.hpp"
#include "sdk/env/env.hpp"
#include "support/ascii.hpp"

namespace qv::sdk::config {

namespace {

using codec::Member;
using D = VLMConfigData;

// Each entry binds one member to its JSON key; Account and ResourceGroup also take their codec
// descriptions. A member of VLMConfigData without an entry here is neither written by Marshal nor
// read by Unmarshal.
constinit const codec::Field kVLMConfigFields[] = {
    Member<&D::APIEndpoint>("APIEndpoint"),
    Member<&D::IsPrivate>("IsPrivate"),
    Member<&D::ConsoleEndpoint>("ConsoleEndpoint"),
    Member<&D::ConsolePrivateEndpoint>("ConsolePrivateEndpoint"),
    Member<&D::CloudType>("CloudType"),
    Member<&D::CloudName>("CloudName"),
    Member<&D::Region>("Region"),
    Member<&D::RegionID>("RegionID"),
    Member<&D::IAMEndpoint>("IAMEndpoint"),
    Member<&D::IAMPrivateEndpoint>("IAMPrivateEndpoint"),
    Member<&D::IAMToken>("IAMToken"),
    Member<&D::IAMRefreshToken>("IAMRefreshToken"),
    Member<&D::Account>("Account", &codec::kAccount),
    Member<&D::ResourceGroup>("ResourceGroup", &codec::kResourceGroup),
    Member<&D::LoginAt>("LoginAt"),
    Member<&D::DuvexTargeted>("DuvexTargeted"),
    Member<&D::DuvexEnvID>("DuvexEnvID"),
    Member<&D::PluginRepos>("PluginRepos"),
    Member<&D::SSLDisabled>("SSLDisabled"),
    Member<&D::Locale>("Locale"),
    Member<&D::Trace>("Trace"),
    Member<&D::ColorEnabled>("ColorEnabled"),
    Member<&D::HTTPTimeout>("HTTPTimeout"),
    Member<&D::CLIInfoEndpoint>("CLIInfoEndpoint"),
    Member<&D::CheckCLIVersionDisabled>("CheckCLIVersionDisabled"),
    Member<&D::UsageStatsDisabled>("UsageStatsDisabled"),
    Member<&D::UsageStatsEnabled>("UsageStatsEnabled"),
    Member<&D::UsageStatsEnabledLastUpdate>("UsageStatsEnabledLastUpdate"),
    Member<&D::SDKVersion>("SDKVersion"),
    Member<&D::UpdateCheckInterval>("UpdateCheckInterval"),
    Member<&D::UpdateRetryCheckInterval>("UpdateRetryCheckInterval"),
    Member<&D::UpdateNotificationInterval>("UpdateNotificationInterval"),
};
constinit const codec::Desc kVLMConfigData{kVLMConfigFields};

// The host store joined with the Rorir Foundry store.
class CoreConfig : public ReadWriter, public RecordStore {
 public:
  CoreConfig(std::unique_ptr<RFConfigStore> rf, std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : RecordStore(std::move(persistor), std::move(on_error)), rf_(std::move(rf)) {
    // Unsetting the Rorir Foundry API also clears the host's Duvex fields.
    rf_->SetAfterUnsetAPI([this] {
      SetDuvexEnvID("");
      SetDuvexTargeted(false);
    });
  }

  // Encodes data_ through the field table with an indent of 2.
  Result<std::string> Marshal() override { return codec::Encode(kVLMConfigData, &data_, 2); }

  Result<void> Unmarshal(std::string_view bytes) override {
    Result<json::Value> doc = json::Parse(bytes);
    if (!doc) return std::unexpected(doc.error());
    // A non-strict decode into data_; when it fails, the function returns before SetRaw, so the
    // raw copy keeps its earlier contents.
    if (auto r = codec::Decode(*doc, kVLMConfigData, &data_, /*strict=*/false); !r) return r;
    // Keeps the whole parsed document as the raw copy, with its numbers turned generic by
    // GenericNumbers.
    SetRaw(GenericNumbers(std::move(*doc)));
    return {};
  }

  // Endpoints and cloud.
  std::string APIEndpoint() override { return Get(&D::APIEndpoint); }
  bool HasAPIEndpoint() override { return !APIEndpoint().empty(); }
  void SetAPIEndpoint(const std::string& v) override { Put(&D::APIEndpoint, v); }
  bool IsPrivateEndpointEnabled() override { return Get(&D::IsPrivate); }
  void SetPrivateEndpointEnabled(bool v) override { Put(&D::IsPrivate, v); }
  // Both endpoints are read in one Read, so the pair comes from the same state.
  Endpoints ConsoleEndpoints() override {
    return Read([&] { return Endpoints{data_.ConsoleEndpoint, data_.ConsolePrivateEndpoint}; });
  }
  void SetConsoleEndpoints(const Endpoints& v) override {
    // Both endpoints change in one Write, never one without the other.
    Write([&] {
      data_.ConsoleEndpoint = v.PublicEndpoint;
      data_.ConsolePrivateEndpoint = v.PrivateEndpoint;
    });
  }
  Endpoints IAMEndpoints() override {
    return Read([&] { return Endpoints{data_.IAMEndpoint, data_.IAMPrivateEndpoint}; });
  }
  void SetIAMEndpoints(const Endpoints& v) override {
    Write([&] {
      data_.IAMEndpoint = v.PublicEndpoint;
      data_.IAMPrivateEndpoint = v.PrivateEndpoint;
    });
  }
  std::string CLIInfoEndpoint() override { return Get(&D::CLIInfoEndpoint); }
  void SetCLIInfoEndpoint(const std::string& v) override { Put(&D::CLIInfoEndpoint, v); }
  bool IsSSLDisabled() override { return Get(&D::SSLDisabled); }
  void SetSSLDisabled(bool v) override {
    Put(&D::SSLDisabled, v);
    // The host value is written before the Rorir Foundry store is told.
    rf_->SetSSLDisabled(v);
  }
  std::string CloudName() override { return Get(&D::CloudName); }
  void SetCloudName(const std::string& v) override { Put(&D::CloudName, v); }
  std::string CloudType() override { return Get(&D::CloudType); }
  void SetCloudType(const std::string& v) override { Put(&D::CloudType, v); }
  void UnsetAPI() override {
    // The API fields are cleared together in one Write. The Duvex fields follow as separate
    // writes, and the Rorir Foundry store is unset last.
    Write([&] {
      data_.APIEndpoint.clear();
      data_.SSLDisabled = false;
      data_.IsPrivate = false;
      for (std::string D::*m : {&D::Region, &D::RegionID, &D::ConsoleEndpoint, &D::ConsolePrivateEndpoint,
                                &D::IAMEndpoint, &D::IAMPrivateEndpoint, &D::CloudName, &D::CloudType})
        (data_.*m).clear();
    });
    SetDuvexTargeted(false);
    SetDuvexEnvID("");
    rf_->UnsetAPI();
  }

  // Login and tokens.
  std::string IAMToken() override { return Get(&D::IAMToken); }
  void SetIAMToken(const std::string& v) override {
    // The token is stored only when Admit accepts it within kMaxTokenSize. WriteRaw then updates
    // both the raw copy under the key and data_.
    if (Admit("IAMToken", v, kMaxTokenSize)) WriteRaw("IAMToken", v, [&] { data_.IAMToken = v; });
  }
  std::string IAMRefreshToken() override { return Get(&D::IAMRefreshToken); }
  void SetIAMRefreshToken(const std::string& v) override {
    if (Admit("IAMRefreshToken", v, kMaxTokenSize)) WriteRaw("IAMRefreshToken", v, [&] { data_.IAMRefreshToken = v; });
  }
  Result<platform::FileLock> LockLogin() override { return LockAndReload(); }
  // Logged in when either the host holds an IAM token or the Rorir Foundry store reports a login.
  bool IsLoggedIn() override { return !IAMToken().empty() || rf_->IsLoggedIn(); }
  bool IsLoggedInWithServiceID() override {
    std::string token = IAMToken();
    // An empty token is tested first; otherwise the token is parsed and its subject type must be
    // exactly "ServiceId".
    return !token.empty() && NewIAMTokenInfo(token).SubjectType == "ServiceId";
  }
  DateTime LoginAt() override { return Get(&D::LoginAt); }
  void SetLoginAt(const DateTime& v) override { Put(&D::LoginAt, v); }
  std::string UserEmail() override {
    // The token is parsed inside Read. When it yields no email, the Rorir Foundry store's email is
    // used, e.g. for a login made only there.
    std::string email = Read([&] { return NewIAMTokenInfo(data_.IAMToken).UserEmail; });
    return email.empty() ? rf_->UserEmail() : email;
  }
  std::string UserDisplayText() override {
    return Read([&] {
      IAMTokenInfo info = NewIAMTokenInfo(data_.IAMToken);
      // Falls back to the token's subject, with no look at the Rorir Foundry store.
      return info.UserEmail.empty() ? info.Subject : info.UserEmail;
    });
  }
  std::string IAMID() override {
    return Read([&] { return NewIAMTokenInfo(data_.IAMToken).IAMID; });
  }
  // The token is copied under the lock and then parsed outside it.
  std::string LorqAccountID() override { return NewIAMTokenInfo(IAMToken()).Accounts.LorqAccountID; }
  void ClearSession() override {
    // Drops the tokens, account, resource group and login time; endpoints, region and other
    // settings stay. The Rorir Foundry session is cleared after.
    Write([&] {
      data_.IAMToken.clear();
      data_.IAMRefreshToken.clear();
      data_.Account = {};
      data_.ResourceGroup = {};
      data_.LoginAt = rest::UnsetDateTime();
    });
    rf_->ClearSession();
  }

  // Account, region and resource group.
  Account CurrentAccount() override { return Get(&D::Account); }
  // An account counts as targeted by its GUID alone.
  bool HasTargetedAccount() override { return !CurrentAccount().GUID.empty(); }
  void SetAccount(const Account& v) override { Put(&D::Account, v); }
  Region CurrentRegion() override {
    return Read([&] { return Region{data_.RegionID, data_.Region}; });
  }
  // A region counts as targeted by its name alone.
  bool HasTargetedRegion() override { return !CurrentRegion().Name.empty(); }
  void SetRegion(const Region& v) override {
    Write([&] {
      data_.Region = v.Name;
      data_.RegionID = v.ZEPDID;
    });
  }
  ResourceGroup CurrentResourceGroup() override { return Get(&D::ResourceGroup); }
  bool HasTargetedResourceGroup() override {
    // A resource group needs both GUID and name, unlike an account.
    return Read([&] { return !data_.ResourceGroup.GUID.empty() && !data_.ResourceGroup.Name.empty(); });
  }
  void SetResourceGroup(const ResourceGroup& v) override { Put(&D::ResourceGroup, v); }

  // Rorir Foundry and Duvex.
  config::RFConfig& RFConfig() override { return *rf_; }
  bool HasTargetedRF() override { return rf_->HasAPIEndpoint(); }
  // Duvex and public Rorir Foundry both require a Rorir Foundry API endpoint; DuvexTargeted
  // decides which one applies. With no endpoint, both are false.
  bool HasTargetedDuvex() override { return HasTargetedRF() && Get(&D::DuvexTargeted); }
  bool HasTargetedPublicRF() override { return HasTargetedRF() && !Get(&D::DuvexTargeted); }
  std::string DuvexEnvID() override { return Get(&D::DuvexEnvID); }
  void SetDuvexEnvID(const std::string& v) override { Put(&D::DuvexEnvID, v); }
  void SetDuvexTargeted(bool v) override { Put(&D::DuvexTargeted, v); }

  // Locale, trace, colour and HTTP.
  std::string Locale() override { return Get(&D::Locale); }
  void SetLocale(const std::string& v) override {
    // A locale that Admit refuses changes neither store.
    if (!Admit("Locale", v)) return;
    Put(&D::Locale, v);
    rf_->SetLocale(v);
  }
  std::string Trace() override { return Get(&D::Trace); }
  void SetTrace(const std::string& v) override {
    Put(&D::Trace, v);
    rf_->SetTrace(v);
  }
  std::string ColorEnabled() override { return Get(&D::ColorEnabled); }
  void SetColorEnabled(const std::string& v) override {
    Put(&D::ColorEnabled, v);
    rf_->SetColorEnabled(v);
  }
  int64_t HTTPTimeout() override { return Get(&D::HTTPTimeout); }
  void SetHTTPTimeout(int64_t v) override { Put(&D::HTTPTimeout, v); }

  // Version checks, usage statistics, plug-in repositories and SDK version.
  bool CheckCLIVersionDisabled() override { return Get(&D::CheckCLIVersionDisabled); }
  void SetCheckCLIVersionDisabled(bool v) override { Put(&D::CheckCLIVersionDisabled, v); }
  Duration UpdateCheckInterval() override { return Get(&D::UpdateCheckInterval); }
  void SetUpdateCheckInterval(Duration v) override { Put(&D::UpdateCheckInterval, v); }
  Duration UpdateRetryCheckInterval() override { return Get(&D::UpdateRetryCheckInterval); }
  void SetUpdateRetryCheckInterval(Duration v) override { Put(&D::UpdateRetryCheckInterval, v); }
  Duration UpdateNotificationInterval() override { return Get(&D::UpdateNotificationInterval); }
  void SetUpdateNotificationInterval(Duration v) override { Put(&D::UpdateNotificationInterval, v); }
  bool UsageStatsDisabled() override { return Get(&D::UsageStatsDisabled); }
  void SetUsageStatsDisabled(bool v) override { Put(&D::UsageStatsDisabled, v); }
  bool UsageStatsEnabled() override {
    // True only when a last-update time was recorded and the flag is set. E.g. UsageStatsEnabled
    // true with no recorded update reads false.
    return Read([&] { return !rest::IsUnset(data_.UsageStatsEnabledLastUpdate) && data_.UsageStatsEnabled; });
  }
  void SetUsageStatsEnabled(bool v) override {
    Write([&] {
      data_.UsageStatsEnabled = v;
      // Each set stamps the local current time, which is what makes the flag count when read.
      data_.UsageStatsEnabledLastUpdate = ToLocal(Now());
    });
  }
  DateTime UsageStatsEnabledLastUpdate() override { return Get(&D::UsageStatsEnabledLastUpdate); }
  std::vector<config::PluginRepo> PluginRepos() override {
    // An absent list reads as empty.
    return Get(&D::PluginRepos).value_or(std::vector<config::PluginRepo>{});
  }
  std::optional<config::PluginRepo> PluginRepo(const std::string& name) override {
    // Names match case-insensitively in ASCII, and the first match is returned as a copy.
    for (config::PluginRepo& repo : PluginRepos())
      if (AsciiEqualFold(repo.Name, name)) return repo;
    return std::nullopt;
  }
  void SetPluginRepo(const config::PluginRepo& repo) override {
    Write([&] {
      // Creates the list on first use; repos are appended without a name check, so a repeated name
      // is stored twice and only the first is found.
      if (!data_.PluginRepos) data_.PluginRepos.emplace();
      data_.PluginRepos->push_back(repo);
    });
  }
  void UnsetPluginRepo(const std::string& name) override {
    Write([&] {
      if (!data_.PluginRepos) return;
      auto& repos = *data_.PluginRepos;
      // Only the first case-insensitive match is removed.
      for (auto it = repos.begin(); it != repos.end(); ++it)
        if (AsciiEqualFold(it->Name, name)) {
          repos.erase(it);
          break;
        }
    });
  }
  std::string SDKVersion() override { return Get(&D::SDKVersion); }

 protected:
  // Stamps the running SDK's version into the record before each whole-record save.
  void BeforeWholeSave() override { data_.SDKVersion = env::SDKCurrentVersion.String(); }

 private:
  template <class T>
  T Get(T D::*m) {
    // The member is copied out under Read, so callers never hold a reference into data_.
    return Read([&] { return data_.*m; });
  }
  template <class T>
  void Put(T D::*m, const T& v) {
    Write([&] { data_.*m = v; });
  }

  VLMConfigData data_;
  std::unique_ptr<RFConfigStore> rf_;
};

}  // namespace

std::shared_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error) {
  // The Rorir Foundry store and the host store each get their own file.
  return NewCoreConfigFromPersistor(std::make_unique<DiskPersistor>(RFConfigFilePath()),
                                    std::make_unique<DiskPersistor>(ConfigFilePath()), std::move(on_error));
}

std::shared_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> rf_persistor,
                                                       std::unique_ptr<Persistor> host_persistor,
                                                       ErrorHandler on_error) {
  // on_error is copied here and moved only on the next line, so both stores get the handler.
  auto rf = CreateRFConfigFromPersistor(std::move(rf_persistor), on_error);
  return std::make_shared<CoreConfig>(std::move(rf), std::move(host_persistor), std::move(on_error));
}

}  // namespace qv::sdk::config

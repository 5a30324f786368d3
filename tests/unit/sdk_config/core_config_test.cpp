/*
 * Tests the config store made by NewCoreConfig, which reads and writes config.json in the
 * directory set up by qv::testing::ConfigTest. Reading creates nothing, each setter saves, and
 * save errors go to the handler given at creation, which HostConfig collects in errors. Per the
 * tests there are two ways to save. A token setter on a loaded file rewrites only its own key and
 * keeps unknown keys, while any other setter writes the whole record in kRecordKeys order and
 * drops unknown keys. Stores opened separately hold separate state until one is reopened or
 * LockLogin reads the file again.
 */
#include "sdk/config/core_config.hpp"

#include "fake_persistor.hpp"
#include "helpers.hpp"
#include "sdk/config/paths.hpp"
#include "support/text.hpp"

namespace qv::sdk::config {
namespace {

using qv::testing::ReadText;
using qv::testing::TopLevelKeys;
using qv::testing::WriteText;

// The top-level keys of a whole-record save, in written order. Comparing TopLevelKeys with this
// list tells a whole save apart from a token-only save.
const std::vector<std::string> kRecordKeys = {"APIEndpoint",
                                              "IsPrivate",
                                              "ConsoleEndpoint",
                                              "ConsolePrivateEndpoint",
                                              "CloudType",
                                              "CloudName",
                                              "Region",
                                              "RegionID",
                                              "IAMEndpoint",
                                              "IAMPrivateEndpoint",
                                              "IAMToken",
                                              "IAMRefreshToken",
                                              "Account",
                                              "ResourceGroup",
                                              "LoginAt",
                                              "DuvexTargeted",
                                              "DuvexEnvID",
                                              "PluginRepos",
                                              "SSLDisabled",
                                              "Locale",
                                              "Trace",
                                              "ColorEnabled",
                                              "HTTPTimeout",
                                              "CLIInfoEndpoint",
                                              "CheckCLIVersionDisabled",
                                              "UsageStatsDisabled",
                                              "UsageStatsEnabled",
                                              "UsageStatsEnabledLastUpdate",
                                              "SDKVersion",
                                              "UpdateCheckInterval",
                                              "UpdateRetryCheckInterval",
                                              "UpdateNotificationInterval"};

class HostConfig : public qv::testing::ConfigTest {
 protected:
  std::shared_ptr<ReadWriter> Open() {
    // Every store a test opens reports its errors into the same errors vector.
    return NewCoreConfig([this](const Error& e) { errors.push_back(e.Message()); });
  }
  std::shared_ptr<ReadWriter> With(const std::string& json) {
    // Writes the text as config.json first, so the store loads it.
    WriteText(ConfigFilePath(), json);
    return Open();
  }
  // Parses the file as it is on disk, not the store's in-memory view.
  json::Value File() { return json::Value::parse(ReadText(ConfigFilePath())); }

  std::vector<std::string> errors;
};

// The first setter on a missing file creates the directory with mode 0700 and the file with 0600.
// It writes every record key with its default: PluginRepos null, LoginAt at its zero time and
// Account as an object of empty strings, in two-space JSON.
TEST_F(HostConfig, GettersCreateNothingAndTheFirstSaveWritesTheWholeRecord) {
  auto rw = Open();
  EXPECT_EQ(rw->APIEndpoint(), "");
  EXPECT_FALSE(std::filesystem::exists(ConfigDir()));
  rw->SetColorEnabled("");
  EXPECT_TRUE(errors.empty());
  std::string text = ReadText(ConfigFilePath());
  EXPECT_EQ(TopLevelKeys(text), kRecordKeys);
  json::Value f = json::Value::parse(text);
  EXPECT_EQ(f["SDKVersion"], "0.5.0");
  EXPECT_TRUE(f["PluginRepos"].is_null());
  EXPECT_EQ(f["LoginAt"], "0001-01-01T00:00:00Z");
  EXPECT_EQ(f["Account"], json::Value::parse(R"({"GUID":"","Name":"","Owner":""})"));
  EXPECT_EQ(qv::testing::Mode(ConfigDir()), 0700);
  EXPECT_EQ(qv::testing::Mode(ConfigFilePath()), 0600);
  // Twenty characters cover the opening brace, the newline, two blanks and the quoted first key up
  // to its opening value quote.
  EXPECT_EQ(text.substr(0, 20), "{\n  \"APIEndpoint\": \"");
  EXPECT_NE(text.find("\n  \"Account\": {\n    \"GUID\": \"\",\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  \"PluginRepos\": null,\n"), std::string::npos) << text;
  // Thirty-three characters cover the last key, its value, one newline and the brace, which shows
  // there is no trailing comma and no final newline.
  EXPECT_EQ(text.substr(text.size() - 33), "\"UpdateNotificationInterval\": 0\n}") << text;
}

// Invalid JSON is copied to .corrupt.1 and reported to the notice writer, not to the error
// handler. The damaged file stays as it is until the next save replaces it with a whole record.
TEST_F(HostConfig, DamagedFileIsKeptUntilASettingIsSaved) {
  io::StringWriter notices;
  SetNoticeWriter(&notices);
  auto rw = With("{");
  EXPECT_FALSE(rw->IsLoggedIn());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadText(ConfigFilePath()), "{");
  EXPECT_EQ(ReadText(ConfigFilePath() + ".corrupt.1"), "{");
  EXPECT_NE(notices.str().find("Could not read " + ConfigFilePath() + ": invalid JSON"), std::string::npos)
      << notices.str();
  rw->SetLocale("de_DE");
  EXPECT_EQ(TopLevelKeys(ReadText(ConfigFilePath())), kRecordKeys);
  // Reset before notices goes out of scope, so later tests do not write into a destroyed stream.
  SetNoticeWriter(nullptr);
}

// A value of the wrong JSON type, such as a string for HTTPTimeout or IsPrivate, is skipped
// without any error or corrupt copy. Keys match in any case, including the nested Account guid.
TEST_F(HostConfig, WrongKindIsSkippedAndKeysMatchWithoutCase) {
  auto rw = With(R"({"HTTPTimeout":"30","region":"us-south","iamtoken":"Bearer t","Account":{"guid":"a1"},
                     "IsPrivate":"yes","Locale":"de_DE"})");
  EXPECT_EQ(rw->HTTPTimeout(), 0);
  EXPECT_FALSE(rw->IsPrivateEndpointEnabled());
  EXPECT_EQ(rw->CurrentRegion().Name, "us-south");
  EXPECT_EQ(rw->IAMToken(), "Bearer t");
  EXPECT_EQ(rw->CurrentAccount().GUID, "a1");
  EXPECT_EQ(rw->Locale(), "de_DE");
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(std::filesystem::exists(ConfigFilePath() + ".corrupt.1"));
}

TEST_F(HostConfig, TokenSaveKeepsTheFileAndWholeSaveRewritesIt) {
  const std::string original = R"({"Region":"eu-de","SDKVersion":"0.1.0","Unknown":{"x":1},"IAMToken":"old"})";
  // SetIAMToken replaces only its own key and keeps the old SDKVersion and the unknown key; the
  // rewritten keys come out in sorted order.
  With(original)->SetIAMToken("Bearer new");
  EXPECT_EQ(TopLevelKeys(ReadText(ConfigFilePath())),
            (std::vector<std::string>{"IAMToken", "Region", "SDKVersion", "Unknown"}));
  json::Value f = File();
  EXPECT_EQ(f["IAMToken"], "Bearer new");
  EXPECT_EQ(f["SDKVersion"], "0.1.0");
  EXPECT_EQ(f["Unknown"]["x"], 1);

  // SetLocale writes the whole record: it stamps SDKVersion 0.5.0, keeps Region and drops Unknown.
  With(original)->SetLocale("fr_FR");
  EXPECT_EQ(TopLevelKeys(ReadText(ConfigFilePath())), kRecordKeys);
  f = File();
  EXPECT_EQ(f["SDKVersion"], "0.5.0");
  EXPECT_EQ(f["Locale"], "fr_FR");
  EXPECT_EQ(f["Region"], "eu-de");
  EXPECT_FALSE(f.contains("Unknown"));
}

TEST_F(HostConfig, TokenSaveAfterWholeSaveAndOnAMissingFileKeepsTheRecord) {
  auto rw = Open();  // no file: the raw map starts out empty
  // A token save on a missing file still writes every record key.
  rw->SetIAMRefreshToken("r1");
  EXPECT_EQ(File().size(), kRecordKeys.size());
  EXPECT_EQ(File()["IAMRefreshToken"], "r1");
  rw->SetRegion({"r-id", "eu-gb"});
  rw->SetIAMToken("Bearer t");
  json::Value f = File();
  EXPECT_EQ(f["Region"], "eu-gb");
  EXPECT_EQ(f["IAMToken"], "Bearer t");
  EXPECT_EQ(f["SDKVersion"], "0.5.0");
  // After a whole save, a token save keeps the record's values.
  EXPECT_TRUE(f["PluginRepos"].is_array());  // an absent list becomes an empty one in the raw form
}

// Values that go into request headers are refused before anything is saved, in both
// files: the handler hears of it and the file and the store keep what they had.
TEST_F(HostConfig, HeaderBoundValuesWithControlCharactersAreNotSaved) {
  // Every case starts from this file. After the refused set, the file must be unchanged byte for
  // byte and every getter must still give its old value.
  const std::string original = R"({"IAMToken":"Bearer old","IAMRefreshToken":"r-old","Locale":"en_US"})";
  // One byte over the limit, which the expected text shows as 65536 and 65537.
  const std::string huge(kMaxTokenSize + 1, 't');
  struct Case {
    const char* name;
    std::function<void(ReadWriter&)> set;
    std::string error;
  } cases[] = {
      {"token", [](ReadWriter& rw) { rw.SetIAMToken("Bearer a\r\nX-Injected: 1"); },
       "the value is not saved: IAMToken holds a control character"},
      {"refresh token", [&](ReadWriter& rw) { rw.SetIAMRefreshToken(huge); },
       "the value is not saved: IAMRefreshToken is longer than 65536 bytes (65537)"},
      {"locale", [](ReadWriter& rw) { rw.SetLocale("en\nX: 1"); },
       "the value is not saved: Locale holds a control character"},
      {"UAA token", [](ReadWriter& rw) { rw.RFConfig().SetUAAToken("bearer \x7f"); },
       "the value is not saved: AccessToken holds a control character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so each case expects exactly one error, its refusal.
    errors.clear();
    auto rw = With(original);
    c.set(*rw);
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_EQ(ReadText(ConfigFilePath()), original);
    EXPECT_EQ(rw->IAMToken(), "Bearer old");
    EXPECT_EQ(rw->IAMRefreshToken(), "r-old");
    EXPECT_EQ(rw->Locale(), "en_US");
    // The refused UAA token is named AccessToken in the error, and RFConfig keeps its empty value.
    EXPECT_EQ(rw->RFConfig().UAAToken(), "");
  }
}

// LoginAt keeps the nanoseconds and the +02:00 offset as 7200 seconds. On a whole save the
// fraction loses its trailing zeros, so 123456700 is written as .1234567.
TEST_F(HostConfig, LoginAtKeepsNanosecondsAndOffset) {
  auto rw = With(R"({"LoginAt":"2024-03-01T10:20:30.123456700+02:00"})");
  DateTime at = rw->LoginAt();
  EXPECT_EQ(at.nanos, 123456700);
  EXPECT_EQ(at.offset_seconds, 7200);
  rw->SetTrace("true");
  EXPECT_EQ(File()["LoginAt"], "2024-03-01T10:20:30.1234567+02:00");
}

TEST_F(HostConfig, FailedLoadReportsOnceAndGivesZeroValues) {
  qv::testing::FakePersistor::State host, rf;
  host.fail_load = true;
  // host is the second persistor, and only host is set to fail loading.
  auto rw = NewCoreConfigFromPersistor(std::make_unique<qv::testing::FakePersistor>(rf),
                                       std::make_unique<qv::testing::FakePersistor>(host),
                                       [this](const Error& e) { errors.push_back(e.Message()); });
  EXPECT_EQ(rw->CurrentRegion().Name, "");
  EXPECT_EQ(rw->IAMToken(), "");
  // The load failure is reported once across both getters, the getters return zero values, and
  // nothing is saved.
  EXPECT_EQ(errors, std::vector<std::string>{"open config.json: permission denied"});
  EXPECT_EQ(host.saves, 0);
  host.fail_save = true;
  // Each later setter still applies in memory and reports its own save failure, which makes two
  // errors in all.
  rw->SetLocale("x");  // later setters still try, and report
  EXPECT_EQ(rw->Locale(), "x");
  EXPECT_EQ(errors.size(), 2u);
}

// An empty Region with a RegionID counts as no targeted region but still returns the ID. A
// resource group with only a GUID is not targeted. UsageStatsEnabled needs a last-update time,
// which SetUsageStatsEnabled records.
TEST_F(HostConfig, DerivedSettings) {
  auto rw = With(R"({"Region":"","RegionID":"r-1","ResourceGroup":{"GUID":"g"},"UsageStatsEnabled":true})");
  EXPECT_FALSE(rw->HasTargetedRegion());
  EXPECT_EQ(rw->CurrentRegion(), (Region{"r-1", ""}));
  EXPECT_FALSE(rw->HasTargetedResourceGroup());
  EXPECT_EQ(rw->CurrentResourceGroup().GUID, "g");
  EXPECT_FALSE(rw->UsageStatsEnabled());  // no time of the last change
  rw->SetUsageStatsEnabled(true);
  EXPECT_TRUE(rw->UsageStatsEnabled());
  EXPECT_FALSE(rest::IsUnset(rw->UsageStatsEnabledLastUpdate()));
}

TEST_F(HostConfig, PluginRepos) {
  auto rw = Open();
  rw->SetPluginRepo({"Repo", "https://a"});
  rw->SetPluginRepo({"repo", "https://b"});
  EXPECT_EQ(rw->PluginRepos().size(), 2u);
  EXPECT_EQ(rw->PluginRepo("REPO")->URL, "https://a");
  EXPECT_FALSE(rw->PluginRepo("other"));
  rw->UnsetPluginRepo("rEPO");
  ASSERT_EQ(rw->PluginRepos().size(), 1u);
  EXPECT_EQ(rw->PluginRepos()[0].URL, "https://b");
  // With the file gone, the no-op unset below must still write a whole record holding the
  // remaining repo.
  std::filesystem::remove(ConfigFilePath());
  rw->UnsetPluginRepo("none");  // nothing removed, the file is still rewritten
  EXPECT_EQ(File()["SDKVersion"], "0.5.0");
  EXPECT_EQ(File()["PluginRepos"].size(), 1u);
}

// Tokens built by qv::testing::Token carry a JSON payload. Display text falls back to sub when
// there is no email, and sub_type ServiceId marks a service login. A malformed token still counts
// as logged in but gives empty fields.
TEST_F(HostConfig, TokenPayloadGetters) {
  struct Case {
    std::string token;
    std::string email, display, iam_id, lorq;
    bool service_id;
  };
  const Case cases[] = {
      {qv::testing::Token(R"({"email":"me@x.test","sub":"s","iam_id":"i-1","account":{"lorq":"77"}})"), "me@x.test",
       "me@x.test", "i-1", "77", false},
      {qv::testing::Token(R"({"sub":"svc","sub_type":"ServiceId"})"), "", "svc", "", "", true},
      {"Bearer malformed", "", "", "", "", false},
  };
  for (const Case& c : cases) {
    auto rw = Open();
    rw->SetIAMToken(c.token);
    EXPECT_TRUE(rw->IsLoggedIn());
    EXPECT_EQ(rw->UserEmail(), c.email);
    EXPECT_EQ(rw->UserDisplayText(), c.display);
    EXPECT_EQ(rw->IAMID(), c.iam_id);
    EXPECT_EQ(rw->LorqAccountID(), c.lorq);
    EXPECT_EQ(rw->IsLoggedInWithServiceID(), c.service_id);
  }
}

TEST_F(HostConfig, ClearSessionAndUnsetAPI) {
  auto rw = Open();
  rw->SetAPIEndpoint("https://api");
  rw->SetRegion({"id", "eu-de"});
  rw->SetIAMEndpoints({"https://iam", "https://private.iam"});
  rw->SetCloudName("velmora");
  rw->SetIAMToken("Bearer t");
  rw->SetIAMRefreshToken("r");
  rw->SetAccount({"acc", "Acc", "me"});
  rw->SetDuvexTargeted(true);
  rw->SetDuvexEnvID("env");
  // ClearSession drops the tokens and the account but keeps the API endpoint, the region and the
  // IAM endpoints.
  rw->ClearSession();
  EXPECT_EQ(rw->IAMToken(), "");
  EXPECT_EQ(rw->IAMRefreshToken(), "");
  EXPECT_FALSE(rw->HasTargetedAccount());
  EXPECT_EQ(rw->APIEndpoint(), "https://api");
  EXPECT_EQ(rw->CurrentRegion().Name, "eu-de");
  EXPECT_EQ(rw->IAMEndpoints().PublicEndpoint, "https://iam");

  rw->SetIAMToken("Bearer t");
  rw->SetAccount({"acc", "Acc", "me"});
  // UnsetAPI drops the endpoint, region, cloud name, IAM endpoints and the Duvex settings, but
  // keeps the token and the account.
  rw->UnsetAPI();
  EXPECT_FALSE(rw->HasAPIEndpoint());
  EXPECT_FALSE(rw->HasTargetedRegion());
  EXPECT_EQ(rw->CloudName(), "");
  EXPECT_EQ(rw->IAMEndpoints(), Endpoints{});
  EXPECT_EQ(rw->DuvexEnvID(), "");
  EXPECT_EQ(rw->IAMToken(), "Bearer t");
  EXPECT_TRUE(rw->HasTargetedAccount());
  EXPECT_EQ(File()["DuvexTargeted"], false);
}

TEST_F(HostConfig, StoresAreIndependent) {
  // Each Open makes its own store, so b, which loaded before a's save, does not see it, while a
  // store opened after the save does.
  auto a = Open(), b = Open();
  EXPECT_EQ(b->CurrentRegion().Name, "");
  a->SetRegion({"id", "eu-de"});
  EXPECT_EQ(b->CurrentRegion().Name, "");
  EXPECT_EQ(Open()->CurrentRegion().Name, "eu-de");
}

// Two stores over one file stand for two runs: the lock reads the other run's login,
// and what is saved under it keeps a key the other run added.
TEST_F(HostConfig, LockLoginReadsWhatAnotherRunSaved) {
  auto mine = With(R"({"IAMToken":"Bearer old","IAMRefreshToken":"r-old"})");
  EXPECT_EQ(mine->IAMToken(), "Bearer old");
  auto other = Open();
  other->SetIAMToken("Bearer new");
  other->SetIAMRefreshToken("r-new");
  other->SetRegion({"id", "eu-de"});

  // LockLogin reads the file again, so mine sees the other store's tokens. The next save keeps the
  // Region that only the other store wrote.
  auto lock = mine->LockLogin();
  ASSERT_TRUE(lock.has_value()) << lock.error().Message();
  EXPECT_EQ(mine->IAMToken(), "Bearer new");
  EXPECT_EQ(mine->IAMRefreshToken(), "r-new");
  mine->SetIAMToken("Bearer newer");
  EXPECT_EQ(File()["Region"], "eu-de");
  EXPECT_EQ(File()["IAMToken"], "Bearer newer");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace qv::sdk::config

#include "sdk/config/rf_config.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/config/paths.hpp"

#include "helpers.hpp"

namespace qv::sdk::config {
namespace {

using qv::testing::ReadText;
using qv::testing::TopLevelKeys;
using qv::testing::WriteText;

class RFStoreTest : public qv::testing::ConfigTest {
 protected:
  std::shared_ptr<ReadWriter> Open() {
    return NewCoreConfig([this](const Error& e) { errors.push_back(e.Message()); });
  }
  std::shared_ptr<ReadWriter> WithRF(const std::string& json) {
    WriteText(RFConfigFilePath(), json);
    return Open();
  }
  json::Value RFFile() { return json::Value::parse(ReadText(RFConfigFilePath())); }

  std::vector<std::string> errors;
};

TEST_F(RFStoreTest, LoginCheckCreatesNothingAndASaveWritesTheDefaults) {
  auto rw = Open();
  EXPECT_FALSE(rw->IsLoggedIn());
  EXPECT_FALSE(std::filesystem::exists(RFConfigDir()));
  rw->RFConfig().SetSpace({});
  std::string text = ReadText(RFConfigFilePath());
  json::Value f = json::Value::parse(text);
  EXPECT_EQ(f.size(), 25u);
  EXPECT_EQ(TopLevelKeys(text).front(), "AccessToken");
  EXPECT_EQ(TopLevelKeys(text).back(), "UAAOAuthClientSecret");
  EXPECT_EQ(f["ConfigVersion"], 4);
  EXPECT_EQ(f["UAAOAuthClient"], "rf");
  ASSERT_EQ(f["PluginRepos"].size(), 1u);
  EXPECT_EQ(f["PluginRepos"][0]["Name"], "RF-Community");
  EXPECT_EQ(qv::testing::Mode(RFConfigDir()), 0700);
  EXPECT_EQ(qv::testing::Mode(RFConfigFilePath()), 0600);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RFStoreTest, OtherFormatVersionIsIgnoredUntilASave) {
  const std::string v2 = R"({"ConfigVersion":2,"AccessToken":"Bearer x","Target":"https://api","APIVersion":"3"})";
  auto rw = WithRF(v2);
  RFConfig& rf = rw->RFConfig();
  EXPECT_FALSE(rf.IsLoggedIn());
  EXPECT_EQ(rf.APIEndpoint(), "");
  EXPECT_EQ(ReadText(RFConfigFilePath()), v2);
  rf.SetAPIVersion("3.1");
  json::Value f = RFFile();
  EXPECT_EQ(f["ConfigVersion"], 4);
  EXPECT_EQ(f["APIVersion"], "3.1");
  EXPECT_EQ(f["AccessToken"], "");
  EXPECT_EQ(f["UAAOAuthClient"], "");
}

TEST_F(RFStoreTest, VersionThreeIsKept) {
  auto rw = WithRF(R"({"ConfigVersion":3,"Target":"https://api"})");
  EXPECT_FALSE(rw->RFConfig().HasAPIEndpoint());  // no API version
  rw->RFConfig().SetAPIVersion("3");
  EXPECT_TRUE(rw->RFConfig().HasAPIEndpoint());
  EXPECT_EQ(RFFile()["ConfigVersion"], 3);
}

TEST_F(RFStoreTest, TokenSaveKeepsUnknownKeysAndQuota) {
  auto rw = WithRF(R"({"ConfigVersion":4,"Extra":"keep","Locale":"en_US"})");
  RFConfig& rf = rw->RFConfig();
  rf.SetUAAToken("Bearer u");
  EXPECT_EQ(RFFile()["Extra"], "keep");
  EXPECT_EQ(TopLevelKeys(ReadText(RFConfigFilePath())),
            (std::vector<std::string>{"AccessToken", "ConfigVersion", "Extra", "Locale"}));

  OrganizationFields org{"o-1", "Org", {"", "q", 1024, 0, 10, 5, true, 3}};
  rf.SetOrganization(org);
  json::Value quota = RFFile()["OrganizationFields"]["QuotaDefinition"];
  EXPECT_FALSE(quota.contains("guid"));  // left out when empty
  EXPECT_EQ(quota["memory_limit"], 1024);
  EXPECT_FALSE(RFFile().contains("Extra"));
  rf.SetUAARefreshToken("r");
  quota = RFFile()["OrganizationFields"]["QuotaDefinition"];
  EXPECT_EQ(quota["total_routes"], 10);
  EXPECT_EQ(quota["app_instance_limit"], 3);
  EXPECT_EQ(Open()->RFConfig().CurrentOrganization(), org);
}

TEST_F(RFStoreTest, JoinedOperations) {
  const std::string uaa = qv::testing::Token(R"({"email":"rf@x.test","user_name":"rfuser"})");
  WriteText(ConfigFilePath(), R"({"DuvexTargeted":true,"SDKVersion":"0.5.0"})");
  auto rw = WithRF(R"({"ConfigVersion":4,"AccessToken":")" + uaa + R"("})");
  EXPECT_TRUE(rw->IsLoggedIn());
  EXPECT_FALSE(rw->IsLoggedInWithServiceID());
  EXPECT_EQ(rw->UserEmail(), "rf@x.test");
  EXPECT_EQ(rw->UserDisplayText(), "");
  EXPECT_EQ(rw->RFConfig().Username(), "rfuser");
  EXPECT_FALSE(rw->HasTargetedDuvex());  // no Rorir Foundry endpoint
  EXPECT_FALSE(rw->HasTargetedPublicRF());

  rw->SetTrace("true");
  EXPECT_EQ(json::Value::parse(ReadText(ConfigFilePath()))["Trace"], "true");
  EXPECT_EQ(RFFile()["Trace"], "true");
  EXPECT_EQ(rw->Trace(), "true");

  rw->RFConfig().SetAPIEndpoint("https://rf");
  rw->RFConfig().SetAPIVersion("3");
  EXPECT_TRUE(rw->HasTargetedDuvex());
  rw->SetDuvexEnvID("env");
  rw->SetAPIEndpoint("https://api");
  rw->RFConfig().UnsetAPI();
  EXPECT_FALSE(rw->HasTargetedRF());
  EXPECT_EQ(rw->DuvexEnvID(), "");
  EXPECT_EQ(json::Value::parse(ReadText(ConfigFilePath()))["DuvexTargeted"], false);
  EXPECT_EQ(rw->APIEndpoint(), "https://api");
  EXPECT_TRUE(rw->RFConfig().IsLoggedIn());  // UnsetAPI keeps the tokens

  rw->ClearSession();
  EXPECT_FALSE(rw->IsLoggedIn());
  EXPECT_EQ(RFFile()["AccessToken"], "");
}

}  // namespace
}  // namespace qv::sdk::config

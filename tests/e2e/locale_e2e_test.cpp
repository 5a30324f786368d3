// The real binary under other languages, chosen by the host configuration's locale or by
// the system's: a help screen, a usage error, a progress line and a failure, each
// built from the repository's tables and compared exactly. English runs the same
// cases, which holds the expected texts to what the English tables say.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "commands/vpc/vpc_fixture.hpp"
#include "i18n/table_checks.hpp"

namespace qv::e2e {
namespace {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// A locale's texts, and the check that each one used reads translated.
class Texts {
 public:
  Texts(const std::string& plugin_locale, const std::string& sdk_locale)
      : english_(plugin_locale == "en_US"), same_(i18ncheck::SameAsEnglish(plugin_locale)) {
    for (auto& r : i18ncheck::PluginTable(plugin_locale)) plugin_[r.id] = r.translation;
    for (auto& r : i18ncheck::ParseTable(i18ncheck::ReadSource("src/sdk/i18n/resources/" + sdk_locale + ".all.json")))
      sdk_[r.id] = r.translation;
  }

  std::string T(const std::string& id, const FieldList& fields = {}) const { return Look(plugin_, id, fields); }
  std::string SDK(const std::string& id) const { return Look(sdk_, id, {}); }

 private:
  std::string Look(const std::map<std::string, std::string>& table, const std::string& id,
                   const FieldList& fields) const {
    auto it = table.find(id);
    EXPECT_NE(it, table.end()) << "no such id: " << id;
    if (it == table.end()) return id;
    if (!english_ && &table == &plugin_ && !same_.contains(id)) {
      EXPECT_NE(it->second, id) << "left in English";
    }
    return i18ncheck::Fill(it->second, fields);
  }

  bool english_;
  std::set<std::string> same_;
  std::map<std::string, std::string> plugin_, sdk_;
};

// The help of `qv vpc` as English prints it; each translated piece is replaced below.
const std::string kEnglishHelp =
    "NAME:\n\t\tvpc - View details of a VPC\n  \n"
    "USAGE:\n\t\tcorvanecloud qv vpc VPC [--show-attached] [--output JSON] [-q, --quiet]\n\t\tVPC: ID of the VPC.\n\t\n"
    "OPTIONS:\n"
    "    --show-attached\tView details of resources (subnets, VPC routes and address prefix) attached to this VPC.\n"
    "    --output value\tSpecify output format, only JSON is supported. One of: JSON.\n"
    "    -q, --quiet\tSuppress verbose output\n\n";

std::string Help(const Texts& t) {
  std::string screen = kEnglishHelp;
  auto put = [&screen](const std::string& english, const std::string& shown) {
    size_t at = screen.find(english);
    ASSERT_NE(at, std::string::npos) << english;
    screen.replace(at, english.size(), shown);
  };
  put("View details of resources (subnets, VPC routes and address prefix) attached to this VPC.",
      t.T("View details of resources (subnets, VPC routes and address prefix) attached to this VPC."));
  put("Specify output format, only JSON is supported.", t.T("Specify output format, only JSON is supported."));
  put("One of: JSON.", t.T("One of: {{.EnumerationValues}}.", {{"EnumerationValues", "JSON"}}));
  put("Suppress verbose output", t.T("Suppress verbose output"));
  put("View details of a VPC", t.T("View details of a VPC"));
  put("ID of the VPC.", t.T("ID of the VPC."));
  put("NAME:", t.T("NAME:"));
  put("USAGE:", t.T("USAGE:"));
  put("OPTIONS:", t.T("OPTIONS:"));
  return screen;
}

// (locale of the plug-in's table, whether the host configuration names it; otherwise
// the system's locale settings do)
using Choice = std::tuple<std::string, bool>;

// The system's spelling of each locale.
const std::map<std::string, std::string> kSystemLocale = {
    {"en_US", "en_US.UTF-8"}, {"de_DE", "de_DE.UTF-8"}, {"ja_JP", "ja_JP.UTF-8"}, {"zh_Hant", "zh_TW.UTF-8"}};

class LocaleE2E : public VpcE2E, public ::testing::WithParamInterface<Choice> {
 protected:
  void SetUp() override {
    VpcE2E::SetUp();
    const auto& [locale, host] = GetParam();
    auto config = Home::LoggedInConfig();
    if (host)
      config["Locale"] = locale;
    else
      home_.SetEnv("LANG", kSystemLocale.at(locale));
    home_.WriteHostConfig(config);
  }

  // With no host locale the SDK's own texts stay English.
  Texts Locale() const {
    const auto& [locale, host] = GetParam();
    return Texts(locale, host ? locale : "en_US");
  }
};

TEST_P(LocaleE2E, HelpScreen) {
  Texts t = Locale();
  RunResult r = home_.Qv({"vpc", "--help"});
  EXPECT_EQ(r.out, Help(t));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST_P(LocaleE2E, UsageError) {
  Texts t = Locale();
  RunResult r = home_.Qv({"vpc"});
  EXPECT_EQ(r.out, Help(t));
  EXPECT_EQ(r.err, t.SDK("FAILED") + "\n" +
                       t.T("Incorrect Usage: {{.Error}}",
                           {{"Error", t.T("Missing required parameters. Please check help.")}}) +
                       "\n\n");
  EXPECT_EQ(r.status, 2);
}

// The progress line, then the failure: the translated prefix and the server's own
// details after it (the server's error block has a heading of its own).
TEST_P(LocaleE2E, ProgressAndFailure) {
  Texts t = Locale();
  RunResult r = home_.Qv({"vpc", "vpc-z"});
  EXPECT_EQ(r.out, t.T("Getting vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                       {{"VPCID", "vpc-z"}, {"AccountName", "E2E Account"}, {"Username", "e2e@example.test"}}) +
                       "\n");
  const std::string details = t.T("Error code: {{.ErrorCode}}", {{"ErrorCode", "not_found"}}) + "\n" +
                              t.T("Error message: {{.Msg}}", {{"Msg", "Resource vpc-z not found"}}) + "\n";
  EXPECT_EQ(r.err, t.SDK("FAILED") + "\n" + t.T("Failed to get vpc.") + "\n\n" + t.SDK("FAILED") + "\n" +
                       t.T("Response HTTP Status Code: {{.StatusCode}}", {{"StatusCode", "404"}}) + "\n" +
                       t.T("{{.Msg}}Trace ID: {{.TraceId}}", {{"Msg", details}, {"TraceId", "fake-trace"}}) +
                       "\n\n\n");
  EXPECT_EQ(r.status, 1);
}

// A resource group page that is no JSON, that ends before its JSON does, or that holds
// no resources is said in the locale's words, the prefix and the reason alike.
TEST_P(LocaleE2E, UnreadableResourceGroupPage) {
  Texts t = Locale();
  const std::pair<std::string, std::string> pages[] = {
      {R"({"resources":[ nope)", "the page is not JSON"},
      {R"({"resources":[)", "the page ends before its JSON does"},
      {"{}", "resources are missing"},
  };
  for (const auto& [page, reason] : pages) {
    SCOPED_TRACE(page);
    server_.Script("GET", "/v2/resource_groups", fake::Reply::Json(200, page));
    RunResult r = home_.Qv({"vpcs", "--resource-group-name", "Default"});
    EXPECT_EQ(r.err, t.SDK("FAILED") + "\n" + t.T("Error parsing JSON") + ": " + t.T(reason) + "\n\n");
    EXPECT_EQ(r.status, 1);
  }
}

// The example lines of the template creation's help that only some switches show are
// translated as the others are.
TEST_P(LocaleE2E, TemplateCreateExamplesOfTheSwitches) {
  Texts t = Locale();
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SNAPSHOT_INSTANCE_TEMPLATE", "true");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "false");
  RunResult r = home_.Qv({"itc", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* id : {"Create instance template with primary network interface configuration that includes "
                         "security groups and primary IPv4 address.",
                         "Create instance template with boot volume attachment from volume snapshot.",
                         "Create instance template with volume attachment from volume snapshot."})
    EXPECT_NE(r.out.find("\t\t\t-" + t.T(id) + "\n"), std::string::npos) << id << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Languages, LocaleE2E,
                         ::testing::Combine(::testing::Values("en_US", "de_DE", "ja_JP", "zh_Hant"),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                           return std::get<0>(info.param) + (std::get<1>(info.param) ? "_Host" : "_System");
                         });

}  // namespace
}  // namespace qv::e2e

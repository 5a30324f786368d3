#include "sdk/context/plugin_context.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fake/fake_server.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/config/paths.hpp"
#include "sdk/plugin/plugin.hpp"

namespace qv::sdk::context {
namespace {

namespace fs = std::filesystem;

// Sets variables for one test and puts the old values back.
class Env {
 public:
  void Set(const char* name, const char* value) {
    Save(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    for (auto& [name, old] : saved_)
      if (old)
        setenv(name.c_str(), old->c_str(), 1);
      else
        unsetenv(name.c_str());
  }

 private:
  void Save(const char* name) {
    for (auto& s : saved_)
      if (s.first == name) return;
    const char* v = getenv(name);
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A temporary configuration home with a host config.json.
class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "qv-ctx-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir_ = tmpl;
    env_.Set("CORVANECLOUD_CONFIG_HOME", dir_.c_str());
    for (const char* v :
         {"CORVANECLOUD_TRACE", "VELMORA_TRACE", "CORVANECLOUD_COLOR", "VELMORA_COLOR", "CORVANECLOUD_CLI",
          "VELMORA_CLI", "CORVANECLOUD_PLUGIN_NAMESPACE", "VELMORA_PLUGIN_NAMESPACE", "IAM_ENDPOINT"})
      env_.Set(v, nullptr);
  }
  void TearDown() override {
    plugin::SetHostConfig(nullptr);
    fs::remove_all(dir_);
  }

  void WriteHost(const nlohmann::json& j) { std::ofstream(dir_ + "/config.json") << j.dump(2); }
  nlohmann::json ReadHost() {
    std::ifstream in(dir_ + "/config.json");
    return nlohmann::json::parse(in);
  }
  // A context as a new process makes it: over a store that reads the file afresh.
  std::unique_ptr<PluginContext> Make() {
    plugin::SetHostConfig(nullptr);
    return plugin::InitPluginContext("strandel");
  }

  std::string dir_;
  Env env_;
};

TEST(CompareVersion, PartsAsNumbers) {
  struct Case {
    const char *l, *r;
    int want;
  };
  const Case cases[] = {{"1.2", "1.2.0", 0}, {"0.10.0", "0.9.9", 1}, {"0.1.0", "0.1.1", -1}, {"a", "0", 0},
                        {"", "0.1.1", -1},   {"1.0", "0.1.1", 1},    {"0.1.10", "0.1.1", 1}, {"1.x.3", "1.0.3", 0}};
  for (const Case& c : cases) EXPECT_EQ(CompareVersion(c.l, c.r), c.want) << c.l << " vs " << c.r;
}

TEST_F(ContextTest, APIEndpointFallsBackToRorirFoundryForOldFiles) {
  fs::create_directories(dir_ + "/.rf");
  std::ofstream(dir_ + "/.rf/config.json") << R"({"ConfigVersion": 3, "Target": "https://rf.example.test"})";
  struct Case {
    const char* sdk;
    const char* want;
  };
  const Case cases[] = {{"", "https://rf.example.test"},
                        {"0.1.0", "https://rf.example.test"},
                        {"0.1.1", "https://host.example.test"},
                        {"0.1.10", "https://host.example.test"},
                        {"1.0", "https://host.example.test"}};
  for (const Case& c : cases) {
    WriteHost({{"APIEndpoint", "https://host.example.test"}, {"SDKVersion", c.sdk}});
    EXPECT_EQ(Make()->APIEndpoint(), c.want) << c.sdk;
  }
}

TEST_F(ContextTest, EnvironmentFirstSettings) {
  WriteHost({{"Trace", "false"}, {"ColorEnabled", "true"}, {"SDKVersion", "0.5.0"}});
  auto ctx = Make();
  EXPECT_EQ(ctx->Trace(), "false");
  EXPECT_EQ(ctx->ColorEnabled(), "true");
  EXPECT_EQ(ctx->CLIName(), "corvanecloud");  // the default when the host gives none
  EXPECT_EQ(ctx->CommandNamespace(), "");
  env_.Set("CORVANECLOUD_TRACE", "");
  env_.Set("VELMORA_TRACE", "true");
  env_.Set("CORVANECLOUD_COLOR", "false");
  env_.Set("VELMORA_CLI", "myhost");
  env_.Set("CORVANECLOUD_PLUGIN_NAMESPACE", "qv");
  EXPECT_EQ(ctx->Trace(), "true");
  EXPECT_EQ(ctx->ColorEnabled(), "false");
  EXPECT_EQ(ctx->CLIName(), "myhost");
  EXPECT_EQ(ctx->CommandNamespace(), "qv");
}

TEST_F(ContextTest, PrivateOrPublicEndpointsWithoutFallback) {
  WriteHost({{"IsPrivate", true},
             {"IAMEndpoint", "https://iam.example.test"},
             {"IAMPrivateEndpoint", ""},
             {"ConsoleEndpoint", "https://c.example.test"},
             {"ConsolePrivateEndpoint", "https://private.c.example.test"},
             {"SDKVersion", "0.5.0"}});
  auto ctx = Make();
  EXPECT_EQ(ctx->IAMEndpoint(), "");
  EXPECT_EQ(ctx->ConsoleEndpoint(), "https://private.c.example.test");
}

TEST_F(ContextTest, GetEndpoint) {
  struct Case {
    const char* name;
    nlohmann::json host;
    std::string want;  // the endpoint, or "error:" and the text
  };
  const Case cases[] = {
      {"not public", {{"CloudType", ""}, {"APIEndpoint", "x"}}, "error:only public cloud is supported"},
      {"no api endpoint", {{"CloudType", "public"}}, ""},
      {"unknown cloud",
       {{"CloudType", "public"}, {"APIEndpoint", "x"}, {"CloudName", "moon"}},
       "error:unknown cloud name 'moon'"},
      {"production public",
       {{"CloudType", "public"}, {"APIEndpoint", "x"}, {"CloudName", "velmora"}},
       "https://catalog.corvanecloud.com"},
      {"private without region",
       {{"CloudType", "public"}, {"APIEndpoint", "x"}, {"CloudName", "velmora"}, {"IsPrivate", true}},
       "error:region is required to get the endpoint of service 'global-catalog'"},
      {"staging private",
       {{"CloudType", "public"},
        {"APIEndpoint", "x"},
        {"CloudName", "staging"},
        {"IsPrivate", true},
        {"Region", "us-south"}},
       "https://private.us-south.catalog.test.corvanecloud.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json host = c.host;
    host["SDKVersion"] = "0.5.0";
    WriteHost(host);
    auto got = Make()->GetEndpoint("global-catalog");
    if (c.want.starts_with("error:")) {
      ASSERT_FALSE(got.has_value());
      EXPECT_EQ(got.error().Message(), c.want.substr(6));
    } else {
      ASSERT_TRUE(got.has_value()) << got.error().Message();
      EXPECT_EQ(*got, c.want);
    }
  }
}

TEST_F(ContextTest, RefreshIAMTokenWithoutEndpoint) {
  WriteHost({{"SDKVersion", "0.5.0"}, {"IAMRefreshToken", "r"}});
  auto got = Make()->RefreshIAMToken();
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().Message(), "IAM endpoint is not set");
}

TEST_F(ContextTest, RefreshIAMTokenStoresTheNewPairOrNothing) {
  fake::FakeServer server;
  ASSERT_TRUE(server.Start());
  server.Iam().AddRefreshToken("good-refresh");
  // The variable wins even over a private endpoint.
  env_.Set("IAM_ENDPOINT", server.BaseUrl().c_str());
  WriteHost({{"SDKVersion", "0.5.0"},
             {"IsPrivate", true},
             {"IAMToken", "Bearer old"},
             {"IAMRefreshToken", "bad-refresh"},
             {"Unknown", 1}});
  {
    auto ctx = Make();
    EXPECT_FALSE(ctx->RefreshIAMToken().has_value());
    EXPECT_EQ(ctx->IAMToken(), "Bearer old");
    EXPECT_EQ(ctx->IAMRefreshToken(), "bad-refresh");
  }
  WriteHost({{"SDKVersion", "0.5.0"},
             {"IsPrivate", true},
             {"IAMToken", "Bearer old"},
             {"IAMRefreshToken", "good-refresh"},
             {"Unknown", 1}});
  auto ctx = Make();
  auto got = ctx->RefreshIAMToken();
  ASSERT_TRUE(got.has_value()) << got.error().Message();
  EXPECT_TRUE(got->starts_with("Bearer ")) << *got;
  EXPECT_EQ(ctx->IAMToken(), *got);
  EXPECT_EQ(ctx->IAMRefreshToken(), server.Iam().LastRefreshToken());
  auto file = ReadHost();
  EXPECT_EQ(file["IAMToken"], *got);
  EXPECT_EQ(file["Unknown"], 1);  // the rest of the host's file stays
}

TEST_F(ContextTest, PluginDirectoryAndStore) {
  auto ctx = Make();
  EXPECT_EQ(ctx->PluginDirectory(), config::PluginDir("strandel"));
  EXPECT_EQ(&ctx->PluginConfig(), &ctx->PluginConfig());
  EXPECT_FALSE(fs::exists(ctx->PluginDirectory()));  // nothing is read or made at creation
}

// The shim, driven by a plug-in object of the test's own.
class RecordingPlugin : public plugin::Plugin {
 public:
  plugin::PluginMetadata GetMetadata() override {
    ++metadata_calls;
    plugin::PluginMetadata m;
    m.Name = "strandel";
    m.SDKVersion = {9, 9, 9};
    m.Commands = {{"qv", "a<b>&c", "", {}, "", "", {}, false, ""}};
    return m;
  }
  void Run(PluginContext& context, const std::vector<std::string>& args) override {
    run_args = args;
    run_dir = context.PluginDirectory();
  }
  int metadata_calls = 0;
  std::optional<std::vector<std::string>> run_args;
  std::string run_dir;
};

std::string Captured(RecordingPlugin& p, const std::vector<std::string>& args) {
  io::StringWriter out;
  plugin::StartWithArgs(p, args, out);
  return out.str();
}

TEST_F(ContextTest, ShimAnswersSendMetadata) {
  RecordingPlugin p;
  std::string out = Captured(p, {"SendMetadata"});
  EXPECT_EQ(out, R"({"Name":"strandel","Aliases":null,"Version":{"Major":0,"Minor":0,"Build":0},)"
                 R"("MinCliVersion":{"Major":0,"Minor":0,"Build":0},"Namespaces":null,)"
                 R"("Commands":[{"Namespace":"qv","Name":"a\u003cb\u003e\u0026c","Alias":"","Aliases":null,)"
                 R"("Description":"","Usage":"","Flags":null,"Hidden":false,"Stage":""}],)"
                 R"("SDKVersion":{"Major":0,"Minor":5,"Build":0},"DelegateBashCompletion":false,)"
                 R"("PrivateEndpointSupported":false})");
  EXPECT_FALSE(p.run_args.has_value());
}

TEST_F(ContextTest, ShimRunsEverythingElse) {
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {{{"SendMetadata", "x"}}, {{"sendmetadata"}}, {{}}, {{"vpcs", "--json"}}};
  for (const Case& c : cases) {
    RecordingPlugin p;
    EXPECT_EQ(Captured(p, c.args), "");
    ASSERT_TRUE(p.run_args.has_value());
    EXPECT_EQ(*p.run_args, c.args);
    EXPECT_EQ(p.run_dir, dir_ + "/plugins/strandel");
    EXPECT_EQ(p.metadata_calls, 1);
  }
}

TEST(Metadata, NameAndAliases) {
  plugin::Command c;
  c.Name = "n";
  c.Alias = "b";
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"n", "b"}));
  c.Aliases = {"a"};
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"n", "a"}));
  EXPECT_EQ((plugin::VersionType{0, 8, 5}.String()), "0.8.5");
  EXPECT_EQ((plugin::VersionType{}.String()), "0.0.0");
}

}  // namespace
}  // namespace qv::sdk::context

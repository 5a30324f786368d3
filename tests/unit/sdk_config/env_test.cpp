/*
 * Checks how Env settings read and write the environment. A two-name setting returns the first
 * non-empty value, preferring the first name, while a one-name setting reads only that name, and
 * Set writes every name. VersionType text is checked too.
 */
#include "sdk/env/env.hpp"

#include "helpers.hpp"

namespace qv::sdk::env {
namespace {

using qv::testing::EnvGuard;

TEST(Env, PrecedenceOfTheTwoNames) {
  struct Case {
    const Env& setting;
    std::optional<std::string> current, legacy;
    std::string want;
  };
  const Case cases[] = {
      {TraceEnv, std::nullopt, "true", "true"},  // legacy name alone
      {ColorEnv, "false", "true", "false"},      // current name wins, whatever it says
      {ColorEnv, "", "true", "true"},            // empty counts as unset
      {HTTPTimeoutEnv, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Made inside the loop, so each case's changes are undone before the next case runs.
    EnvGuard env;
    std::string current(c.setting.Names()[0]), legacy(c.setting.Names()[1]);
    c.current ? env.Set(current, *c.current) : env.Unset(current);
    c.legacy ? env.Set(legacy, *c.legacy) : env.Unset(legacy);
    EXPECT_EQ(c.setting.Get(), c.want) << current;
  }
}

TEST(Env, CurrentOnlySettingsIgnoreTheLegacyPrefix) {
  EnvGuard env;
  env.Unset("CORVANECLOUD_CONFIG_HOME");
  env.Unset("CORVANECLOUD_QUIET");
  env.Set("VELMORA_CONFIG_HOME", "/legacy");
  env.Set("VELMORA_QUIET", "true");
  EXPECT_EQ(ConfigHomeEnv.Get(), "");
  EXPECT_EQ(QuietEnv.Get(), "");
  // One name only, so the VELMORA_ variables above are never consulted.
  EXPECT_EQ(ConfigHomeEnv.Names().size(), 1u);
}

TEST(Env, SetWritesEveryName) {
  EnvGuard env;
  env.Unset("CORVANECLOUD_API_KEY");
  env.Unset("VELMORA_API_KEY");
  ASSERT_TRUE(APIKeyEnv.Set("k"));
  EXPECT_STREQ(::getenv("CORVANECLOUD_API_KEY"), "k");
  EXPECT_STREQ(::getenv("VELMORA_API_KEY"), "k");
}

TEST(VersionType, Text) {
  // An all-zero version prints as empty text, not 0.0.0.
  EXPECT_EQ((VersionType{0, 0, 0}.String()), "");
  EXPECT_EQ(SDKCurrentVersion.String(), "0.5.0");
  EXPECT_EQ((VersionType{1, 0, 12}.String()), "1.0.12");
}

}  // namespace
}  // namespace qv::sdk::env

/*
 * Checks where configuration paths point. A set CORVANECLOUD_CONFIG_HOME is used as given.
 * Otherwise a home is picked from CORVANECLOUD_HOME, VELMORA_HOME, HOME, the system home and
 * USERPROFILE, in that order. Under that home, .corvanecloud is used only if it already exists,
 * else .velmora.
 */
#include "sdk/config/paths.hpp"

#include "helpers.hpp"
#include "platform/platform.hpp"

namespace qv::sdk::config {
namespace {

class Paths : public qv::testing::ConfigTest {};

TEST_F(Paths, ConfigHomeIsUsedAsGivenEvenWhenRelative) {
  env.Set("CORVANECLOUD_CONFIG_HOME", "rel/cfg");
  EXPECT_EQ(ConfigDir(), "rel/cfg");
  EXPECT_EQ(PluginDir("strandel"), "rel/cfg/plugins/strandel");
  EXPECT_EQ(RFConfigFilePath(), "rel/cfg/.rf/config.json");
}

TEST_F(Paths, DirectoryUnderTheHome) {
  env.Unset("CORVANECLOUD_CONFIG_HOME");
  struct Case {
    std::vector<std::string> existing;
    std::string want;
  };
  const Case cases[] = {
      {{".corvanecloud", ".velmora"}, ".corvanecloud"},
      {{".velmora"}, ".velmora"},
      {{}, ".velmora"},  // neither: the legacy name, created by the first save
  };
  for (const Case& c : cases) {
    // The home is rebuilt empty for each case so directories made by the previous case do not
    // change the choice.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    for (const auto& d : c.existing) std::filesystem::create_directories(home + "/" + d);
    EXPECT_EQ(ConfigDir(), home + "/" + c.want);
    EXPECT_EQ(ConfigFilePath(), home + "/" + c.want + "/config.json");
  }
}

// HOME comes first; the variables of a Windows host, left in a shared environment,
// change nothing while the system knows the home.
TEST_F(Paths, HomeDirectoryChoice) {
  env.Unset("CORVANECLOUD_CONFIG_HOME");
  env.Set("HOMEDRIVE", dir + "/drive");
  env.Set("HOMEPATH", "/users/me");
  env.Set("USERPROFILE", dir + "/profile");
  EXPECT_EQ(ConfigDir(), home + "/.velmora");
  env.Set("VELMORA_HOME", dir + "/legacyhome");
  EXPECT_EQ(ConfigDir(), dir + "/legacyhome/.velmora");
  env.Set("CORVANECLOUD_HOME", dir + "/corvhome");
  // Each later variable outranks the earlier ones; the directory stays .velmora since no
  // .corvanecloud exists under these homes.
  EXPECT_EQ(ConfigDir(), dir + "/corvhome/.velmora");
}

TEST_F(Paths, WithoutHomeTheSystemHomeAndNeverARelativeDirectory) {
  env.Unset("CORVANECLOUD_CONFIG_HOME");
  env.Set("USERPROFILE", dir + "/profile");
  env.Unset("HOME");
  EXPECT_EQ(UserHomeDir(), platform::SystemHomeDir().empty() ? dir + "/profile" : platform::SystemHomeDir());
  env.Unset("USERPROFILE");
  // With HOME and USERPROFILE both gone the directory is still absolute.
  EXPECT_EQ(ConfigDir().front(), '/');
}

}  // namespace
}  // namespace qv::sdk::config

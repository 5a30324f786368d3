#include "plugin/featureflag/featureflag.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace qv::plugin {
namespace {

// Restores the generation, the table and the override variables a test touches.
class FeatureFlagTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CurrentGeneration = 2;
    FeatureFlags() = DefaultFeatureFlags();
    for (const auto& [var, old] : saved_) {
      if (old)
        setenv(var.c_str(), old->c_str(), 1);
      else
        unsetenv(var.c_str());
    }
  }
  void SetEnv(const std::string& flag, const char* value) {
    std::string var = "CORVANECLOUD_QV_FEATURE_" + flag;
    const char* old = getenv(var.c_str());
    saved_.emplace_back(var, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(var.c_str(), value, 1);
    else
      unsetenv(var.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FeatureFlagTest, DefaultsAndOverrides) {
  struct Case {
    const char* flag;
    int generation;
    const char* env;  // nullptr: unset
    bool want;
  } cases[] = {
      {"FILESHARE", 2, nullptr, false},
      {"FILESHARE", 2, "true", true},
      {"DEDICATED_HOST", 2, nullptr, true},
      {"DEDICATED_HOST", 2, "false", false},
      {"DEDICATED_HOST", 2, "FALSE", true},  // only exact "true"/"false" count
      {"FILESHARE", 2, "yes", false},
      {"FILESHARE", 2, "TRUE", false},
      {"FILESHARE", 2, "", false},
      // generation 1: flags of generation 2 only are off whatever the override
      {"DEDICATED_HOST", 1, nullptr, false},
      {"FILESHARE", 1, "true", false},
      {"GEN1_ACCESS", 1, nullptr, true},
      {"LB_DATALOG", 1, nullptr, true},
      {"LB_PROXY_PROTOCOL", 1, nullptr, true},
      {"NAME_FLAG", 1, nullptr, false},
      {"NAME_FLAG", 1, "true", true},
      {"CONVERT_ARG_TO_FLAG", 1, "true", true},
      // unknown names are off
      {"NO_SUCH_FLAG", 2, "true", false},
  };
  for (const auto& c : cases) {
    CurrentGeneration = c.generation;
    SetEnv(c.flag, c.env);
    EXPECT_EQ(IsFeatureEnabled(c.flag), c.want)
        << c.flag << " gen " << c.generation << " env " << (c.env ? c.env : "(unset)");
  }
}

TEST_F(FeatureFlagTest, GenerationMatch) {
  EXPECT_TRUE(IsFeatureGenerationMatch("FILESHARE"));
  EXPECT_FALSE(IsFeatureGenerationMatch("NO_SUCH_FLAG"));
  CurrentGeneration = 1;
  EXPECT_FALSE(IsFeatureGenerationMatch("FILESHARE"));
  EXPECT_TRUE(IsFeatureGenerationMatch("NAME_FLAG"));
  FeatureFlags()["FILESHARE"].Generations.clear();  // an empty list means every generation
  EXPECT_TRUE(IsFeatureGenerationMatch("FILESHARE"));
}

TEST_F(FeatureFlagTest, OverrideBeatsTheRegionRefresh) {
  SetEnv("VOLUME_16TB", nullptr);
  EXPECT_FALSE(IsFeatureEnabled("VOLUME_16TB"));
  FeatureFlags()["VOLUME_16TB"].Enabled = true;  // what the region refresh does
  EXPECT_TRUE(IsFeatureEnabled("VOLUME_16TB"));
  SetEnv("VOLUME_16TB", "false");
  EXPECT_FALSE(IsFeatureEnabled("VOLUME_16TB"));
}

// A walk over every command holds the flags: each is read once, and read afresh
// once the last holder is gone.
TEST_F(FeatureFlagTest, HeldFlagsAreReadOnce) {
  SetEnv("FILESHARE", "true");
  SetEnv("DEDICATED_HOST", nullptr);
  {
    const HeldFeatureFlags outer;
    EXPECT_TRUE(IsFeatureEnabled("FILESHARE"));
    {
      const HeldFeatureFlags inner;
      SetEnv("FILESHARE", "false");
      EXPECT_TRUE(IsFeatureEnabled("FILESHARE"));
      EXPECT_TRUE(IsFeatureEnabled("DEDICATED_HOST"));
    }
    SetEnv("DEDICATED_HOST", "false");
    EXPECT_TRUE(IsFeatureEnabled("FILESHARE"));
    EXPECT_TRUE(IsFeatureEnabled("DEDICATED_HOST"));
    EXPECT_FALSE(IsFeatureEnabled("NO_SUCH_FLAG"));
    EXPECT_FALSE(IsFeatureEnabled(""));
  }
  EXPECT_FALSE(IsFeatureEnabled("FILESHARE"));
  EXPECT_FALSE(IsFeatureEnabled("DEDICATED_HOST"));
  const HeldFeatureFlags again;  // a new holder starts with nothing held
  EXPECT_FALSE(IsFeatureEnabled("FILESHARE"));
}

TEST_F(FeatureFlagTest, TableAndAllowLists) {
  EXPECT_EQ(FeatureFlags().size(), 47u);
  auto apis = GetAllowListAPIs();
  ASSERT_EQ(apis.size(), 1u);
  EXPECT_EQ(apis["volume_profiles"], std::vector<FeatureFlagName>{"VOLUME_16TB"});
}

}  // namespace
}  // namespace qv::plugin

#include "plugin/featureflag/featureflag.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Latest first, so that a variable set twice gets back its value from before both.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [var, old] = *it;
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

// The answers stand for the flags in a key of the commands' metadata: they follow the
// table and the generation, and any override at all leaves them out.
TEST_F(FeatureFlagTest, AnswersFollowTheTableAndGiveWayToOverrides) {
  const std::optional<std::string> defaults = FeatureFlagAnswers();
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->size(), 47u);
  EXPECT_EQ(defaults->find_first_not_of("01"), std::string::npos);
  EXPECT_EQ(FeatureFlagAnswers(), defaults);

  FeatureFlags()["VOLUME_16TB"].Enabled = true;  // what the region refresh does
  const std::optional<std::string> refreshed = FeatureFlagAnswers();
  ASSERT_TRUE(refreshed);
  EXPECT_NE(refreshed, defaults);
  EXPECT_EQ(std::count(refreshed->begin(), refreshed->end(), '1'), std::count(defaults->begin(), defaults->end(), '1') + 1);
  FeatureFlags() = DefaultFeatureFlags();

  CurrentGeneration = 1;
  const std::optional<std::string> first = FeatureFlagAnswers();
  ASSERT_TRUE(first);
  EXPECT_EQ(std::count(first->begin(), first->end(), '1'), 3);  // GEN1_ACCESS, LB_DATALOG, LB_PROXY_PROTOCOL
  CurrentGeneration = 2;

  for (const char* flag : {"NAME_FLAG", "NO_SUCH_FLAG"})
    for (const char* value : {"false", "true", ""}) {
      SCOPED_TRACE(std::string(flag) + "=" + value);
      SetEnv(flag, value);
      EXPECT_EQ(FeatureFlagAnswers(), std::nullopt);
      SetEnv(flag, nullptr);
      EXPECT_EQ(FeatureFlagAnswers(), defaults);
    }
}

TEST_F(FeatureFlagTest, TableAndAllowLists) {
  EXPECT_EQ(FeatureFlags().size(), 47u);
  auto apis = GetAllowListAPIs();
  ASSERT_EQ(apis.size(), 1u);
  EXPECT_EQ(apis["volume_profiles"], std::vector<FeatureFlagName>{"VOLUME_16TB"});
}

}  // namespace
}  // namespace qv::plugin

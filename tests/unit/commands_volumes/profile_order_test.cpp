// The order of the volume profile list: the two usual profiles, the other named ones by
// bytes, the custom family, then the unnamed.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/volumes/display.hpp"

namespace qv::commands::volumes {
namespace {

std::optional<models::VolumeProfile> Profile(std::optional<std::string> name, std::optional<std::string> family) {
  models::VolumeProfile p;
  p.Name = std::move(name);
  p.Family = std::move(family);
  return p;
}

TEST(VolumeProfileOrder, RanksThenNames) {
  VolumeProfileList profiles = {Profile(std::nullopt, "tiered"),
                                Profile("zeta", "tiered"),
                                Profile("custom", "custom"),
                                Profile("10iops-tier", "tiered"),
                                Profile("", "tiered"),
                                Profile("general-purpose", "custom"),
                                Profile("5iops-tier", "tiered"),
                                Profile("3-nofamily", std::nullopt),
                                std::nullopt,
                                Profile("general-purpose", "tiered")};
  std::sort(profiles.begin(), profiles.end(), ProfileLess);
  std::vector<std::string> shown;
  for (const auto& p : profiles)
    shown.push_back(!p ? "null" : p->Name.value_or("(none)") + "/" + p->Family.value_or("(none)"));
  // A custom family outranks the name; an empty name counts as none.
  const std::vector<std::string> want = {
      "general-purpose/tiered", "5iops-tier/tiered",      "10iops-tier/tiered", "3-nofamily/(none)", "zeta/tiered",
      "custom/custom",          "general-purpose/custom", "(none)/tiered",      "/tiered",           "null"};
  // The two unnamed ones keep no particular order between them.
  ASSERT_EQ(shown.size(), want.size());
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(shown[i], want[i]) << i;
  EXPECT_EQ(std::set<std::string>(shown.begin() + 7, shown.begin() + 9),
            std::set<std::string>(want.begin() + 7, want.begin() + 9));
  EXPECT_EQ(shown.back(), "null");
}

TEST(VolumeProfileOrder, IsStrictWeak) {
  const VolumeProfileList all = {Profile("a", "tiered"), Profile("a", "custom"), Profile(std::nullopt, "custom"),
                                 Profile("general-purpose", "tiered"), std::nullopt};
  for (const auto& a : all) {
    EXPECT_FALSE(ProfileLess(a, a));
    for (const auto& b : all) EXPECT_FALSE(ProfileLess(a, b) && ProfileLess(b, a));
  }
}

}  // namespace
}  // namespace qv::commands::volumes

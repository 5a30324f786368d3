// The records of the metadata snapshots and the key a run looks them up by.
#include "plugin/core/snapshot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::core {
namespace {

TEST(MetadataSnapshotRecords, FoundByTheirKeyAlone) {
  const std::string data = SnapshotRecord("locale=de_DE a", "[1]") + SnapshotRecord("locale=en_US a", "") +
                           SnapshotRecord("locale=en_US", "[\n2\n]");
  struct Case {
    std::string data, key;
    std::optional<std::string_view> want;
  } cases[] = {
      {data, "locale=de_DE a", "[1]"},
      {data, "locale=en_US a", ""},
      {data, "locale=en_US", "[\n2\n]"},  // a body may hold line feeds
      {data, "locale=en_US a b", std::nullopt},
      {data, "locale=de_DE", std::nullopt},
      {data, "", std::nullopt},
      {"", "locale=de_DE a", std::nullopt},
      // Damaged data gives nothing rather than reading past its end.
      {"k\n5\n[1]", "k", std::nullopt},
      {"k\n3", "k", std::nullopt},
      {"k\nx\n[1]", "k", std::nullopt},
      {"k\n-1\n[1]", "k", std::nullopt},
      {"k", "k", std::nullopt},
      {"a\n99999999999999999999999\n", "k", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data + " / " + c.key);
    EXPECT_EQ(FindSnapshot(c.data, c.key), c.want);
  }
}

TEST(MetadataSnapshotRecords, NoneInAProgramWithoutThem) {
  std::optional<std::string> key = MetadataWalkKey();
  ASSERT_TRUE(key);
  EXPECT_EQ(MetadataSnapshot(*key), std::nullopt);
}

// The key changes with each condition the walk depends on, and there is none where a
// snapshot may not stand in.
TEST(MetadataSnapshotRecords, TheKeyFollowsTheConditions) {
  ASSERT_TRUE(BindLocale("en_US").has_value());
  const std::optional<std::string> usual = MetadataWalkKey();
  ASSERT_TRUE(usual);
  EXPECT_TRUE(usual->starts_with("locale=en_US generation=2 prepared=0 features=")) << *usual;
  EXPECT_EQ(MetadataWalkKey(), usual);

  ASSERT_TRUE(BindLocale("fr_FR").has_value());
  EXPECT_TRUE(MetadataWalkKey()->starts_with("locale=fr_FR generation=2 "));
  ASSERT_TRUE(BindTable("fr_FR.all.json", "[]").has_value());
  EXPECT_EQ(MetadataWalkKey(), std::nullopt);
  ASSERT_TRUE(BindLocale("en_US").has_value());

  CurrentGeneration = 1;
  const std::optional<std::string> first = MetadataWalkKey();
  CurrentGeneration = 2;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->starts_with("locale=en_US generation=1 "));
  EXPECT_NE(first->substr(first->find("features=")), usual->substr(usual->find("features=")));

  setenv("CORVANECLOUD_QV_FEATURE_FILESHARE", "false", 1);
  EXPECT_EQ(MetadataWalkKey(), std::nullopt);
  EXPECT_EQ(CommandListKey(), std::nullopt);
  unsetenv("CORVANECLOUD_QV_FEATURE_FILESHARE");
  EXPECT_EQ(MetadataWalkKey(), usual);

  // The help's list is the walk's under the same conditions, and the command behaviour's.
  EXPECT_EQ(CommandListKey(), "commands behavior=0 " + *usual);
  setenv("CORVANECLOUD_QV_VERSION", "3.0", 1);
  EXPECT_EQ(CommandListKey(), "commands behavior=3 " + *usual);
  unsetenv("CORVANECLOUD_QV_VERSION");
}

}  // namespace
}  // namespace qv::plugin::core

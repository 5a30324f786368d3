// The resource group a list filters by, and the per-run cache of the account's groups,
// against the fake resource manager.
#include "commands/common/resource_groups.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "api/services/resource_groups.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "unit/shared/services_fixture.hpp"

namespace qv::commands::common {
namespace {

using ::testing::HasSubstr;
using testing::ServicesTest;
namespace cli = plugin::cli;
namespace definitions = plugin::definitions;

class ResourceGroupsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ResetResourceGroupCache();
    services.AddResourceGroup({{"id", "g1"}, {"name", "Dev"}, {"account_id", "acct-1"}});
    services.AddResourceGroup({{"id", "g2"}, {"name", "twin"}, {"account_id", "acct-1"}});
    services.AddResourceGroup({{"id", "g3"}, {"name", "twin"}, {"account_id", "acct-1"}});
  }
  void TearDown() override {
    ResetResourceGroupCache();
    ServicesTest::TearDown();
  }
  size_t Listings() { return server.RequestsTo("GET", "/v2/resource_groups").size(); }
};

TEST_F(ResourceGroupsTest, OptionResolution) {
  struct Case {
    std::vector<std::string> words;
    std::string want_id, want_name, want_error;
  } cases[] = {
      {{}, "rg-target", "Targeted", ""},
      {{"--resource-group-id", "anything at all"}, "anything at all", "anything at all", ""},
      {{"--resource-group-name", "Dev"}, "g1", "Dev", ""},
      {{"--all-resource-groups"}, "", "", ""},
      {{"--all-resource-groups=false"}, "rg-target", "Targeted", ""},
      {{"--resource-group-id", "x", "--resource-group-name", "Dev"},
       "",
       "",
       "Options '--resource-group-id', '--resource-group-name' are exclusive."},
      {{"--resource-group-name", "twin"}, "", "", "Multiple resource groups found"},
      {{"--resource-group-name", "dev"}, "", "", "No resource group found"},
  };
  cli::CommandLineApp app;
  auto cmd = definitions::GetCommand("", "list", "d", {}, {}, {definitions::ResourceGroupOrAllFlags()}, {});
  for (const auto& c : cases) {
    std::string label = ::testing::PrintToString(c.words);
    auto inv = cli::InvocationContext::ForCommand(app, cmd, c.words);
    ASSERT_TRUE(inv) << label << ": " << inv.error().Message();
    auto got = GetResourceGroupID(*inv, context);
    if (c.want_error.empty()) {
      ASSERT_TRUE(got) << label << ": " << got.error().Message();
      EXPECT_EQ(got->first, c.want_id) << label;
      EXPECT_EQ(got->second, c.want_name) << label;
    } else {
      ASSERT_FALSE(got) << label;
      EXPECT_THAT(got.error().Message(), HasSubstr(c.want_error)) << label;
    }
  }
}

TEST_F(ResourceGroupsTest, PrefetchFillsTheCacheOnce) {
  auto task = SpawnPrefetchAllResourceGroups(context);
  EXPECT_TRUE(task.Get());
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(GetResourceGroupNameByID("g1", context), "Dev");
  EXPECT_TRUE(PrefetchAllResourceGroups(context));
  EXPECT_EQ(Listings(), 2u);  // one listing of two pages
}

TEST_F(ResourceGroupsTest, FailedPrefetch) {
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"));
  EXPECT_FALSE(SpawnPrefetchAllResourceGroups(context).Get());
  EXPECT_TRUE(GetAllResourceGroups(context).empty());  // marked as fetched: no new listing
  EXPECT_EQ(Listings(), 1u);

  // A miss lists again, and fills the cache.
  EXPECT_EQ(GetResourceGroupNameByID("g2", context), "twin");
  EXPECT_EQ(GetResourceGroupNameByID("g3", context), "twin");
  EXPECT_EQ(Listings(), 3u);
  // An ID the listing did not hold is unknown for the rest of the run: no listing again.
  EXPECT_EQ(GetResourceGroupNameByID("nope", context), "");
  EXPECT_EQ(GetResourceGroupNameByID("nope", context), "");
  EXPECT_EQ(Listings(), 3u);

  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"));
  EXPECT_EQ(GetResourceGroupNameByID("other", context), "");
  EXPECT_EQ(Listings(), 3u);
}

TEST_F(ResourceGroupsTest, AFailedListingIsTriedOnceMore) {
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"), 5);
  EXPECT_FALSE(PrefetchAllResourceGroups(context));
  for (const char* id : {"g1", "g2", "g3", "g1"}) EXPECT_EQ(GetResourceGroupNameByID(id, context), "") << id;
  EXPECT_EQ(Listings(), 2u);
}

TEST_F(ResourceGroupsTest, GetAllWaitsForItsOwnPrefetch) {
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(Listings(), 2u);
}

// Names looked up ahead give, and cost, what GetResourceGroupNameByID gives for the same
// records in turn: one listing (of two pages) when it works, two at most when it fails,
// one for a lone record whose listing fails.
TEST_F(ResourceGroupsTest, NamesAheadMatchTheLookupInTurn) {
  struct Case {
    const char* name;
    int failures;  // listings answered with a 500 first (each script is used up)
    std::vector<std::string> ids;
    std::vector<std::string> want;
    size_t listings;
  } cases[] = {
      {"found and unknown", 0, {"g1", "g2", "nope", "g1"}, {"Dev", "twin", "", "Dev"}, 2},
      {"failing", 2, {"g1", "g2", "g3"}, {"", "", ""}, 2},
      {"a lone record, failing", 1, {"g2"}, {""}, 1},
      {"failing once", 1, {"g1", "g3"}, {"", "twin"}, 3},
  };
  for (const Case& c : cases) {
    ResetResourceGroupCache();
    server.ClearRequests();
    if (c.failures) server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"), c.failures);
    std::vector<std::string> got;
    {
      GroupNamesAhead names(context);
      for (const std::string& id : c.ids) names.Note(id);
      for (const std::string& id : c.ids) got.push_back(names.NameOf(id));
    }
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(Listings(), c.listings) << c.name;
  }
}

}  // namespace
}  // namespace qv::commands::common

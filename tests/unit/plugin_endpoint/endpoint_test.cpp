/*
 * Tests how region endpoints, API base URLs, paging tokens and resource-group options are
 * resolved, with resource-group lookups run against the fake services server. Env sets or clears
 * the two endpoint override variables for one case and unsets both when it goes out of scope. Some
 * tests set the process-wide CurrentGeneration, which GetTarvoEndpoint reads. ResourceGroupsTest
 * resets the process-wide resource-group cache before and after each test. Listings counts GET
 * requests to /v2/resource_groups, which shows when the cache answered and when a new listing went
 * out.
 */
#include "plugin/endpoint/endpoint.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "api/services/resource_groups.hpp"
#include "models/shared.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/generation/generation.hpp"
#include "unit/api_services/services_fixture.hpp"

namespace qv::plugin::endpoint {
namespace {

using ::testing::HasSubstr;
using testing::ServicesContext;
using testing::ServicesTest;

// Holds the two endpoint override variables for one scope. The destructor unsets both rather than
// restoring earlier values, so anything set before an Env is lost.
class Env {
 public:
  Env(const char* api, const char* ng) {
    Set("CORVANECLOUD_QV_API_ENDPOINT", api);
    Set("CORVANECLOUD_QV_NG_API_ENDPOINT", ng);
  }
  ~Env() {
    unsetenv("CORVANECLOUD_QV_API_ENDPOINT");
    unsetenv("CORVANECLOUD_QV_NG_API_ENDPOINT");
  }

 private:
  // A null value unsets the variable, so a case can drop an override that an earlier case set. An
  // empty string is set as an empty value.
  static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }
};

// These cases pin the rules. Staging generation 1 always gives na-south-stage, whatever region is
// asked for. Staging na-south gains "-stage". Private endpoints insert ".private". With overrides,
// generation 2 takes the NG variable and generation 1 takes the API one. An unset or empty NG
// variable falls back to the API variable as given, trailing slash included, without checking the
// region. An NG value alone does not apply to generation 1. Uppercase, dotted and empty regions
// fail.
TEST(RegionEndpoint, Rules) {
  struct Case {
    const char* api;
    const char* ng;
    std::string cloud;
    bool priv;
    std::string region;
    int generation;
    std::string want;  // the endpoint, or part of the error text
    bool ok = true;
  } cases[] = {
      {nullptr, nullptr, "velmora", false, "us-south", 2, "https://us-south.iaas.corvanecloud.com"},
      {nullptr, nullptr, "velmora", true, "us-south", 2, "https://us-south.private.iaas.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "eu-de", 2, "https://eu-de.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "na-south", 2, "https://na-south-stage.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "eu-de", 1, "https://na-south-stage.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", true, "eu-de", 1, "https://na-south-stage.private.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", true, "eu-de", 2, "https://eu-de.private.iaas.test.corvanecloud.com"},
      {"https://gen1.example", "https://gen2.example", "velmora", true, "us-south", 2, "https://gen2.example"},
      {"https://gen1.example", "https://gen2.example", "staging", false, "us-south", 1, "https://gen1.example"},
      {"https://any.example/", nullptr, "velmora", false, "eu-gb", 2, "https://any.example/"},
      {"https://any.example", "", "velmora", false, "Not A Region", 2, "https://any.example"},
      {nullptr, "https://gen2.example", "velmora", false, "us-east", 1, "https://us-east.iaas.corvanecloud.com"},
      {nullptr, nullptr, "velmora", false, "US-South", 2, "is not a valid region name", false},
      {nullptr, nullptr, "velmora", false, "evil.example/x?", 2, "is not a valid region name", false},
      {nullptr, nullptr, "velmora", false, "", 2, "is not a valid region name", false},
  };
  // One context serves every case, so each case must set both the cloud and the private flag
  // itself.
  ServicesContext ctx;
  for (const auto& c : cases) {
    // Built inside the loop, so its destructor clears the variables before the next case.
    Env env(c.api, c.ng);
    ctx.cloud_name = c.cloud;
    ctx.private_endpoints = c.priv;
    auto got = GetRegionEndpoint(ctx, c.region, c.generation);
    std::string label = c.cloud + " " + c.region + " gen" + std::to_string(c.generation);
    if (c.ok) {
      ASSERT_TRUE(got) << label << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want) << label;
    } else {
      ASSERT_FALSE(got) << label;
      EXPECT_THAT(got.error().Message(), HasSubstr(c.want)) << label;
    }
  }
}

// GetTarvoEndpoint takes the region from ctx.region.Name and the generation from the global
// CurrentGeneration. The base URL is that endpoint plus "/v1".
TEST(RegionEndpoint, TargetedRegionAndBaseURL) {
  ServicesContext ctx;
  ctx.region.Name = "eu-de";
  CurrentGeneration = 2;
  EXPECT_EQ(*GetTarvoEndpoint(ctx), "https://eu-de.iaas.corvanecloud.com");
  EXPECT_EQ(*GetTarvoAPIBaseUrl(ctx), "https://eu-de.iaas.corvanecloud.com/v1");
  EXPECT_EQ(*GetRegionalTarvoAPIBaseUrl(ctx, "jp-tok", 2), "https://jp-tok.iaas.corvanecloud.com/v1");
  // A bad targeted region comes back as an error from the base-URL call, not as a URL.
  ctx.region.Name = "bad.region";
  EXPECT_FALSE(GetTarvoAPIBaseUrl(ctx));

  struct Case {
    std::string endpoint, want;
  } cases[] = {
      {"http://127.0.0.1:8080/v1/", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1"},
      {"https://h/api/v1//", "https://h/api/v1//v1"},
  };
  for (const auto& c : cases) EXPECT_EQ(APIBaseURL(c.endpoint), c.want) << c.endpoint;
}

// GetNext returns the percent-decoded value of the first "start" parameter. A link with no start
// parameter, an absent href or an unparsable href all give an empty token.
TEST(PagingToken, FromNextLink) {
  struct Case {
    std::optional<std::string> href;
    std::string want;
  } cases[] = {
      {"https://h/v1/vpcs?limit=50&start=r006-abc", "r006-abc"},
      {"https://h/v1/vpcs?start=a%20b&start=second", "a b"},
      {"https://h/v1/vpcs?limit=50", ""},
      {std::nullopt, ""},
      {"%zz:not a url", ""},
  };
  for (const auto& c : cases) {
    models::PageLink link;
    link.Href = c.href;
    EXPECT_EQ(GetNext(&link), c.want) << c.href.value_or("(absent)");
  }
  // Both the null pointer and the empty optional overloads give an empty token.
  EXPECT_EQ(GetNext(nullptr), "");
  EXPECT_EQ(GetNext(std::optional<models::PageLink>()), "");
}

// Next returns each new token as it is. A token seen before becomes an error that quotes it. The
// empty token marks the last page, and it still passes after an error.
TEST(PagingToken, RepeatedTokenStops) {
  PageTokens tokens;
  EXPECT_EQ(*tokens.Next("a"), "a");
  EXPECT_EQ(*tokens.Next("b"), "b");
  auto again = tokens.Next("a");
  ASSERT_FALSE(again);
  EXPECT_THAT(again.error().Message(), HasSubstr("'a' twice"));
  EXPECT_EQ(*tokens.Next(""), "");  // the last page
}

// ---- Resource groups ----

class ResourceGroupsTest : public ServicesTest {
 protected:
  // The cache is process-wide, so it is reset before groups are added, or an earlier test's
  // results would answer these lookups. g2 and g3 share the name "twin" for the duplicate-name
  // case.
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
  // Each page of a listing is its own request, so one full listing of these three groups counts 2.
  size_t Listings() { return server.RequestsTo("GET", "/v2/resource_groups").size(); }
};

// With no flag, the targeted group is used. An id is taken unchecked as both the id and the name.
// A name must match exactly, so "dev" misses "Dev". --all-resource-groups gives an empty pair,
// while "=false" acts as if it were absent. Giving both an id and a name is rejected.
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
    // Parsing must succeed even for the exclusive pair, since that error comes from
    // GetResourceGroupID.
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

// The spawned prefetch reports success through Get. Later reads and a second prefetch are answered
// from the cache, which leaves only the two pages of the first listing.
TEST_F(ResourceGroupsTest, PrefetchFillsTheCacheOnce) {
  auto task = SpawnPrefetchAllResourceGroups(context);
  EXPECT_TRUE(task.Get());
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(GetResourceGroupNameByID("g1", context), "Dev");
  EXPECT_TRUE(PrefetchAllResourceGroups(context));
  EXPECT_EQ(Listings(), 2u);  // one listing of two pages
}

// The later listings succeed, so the scripted 500 answers only the first one.
TEST_F(ResourceGroupsTest, FailedPrefetch) {
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"));
  EXPECT_FALSE(SpawnPrefetchAllResourceGroups(context).Get());
  EXPECT_TRUE(GetAllResourceGroups(context).empty());  // marked as fetched: no new listing
  EXPECT_EQ(Listings(), 1u);

  // A miss lists again, and fills the cache.
  EXPECT_EQ(GetResourceGroupNameByID("g2", context), "twin");
  // g2's miss listed both pages and filled the cache, so g3 is found with no new request.
  EXPECT_EQ(GetResourceGroupNameByID("g3", context), "twin");
  EXPECT_EQ(Listings(), 3u);
  // An id absent from every page still lists again, at two more requests, and gives an empty name.
  EXPECT_EQ(GetResourceGroupNameByID("nope", context), "");
  EXPECT_EQ(Listings(), 5u);

  // A failed listing on a miss gives an empty name rather than an error.
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(500, "down"));
  EXPECT_EQ(GetResourceGroupNameByID("other", context), "");
}

// Without a prefetch, the first call starts one and waits for it. The second is served from the
// cache, so the total stays at one two-page listing.
TEST_F(ResourceGroupsTest, GetAllWaitsForItsOwnPrefetch) {
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(GetAllResourceGroups(context).size(), 3u);
  EXPECT_EQ(Listings(), 2u);
}

}  // namespace
}  // namespace qv::plugin::endpoint

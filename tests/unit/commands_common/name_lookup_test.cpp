// Name resolution against the fake regional API, over the real HTTP stack.
#include "commands/common/name_lookup.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using testing::Console;
using ::testing::HasSubstr;

class NameLookupTest : public testing::HelpersTest {
 protected:
  Result<std::string> Lookup(const std::string& name, int kind, std::vector<std::string> parents = {},
                             bool no_prompt = false) {
    return SelectResourceID(name, no_prompt, context, *console.ui, kind, parents);
  }
  Console console;
};

TEST_F(NameLookupTest, MatchesExactlyOrFails) {
  vpcs.AddVpc({{"id", "v1"}, {"name", "web"}});
  vpcs.AddVpc({{"id", "v2"}, {"name", "Web"}});
  vpcs.AddVpc({{"id", "v3"}, {"name", "web "}});
  vpcs.AddVpc({{"id", "v4"}});
  auto one = Lookup("web", kVPC);
  ASSERT_TRUE(one) << one.error().Message();
  EXPECT_EQ(*one, "v1");
  auto none = Lookup("db", kVPC);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Message(), "Can not find the resource with name: db");
  EXPECT_EQ(console.out.str(), "");
}

TEST_F(NameLookupTest, SeveralMatchesAskOrFailWithoutPrompt) {
  vpcs.AddVpc({{"id", "v1"}, {"name", "twin"}});
  vpcs.AddVpc({{"id", "v2"}, {"name", "Twin"}});
  vpcs.AddVpc({{"id", "v3"}, {"name", "twin"}});
  Console answer("x\n2\n");
  auto chosen = SelectResourceID("twin", false, context, *answer.ui, kVPC, {});
  ASSERT_TRUE(chosen) << chosen.error().Message();
  EXPECT_EQ(*chosen, "v3");
  std::string question = "Select a vpc:\n1. twin (v1)\n2. twin (v3)\nEnter a number> ";
  EXPECT_EQ(answer.out.str(), question + "x\nPlease enter a number between 1 to 2.\n" + question + "2\n");

  auto json = Lookup("twin", kVPC, {}, true);
  ASSERT_FALSE(json);
  EXPECT_EQ(json.error().Message(), "Can not proceed because multiple resources have the same name: twin");

  Console closed("");
  auto eof = SelectResourceID("twin", false, context, *closed.ui, kVPC, {});
  ASSERT_FALSE(eof);
  EXPECT_THAT(eof.error().Message(), HasSubstr("Could not read from input: "));
}

// 120 resources make three pages of the fake's 50; the wanted one is the last.
TEST_F(NameLookupTest, NameOnThirdPageIsFound) {
  vpcs.AddVpc({{"id", "vpc-0"}, {"name", "home"}});
  for (int i = 0; i < 120; ++i) {
    std::string n = std::to_string(i);
    std::string name = i == 119 ? "wanted" : "item-" + n;
    vpcs.AddVpc({{"id", "vpc-" + std::to_string(i + 1)}, {"name", name}});
    api.Seed("/v1/vpcs/vpc-0/address_prefixes", {{"id", "ap-" + n}, {"name", name}, {"cidr", "10.0.0.0/24"}});
    lbs.AddLoadBalancer({{"id", "lb-" + n}, {"name", name}});
  }
  struct Case {
    int kind;
    std::vector<std::string> parents;
    std::string path, want;
  } cases[] = {
      {kVPC, {}, "/v1/vpcs", "vpc-120"},
      {kAddressPrefix, {"vpc-0"}, "/v1/vpcs/vpc-0/address_prefixes", "ap-119"},
      {kLoadBalancer, {}, "/v1/load_balancers", "lb-119"},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    auto id = Lookup("wanted", c.kind, c.parents);
    ASSERT_TRUE(id) << c.path << ": " << id.error().Message();
    EXPECT_EQ(*id, c.want) << c.path;
    EXPECT_EQ(Gets(c.path), 3u) << c.path;
  }
}

TEST_F(NameLookupTest, ParentsSelectTheListing) {
  api.Seed("/v1/vpcs/v1/routing_tables/rt1/routes", {{"id", "r1"}, {"name", "out"}});
  api.Seed("/v1/vpcs/v1/routing_tables/rt2/routes", {{"id", "r2"}, {"name", "out"}});
  auto id = Lookup("out", kRoutingTableRoute, {"v1", "rt2"});
  ASSERT_TRUE(id) << id.error().Message();
  EXPECT_EQ(*id, "r2");
  EXPECT_EQ(Gets("/v1/vpcs/v1/routing_tables/rt2/routes"), 1u);
  EXPECT_EQ(Gets("/v1/vpcs/v1/routing_tables/rt1/routes"), 0u);
}

TEST_F(NameLookupTest, KindsWithoutListingFindNothing) {
  for (int kind : {int(kSecurityGroupTarget), int(kVPNServerClient), int(kNoKind), 48, -1}) {
    auto id = Lookup("any", kind);
    ASSERT_FALSE(id) << kind;
    EXPECT_EQ(id.error().Message(), "Can not find the resource with name: any") << kind;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NameLookupTest, FailedListingComesBackAsItIs) {
  server.Script("GET", "/v1/vpcs/nope/routes", fake::RegionalApi::Error(404, "not_found", "VPC not found"));
  auto id = Lookup("r", kVPCRoute, {"nope"});
  ASSERT_FALSE(id);
  EXPECT_THAT(id.error().Message(), HasSubstr("VPC not found"));
  EXPECT_EQ(console.out.str() + console.err.str(), "");
}

// A server that hands out the same next page again would keep the lookup going for ever.
TEST_F(NameLookupTest, RepeatedPageTokenEndsTheListing) {
  std::string page =
      R"({"limit":1,"vpcs":[{"id":"v1","name":"a"}],"next":{"href":")" + api.BaseUrl() + R"(/vpcs?start=same"}})";
  server.Script("GET", "/v1/vpcs", fake::Reply::Json(200, page), 3);
  EXPECT_FALSE(Lookup("a", kVPC));
  EXPECT_EQ(Gets("/v1/vpcs"), 2u);
}

TEST(ResourceDisplayText, NameAndIDOrNothing) {
  EXPECT_EQ(ResourceDisplayText({"id-1", "web"}), "web (id-1)");
  EXPECT_EQ(ResourceDisplayText({"", "web"}), "");
}

}  // namespace
}  // namespace qv::commands::common

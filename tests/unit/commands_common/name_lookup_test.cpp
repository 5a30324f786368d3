// Name resolution against the fake regional API, over the real HTTP stack.
#include "commands/common/name_lookup.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "fake/bare_metal_servers_api.hpp"
#include "fake/dedicated_host_api.hpp"
#include "fake/endpoint_gateways_api.hpp"
#include "fake/flow_logs_api.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/storage_api.hpp"
#include "fake/vpn_api.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using testing::Console;
using ::testing::HasSubstr;

// Adds the instance, storage, gateway, flow log, instance group, VPN, bare metal and dedicated
// host families to the shared fake server. The instance groups family is built over the instances
// and load balancer families.
class NameLookupTest : public testing::HelpersTest {
 protected:
  // Runs SelectResourceID with the fixture's console. By default there are no parents, and
  // prompting is allowed.
  Result<std::string> Lookup(const std::string& name, int kind, std::vector<std::string> parents = {},
                             bool no_prompt = false) {
    return SelectResourceID(name, no_prompt, context, *console.ui, kind, parents);
  }
  Console console;
  fake::InstanceApi instances{server, api};
  fake::StorageApi storage{server, api};
  fake::EndpointGatewaysApi gateways{server, api};
  fake::FlowLogsApi flow_logs{server, api};
  fake::InstanceGroupsApi groups{server, api, instances, lbs};
  fake::VpnApi vpn{server, api};
  fake::BareMetalServersApi metal{server, api};
  fake::DedicatedHostApi hosts{server, api};
};

// Only an exact, case-sensitive match counts. "Web", "web " with a trailing space, and the unnamed
// v4 are all passed over, so "web" gives v1 alone.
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
  // A single match is returned without printing anything.
  EXPECT_EQ(console.out.str(), "");
}

// "twin" matches v1 and v3 but not "Twin", so two choices are listed in listing order. The answer
// "x" is refused with the range message and the question is asked again; "2" then picks v3.
TEST_F(NameLookupTest, SeveralMatchesAskOrFailWithoutPrompt) {
  vpcs.AddVpc({{"id", "v1"}, {"name", "twin"}});
  vpcs.AddVpc({{"id", "v2"}, {"name", "Twin"}});
  vpcs.AddVpc({{"id", "v3"}, {"name", "twin"}});
  Console answer("x\n2\n");
  auto chosen = SelectResourceID("twin", false, context, *answer.ui, kVPC, {});
  ASSERT_TRUE(chosen) << chosen.error().Message();
  EXPECT_EQ(*chosen, "v3");
  std::string question = "Select a vpc:\n1. twin (v1)\n2. twin (v3)\nEnter a number> ";
  // The output holds each prompt followed by the answer as it was typed.
  EXPECT_EQ(answer.out.str(), question + "x\nPlease enter a number between 1 to 2.\n" + question + "2\n");

  // With prompting disabled, several matches are an error instead of a question.
  auto json = Lookup("twin", kVPC, {}, true);
  ASSERT_FALSE(json);
  EXPECT_EQ(json.error().Message(), "Can not proceed because multiple resources have the same name: twin");

  // With empty input, the answer cannot be read, and the read failure is returned as the error.
  Console closed("");
  auto eof = SelectResourceID("twin", false, context, *closed.ui, kVPC, {});
  ASSERT_FALSE(eof);
  EXPECT_THAT(eof.error().Message(), HasSubstr("Could not read from input: "));
}

// 120 resources make three pages of the fake's 50; the wanted one is the last. Every
// paged kind reads all its pages, and a name no page holds is not found.
TEST_F(NameLookupTest, NameOnThirdPageIsFound) {
  // Each case gives a kind, its parent IDs in order, the listing path, the ID prefix and,
  // optionally, how to store an item.
  struct Case {
    int kind;
    std::vector<std::string> parents;
    std::string path, prefix;  // the listing, and the IDs of the items seeded in it
    // How an item is stored, where the fake keeps the listing outside its collections.
    std::function<void(nlohmann::json)> add = {};
  } cases[] = {
      {kVPC, {}, "/v1/vpcs", "vpc-"},
      {kAddressPrefix, {"home"}, "/v1/vpcs/home/address_prefixes", "ap-"},
      {kLoadBalancer, {}, "/v1/load_balancers", "lb-"},
      {kInstance, {}, "/v1/instances", "inst-"},
      {kVolume, {}, "/v1/volumes", "vol-"},
      {kSnapshot, {}, "/v1/snapshots", "snap-"},
      {kBackupPolicy, {}, "/v1/backup_policies", "bp-"},
      {kFlowLogCollector, {}, "/v1/flow_log_collectors", "fl-"},
      {kEndpointGateway, {}, "/v1/endpoint_gateways", "eg-"},
      {kFileShare, {}, "/v1/shares", "share-"},
      {kInstanceTemplate, {}, "/v1/instance/templates", "tmpl-"},
      {kInstanceGroup, {}, "/v1/instance_groups", "ig-"},
      {kIKEPolicy, {}, "/v1/ike_policies", "ike-"},
      {kIPsecPolicy, {}, "/v1/ipsec_policies", "ipsec-"},
      {kVPNGateway, {}, "/v1/vpn_gateways", "gw-"},
      {kVPNGatewayConnection, {"gw-home"}, "/v1/vpn_gateways/gw-home/connections", "conn-"},
      {kVPNServer, {}, "/v1/vpn_servers", "vs-"},
      {kVPNServerRoute, {"vs-home"}, "/v1/vpn_servers/vs-home/routes", "route-"},
      {kBareMetalServer, {}, "/v1/bare_metal_servers", "bms-"},
      {kBareMetalServerNetworkInterface,
       {"bms-home"},
       "/v1/bare_metal_servers/bms-home/network_interfaces",
       "bmnic-",
       [this](nlohmann::json nic) { metal.AddNetworkInterface("bms-home", std::move(nic)); }},
      {kDedicatedHostGroup, {}, "/v1/dedicated_host/groups", "dhg-"},
      {kDedicatedHost, {}, "/v1/dedicated_hosts", "dh-"},
      {kPlacementGroup, {}, "/v1/placement_groups", "pg-"},
  };
  // These are the parents the cases name: the VPC "home", the VPN gateway and server, and the bare
  // metal server. Each is seeded once, by ID.
  vpcs.AddVpc({{"id", "home"}, {"name", "home"}});
  api.Seed("/v1/vpn_gateways", {{"id", "gw-home"}, {"name", "home"}});
  api.Seed("/v1/vpn_servers", {{"id", "vs-home"}, {"name", "home"}});
  metal.AddServer({{"id", "bms-home"}, {"name", "home"}});
  for (const auto& c : cases)
    for (int i = 0; i < 120; ++i) {
      std::string n = std::to_string(i);
      // Item 119 is the last one, so it lies on the third page, which holds items 100 to 119 after
      // two pages of 50.
      nlohmann::json item = {{"id", c.prefix + n}, {"name", i == 119 ? "wanted" : "item-" + n}};
      // Bare metal network interfaces are stored under their server. Every other kind is seeded at
      // its listing path.
      c.add ? c.add(std::move(item)) : void(api.Seed(c.path, std::move(item)));
    }
  for (const auto& c : cases) {
    // Requests are cleared so that Gets counts only this case's lookup.
    server.ClearRequests();
    auto id = Lookup("wanted", c.kind, c.parents);
    ASSERT_TRUE(id) << c.path << ": " << id.error().Message();
    EXPECT_EQ(*id, c.prefix + "119") << c.path;
    // Three GETs show that every page was read, and that the walk stopped at the last one.
    EXPECT_EQ(Gets(c.path), 3u) << c.path;
    auto none = Lookup("absent", c.kind, c.parents);
    ASSERT_FALSE(none) << c.path;
    EXPECT_EQ(none.error().Message(), "Can not find the resource with name: absent") << c.path;
  }
}

// The kinds whose list is not paged: one call, without a start token, inside the parent.
TEST_F(NameLookupTest, UnpagedKindsListOnceInsideTheirParent) {
  api.SetPendingRequests(0);
  api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "sub"}, {"vpc", {{"id", "v1"}}}});
  storage.AddVolume({{"id", "vol-data"}, {"name", "data"}});
  // AddInstance must return a non-null document. The instance carries a second network interface,
  // eth1, and a volume attachment, disk-a, each on subnet s1 or volume vol-data seeded above.
  ASSERT_FALSE(instances
                   .AddInstance({{"id", "i1"},
                                 {"name", "web"},
                                 {"profile", {{"name", "bx2d-2x8"}}},
                                 {"zone", {{"name", "us-south-1"}}},
                                 {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "s1"}}}}},
                                 {"network_interfaces", {{{"name", "eth1"}, {"subnet", {{"id", "s1"}}}}}},
                                 {"volume_attachments", {{{"name", "disk-a"}, {"volume", {{"id", "vol-data"}}}}}}})
                   .is_null());
  api.Seed("/v1/backup_policies/bp-1/plans", {{"id", "plan-w"}, {"name", "nightly"}});
  api.Seed("/v1/shares/share-1/targets", {{"id", "target-w"}, {"name", "mount"}});
  metal.AddServer({{"id", "bms-1"}, {"name", "metal"}});
  hosts.AddGroup({{"id", "dhg-1"}, {"name", "group"}});
  // The host belongs to group dhg-1 and carries one disk named "local" with ID dh-1-d1.
  hosts.AddHost({{"id", "dh-1"}, {"group", {{"id", "dhg-1"}}}, {"disks", {{{"id", "dh-1-d1"}, {"name", "local"}}}}});
  struct Case {
    int kind;
    std::string parent, path, name, want;
  } cases[] = {
      {kInstanceNetworkInterface, "i1", "/v1/instances/i1/network_interfaces", "eth1", "i1-nic1"},
      {kVolumeAttachment, "i1", "/v1/instances/i1/volume_attachments", "disk-a", "i1-att1"},
      {kInstanceDisk, "i1", "/v1/instances/i1/disks", "i1-disk1", "i1-disk1"},
      {kBackupPolicyPlan, "bp-1", "/v1/backup_policies/bp-1/plans", "nightly", "plan-w"},
      {kFileShareTarget, "share-1", "/v1/shares/share-1/targets", "mount", "target-w"},
      {kBareMetalServerDisk, "bms-1", "/v1/bare_metal_servers/bms-1/disks", "bms-1-disk", "bms-1-disk"},
      {kDedicatedHostDisk, "dh-1", "/v1/dedicated_hosts/dh-1/disks", "local", "dh-1-d1"},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    auto id = Lookup(c.name, c.kind, {c.parent});
    ASSERT_TRUE(id) << c.path << ": " << id.error().Message();
    EXPECT_EQ(*id, c.want) << c.path;
    auto gets = server.RequestsTo("GET", c.path);
    // The listing is read once, with neither a start token nor a name filter in the query, so the
    // name is matched by the lookup itself.
    ASSERT_EQ(gets.size(), 1u) << c.path;
    EXPECT_EQ(gets[0].QueryParam("start"), "") << c.path;
    EXPECT_EQ(gets[0].QueryParam("name"), "") << c.path;
    auto none = Lookup("absent", c.kind, {c.parent});
    ASSERT_FALSE(none) << c.path;
    EXPECT_EQ(none.error().Message(), "Can not find the resource with name: absent") << c.path;
  }
}

// Both route tables hold a route named "out". The parents v1 and rt2 select which routes are
// listed, so the lookup returns r2 without asking.
TEST_F(NameLookupTest, ParentsSelectTheListing) {
  api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "net"}});
  api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt1"}, {"name", "one"}});
  api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt2"}, {"name", "two"}});
  api.Seed("/v1/vpcs/v1/routing_tables/rt1/routes", {{"id", "r1"}, {"name", "out"}});
  api.Seed("/v1/vpcs/v1/routing_tables/rt2/routes", {{"id", "r2"}, {"name", "out"}});
  auto id = Lookup("out", kRoutingTableRoute, {"v1", "rt2"});
  ASSERT_TRUE(id) << id.error().Message();
  EXPECT_EQ(*id, "r2");
  // Only rt2's routes are read, and rt1's listing is never requested.
  EXPECT_EQ(Gets("/v1/vpcs/v1/routing_tables/rt2/routes"), 1u);
  EXPECT_EQ(Gets("/v1/vpcs/v1/routing_tables/rt1/routes"), 0u);
}

TEST_F(NameLookupTest, KindsWithoutListingFindNothing) {
  // These are kinds with no listing, kNoKind, and the out-of-range values 49 and -1. Each gives
  // the plain not-found error.
  for (int kind : {int(kSecurityGroupTarget), int(kVPNServerClient), int(kNoKind), 49, -1}) {
    auto id = Lookup("any", kind);
    ASSERT_FALSE(id) << kind;
    EXPECT_EQ(id.error().Message(), "Can not find the resource with name: any") << kind;
  }
  // None of them sends a request.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NameLookupTest, FailedListingComesBackAsItIs) {
  // The 404 on the VPC's route listing is what the lookup receives. Its message comes back
  // unchanged, and nothing is printed.
  server.Script("GET", "/v1/vpcs/nope/routes", fake::RegionalApi::Error(404, "not_found", "VPC not found"));
  auto id = Lookup("r", kVPCRoute, {"nope"});
  ASSERT_FALSE(id);
  EXPECT_THAT(id.error().Message(), HasSubstr("VPC not found"));
  EXPECT_EQ(console.out.str() + console.err.str(), "");
}

// A server that hands out the same next page again would keep the lookup going for ever.
TEST_F(NameLookupTest, RepeatedPageTokenEndsTheListing) {
  // Every scripted reply is the same page of one item, with a next href whose start token is
  // "same".
  std::string page =
      R"({"limit":1,"vpcs":[{"id":"v1","name":"a"}],"next":{"href":")" + api.BaseUrl() + R"(/vpcs?start=same"}})";
  server.Script("GET", "/v1/vpcs", fake::Reply::Json(200, page), 3);
  // The second page repeats the token, so the walk stops after two GETs; the third scripted reply
  // is never used. The lookup yields no ID.
  EXPECT_FALSE(Lookup("a", kVPC));
  EXPECT_EQ(Gets("/v1/vpcs"), 2u);
}

TEST(ResourceDisplayText, NameAndIDOrNothing) {
  // A resource is shown as "name (id)". Without an ID it is shown as empty text, even when it has
  // a name.
  EXPECT_EQ(ResourceDisplayText({"id-1", "web"}), "web (id-1)");
  EXPECT_EQ(ResourceDisplayText({"", "web"}), "");
}

}  // namespace
}  // namespace qv::commands::common

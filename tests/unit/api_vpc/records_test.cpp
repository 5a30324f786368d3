/*
 * Checks how the VPC, route, address prefix, routing table, subnet reference and security group
 * rule records map to and from JSON. Each RoundTrip<T> case decodes the input text into T and
 * encodes it again. RunTrips then compares that text with the expected one; when the decode fails,
 * the compared text is an "error: " line instead. The Bodies and Encode tests call api::ToJSON
 * directly on request records built in code. Every expected text lists its keys in alphabetical
 * order whatever the input order, so each case pins only which members are written, left out or
 * null, and how values are reshaped.
 */
#include <gtest/gtest.h>

#include "models/address_prefix.hpp"
#include "models/route.hpp"
#include "models/routing_table.hpp"
#include "models/security_group_rule.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// The VPC cases split members three ways: required ones are written as null when absent,
// default_routing_table is left out when absent, and anything present passes through. The unknown
// status string survives unchanged. created_at keeps its offset but drops from six fraction digits
// to three, so .123456 becomes .123. cse_source_ips entries of any JSON kind come back as decoded,
// which is why 1e21 is written back as 1e+21.
TEST(VPCRecords, RoundTrip) {
  // Each TripCase gives a name, the trip to run, the input JSON and the expected output. A
  // collection writes limit as 0 when absent and omits next unless present, while a null entry in
  // vpcs survives. A reference always writes deleted, as {"more_info":null} when the input had
  // none. A default security group keeps an empty rules array apart from a missing one, giving []
  // versus null.
  const TripCase cases[] = {
      {"empty VPC: required members null, default routing table left out", RoundTrip<VPC>, "{}",
       R"({"classic_access":null,"created_at":null,"crn":null,"cse_source_ips":null,"default_network_acl":null,)"
       R"("default_security_group":null,"href":null,"id":null,"name":null,"resource_group":null,"status":null})"},
      {"full VPC in another key order", RoundTrip<VPC>,
       R"({"status":"bogus","name":"v","id":"r1","href":"https://h/v1/vpcs/r1","crn":"crn:1",
           "default_routing_table":{"id":"rt","name":"t"},"default_security_group":{"id":"sg"},
           "default_network_acl":{},"resource_group":{"id":"g","href":"https://h/g"},
           "created_at":"2021-01-19T12:00:00.123456+02:00","classic_access":false,"cse_source_ips":[]})",
       R"({"classic_access":false,"created_at":"2021-01-19T12:00:00.123+02:00","crn":"crn:1","cse_source_ips":[],)"
       R"("default_network_acl":{},"default_routing_table":{"id":"rt","name":"t"},"default_security_group":{"id":"sg"},)"
       R"("href":"https://h/v1/vpcs/r1","id":"r1","name":"v","resource_group":{"href":"https://h/g","id":"g"},)"
       R"("status":"bogus"})"},
      {"service endpoint items kept as decoded", RoundTrip<VPC>,
       R"({"cse_source_ips":[{"zone":{"name":"z1"},"ip":{"address":"10.0.0.1"}},7,1e21,null,"10.0.0.2"]})",
       R"({"classic_access":null,"created_at":null,"crn":null,)"
       R"("cse_source_ips":[{"ip":{"address":"10.0.0.1"},"zone":{"name":"z1"}},7,1e+21,null,"10.0.0.2"],)"
       R"("default_network_acl":null,"default_security_group":null,"href":null,"id":null,"name":null,)"
       R"("resource_group":null,"status":null})"},
      {"empty collection", RoundTrip<VPCCollection>, "{}", R"({"first":null,"limit":0,"vpcs":null})"},
      {"collection with next and a null item", RoundTrip<VPCCollection>,
       R"({"vpcs":[null],"next":{"href":"https://h/v1/vpcs?start=s"},"limit":1,"first":{"href":"https://h/v1/vpcs"}})",
       R"({"first":{"href":"https://h/v1/vpcs"},"limit":1,"next":{"href":"https://h/v1/vpcs?start=s"},"vpcs":[null]})"},
      {"reference by id alone", RoundTrip<VPCReference>, R"({"id":"x"})",
       R"({"crn":null,"deleted":{"more_info":null},"href":null,"id":"x","name":null})"},
      {"deleted reference", RoundTrip<VPCReference>, R"({"deleted":{"more_info":"https://m"}})",
       R"({"crn":null,"deleted":{"more_info":"https://m"},"href":null,"id":null,"name":null})"},
      {"identity", RoundTrip<VPCIdentity>, "{}", R"({"id":null})"},
      {"default security group, empty", RoundTrip<DefaultSecurityGroup>, "{}",
       R"({"created_at":null,"href":null,"id":null,"name":null,"rules":null,"vpc":null})"},
      {"default security group with rules and a vpc of two keys", RoundTrip<DefaultSecurityGroup>,
       R"({"rules":[{"direction":"inbound","id":"r","protocol":"tcp","port_min":22,"port_max":22,
                     "remote":{"cidr_block":"0.0.0.0/0"}}],"vpc":{"name":"n","id":"v"},"name":"9bad"})",
       R"({"created_at":null,"href":null,"id":null,"name":"9bad","rules":[{"direction":"inbound","id":"r",)"
       R"("port_max":22,"port_min":22,"protocol":"tcp","remote":{"cidr_block":"0.0.0.0/0"}}],)"
       R"("vpc":{"id":"v","name":"n"}})"},
      {"default security group, empty rules", RoundTrip<DefaultSecurityGroup>, R"({"rules":[]})",
       R"({"created_at":null,"href":null,"id":null,"name":null,"rules":[],"vpc":null})"},
  };
  RunTrips(cases);
}

// Request bodies carry only the members that were set, so a default prototype or patch encodes as
// {}. A member set to an empty string is still written, which keeps unset and empty apart.
TEST(VPCRecords, Bodies) {
  VPCPrototype only_false;
  VPCPrototype empty_management;
  empty_management.AddressPrefixManagement = "";
  // ClassicAccess set to true is written. ResourceGroup starts empty here and is filled on the
  // next line.
  VPCPrototype full{.AddressPrefixManagement = "manual", .ClassicAccess = true, .Name = "v", .ResourceGroup = {}};
  // emplace() creates the reference with only ID set, so resource_group encodes as {"id":"g"} with
  // no other keys.
  full.ResourceGroup.emplace().ID = "g";
  VPCPatch patch;
  // A default-constructed VPCPrototype writes nothing, classic_access included.
  EXPECT_EQ(api::ToJSON(only_false), "{}");
  EXPECT_EQ(api::ToJSON(empty_management), R"({"address_prefix_management":""})");
  EXPECT_EQ(api::ToJSON(full),
            R"({"address_prefix_management":"manual","classic_access":true,"name":"v","resource_group":{"id":"g"}})");
  EXPECT_EQ(api::ToJSON(patch), "{}");
}

// Route replies mix two kinds of members. destination and lifecycle_state are plain text, written
// as "" when absent. action is left out unless present, and an unknown action value is kept.
// Unknown input keys such as extra are dropped, and a created_at with no fraction digits gains
// .000 before the Z.
TEST(RouteRecords, RoundTrip) {
  // A next hop whose address and id are both empty writes neither key, so it encodes as {}.
  // Collections write limit and total_count as 0 when absent, and prototype arrays keep null
  // entries in place.
  const TripCase cases[] = {
      {"empty route: plain members written as empty text, action left out", RoundTrip<Route>, "{}",
       R"({"created_at":null,"destination":"","href":null,"id":null,"lifecycle_state":"","name":null,)"
       R"("next_hop":null,"zone":null})"},
      {"full route, unknown action kept", RoundTrip<Route>,
       R"({"zone":{"name":"z","href":"https://z"},"next_hop":{"id":"c","address":"10.0.0.1"},"name":"r",
           "lifecycle_state":"stable","id":"i","href":"https://r","destination":"10.0.0.0/24",
           "created_at":"2021-01-19T12:00:00Z","action":"teleport","extra":1})",
       R"({"action":"teleport","created_at":"2021-01-19T12:00:00.000Z","destination":"10.0.0.0/24",)"
       R"("href":"https://r","id":"i","lifecycle_state":"stable","name":"r",)"
       R"("next_hop":{"address":"10.0.0.1","id":"c"},"zone":{"href":"https://z","name":"z"}})"},
      {"next hop without keys", RoundTrip<RouteNextHop>, R"({"address":"","id":""})", "{}"},
      {"empty collection", RoundTrip<RouteCollection>, "{}",
       R"({"first":null,"limit":0,"routes":null,"total_count":0})"},
      {"last page without next, null item kept", RoundTrip<RouteCollection>,
       R"({"routes":[null],"total_count":1,"limit":50,"first":{"href":"https://f"}})",
       R"({"first":{"href":"https://f"},"limit":50,"routes":[null],"total_count":1})"},
      {"reference without deleted", RoundTrip<RouteReference>, R"({"id":"i"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"i","name":null})"},
      {"prototype array with a null item", RoundTrip<RoutePrototypeArray>, R"([null,{"destination":"1.0.0.0/8"}])",
       R"([null,{"destination":"1.0.0.0/8","next_hop":null,"zone":null}])"},
      {"empty prototype array", RoundTrip<RoutePrototypeArray>, "[]", "[]"},
  };
  RunTrips(cases);
}

// A RoutePrototype always writes destination, next_hop and zone, as "" and null when unset. action
// and name appear only when set, and an empty action still counts as set.
TEST(RouteRecords, Bodies) {
  RoutePrototype bare;
  RoutePrototype empty_action;
  empty_action.Action = "";
  RoutePrototype deliver{.Action = "deliver", .Destination = "10.0.0.0/24", .Name = "r", .NextHop = {}, .Zone = {}};
  // NextHop and Zone start empty and emplace() fills each with one member, so next_hop carries
  // only address and zone carries only name.
  deliver.NextHop.emplace().Address = "10.0.0.1";
  deliver.Zone.emplace().Name = "z";
  RouteNextHopPrototype both{.Address = "10.0.0.1", .ID = "c"};
  EXPECT_EQ(api::ToJSON(bare), R"({"destination":"","next_hop":null,"zone":null})");
  EXPECT_EQ(api::ToJSON(empty_action), R"({"action":"","destination":"","next_hop":null,"zone":null})");
  EXPECT_EQ(api::ToJSON(deliver),
            R"({"action":"deliver","destination":"10.0.0.0/24","name":"r","next_hop":{"address":"10.0.0.1"},)"
            R"("zone":{"name":"z"}})");
  // A next hop prototype writes both address and id once both are set.
  EXPECT_EQ(api::ToJSON(both), R"({"address":"10.0.0.1","id":"c"})");
  EXPECT_EQ(api::ToJSON(RoutePatch{}), "{}");
}

// Address prefix switches are optional: absent gives null, and an explicit false stays false
// instead of being dropped. A JSON value of the wrong kind fails the whole decode, and the error
// names the key path at fault.
TEST(AddressPrefixRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty prefix: switches null, not false", RoundTrip<AddressPrefix>, "{}",
       R"({"cidr":null,"created_at":null,"has_subnets":null,"href":null,"id":null,"is_default":null,)"
       R"("name":null,"zone":null})"},
      {"false switches stay false", RoundTrip<AddressPrefix>, R"({"is_default":false,"has_subnets":false})",
       R"({"cidr":null,"created_at":null,"has_subnets":false,"href":null,"id":null,"is_default":false,)"
       R"("name":null,"zone":null})"},
      {"empty collection", RoundTrip<AddressPrefixCollection>, "{}",
       R"({"address_prefixes":null,"first":null,"limit":0})"},
      {"wrong kind fails the reply", RoundTrip<AddressPrefix>, R"({"is_default":"yes"})",
       "error: json: cannot decode string into a value of type bool at \"is_default\""},
  };
  RunTrips(cases);
}

// An AddressPrefixPatch writes is_default once it is set, false included, and an empty patch
// writes {}. A prototype always writes cidr and zone, as null when unset, and writes is_default
// and name only when set.
TEST(AddressPrefixRecords, Bodies) {
  AddressPrefixPatch not_default;
  not_default.IsDefault = false;
  AddressPrefixPrototype bare;
  AddressPrefixPrototype full{.Cidr = "10.0.0.0/16", .IsDefault = true, .Name = "p", .Zone = {}};
  full.Zone.emplace().Name = "z";
  EXPECT_EQ(api::ToJSON(not_default), R"({"is_default":false})");
  EXPECT_EQ(api::ToJSON(AddressPrefixPatch{}), "{}");
  EXPECT_EQ(api::ToJSON(bare), R"({"cidr":null,"zone":null})");
  EXPECT_EQ(api::ToJSON(full), R"({"cidr":"10.0.0.0/16","is_default":true,"name":"p","zone":{"name":"z"}})");
}

// RoutingTable writes lifecycle_state as "" when absent. Its four switches are left out when false
// and written only when true. routes and subnets become references: a route reference has no crn
// key, and a subnet reference drops an empty crn but keeps a set one. Empty arrays stay [] rather
// than null. DefaultRoutingTable writes is_default as null or false, but never writes the three
// route_ switches, even when the input sets them true.
TEST(RoutingTableRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty table", RoundTrip<RoutingTable>, "{}",
       R"({"created_at":null,"href":null,"id":null,"lifecycle_state":"","name":null,"resource_type":null,)"
       R"("routes":null,"subnets":null})"},
      {"false switches left out", RoundTrip<RoutingTable>,
       R"({"is_default":false,"route_fibrelane_ingress":false,"route_hubspan_ingress":false,
           "route_vpc_zone_ingress":false,"routes":[],"subnets":[]})",
       R"({"created_at":null,"href":null,"id":null,"lifecycle_state":"","name":null,"resource_type":null,)"
       R"("routes":[],"subnets":[]})"},
      {"true switches between resource_type and routes", RoundTrip<RoutingTable>,
       R"({"route_vpc_zone_ingress":true,"route_hubspan_ingress":true,"route_fibrelane_ingress":true,
           "is_default":true,"resource_type":"odd","lifecycle_state":"odd","name":"UPPER"})",
       R"({"created_at":null,"href":null,"id":null,"is_default":true,"lifecycle_state":"odd","name":"UPPER",)"
       R"("resource_type":"odd","route_fibrelane_ingress":true,"route_hubspan_ingress":true,)"
       R"("route_vpc_zone_ingress":true,"routes":null,"subnets":null})"},
      {"routes and subnets as references", RoundTrip<RoutingTable>,
       R"({"routes":[{"id":"r"}],"subnets":[{"id":"s","crn":""},{"crn":"c","deleted":{"more_info":"https://m"}}]})",
       R"({"created_at":null,"href":null,"id":null,"lifecycle_state":"","name":null,"resource_type":null,)"
       R"("routes":[{"deleted":{"more_info":null},"href":null,"id":"r","name":null}],)"
       R"("subnets":[{"deleted":{"more_info":null},"href":null,"id":"s","name":null},)"
       R"({"crn":"c","deleted":{"more_info":"https://m"},"href":null,"id":null,"name":null}]})"},
      {"default table keeps false, drops switches", RoundTrip<DefaultRoutingTable>,
       R"({"is_default":false,"route_vpc_zone_ingress":true,"route_hubspan_ingress":true})",
       R"({"created_at":null,"href":null,"id":null,"is_default":false,"lifecycle_state":"","name":null,)"
       R"("resource_type":null,"routes":null,"subnets":null})"},
      {"default table without is_default", RoundTrip<DefaultRoutingTable>, "{}",
       R"({"created_at":null,"href":null,"id":null,"is_default":null,"lifecycle_state":"","name":null,)"
       R"("resource_type":null,"routes":null,"subnets":null})"},
      {"empty collection", RoundTrip<RoutingTableCollection>, "{}",
       R"({"first":null,"limit":0,"routing_tables":null,"total_count":0})"},
      {"reference without deleted", RoundTrip<RoutingTableReference>, R"({"id":"t"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"t","name":null,"resource_type":null})"},
      {"identity", RoundTrip<RoutingTableIdentity>, "{}", R"({"id":null})"},
  };
  RunTrips(cases);
}

// Routing table patches and prototypes write a switch once it is set, false included, and leave
// out every unset member. A prototype with only a name therefore encodes as {"name":"t"}.
TEST(RoutingTableRecords, Bodies) {
  RoutingTablePatch zone_off;
  zone_off.RouteVpcZoneIngress = false;
  RoutingTablePrototype named;
  named.Name = "t";
  // with_route starts as a copy of named, so it keeps the name t.
  RoutingTablePrototype with_route = named;
  with_route.RouteHubspanIngress = false;
  // Routes holds optional prototypes: emplace_back adds an empty entry and emplace() fills it. The
  // route then writes its null next_hop and zone just as a bare RoutePrototype does.
  with_route.Routes.emplace_back().emplace().Destination = "10.0.0.0/8";
  EXPECT_EQ(api::ToJSON(zone_off), R"({"route_vpc_zone_ingress":false})");
  EXPECT_EQ(api::ToJSON(RoutingTablePatch{}), "{}");
  EXPECT_EQ(api::ToJSON(named), R"({"name":"t"})");
  EXPECT_EQ(api::ToJSON(with_route), R"({"name":"t","route_hubspan_ingress":false,)"
                                     R"("routes":[{"destination":"10.0.0.0/8","next_hop":null,"zone":null}]})");
}

// An identity writes id as null when unset. A SubnetReference always writes deleted, href, id and
// name, and writes crn only once it is set.
TEST(SubnetRefRecords, Encode) {
  SubnetReference by_id;
  by_id.ID = "s";
  SubnetReference with_crn = by_id;
  // with_crn copies by_id, so the two share the ID s and differ only in crn.
  with_crn.Crn = "crn:s";
  EXPECT_EQ(api::ToJSON(SubnetIdentity{}), R"({"id":null})");
  EXPECT_EQ(api::ToJSON(by_id), R"({"deleted":{"more_info":null},"href":null,"id":"s","name":null})");
  EXPECT_EQ(api::ToJSON(with_crn), R"({"crn":"crn:s","deleted":{"more_info":null},"href":null,"id":"s","name":null})");
}

// SecurityGroupRule writes direction and id as null when absent and leaves out every other unset
// member. type and code are written even when 0, while port_min and port_max of 0 are dropped.
// Decoding applies no range check, so a code of 300 reads back unchanged. A remote keeps all the
// forms given to it at once. A patch writes nothing unless set, and a rules array keeps its null
// entries.
TEST(SecurityGroupRuleRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty rule", RoundTrip<SecurityGroupRule>, "{}", R"({"direction":null,"id":null})"},
      {"icmp zeros written, port zeros left out", RoundTrip<SecurityGroupRule>,
       R"({"type":0,"code":0,"port_min":0,"port_max":0,"protocol":"icmp","direction":"outbound","id":"r"})",
       R"({"code":0,"direction":"outbound","id":"r","protocol":"icmp","type":0})"},
      {"out-of-range code still reads", RoundTrip<SecurityGroupRule>, R"({"code":300,"ip_version":"ipv6"})",
       R"({"code":300,"direction":null,"id":null,"ip_version":"ipv6"})"},
      {"remote with several forms", RoundTrip<SecurityGroupRule>,
       R"({"remote":{"name":"n","id":"i","href":"https://s","cidr_block":"c","address":"a"}})",
       R"({"direction":null,"id":null,)"
       R"("remote":{"address":"a","cidr_block":"c","href":"https://s","id":"i","name":"n"}})"},
      {"empty prototype", RoundTrip<SecurityGroupRulePrototype>, "{}", R"({"direction":null})"},
      {"empty patch", RoundTrip<SecurityGroupRulePatch>, "{}", "{}"},
      {"patch direction", RoundTrip<SecurityGroupRulePatch>, R"({"direction":"inbound","port_min":1})",
       R"({"direction":"inbound","port_min":1})"},
      {"empty remote", RoundTrip<SecurityGroupRuleRemote>, "{}", "{}"},
      {"empty collection", RoundTrip<SecurityGroupRuleCollection>, "{}", R"({"rules":null})"},
      {"rules array with a null item", RoundTrip<SecurityGroupRulesArray>, R"([null,{"direction":"inbound"}])",
       R"([null,{"direction":"inbound"}])"},
  };
  RunTrips(cases);
}

}  // namespace
}  // namespace qv::models

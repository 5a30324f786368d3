// The network records by the record conventions: one small fixture per holding.
#include <gtest/gtest.h>

#include "models/floating_ip.hpp"
#include "models/network_acl.hpp"
#include "models/public_gateway.hpp"
#include "models/reserved_ip.hpp"
#include "models/subnet.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::TripCase;

// Each case decodes a reply as the named record and writes it back, then compares the text. The
// expected outputs show which keys a record always writes, null when absent, and which it leaves
// out. Keys come out sorted. The first case keeps the status text "bogus" unchanged, so no set of
// allowed values is checked when decoding.
TEST(NetworkRecords, RepliesRoundTrip) {
  // A want of "error" is a sentinel that the loop below matches. Every other want is compared byte
  // for byte, so key order and null spelling are part of what is tested.
  const TripCase cases[] = {
      {"floating IP: target and resource group left out, other absent keys null", RoundTrip<FloatingIP>,
       R"({"id":"f1","address":"10.0.0.1","status":"bogus"})",
       R"({"address":"10.0.0.1","created_at":null,"crn":null,"href":null,"id":"f1","name":null,"status":"bogus","zone":null})"},
      {"floating IP target kept", RoundTrip<FloatingIP>, R"({"target":{"id":"n1","resource_type":"public_gateway"}})",
       R"({"address":null,"created_at":null,"crn":null,"href":null,"id":null,"name":null,"status":null,)"
       R"("target":{"href":null,"id":"n1","name":null,"primary_ipv4_address":null,"resource_type":"public_gateway"},"zone":null})"},
      {"reference without deleted writes a null more_info", RoundTrip<FloatingIPReference>, R"({"id":"f1"})",
       R"({"address":null,"deleted":{"more_info":null},"href":null,"id":"f1","name":null})"},
      {"reference keeps a deleted marker", RoundTrip<FloatingIPReference>, R"({"deleted":{"more_info":"gone"}})",
       R"({"address":null,"deleted":{"more_info":"gone"},"href":null,"id":null,"name":null})"},
      {"page: empty list kept, no next, limit 0", RoundTrip<FloatingIPCollection>,
       R"({"floating_ips":[],"first":{"href":"h"}})", R"({"first":{"href":"h"},"floating_ips":[],"limit":0})"},
      {"page: no list writes null, null items stay", RoundTrip<FloatingIPUnpaginatedCollection>,
       R"({"floating_ips":[null,{"id":"f"}]})",
       R"({"floating_ips":[null,{"address":null,"created_at":null,"crn":null,"href":null,"id":"f","name":null,"status":null,"zone":null}]})"},
      {"page without list", RoundTrip<FloatingIPUnpaginatedCollection>, "{}", R"({"floating_ips":null})"},
      {"public gateway: no resource group, floating IP null", RoundTrip<PublicGateway>, R"({"id":"g"})",
       R"({"created_at":null,"crn":null,"floating_ip":null,"href":null,"id":"g","name":null,)"
       R"("resource_type":null,"status":null,"vpc":null,"zone":null})"},
      {"public gateway page with next", RoundTrip<PublicGatewayCollection>,
       R"({"next":{"href":"n"},"public_gateways":[]})",
       R"({"first":null,"limit":0,"next":{"href":"n"},"public_gateways":[]})"},
      {"ACL rule: type 0 written, port 0 left out, created_at kept as text", RoundTrip<NetworkACLRule>,
       R"({"type":0,"port_min":0,"port_max":22,"created_at":"2024-01-02T03:04:05Z","before":{"id":"r2","href":"x"}})",
       R"({"action":null,"before":{"id":"r2"},"created_at":"2024-01-02T03:04:05Z","destination":null,"direction":null,)"
       R"("href":null,"id":null,"ip_version":null,"name":null,"port_max":22,"protocol":null,"source":null,"type":0})"},
      {"ACL rule created_at: empty text stays empty", RoundTrip<NetworkACLRule>, R"({"created_at":"","code":7})",
       R"({"action":null,"code":7,"created_at":"","destination":null,"direction":null,"href":null,"id":null,)"
       R"("ip_version":null,"name":null,"protocol":null,"source":null})"},
      {"ACL: created_at to three digits, rule text untouched, subnets [] kept", RoundTrip<NetworkACL>,
       R"({"created_at":"2021-01-19T12:00:00.123456+02:00","subnets":[],"rules":[{"created_at":"2021-01-19T12:00:00.123456Z"}]})",
       R"({"created_at":"2021-01-19T12:00:00.123+02:00","crn":null,"href":null,"id":null,"name":null,"rules":[{"action":null,)"
       R"("created_at":"2021-01-19T12:00:00.123456Z","destination":null,"direction":null,"href":null,"id":null,)"
       R"("ip_version":null,"name":null,"protocol":null,"source":null}],"subnets":[]})"},
      {"ACL rule page: no first is null, next after limit", RoundTrip<NetworkACLRuleCollection>, R"({"rules":[]})",
       R"({"first":null,"limit":0,"rules":[]})"},
      {"subnet: count 0 kept, absent count null, gateway left out", RoundTrip<Subnet>,
       R"({"total_ipv4_address_count":0,"routing_table":{"id":"rt"}})",
       R"({"available_ipv4_address_count":null,"created_at":null,"crn":null,"href":null,"id":null,"ipv4_cidr_block":null,)"
       R"("name":null,"network_acl":null,"routing_table":{"deleted":{"more_info":null},"href":null,"id":"rt","name":null,)"
       R"("resource_type":null},"status":null,"total_ipv4_address_count":0,"vpc":null,"zone":null})"},
      {"reserved IP: required nulls, target and floating IP left out", RoundTrip<ReservedIP>, R"({"id":"r"})",
       R"({"address":null,"auto_delete":null,"created_at":null,"href":null,"id":"r","name":null,"owner":null,"resource_type":null})"},
      {"reserved IP false auto_delete kept", RoundTrip<ReservedIP>, R"({"auto_delete":false,"target":{"crn":"c"}})",
       R"({"address":null,"auto_delete":false,"created_at":null,"href":null,"id":null,"name":null,"owner":null,)"
       R"("resource_type":null,"target":{"crn":"c","href":null,"id":null,"name":null,"resource_type":null}})"},
      {"reserved IP page: list null, limit and total 0", RoundTrip<ReservedIPCollection>, "{}",
       R"({"first":null,"limit":0,"reserved_ips":null,"total_count":0})"},
      {"reserved IP reference always writes deleted", RoundTrip<ReservedIPReference>, "{}",
       R"({"address":null,"deleted":{"more_info":null},"href":null,"id":null,"name":null,"resource_type":null})"},
      {"wrong kind fails", RoundTrip<Subnet>, R"({"total_ipv4_address_count":"256"})", "error"},
  };
  // TripCase fields are used here as name, trip function, input and expected output.
  for (const TripCase& c : cases) {
    // trip gives back either the re-encoded JSON or a message that starts with "error: ".
    std::string got = c.trip(c.in);
    // Only the exact sentinel switches to the prefix check. The rest of the error message is
    // printed but not compared, so rewording decode errors does not break these cases.
    if (std::string(c.want) == "error")
      EXPECT_TRUE(got.starts_with("error: ")) << c.name << ": " << got;
    else
      EXPECT_EQ(got, c.want) << c.name;
  }
}

// Encodes request bodies built in code, not decoded, so only the members set here count. The
// expected texts show that unset optional members of prototypes and patches are left out, while
// vpc and zone on the gateway prototype and vpc on the subnet prototype are written as null when
// unset.
TEST(NetworkRecords, BodiesEncode) {
  FloatingIPPrototype zone_only;
  zone_only.Zone = ZoneIdentityByName{"us-south-1"};
  // The copy is taken before Target is set, so zone_only still has only its zone when it is
  // encoded.
  FloatingIPPrototype target_and_zone = zone_only;
  target_and_zone.Target = NetworkInterfaceIdentity{"n1"};
  // Both members are given by position. The output writes address before id, in key order,
  // whatever order the members are set in.
  FloatingIPIdentity both{"10.0.0.1", "f1"};

  PublicGatewayPrototype gateway;
  gateway.Vpc = VPCIdentity{"v1"};
  gateway.Zone = ZoneIdentityByName{"z1"};

  NetworkACLRulePatch rename;
  rename.Name = "r";
  // A set but default identity writes as {} rather than being left out, and a set Type of 0 is
  // written. An unset member would be dropped, as the rename case shows.
  NetworkACLRulePatch empty_before;
  empty_before.Before = NetworkACLRuleIdentity{};
  empty_before.Type = 0;

  NetworkACLPrototype rules_and_source;
  // One unset item in the list. The expected output keeps it as null in place and does not drop
  // it.
  rules_and_source.Rules = {std::nullopt};
  rules_and_source.SourceNetworkACL = NetworkACLIdentity{"a1"};

  SubnetPrototype by_count;
  by_count.Vpc = VPCIdentity{"v1"};
  by_count.Zone = ZoneIdentityByName{"z1"};
  // The subnet is sized by a count rather than a block. The count key sorts ahead of vpc and zone
  // in the output.
  by_count.TotalIPV4AddressCount = 256;
  SubnetPatch gateway_only;
  gateway_only.PublicGateway = PublicGatewayIdentity{"g1"};
  // The second item is unset and is written as null inside the array.
  SubnetArray subnets = {SubnetIdentity{"s1"}, std::nullopt};

  ReservedIPPrototype keep;
  // Setting false keeps the key, because the member is held as set or unset rather than as a bare
  // flag.
  keep.AutoDelete = false;
  // Setting Name to empty text still leaves it out, because for this member empty text counts as
  // not given.
  keep.Name = "";
  ReservedIPPatch retarget;
  retarget.Target = api::Identity{"t1"};

  // got holds text already encoded, so every ToJSON call runs while the array is built, before any
  // expectation.
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"floating IP with a zone alone", api::ToJSON(zone_only), R"({"zone":{"name":"us-south-1"}})"},
      {"floating IP target before zone", api::ToJSON(target_and_zone),
       R"({"target":{"id":"n1"},"zone":{"name":"us-south-1"}})"},
      {"empty floating IP patch", api::ToJSON(FloatingIPPatch{}), "{}"},
      {"identity: address first", api::ToJSON(both), R"({"address":"10.0.0.1","id":"f1"})"},
      {"empty context template", api::ToJSON(FloatingIPContextTemplate{}), "{}"},
      {"empty gateway body: vpc and zone null", api::ToJSON(PublicGatewayPrototype{}), R"({"vpc":null,"zone":null})"},
      {"gateway body", api::ToJSON(gateway), R"({"vpc":{"id":"v1"},"zone":{"name":"z1"}})"},
      {"empty gateway patch", api::ToJSON(PublicGatewayPatch{}), "{}"},
      {"empty rule body: required keys null", api::ToJSON(NetworkACLRulePrototype{}),
       R"({"action":null,"destination":null,"direction":null,"protocol":null,"source":null})"},
      {"empty rule of a new ACL: no protocol", api::ToJSON(NetworkACLRulePrototypeNetworkACLContext{}),
       R"({"action":null,"destination":null,"direction":null,"source":null})"},
      {"rule patch: name alone", api::ToJSON(rename), R"({"name":"r"})"},
      {"rule patch: empty before, type 0", api::ToJSON(empty_before), R"({"before":{},"type":0})"},
      {"ACL identity without id", api::ToJSON(NetworkACLIdentity{}), R"({"id":null})"},
      {"empty ACL body", api::ToJSON(NetworkACLPrototype{}), "{}"},
      {"ACL body: rules before source, null item kept", api::ToJSON(rules_and_source),
       R"({"rules":[null],"source_network_acl":{"id":"a1"}})"},
      {"empty subnet body: vpc null", api::ToJSON(SubnetPrototype{}), R"({"vpc":null})"},
      {"subnet body by count", api::ToJSON(by_count),
       R"({"total_ipv4_address_count":256,"vpc":{"id":"v1"},"zone":{"name":"z1"}})"},
      {"subnet patch naming a gateway", api::ToJSON(gateway_only), R"({"public_gateway":{"id":"g1"}})"},
      {"subnet array with an unset item", api::ToJSON(subnets), R"([{"id":"s1"},null])"},
      {"reserve body: false kept, empty name left out", api::ToJSON(keep), R"({"auto_delete":false})"},
      {"reserved IP patch with a target", api::ToJSON(retarget), R"({"target":{"id":"t1"}})"},
  };
  // The case name is attached so a mismatch names the body that changed.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
}  // namespace qv::models

// The fake's VPC and network routes as a client sees them over loopback: what they
// refuse, with the API's error replies, and the records they keep plausible.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/cidr.hpp"
#include "fake/fake_server.hpp"
#include "fake/floating_ips_api.hpp"
#include "fake/instance_api.hpp"
#include "fake/network_api.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "fake/seed_file.hpp"
#include "fake/vpc_api.hpp"
#include "fake/vpn_api.hpp"
#include "unit/shared/fake_call.hpp"

namespace qv::fake {
namespace {

using Json = nlohmann::json;

class FakeNetwork : public ::testing::Test {
 protected:
  // The server is started here and the result kept in started_, so SetUp can check it with
  // ASSERT_TRUE and stop the test before any seeding when the server failed to start.
  FakeNetwork() { started_ = server.Start(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    // A VPC with a prefix in us-south-1 and one subnet in it.
    vpcs.AddVpc({{"id", "v1"}, {"name", "net"}});
    // Seeded straight into the store, so it skips the overlap and range checks that a POST to this
    // path would run.
    api.Seed("/v1/vpcs/v1/address_prefixes",
             {{"id", "p1"}, {"cidr", "10.0.0.0/16"}, {"zone", {{"name", "us-south-1"}}}});
    // s1 carries no zone of its own; the zone checks in later tests come from p1's zone.
    api.Seed("/v1/subnets",
             {{"id", "s1"}, {"name", "web"}, {"ipv4_cidr_block", "10.0.0.0/24"}, {"vpc", {{"id", "v1"}}}});
  }

  using Got = FakeReply;
  // Forwards to CallFake on this fixture's server; the body defaults to null, which GET and DELETE
  // calls leave as it is.
  Got Call(const std::string& method, const std::string& path, const Json& body = nullptr) {
    return CallFake(server, method, path, body);
  }

  // Members are built in the order declared, so server comes first and api before the families
  // that take it.
  FakeServer server;
  RegionalApi api{server};
  VpcApi vpcs{server, api};
  NetworkApi net{server, api};
  FloatingIPApi ips{server, api};

 private:
  // Set by the constructor from server.Start() and checked at the top of SetUp.
  bool started_ = false;
};

TEST(FakeCidr, ParsesWhatTheAPITakesOnly) {
  struct Row {
    const char* text;
    bool ok;
  };
  for (Row row : {Row{"10.0.0.0/8", true},
                  {"0.0.0.0/0", true},
                  {"10.1.2.3/32", true},
                  {"notacidr", false},
                  {"10.0.0.0/33", false},
                  {"10.0.0.1/24", false},
                  {"10.0.0/24", false},
                  {"256.0.0.0/8", false},
                  {"10.0.0.0.0/8", false},
                  {"010.0.0.0/8", false},
                  {"10.0.0.0/", false},
                  {"10.0.0.0", false}})
    EXPECT_EQ(cidr::Parse(row.text).has_value(), row.ok) << row.text;
  auto a = *cidr::Parse("10.0.0.0/16"), b = *cidr::Parse("10.0.255.0/24"), c = *cidr::Parse("10.1.0.0/24");
  EXPECT_TRUE(a.Contains(b));
  EXPECT_TRUE(a.Overlaps(b) && b.Overlaps(a));
  EXPECT_FALSE(a.Overlaps(c) || a.Contains(c));
}

// The rows run in order against one store. A row that wrongly succeeded would add a record and
// change both the rows after it and the counts checked at the end.
TEST_F(FakeNetwork, RefusesWhatTheAPIRefuses) {
  api.Seed("/v1/public_gateways",
           {{"id", "g1"}, {"name", "gw"}, {"vpc", {{"id", "v1"}}}, {"zone", {{"name", "us-south-1"}}}});
  // s2 names g1 as its public gateway, which makes g1 attached, so the row deleting g1 must get
  // resource_in_use; s2 also counts toward the two subnets checked below.
  api.Seed("/v1/subnets", {{"id", "s2"}, {"name", "app"}, {"vpc", {{"id", "v1"}}}, {"public_gateway", {{"id", "g1"}}}});
  // f1 has a target, which counts as bound: deleting it is refused, and naming it for a gateway
  // gives floating_ip_in_use.
  api.Seed("/v1/floating_ips", {{"id", "f1"}, {"name", "ip"}, {"target", {{"id", "nic-1"}}}});
  const Json in_v1 = {{"id", "v1"}};
  const OutcomeRow rows[] = {
      {"a malformed block",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", in_v1}, {"ipv4_cidr_block", "notacidr"}},
       "400 invalid_cidr_block"},
      {"a prefix length over 32",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", in_v1}, {"ipv4_cidr_block", "10.0.0.0/33"}},
       "400 invalid_cidr_block"},
      {"a block overlapping a subnet",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", in_v1}, {"ipv4_cidr_block", "10.0.0.128/25"}},
       "409 overlapping_cidr_block"},
      {"a block outside the prefixes",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", in_v1}, {"ipv4_cidr_block", "10.9.0.0/24"}},
       "400 cidr_not_in_prefix"},
      {"a name the VPC's subnets hold",
       "POST",
       "/v1/subnets",
       {{"name", "web"}, {"vpc", in_v1}, {"ipv4_cidr_block", "10.0.1.0/24"}},
       "409 validation_unique_failed"},
      {"a count that is no power of two",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", in_v1}, {"total_ipv4_address_count", 100}, {"zone", {{"name", "us-south-1"}}}},
       "400 validation_out_of_range"},
      {"an unknown VPC",
       "POST",
       "/v1/subnets",
       {{"name", "a"}, {"vpc", {{"id", "v9"}}}, {"ipv4_cidr_block", "10.0.1.0/24"}},
       "404 not_found"},
      {"an overlapping prefix",
       "POST",
       "/v1/vpcs/v1/address_prefixes",
       {{"cidr", "10.0.128.0/17"}, {"zone", {{"name", "us-south-2"}}}},
       "409 overlapping_cidr_block"},
      {"a route to no block", "POST", "/v1/vpcs/v1/routes", {{"destination", "10.0.0.0/40"}}, "400 invalid_cidr_block"},
      {"a VPC name taken", "POST", "/v1/vpcs", {{"name", "net"}}, "409 validation_unique_failed"},
      {"a port of 70000",
       "POST",
       "/v1/network_acls/v1-acl/rules",
       {{"action", "allow"},
        {"direction", "inbound"},
        {"protocol", "tcp"},
        {"source", "0.0.0.0/0"},
        {"destination", "10.0.0.0/8"},
        {"destination_port_min", 1},
        {"destination_port_max", 70000}},
       "400 validation_out_of_range"},
      {"ports the wrong way round",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "tcp"}, {"port_min", 90}, {"port_max", 80}},
       "400 validation_out_of_range"},
      {"an ICMP type of 300",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "icmp"}, {"type", 300}},
       "400 validation_out_of_range"},
      {"a security group remote that is no block",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"cidr_block", "10.0.0.0/99"}}}},
       "400 invalid_cidr_block"},
      {"a floating IP name taken",
       "POST",
       "/v1/floating_ips",
       {{"name", "ip"}, {"zone", {{"name", "us-south-1"}}}},
       "409 validation_unique_failed"},
      {"a security group renamed to a name the VPC holds",
       "PATCH",
       "/v1/security_groups/v1-sg",
       {{"name", "net-sg"}},
       "200"},
      {"a second public gateway in a zone of the VPC",
       "POST",
       "/v1/public_gateways",
       {{"name", "gw2"}, {"vpc", in_v1}, {"zone", {{"name", "us-south-1"}}}},
       "409 public_gateway_zone_conflict"},
      {"a public gateway name the VPC holds",
       "POST",
       "/v1/public_gateways",
       {{"name", "gw"}, {"vpc", in_v1}, {"zone", {{"name", "us-south-2"}}}},
       "409 validation_unique_failed"},
      {"a public gateway in a zone the region lacks",
       "POST",
       "/v1/public_gateways",
       {{"vpc", in_v1}, {"zone", {{"name", "us-south-9"}}}},
       "404 not_found"},
      {"a public gateway of an unknown VPC",
       "POST",
       "/v1/public_gateways",
       {{"vpc", {{"id", "v9"}}}, {"zone", {{"name", "us-south-2"}}}},
       "404 not_found"},
      {"a public gateway without a zone", "POST", "/v1/public_gateways", {{"vpc", in_v1}}, "400 missing_field"},
      {"a public gateway with a floating IP bound elsewhere",
       "POST",
       "/v1/public_gateways",
       {{"vpc", in_v1}, {"zone", {{"name", "us-south-2"}}}, {"floating_ip", {{"id", "f1"}}}},
       "409 floating_ip_in_use"},
      {"a public gateway with an address no floating IP has",
       "POST",
       "/v1/public_gateways",
       {{"vpc", in_v1}, {"zone", {{"name", "us-south-2"}}}, {"floating_ip", {{"address", "203.0.113.77"}}}},
       "404 not_found"},
      {"a security group of an unknown VPC", "POST", "/v1/security_groups", {{"vpc", {{"id", "v9"}}}}, "404 not_found"},
      {"a security group without a VPC", "POST", "/v1/security_groups", {{"name", "x"}}, "400 missing_field"},
      {"a security group name the VPC holds",
       "POST",
       "/v1/security_groups",
       {{"name", "net-sg"}, {"vpc", in_v1}},
       "409 validation_unique_failed"},
      {"a security group create with a rule port of 0",
       "POST",
       "/v1/security_groups",
       {{"vpc", in_v1}, {"rules", Json::array({{{"direction", "inbound"}, {"protocol", "udp"}, {"port_min", 0}}})}},
       "400 validation_out_of_range"},
      {"deleting a VPC that holds subnets", "DELETE", "/v1/vpcs/v1", nullptr, "409 resource_in_use"},
      {"deleting an attached public gateway", "DELETE", "/v1/public_gateways/g1", nullptr, "409 resource_in_use"},
      {"deleting a bound floating IP", "DELETE", "/v1/floating_ips/f1", nullptr, "409 resource_in_use"},
      {"deleting an address prefix a subnet lies in", "DELETE", "/v1/vpcs/v1/address_prefixes/p1", nullptr,
       "409 resource_in_use"},
  };
  // row.name is printed on a mismatch so the failing case can be told apart in the table.
  for (const OutcomeRow& row : rows) EXPECT_EQ(Call(row.method, row.path, row.body).Outcome(), row.want) << row.name;
  // What was refused stays as it was.
  EXPECT_FALSE(api.Item("/v1/vpcs", "v1").is_null());
  EXPECT_FALSE(api.Item("/v1/public_gateways", "g1").is_null());
  // s1 from SetUp and s2 seeded above; none of the refused subnet creates added one.
  EXPECT_EQ(api.Items("/v1/subnets").size(), 2u);
  EXPECT_EQ(api.Items("/v1/public_gateways").size(), 1u);
  // Only v1's default group v1-sg; every security group create in the table was refused.
  EXPECT_EQ(api.Items("/v1/security_groups").size(), 1u);
}

// With no pending count set by this fixture, a new gateway reads pending on the create reply and
// on the next two GETs, and available from the third GET on.
TEST_F(FakeNetwork, APublicGatewayIsPendingAWhileAndHoldsAFloatingIP) {
  // No name and no floating IP given, so the fake names the gateway and makes an IP for it.
  Got made = Call("POST", "/v1/public_gateways", {{"vpc", {{"id", "v1"}}}, {"zone", {{"name", "us-south-2"}}}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const Json& g = made.body;
  const std::string id = g["id"];
  EXPECT_EQ(g["status"], "pending");
  EXPECT_EQ(g["resource_type"], "public_gateway");
  EXPECT_FALSE(g.value("name", "").empty());  // the API names what a create leaves unnamed
  EXPECT_EQ(At(g, "vpc.name"), "net");
  // The zone reference is built from the fake's own base URL and the region us-south.
  EXPECT_EQ(At(g, "zone.href"), api.BaseUrl() + "/regions/us-south/zones/us-south-2");
  EXPECT_EQ(At(g, "resource_group.name"), "Default");
  // No floating IP named: a new one, bound to the gateway.
  const std::string ip_id = At(g, "floating_ip.id");
  Json ip = api.Item("/v1/floating_ips", ip_id);
  ASSERT_FALSE(ip.is_null()) << g.dump();
  EXPECT_EQ(At(g, "floating_ip.address"), At(ip, "address"));
  EXPECT_EQ(At(ip, "target.id"), id);
  EXPECT_EQ(At(ip, "zone.name"), "us-south-2");
  EXPECT_EQ(Call("GET", "/v1/public_gateways/" + id).body["status"], "pending");
  EXPECT_EQ(Call("GET", "/v1/public_gateways/" + id).body["status"], "pending");
  EXPECT_EQ(Call("GET", "/v1/public_gateways/" + id).body["status"], "available");
  // The IP made for the gateway is bound to it, so deleting the IP alone is refused while the
  // gateway stands.
  EXPECT_EQ(Call("DELETE", "/v1/floating_ips/" + ip_id).Outcome(), "409 resource_in_use");
  // The made IP's name is the gateway's name with "-ip" appended, e.g. a gateway "gw-1" would get
  // "gw-1-ip".
  EXPECT_EQ(At(ip, "name"), g["name"].get<std::string>() + "-ip");
  // Deleted, it takes the floating IP made for it along.
  EXPECT_EQ(Call("DELETE", "/v1/public_gateways/" + id).Outcome(), "202");
  EXPECT_EQ(Call("DELETE", "/v1/public_gateways/" + id).Outcome(), "404 not_found");
  EXPECT_EQ(Call("GET", "/v1/floating_ips/" + ip_id).Outcome(), "404 not_found");

  // A free floating IP named by its address; the name is the one sent.
  api.Seed("/v1/floating_ips", {{"id", "f2"}, {"name", "spare"}, {"address", "203.0.113.2"}});
  // The floating IP is picked by address rather than ID. us-south-3 is used because us-south-2 may
  // not hold two gateways of v1.
  Got named = Call("POST", "/v1/public_gateways",
                   {{"name", "out"},
                    {"vpc", {{"id", "v1"}}},
                    {"zone", {{"name", "us-south-3"}}},
                    {"floating_ip", {{"address", "203.0.113.2"}}},
                    {"resource_group", {{"id", "g7"}}}});
  ASSERT_EQ(named.status, 201) << named.body.dump();
  EXPECT_EQ(named.body["name"], "out");
  EXPECT_EQ(At(named.body, "floating_ip.id"), "f2");
  EXPECT_EQ(At(named.body, "floating_ip.name"), "spare");
  EXPECT_EQ(At(named.body, "resource_group.id"), "g7");
  // Binding writes the gateway's name into the IP's target as well as its ID.
  EXPECT_EQ(At(api.Item("/v1/floating_ips", "f2"), "target.name"), "out");
  // One the create named stays, free again.
  EXPECT_EQ(Call("DELETE", "/v1/public_gateways/" + named.Id()).Outcome(), "202");
  // Unlike the made IP deleted with its gateway above, an IP the create named outlives the gateway
  // with its target removed.
  Json kept = api.Item("/v1/floating_ips", "f2");
  ASSERT_FALSE(kept.is_null());
  EXPECT_FALSE(kept.contains("target")) << kept.dump();
}

// A create with only a VPC and rules gets a generated name, the VPC's name, the Default resource
// group, an empty network_interfaces list and an ID for each rule.
TEST_F(FakeNetwork, ASecurityGroupCreateCompletesItsRecord) {
  Got made = Call(
      "POST", "/v1/security_groups",
      {{"vpc", {{"id", "v1"}}},
       {"rules", Json::array({{{"direction", "inbound"}, {"protocol", "tcp"}, {"port_min", 22}, {"port_max", 22}}})}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const Json& g = made.body;
  EXPECT_FALSE(g.value("name", "").empty());
  EXPECT_EQ(At(g, "vpc.name"), "net");
  EXPECT_EQ(At(g, "resource_group.name"), "Default");
  EXPECT_EQ(g["network_interfaces"], Json::array());
  ASSERT_EQ(g["rules"].size(), 1u);
  const std::string rule = At(g["rules"][0], "id");
  EXPECT_FALSE(rule.empty());
  // The rule ID from the create reply must resolve through the group's own rules route.
  EXPECT_EQ(Call("GET", "/v1/security_groups/" + g["id"].get<std::string>() + "/rules/" + rule).status, 200);
}

// AddVpc makes the default security group "<id>-sg" and ACL "<id>-acl"; both take the VPC's
// resource group, here g7.
TEST_F(FakeNetwork, AVpcsDefaultsBelongToItsResourceGroup) {
  vpcs.AddVpc({{"id", "v2"}, {"name", "grouped"}, {"resource_group", {{"id", "g7"}}}});
  EXPECT_EQ(At(api.Item("/v1/security_groups", "v2-sg"), "resource_group.id"), "g7");
  EXPECT_EQ(At(api.Item("/v1/network_acls", "v2-acl"), "resource_group.id"), "g7");
  // The VPC's default security group is shown without it.
  EXPECT_FALSE(Call("GET", "/v1/vpcs/v2/default_security_group").body.contains("resource_group"));
}

// net-sg is held by v1-sg, v1's default group, so g2 in the same VPC may not take it; a fresh name
// passes.
TEST_F(FakeNetwork, ARenameToANameTakenInTheVpcIsRefused) {
  api.Seed("/v1/security_groups", {{"id", "g2"}, {"name", "other"}, {"vpc", {{"id", "v1"}}}});
  EXPECT_EQ(Call("PATCH", "/v1/security_groups/g2", {{"name", "net-sg"}}).Outcome(), "409 validation_unique_failed");
  EXPECT_EQ(Call("PATCH", "/v1/security_groups/g2", {{"name", "fresh"}}).Outcome(), "200");
}

TEST_F(FakeNetwork, ASubnetByCountTakesTheFirstFreeBlockAndIsPendingAWhile) {
  Got made = Call("POST", "/v1/subnets",
                  {{"name", "new"},
                   {"vpc", {{"id", "v1"}}},
                   {"total_ipv4_address_count", 256},
                   {"zone", {{"name", "us-south-1"}}}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const Json& s = made.body;
  EXPECT_EQ(s["ipv4_cidr_block"], "10.0.1.0/24");  // 10.0.0.0/24 is web's
  // 256 addresses less 5, e.g. the four the provider keeps at the start plus one more the fake
  // does not count as free.
  EXPECT_EQ(s["available_ipv4_address_count"], 251);
  EXPECT_EQ(s["status"], "pending");
  EXPECT_EQ(At(s, "vpc.name"), "net");
  // A new subnet takes the VPC's default ACL and routing table, named from the VPC ID (v1-acl,
  // v1-rt).
  EXPECT_EQ(At(s, "network_acl.id"), "v1-acl");
  EXPECT_EQ(At(s, "network_acl.name"), "net-acl");
  EXPECT_EQ(At(s, "routing_table.id"), "v1-rt");
  const std::string path = "/v1/subnets/" + s["id"].get<std::string>();
  EXPECT_EQ(Call("GET", path).body["status"], "pending");
  EXPECT_EQ(Call("GET", path).body["status"], "pending");
  EXPECT_EQ(Call("GET", path).body["status"], "available");
}

TEST_F(FakeNetwork, ASubnetByBlockTakesItsPrefixsZone) {
  Got made =
      Call("POST", "/v1/subnets", {{"name", "new"}, {"vpc", {{"id", "v1"}}}, {"ipv4_cidr_block", "10.0.8.0/28"}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  EXPECT_EQ(At(made.body, "zone.name"), "us-south-1");
  // A /28 holds 2^(32-28) = 16 addresses.
  EXPECT_EQ(made.body["total_ipv4_address_count"], 16);
  EXPECT_EQ(Call("POST", "/v1/subnets",
                 {{"name", "b"},
                  {"vpc", {{"id", "v1"}}},
                  {"ipv4_cidr_block", "10.0.9.0/28"},
                  {"zone", {{"name", "us-south-2"}}}})
                .Outcome(),
            "400 zone_mismatch");
}

TEST_F(FakeNetwork, ReservedIPsGetFreeAddressesOfTheirSubnet) {
  const std::string ips = "/v1/subnets/s1/reserved_ips";
  EXPECT_EQ(Call("POST", ips, {{"name", "a"}}).body["address"], "10.0.0.4");  // the first four are the provider's
  EXPECT_EQ(Call("POST", ips, {{"name", "b"}, {"address", "10.0.0.9"}}).body["address"], "10.0.0.9");
  // The next automatic address is the lowest free one, .5, not the one after the highest taken
  // (.9).
  EXPECT_EQ(Call("POST", ips, {{"name", "c"}}).body["address"], "10.0.0.5");
  EXPECT_EQ(Call("POST", ips, {{"address", "10.0.0.9"}}).Outcome(), "409 address_in_use");
  EXPECT_EQ(Call("POST", ips, {{"address", "10.0.1.9"}}).Outcome(), "400 invalid_address");
  // The first reserved IP already holds the name "a".
  EXPECT_EQ(Call("POST", ips, {{"name", "a"}}).Outcome(), "409 validation_unique_failed");
  // s1 now holds reserved IPs, so it cannot be deleted.
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1").Outcome(), "409 resource_in_use");
}

TEST_F(FakeNetwork, AVpcWithAutomaticPrefixesGetsOnePerZone) {
  Got made = Call("POST", "/v1/vpcs", {{"name", "auto"}});
  ASSERT_EQ(made.status, 201);
  std::string cidrs;
  for (const Json& p : api.Items("/v1/vpcs/" + made.body["id"].get<std::string>() + "/address_prefixes"))
    cidrs += At(p, "zone.name") + "=" + At(p, "cidr") + " ";
  EXPECT_EQ(cidrs, "us-south-1=10.240.0.0/18 us-south-2=10.240.64.0/18 us-south-3=10.240.128.0/18 ");
  // With manual management the VPC starts with no prefixes at all.
  Got manual = Call("POST", "/v1/vpcs", {{"name", "manual"}, {"address_prefix_management", "manual"}});
  EXPECT_TRUE(api.Items("/v1/vpcs/" + manual.body["id"].get<std::string>() + "/address_prefixes").empty());
}

// An ACL create keeps its rules in the order sent, links each one to the next through before.id,
// and appends rules added later at the end.
TEST_F(FakeNetwork, TheRulesOfAnAclCreateAreItsRulesAndAChangeKeepsThem) {
  Got made = Call("POST", "/v1/network_acls",
                  {{"name", "acl"},
                   {"vpc", {{"id", "v1"}}},
                   {"rules", Json::array({{{"name", "in"},
                                           {"action", "allow"},
                                           {"direction", "inbound"},
                                           {"protocol", "all"},
                                           {"source", "0.0.0.0/0"},
                                           {"destination", "10.0.0.0/8"}},
                                          {{"name", "out"},
                                           {"action", "allow"},
                                           {"direction", "outbound"},
                                           {"protocol", "all"},
                                           {"source", "10.0.0.0/8"},
                                           {"destination", "0.0.0.0/0"}}})}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const std::string id = made.body["id"];
  ASSERT_EQ(made.body["rules"].size(), 2u);
  // The first rule's before points at the second, which is what keeps the order on reads.
  EXPECT_EQ(At(made.body["rules"][0], "before.id"), made.body["rules"][1]["id"]);
  EXPECT_EQ(At(made.body, "vpc.name"), "net");
  Got added = Call("POST", "/v1/network_acls/" + id + "/rules",
                   {{"name", "ssh"},
                    {"action", "allow"},
                    {"direction", "inbound"},
                    {"protocol", "tcp"},
                    {"source", "1.2.3.4"},
                    {"destination", "10.0.0.0/8"}});
  ASSERT_EQ(added.status, 201) << added.body.dump();
  std::string names;
  Got read = Call("GET", "/v1/network_acls/" + id);
  for (const Json& r : read.body["rules"]) names += r.value("name", "") + " ";
  EXPECT_EQ(read.status, 200) << read.body.dump();
  // The added rule "ssh" comes last, after the two from the create.
  EXPECT_EQ(names, "in out ssh ");
  // The rules route lists the same three rules as the ACL record itself.
  EXPECT_EQ(Call("GET", "/v1/network_acls/" + id + "/rules").body["rules"].size(), 3u);
  // A copy takes the source's rules.
  Got copy = Call("POST", "/v1/network_acls",
                  {{"name", "copy"}, {"vpc", {{"id", "v1"}}}, {"source_network_acl", {{"id", id}}}});
  ASSERT_EQ(copy.status, 201) << copy.body.dump();
  EXPECT_EQ(copy.body["rules"].size(), 3u);
  // A copy gets fresh rule IDs, so changing its rules cannot reach the source's.
  EXPECT_NE(copy.body["rules"][0]["id"], made.body["rules"][0]["id"]);
}

// LoadSeedFile returns an empty string on success and an error message otherwise; regions,
// records, resource groups and initialization each land in a different store.
TEST_F(FakeNetwork, ASeedFileFillsEveryKindOfStore) {
  // LoadSeedFile takes these families too and this fixture lacks them, so they are built here on
  // the same server and store.
  InstanceApi instances{server, api};
  VpnApi vpn{server, api};
  PlatformServices platform{server};
  Json seed = Json::parse(R"({
    "regions": [{"name": "na-south", "zones": ["na-south-1"]}],
    "records": {
      "/v1/vpcs": [{"id": "vs", "name": "seeded"}],
      "/v1/floating_ips": [{"id": "f9", "name": "ip"}],
      "/v1/network_acls": [{"id": "a9", "name": "ruled", "rules": [{"id": "x1", "name": "one"}, {"id": "x2"}]}]
    },
    "resource_groups": [{"id": "g1", "name": "Default", "account_id": "acct"}],
    "initialization": {"i1": {"keys": []}}
  })");
  EXPECT_EQ(LoadSeedFile(seed, {api, vpcs, net, instances, vpn, platform}), "");
  // The seed's regions replace the fake's zones, leaving only na-south-1.
  EXPECT_EQ(api.Zones(), std::vector<std::string>{"na-south-1"});
  // A seeded VPC gets its default ACL as one made by AddVpc would.
  EXPECT_FALSE(api.Item("/v1/network_acls", "vs-acl").is_null());  // the seeded VPC's default ACL
  EXPECT_EQ(api.Item("/v1/floating_ips", "f9")["name"], "ip");
  auto rules = net.AclRules("a9");
  ASSERT_EQ(rules.size(), 2u);
  // Seeded rules are linked in list order, so x1 comes before x2.
  EXPECT_EQ(At(rules[0], "before.id"), "x2");
  // Seeded resource groups are served by the platform's /v2 route, queried here with a bearer
  // token header.
  EXPECT_EQ(Send(server, "GET", "/v2/resource_groups?account_id=acct", "", {{"Authorization", "Bearer t"}}).status,
            200);
  // A records entry that is an object rather than a list is refused with a message naming its
  // path.
  EXPECT_EQ(
      LoadSeedFile(Json::parse(R"({"records": {"/v1/floating_ips": {}}})"), {api, vpcs, net, instances, vpn, platform}),
      "the records of /v1/floating_ips are not a list");
}

}  // namespace
}  // namespace qv::fake

// The sub-lists that qv reads page by page, in the real binary against the fake with a
// page size of one: every item of every page shows, the second page's included.
#include "commands/vpc/vpc_fixture.hpp"
#include "fake/bare_metal_servers_api.hpp"
#include "fake/endpoint_gateways_api.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/load_balancers_api.hpp"
#include "fake/vpn_api.hpp"

namespace qv::e2e {
namespace {

// Fixture that gives each sub-list in the rows below two items under one parent. It then turns the
// fake's default page size down to one, so each list needs two pages. The fakes it declares all
// share server_ and api_ with the base fixture.
class SubListPagesE2E : public VpcE2E {
 protected:
  // Two of each sub-list's items under one parent each.
  void SetUp() override {
    // The base set-up runs before any seeding, because AddVpc and every Seed below go through what
    // it prepared.
    VpcE2E::SetUp();
    // With no pending requests, resources that the fakes create take their settled status at once;
    // CreateServer's `pending > 0` check is one example.
    api_.SetPendingRequests(0);
    // The bare metal and instance group rows below go through commands that these two environment
    // switches turn on for the run.
    for (const char* flag : {"BARE_METAL_SERVER", "AUTOSCALE"})
      home_.SetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + flag, "true");
    // The routes below are seeded under vpc-1-rt and the rules under vpc-1-acl. The rows expect
    // both IDs to exist for this VPC, and expect vpc-1-rt to list before the seeded rt-b.
    AddVpc("vpc-1", "web-vpc");
    const std::string vpc = "/v1/vpcs/vpc-1";
    api_.Seed(vpc + "/address_prefixes", {{"id", "pfx-a"}, {"name", "prefix-a"}, {"cidr", "10.0.0.0/16"}});
    api_.Seed(vpc + "/address_prefixes", {{"id", "pfx-b"}, {"name", "prefix-b"}, {"cidr", "10.1.0.0/16"}});
    api_.Seed(vpc + "/routing_tables", {{"id", "rt-b"}, {"name", "table-b"}});
    // Both routes go under the same table, so its route list needs two pages.
    for (const char* route : {"route-a", "route-b"})
      api_.Seed(vpc + "/routing_tables/vpc-1-rt/routes",
                {{"id", route}, {"name", route}, {"destination", "10.9.0.0/16"}, {"zone", {{"name", "us-south-1"}}}});
    api_.Seed("/v1/subnets", {{"id", "sn-1"},
                              {"name", "web-sub"},
                              {"ipv4_cidr_block", "10.0.0.0/24"},
                              {"vpc", {{"id", "vpc-1"}}},
                              {"zone", {{"name", "us-south-1"}}}});
    // The structured binding takes each pair apart. The two addresses are the ones the endpoint
    // gateway rows look for in the output.
    for (auto [id, address] : {std::pair{"ip-a", "10.0.0.20"}, {"ip-b", "10.0.0.21"}})
      api_.Seed("/v1/subnets/sn-1/reserved_ips", {{"id", id}, {"name", id}, {"address", address}});
    // The gateway belongs to vpc-1 and to the resource group the harness logs in with, so both the
    // single and the listed endpoint gateway commands find it.
    gateways_.AddGateway(
        {{"id", "eg-a"}, {"name", "alpha"}, {"vpc", {{"id", "vpc-1"}}}, {"resource_group", {{"id", "rg-e2e"}}}});
    for (const char* ip : {"ip-a", "ip-b"}) gateways_.Bind("eg-a", ip);

    api_.Seed("/v1/security_groups", {{"id", "sg-1"}, {"name", "web-sg"}, {"vpc", {{"id", "vpc-1"}}}});
    // Each interface is added and then bound to sg-1, so the group's interface list holds exactly
    // nic-a and nic-b.
    for (const char* nic : {"nic-a", "nic-b"}) {
      network_.AddNetworkInterface({{"id", nic}, {"name", nic}});
      network_.Bind("sg-1", nic);
    }
    // The targets are bound to the same group in their own list, apart from its interfaces.
    for (const char* target : {"lb-ta", "lb-tb"}) {
      network_.AddTarget({{"id", target}, {"name", target}, {"resource_type", "load_balancer"}});
      network_.Bind("sg-1", target);
    }
    // A single rule body is copied twice, and only the names differ, so the two rules can be told
    // apart in the output.
    const nlohmann::json rule = {{"action", "allow"},
                                 {"direction", "inbound"},
                                 {"protocol", "all"},
                                 {"source", "0.0.0.0/0"},
                                 {"destination", "0.0.0.0/0"}};
    // The json values are copies, so naming rule_a leaves rule_b and rule untouched.
    nlohmann::json rule_a = rule, rule_b = rule;
    rule_a["name"] = "rule-a";
    rule_b["name"] = "rule-b";
    network_.SeedAclRules("vpc-1-acl", {rule_a, rule_b});

    // AddServer gives the server a primary interface with the ID bms-a-nic. Adding bmnic-b makes a
    // second one, which gives the two items the row expects.
    metal_.AddServer({{"id", "bms-a"}, {"name", "metal"}});
    metal_.AddNetworkInterface("bms-a", {{"id", "bmnic-b"}, {"name", "eth1"}, {"subnet", {{"id", "sn-1"}}}});

    // The group below names this template, so the template must exist before AddGroup runs.
    api_.Seed("/v1/instance/templates", {{"id", "tpl-1"}, {"name", "tmpl"}});
    // On refusal, AddGroup returns null and fills `refused`. The assertion prints the refusal body
    // and stops the set-up.
    fake::Reply refused;
    // A membership count of 2 is what produces the members ig-1-m-1 and ig-1-m-2 that the row
    // looks for.
    ASSERT_FALSE(groups_
                     .AddGroup({{"id", "ig-1"},
                                {"name", "web-group"},
                                {"instance_template", {{"id", "tpl-1"}}},
                                {"subnets", {{{"id", "sn-1"}}}},
                                {"membership_count", 2}},
                               &refused)
                     .is_null())
        << refused.body;
    // Each manager is asserted on its own, so a refused manager stops the set-up before the
    // listing test runs.
    for (const char* manager : {"mgr-a", "mgr-b"})
      ASSERT_FALSE(groups_.AddManager("ig-1", {{"name", manager}, {"manager_type", "scheduled"}}).is_null());

    // The VPN gateway and VPN server both sit in sn-1, the subnet seeded above.
    vpn_.AddGateway({{"id", "gw-1"}, {"name", "gw"}, {"subnet", {{"id", "sn-1"}}}});
    for (const char* connection : {"conn-a", "conn-b"})
      vpn_.AddConnection("gw-1", {{"name", connection}, {"peer_address", "203.0.113.9"}, {"psk", "secret"}});
    vpn_.AddVpnServer({{"id", "vs-1"}, {"name", "vpn"}, {"subnets", {{{"id", "sn-1"}}}}});
    // The clients carry only IDs, and the row looks for those IDs in the output.
    for (const char* client : {"client-a", "client-b"}) vpn_.AddVpnServerClient("vs-1", {{"id", client}});
    // VPN server routes are seeded straight into the generic collection rather than through vpn_.
    for (const char* route : {"vpn-route-a", "vpn-route-b"})
      api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", route}, {"name", route}, {"destination", "10.8.0.0/16"}});

    // From here on every list answers one item a page.
    api_.SetDefaultLimit(1);
  }

  // Members are built in the order they are declared. The fakes here take server_ and api_ from
  // the base fixture.
  fake::EndpointGatewaysApi gateways_{server_, api_, &platform_};
  fake::BareMetalServersApi metal_{server_, api_};
  fake::InstanceApi instances_{server_, api_};
  fake::LoadBalancersApi lbs_{server_, api_};
  // groups_ takes instances_ and lbs_ by reference, so it must be declared after both of them.
  fake::InstanceGroupsApi groups_{server_, api_, instances_, lbs_};
  fake::VpnApi vpn_{server_, api_};
};

// Table-driven test in which each row is a separate run of the binary with its own arguments.
TEST_F(SubListPagesE2E, EveryItemOfEveryPageShows) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> shown;  // one of the first page, one of the second
  };
  // In each row, the first expected text comes from the first page and the second from the second
  // page. A command that stops after one page fails on the second text.
  const Row rows[] = {
      {"the reserved IPs of an endpoint gateway", {"endpoint-gateway", "eg-a"}, {"10.0.0.20", "10.0.0.21"}},
      {"the reserved IPs of each listed endpoint gateway", {"endpoint-gateways"}, {"10.0.0.20", "10.0.0.21"}},
      {"the network interfaces of a bare metal server",
       {"bare-metal-server-network-interfaces", "bms-a"},
       {"bms-a-nic", "bmnic-b"}},
      {"the network interfaces of a security group", {"security-group-network-interfaces", "sg-1"}, {"nic-a", "nic-b"}},
      {"the targets of a security group", {"security-group-targets", "sg-1"}, {"lb-ta", "lb-tb"}},
      {"the rules of a network ACL", {"network-acl-rules", "vpc-1-acl"}, {"rule-a", "rule-b"}},
      {"the members of an instance group", {"instance-group-memberships", "ig-1"}, {"ig-1-m-1", "ig-1-m-2"}},
      {"the managers of an instance group", {"instance-group-managers", "ig-1"}, {"mgr-a", "mgr-b"}},
      {"the routes of a routing table", {"vpc-routing-table-routes", "vpc-1", "vpc-1-rt"}, {"route-a", "route-b"}},
      {"the routing tables of a VPC", {"vpc-routing-tables", "vpc-1"}, {"vpc-1-rt", "rt-b"}},
      {"the address prefixes of a VPC", {"vpc-address-prefixes", "vpc-1"}, {"pfx-a", "pfx-b"}},
      {"the reserved IPs of a subnet", {"subnet-reserved-ips", "sn-1"}, {"ip-a", "ip-b"}},
      {"the connections of a VPN gateway", {"vpn-gateway-connections", "gw-1"}, {"conn-a", "conn-b"}},
      {"the clients of a VPN server", {"vpn-server-clients", "vs-1"}, {"client-a", "client-b"}},
      {"the routes of a VPN server", {"vpn-server-routes", "vs-1"}, {"vpn-route-a", "vpn-route-b"}},
  };
  // EXPECT rather than ASSERT lets every row run and report, even after an earlier row fails.
  for (const Row& row : rows) {
    RunResult r = home_.Qv(row.args);
    EXPECT_EQ(r.status, 0) << row.name << "\n" << r.err;
    // A substring search is used, so layout and column widths do not matter; the full output is
    // printed on failure.
    for (const std::string& text : row.shown)
      EXPECT_NE(r.out.find(text), std::string::npos) << row.name << ": " << text << "\n" << r.out;
  }
}

}  // namespace
}  // namespace qv::e2e

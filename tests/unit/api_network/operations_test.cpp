// The subnet, reserved IP, floating IP, public gateway and network ACL operations
// through the real HTTP stack against the fake regional API: one table per family.
#include <gtest/gtest.h>

#include "client/floating_ips/floating_ips.hpp"
#include "client/network_acls/network_acls.hpp"
#include "client/public_gateways/public_gateways.hpp"
#include "client/subnets/subnets.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::optest {
namespace {

using namespace client;
using Json = nlohmann::json;

// Seeds the fake with one VPC and its prefix, two routing tables, two ACLs, one public gateway,
// two floating IPs, one subnet and two reserved IPs, and holds one client per family. gtest builds
// a new fixture for each TEST_F, so each test starts from these seeds. That is why every test's
// first create is answered with "r1-fake".
class NetworkOps : public FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    // The VPC "v1" that the subnet seed, CreatePublicGateway and CreateSubnet refer to.
    api.Seed("/v1/vpcs", {{"id", "v1"}});
    // The prefix that a subnet made here lies in.
    api.Seed("/v1/vpcs/v1/address_prefixes",
             {{"id", "ap1"}, {"cidr", "10.0.0.0/16"}, {"zone", {{"name", "us-south-1"}}}});
    // Two tables: s1 starts on rt1 and SetSubnetRoutingTableBinding moves it to rt2. No "rt9" is
    // seeded, which is what gives the unknown-table case its 404.
    api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt1"}});
    api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt2"}});
    // Two ACLs, so ListNetworkAcls with limit 1 returns only acl1 and reports a next page ("[acl1]
    // next"). acl2 is the one that UpdateNetworkACL renames and ReplaceSubnetNetworkACL binds.
    api.Seed("/v1/network_acls", {{"id", "acl1"}, {"name", "first"}});
    api.Seed("/v1/network_acls", {{"id", "acl2"}});
    api.Seed("/v1/public_gateways", {{"id", "pgw1"}});
    // fip1 and fip2: the full list shows both, the page starting at fip2 shows only fip2, and fip2
    // is the one deleted and then fetched as gone.
    api.Seed("/v1/floating_ips", {{"id", "fip1"}});
    api.Seed("/v1/floating_ips", {{"id", "fip2"}});
    // s1 starts bound to acl1 and rt1 with no public gateway. That is why GetSubnetPublicGateway
    // expects 404 until SetSubnetPublicGateway runs.
    api.Seed(
        "/v1/subnets",
        {{"id", "s1"}, {"vpc", {{"id", "v1"}}}, {"network_acl", {{"id", "acl1"}}}, {"routing_table", {{"id", "rt1"}}}});
    // The two reserved IPs sit in different resource groups, so filtering by g2 leaves only r2.
    api.Seed("/v1/subnets/s1/reserved_ips", {{"id", "r1"}, {"resource_group", {{"id", "g1"}}}});
    api.Seed("/v1/subnets/s1/reserved_ips", {{"id", "r2"}, {"resource_group", {{"id", "g2"}}}});
  }

  // Base-class members are built before these members, so Make can already read the base fixture's
  // api when these clients are initialized.
  floating_ips::Client fips = Make<floating_ips::Client>();
  public_gateways::Client pgws = Make<public_gateways::Client>();
  network_acls::Client acls = Make<network_acls::Client>();
  subnets::Client subs = Make<subnets::Client>();
};

// Cases run in table order, and later ones depend on what earlier ones changed. The last case
// expects GetFloatingIPNotFound 404 only because DeleteFloatingIP removed fip2 just before it.
TEST_F(NetworkOps, FloatingIPs) {
  using namespace floating_ips;
  using C = floating_ips::Client;
  // Each case gives the operation name, the call, the expected method, path, raw query and body
  // text (or null), and the wanted summary. Some also end with Listed(...), which holds that
  // operation's error statuses.
  const OpCase cases[] = {
      {"ListFloatingIps", Op<ListFloatingIpsParams>(fips, &C::ListFloatingIps), "GET", "/v1/floating_ips", kStdQuery,
       "", "[fip1,fip2]", Listed()},
      {"ListFloatingIps page",
       Op<ListFloatingIpsParams>(fips, &C::ListFloatingIps,
                                 [](auto& p) {
                                   // Limit 1 starting at fip2 yields "[fip2]" with no " next"
                                   // suffix, because no floating IP comes after fip2.
                                   p.Limit = 1;
                                   p.Start = "fip2";
                                 }),
       "GET", "/v1/floating_ips", "generation=2&limit=1&start=fip2&version=2021-01-19", "", "[fip2]"},
      {"GetFloatingIP", Op<FloatingIPParams>(fips, &C::GetFloatingIP, [](auto& p) { p.ID = "fip1"; }), "GET",
       "/v1/floating_ips/fip1", kStdQuery, "", "fip1", Listed({404})},
      {"CreateFloatingIP",
       Op<CreateFloatingIPParams>(fips, &C::CreateFloatingIP, [](auto& p) { p.Body.emplace().Name = "new"; }), "POST",
       "/v1/floating_ips", kStdQuery, R"({"name":"new"})", "r1-fake", Listed({400, 409})},
      {"UpdateFloatingIP",
       Op<UpdateFloatingIPParams>(fips, &C::UpdateFloatingIP,
                                  [](auto& p) {
                                    p.ID = "fip1";
                                    p.Body.emplace().Name = "renamed";
                                  }),
       "PATCH", "/v1/floating_ips/fip1", kStdQuery, R"({"name":"renamed"})", "fip1", Listed({400, 404, 409})},
      {"DeleteFloatingIP", Op<FloatingIPParams>(fips, &C::DeleteFloatingIP, [](auto& p) { p.ID = "fip2"; }), "DELETE",
       "/v1/floating_ips/fip2", kStdQuery, "", "no content", Listed({404, 409})},
      {"GetFloatingIP gone", Op<FloatingIPParams>(fips, &C::GetFloatingIP, [](auto& p) { p.ID = "fip2"; }), "GET",
       "/v1/floating_ips/fip2", kStdQuery, "", "GetFloatingIPNotFound 404"},
  };
  RunOps(cases, server);
}

// CreatePublicGateway first makes the gateway's floating IP ("r1-fake") and then the gateway
// itself ("r2-fake"). The list that follows therefore shows [pgw1,r2-fake], and the delete targets
// r2-fake.
TEST_F(NetworkOps, PublicGateways) {
  using namespace public_gateways;
  using C = public_gateways::Client;
  const OpCase cases[] = {
      {"CreatePublicGateway",
       Op<CreatePublicGatewayParams>(pgws, &C::CreatePublicGateway,
                                     [](auto& p) {
                                       auto& body = p.Body.emplace();
                                       body.Vpc = models::VPCIdentity{"v1"};
                                       // The zone is given by name and matches the zone of the
                                       // seeded address prefix.
                                       body.Zone = models::ZoneIdentityByName{"us-south-1"};
                                     }),
       "POST", "/v1/public_gateways", kStdQuery, R"({"vpc":{"id":"v1"},"zone":{"name":"us-south-1"}})",
       // The gateway's new floating IP is made first.
       "r2-fake", Listed({400})},
      {"ListPublicGateways", Op<ListPublicGatewaysParams>(pgws, &C::ListPublicGateways), "GET", "/v1/public_gateways",
       kStdQuery, "", "[pgw1,r2-fake]", Listed()},
      {"GetPublicGateway", Op<PublicGatewayParams>(pgws, &C::GetPublicGateway, [](auto& p) { p.ID = "pgw1"; }), "GET",
       "/v1/public_gateways/pgw1", kStdQuery, "", "pgw1", Listed({404})},
      {"UpdatePublicGateway",
       Op<UpdatePublicGatewayParams>(pgws, &C::UpdatePublicGateway,
                                     [](auto& p) {
                                       p.ID = "pgw1";
                                       // An emplaced but empty body is sent as "{}". Leaving Body
                                       // unset sends no body at all, as QueryAndPath checks.
                                       p.Body.emplace();
                                     }),
       "PATCH", "/v1/public_gateways/pgw1", kStdQuery, "{}", "pgw1", Listed({400, 404})},
      {"DeletePublicGateway", Op<PublicGatewayParams>(pgws, &C::DeletePublicGateway, [](auto& p) { p.ID = "r2-fake"; }),
       "DELETE", "/v1/public_gateways/r2-fake", kStdQuery, "", "accepted", Listed({404, 409})},
  };
  // The gateway delete is summed up as "accepted", while the floating IP and ACL deletes give "no
  // content".
  RunOps(cases, server);
}

TEST_F(NetworkOps, NetworkACLsAndRules) {
  using namespace network_acls;
  using C = network_acls::Client;
  // Builds a fill for a rule in acl1. The direction comes from the name's first letter: 'o' gives
  // outbound and anything else gives inbound. For example, "out-b" becomes outbound and "in-c"
  // becomes inbound. A before id is set only when one is passed.
  auto rule = [](const char* name, const char* before) {
    return [name, before](CreateNetworkACLRuleParams& p) {
      p.NetworkACLID = "acl1";
      // Members the fill leaves unset are still serialized as null, as the expected body of the
      // "before the first" case shows.
      auto& b = p.Body.emplace();
      b.Name = name;
      b.Direction = name[0] == 'o' ? "outbound" : "inbound";
      // With no before id the fake appends the rule at the end, so rule-1 and then rule-2 keep
      // their creation order.
      if (before) b.Before = models::NetworkACLRuleIdentity{before};
    };
  };
  // A fill shared by every params type that has NetworkACLID and ID, here the rule get and delete.
  auto rule_of = [](const char* acl, const char* id) {
    return [acl, id](auto& p) {
      p.NetworkACLID = acl;
      p.ID = id;
    };
  };
  // The three creates get rule-1, rule-2 and rule-3. Because rule-3 is placed before rule-1, the
  // list reads [rule-3,rule-1,rule-2]. The inbound filter drops out-b and gives [rule-3,rule-1].
  // rule-2 is then moved before rule-3, and later rule-1 is deleted.
  const OpCase cases[] = {
      {"ListNetworkAcls", Op<ListNetworkAclsParams>(acls, &C::ListNetworkAcls, [](auto& p) { p.Limit = 1; }), "GET",
       "/v1/network_acls", "generation=2&limit=1&version=2021-01-19", "", "[acl1] next", Listed()},
      {"GetNetworkACL", Op<NetworkACLParams>(acls, &C::GetNetworkACL, [](auto& p) { p.ID = "acl1"; }), "GET",
       "/v1/network_acls/acl1", kStdQuery, "", "acl1", Listed({404})},
      {"CreateNetworkACL", Op<CreateNetworkACLParams>(acls, &C::CreateNetworkACL, [](auto& p) { p.Body.emplace(); }),
       "POST", "/v1/network_acls", kStdQuery, nullptr, "r1-fake", Listed({400})},
      {"UpdateNetworkACL",
       Op<UpdateNetworkACLParams>(acls, &C::UpdateNetworkACL,
                                  [](auto& p) {
                                    // acl2 is renamed here, while the ACL that CreateNetworkACL
                                    // made ("r1-fake") is the one deleted next.
                                    p.ID = "acl2";
                                    p.Body.emplace().Name = "second";
                                  }),
       "PATCH", "/v1/network_acls/acl2", kStdQuery, nullptr, "acl2", Listed({400, 404})},
      {"DeleteNetworkACL", Op<NetworkACLParams>(acls, &C::DeleteNetworkACL, [](auto& p) { p.ID = "r1-fake"; }),
       "DELETE", "/v1/network_acls/r1-fake", kStdQuery, "", "no content", Listed({403, 404, 409})},
      {"CreateNetworkACLRule first",
       Op<CreateNetworkACLRuleParams>(acls, &C::CreateNetworkACLRule, rule("in-a", nullptr)), "POST",
       "/v1/network_acls/acl1/rules", kStdQuery, nullptr, "rule-1", Listed({400, 404})},
      {"CreateNetworkACLRule last",
       Op<CreateNetworkACLRuleParams>(acls, &C::CreateNetworkACLRule, rule("out-b", nullptr)), "POST",
       "/v1/network_acls/acl1/rules", kStdQuery, nullptr, "rule-2"},
      {"CreateNetworkACLRule before the first",
       Op<CreateNetworkACLRuleParams>(acls, &C::CreateNetworkACLRule, rule("in-c", "rule-1")), "POST",
       "/v1/network_acls/acl1/rules", kStdQuery,
       R"({"action":null,"before":{"id":"rule-1"},"destination":null,"direction":"inbound","name":"in-c","protocol":null,"source":null})",
       "rule-3"},
      {"ListNetworkACLRules in order",
       Op<ListNetworkACLRulesParams>(acls, &C::ListNetworkACLRules, [](auto& p) { p.NetworkACLID = "acl1"; }), "GET",
       "/v1/network_acls/acl1/rules", kStdQuery, "", "[rule-3,rule-1,rule-2]", Listed({404})},
      {"ListNetworkACLRules by direction",
       Op<ListNetworkACLRulesParams>(acls, &C::ListNetworkACLRules,
                                     [](auto& p) {
                                       p.NetworkACLID = "acl1";
                                       p.Direction = "inbound";
                                     }),
       "GET", "/v1/network_acls/acl1/rules", "direction=inbound&generation=2&version=2021-01-19", "",
       "[rule-3,rule-1]"},
      {"UpdateNetworkACLRule moves it",
       Op<UpdateNetworkACLRuleParams>(acls, &C::UpdateNetworkACLRule,
                                      [](auto& p) {
                                        p.NetworkACLID = "acl1";
                                        p.ID = "rule-2";
                                        p.Body.emplace().Before = models::NetworkACLRuleIdentity{"rule-3"};
                                      }),
       "PATCH", "/v1/network_acls/acl1/rules/rule-2", kStdQuery, nullptr, "rule-2", Listed({400, 404})},
      {"GetNetworkACLRule", Op<NetworkACLRuleParams>(acls, &C::GetNetworkACLRule, rule_of("acl1", "rule-1")), "GET",
       "/v1/network_acls/acl1/rules/rule-1", kStdQuery, "", "rule-1", Listed({404})},
      {"DeleteNetworkACLRule", Op<NetworkACLRuleParams>(acls, &C::DeleteNetworkACLRule, rule_of("acl1", "rule-1")),
       "DELETE", "/v1/network_acls/acl1/rules/rule-1", kStdQuery, "", "no content", Listed({404})},
      {"CreateNetworkACLRule in an unknown ACL",
       Op<CreateNetworkACLRuleParams>(acls, &C::CreateNetworkACLRule, [](auto& p) { p.NetworkACLID = "nope"; }), "POST",
       "/v1/network_acls/nope/rules", kStdQuery, "", "CreateNetworkACLRuleNotFound 404"},
  };
  RunOps(cases, server);
  // The order that the `before` members give, as the rules now stand.
  std::string order;
  // Reads acl1's stored rules straight from the fake rather than through the client. Each rule is
  // written as its id, ">", its before id or "" when it has none, and a trailing space.
  for (const Json& r : net.AclRules("acl1"))
    order += r["id"].get<std::string>() + ">" + r.value("/before/id"_json_pointer, "") + " ";
  // rule-2 now points at rule-3. rule-3 points at nothing: its before was rule-1, which the delete
  // case removed.
  EXPECT_EQ(order, "rule-2>rule-3 rule-3> ");
}

TEST_F(NetworkOps, SubnetsAndBindings) {
  using namespace subnets;
  using C = subnets::Client;
  // One fill shared by every case that only needs subnet s1.
  auto s1 = [](auto& p) { p.ID = "s1"; };
  const OpCase cases[] = {
      {"ListSubnets", Op<ListSubnetsParams>(subs, &C::ListSubnets), "GET", "/v1/subnets", kStdQuery, "", "[s1]",
       Listed()},
      {"GetSubnet", Op<SubnetParams>(subs, &C::GetSubnet, s1), "GET", "/v1/subnets/s1", kStdQuery, "", "s1",
       Listed({404})},
      {"CreateSubnet",
       Op<CreateSubnetParams>(subs, &C::CreateSubnet,
                              [](auto& p) {
                                p.Body.emplace().IPV4CidrBlock = "10.0.0.0/24";
                                // Body was emplaced on the line above, so this writes into that
                                // same body.
                                p.Body->Vpc = models::VPCIdentity{"v1"};
                              }),
       "POST", "/v1/subnets", kStdQuery, R"({"ipv4_cidr_block":"10.0.0.0/24","vpc":{"id":"v1"}})", "r1-fake",
       Listed({400, 409})},
      {"UpdateSubnet",
       Op<UpdateSubnetParams>(subs, &C::UpdateSubnet,
                              [](auto& p) {
                                p.ID = "r1-fake";
                                p.Body.emplace().Name = "renamed";
                              }),
       "PATCH", "/v1/subnets/r1-fake", kStdQuery, nullptr, "r1-fake", Listed({400, 404})},
      {"DeleteSubnet", Op<SubnetParams>(subs, &C::DeleteSubnet, [](auto& p) { p.ID = "r1-fake"; }), "DELETE",
       "/v1/subnets/r1-fake", kStdQuery, "", "accepted", Listed({404, 409})},
      {"GetSubnetNetworkACL", Op<SubnetParams>(subs, &C::GetSubnetNetworkACL, s1), "GET", "/v1/subnets/s1/network_acl",
       kStdQuery, "", "acl1", Listed({404})},
      {"ReplaceSubnetNetworkACL",
       Op<ReplaceSubnetNetworkACLParams>(subs, &C::ReplaceSubnetNetworkACL,
                                         [](auto& p) {
                                           p.ID = "s1";
                                           p.Body = models::NetworkACLIdentity{"acl2"};
                                         }),
       "PUT", "/v1/subnets/s1/network_acl", kStdQuery, nullptr, "acl2", Listed({400, 404})},
      {"GetSubnetNetworkACL replaced", Op<SubnetParams>(subs, &C::GetSubnetNetworkACL, s1), "GET",
       "/v1/subnets/s1/network_acl", kStdQuery, "", "acl2"},
      {"GetSubnetPublicGateway none", Op<SubnetParams>(subs, &C::GetSubnetPublicGateway, s1), "GET",
       "/v1/subnets/s1/public_gateway", kStdQuery, "", "GetSubnetPublicGatewayNotFound 404", Listed({404})},
      {"SetSubnetPublicGateway",
       Op<SetSubnetPublicGatewayParams>(subs, &C::SetSubnetPublicGateway,
                                        [](auto& p) {
                                          p.ID = "s1";
                                          // The identity alone is the body ({"id":"pgw1"}), not
                                          // wrapped in an outer object.
                                          p.Body = models::PublicGatewayIdentity{"pgw1"};
                                        }),
       "PUT", "/v1/subnets/s1/public_gateway", kStdQuery, R"({"id":"pgw1"})", "pgw1", Listed({400, 404})},
      {"GetSubnetPublicGateway", Op<SubnetParams>(subs, &C::GetSubnetPublicGateway, s1), "GET",
       "/v1/subnets/s1/public_gateway", kStdQuery, "", "pgw1"},
      {"UnsetSubnetPublicGateway", Op<SubnetParams>(subs, &C::UnsetSubnetPublicGateway, s1), "DELETE",
       "/v1/subnets/s1/public_gateway", kStdQuery, "", "accepted", Listed({404})},
      {"UnsetSubnetPublicGateway again", Op<SubnetParams>(subs, &C::UnsetSubnetPublicGateway, s1), "DELETE",
       "/v1/subnets/s1/public_gateway", kStdQuery, "", "UnsetSubnetPublicGatewayNotFound 404"},
      {"GetSubnetRoutingTable", Op<SubnetParams>(subs, &C::GetSubnetRoutingTable, s1), "GET",
       "/v1/subnets/s1/routing_table", kStdQuery, "", "rt1", Listed({404})},
      {"SetSubnetRoutingTableBinding",
       Op<SetSubnetRoutingTableBindingParams>(subs, &C::SetSubnetRoutingTableBinding,
                                              [](auto& p) {
                                                p.ID = "s1";
                                                p.Body = models::RoutingTableIdentity{"rt2"};
                                              }),
       "PUT", "/v1/subnets/s1/routing_table", kStdQuery, nullptr, "rt2", Listed({400, 404})},
      {"SetSubnetRoutingTableBinding unknown table",
       Op<SetSubnetRoutingTableBindingParams>(subs, &C::SetSubnetRoutingTableBinding,
                                              [](auto& p) {
                                                p.ID = "s1";
                                                // rt9 is not seeded, so the binding fails with
                                                // SetSubnetRoutingTableBindingNotFound 404.
                                                p.Body = models::RoutingTableIdentity{"rt9"};
                                              }),
       "PUT", "/v1/subnets/s1/routing_table", kStdQuery, nullptr, "SetSubnetRoutingTableBindingNotFound 404"},
  };
  RunOps(cases, server);
}

TEST_F(NetworkOps, ReservedIPs) {
  using namespace subnets;
  using C = subnets::Client;
  // A fill for reserved IP r1 of subnet s1, shared by Get, Release and the Get after release.
  auto r1 = [](auto& p) {
    p.SubnetID = "s1";
    p.ID = "r1";
  };
  const OpCase cases[] = {
      {"ListReservedIps", Op<ListReservedIpsParams>(subs, &C::ListReservedIps, [](auto& p) { p.SubnetID = "s1"; }),
       "GET", "/v1/subnets/s1/reserved_ips", kStdQuery, "", "[r1,r2]", Listed()},
      {"ListReservedIps by resource group",
       Op<ListReservedIpsParams>(subs, &C::ListReservedIps,
                                 [](auto& p) {
                                   p.SubnetID = "s1";
                                   p.ResourceGroupID = "g2";
                                   // A false FutureVersion is still sent, as future_version=false.
                                   // Every expected query in this file lists its keys in
                                   // alphabetical order.
                                   p.FutureVersion = false;
                                 }),
       "GET", "/v1/subnets/s1/reserved_ips",
       "future_version=false&generation=2&resource_group.id=g2&version=2021-01-19", "", "[r2]"},
      {"GetReservedIP", Op<ReservedIPParams>(subs, &C::GetReservedIP, r1), "GET", "/v1/subnets/s1/reserved_ips/r1",
       kStdQuery, "", "r1", Listed({404})},
      {"ReserveIP",
       Op<ReserveIPParams>(subs, &C::ReserveIP,
                           [](auto& p) {
                             p.SubnetID = "s1";
                             p.FutureVersion = true;
                             // A false AutoDelete is serialized too: the expected body is
                             // {"auto_delete":false}.
                             p.Body.emplace().AutoDelete = false;
                           }),
       "POST", "/v1/subnets/s1/reserved_ips", "future_version=true&generation=2&version=2021-01-19",
       R"({"auto_delete":false})", "r1-fake", Listed({400, 409})},
      {"UpdateReservedIP",
       Op<UpdateReservedIPParams>(subs, &C::UpdateReservedIP,
                                  [](auto& p) {
                                    p.SubnetID = "s1";
                                    // Targets the reserved IP that ReserveIP created just before.
                                    p.ID = "r1-fake";
                                    p.Body.emplace().Name = "kept";
                                  }),
       "PATCH", "/v1/subnets/s1/reserved_ips/r1-fake", kStdQuery, nullptr, "r1-fake", Listed({400, 403, 404})},
      {"ReleaseReservedIP", Op<ReservedIPParams>(subs, &C::ReleaseReservedIP, r1), "DELETE",
       "/v1/subnets/s1/reserved_ips/r1", kStdQuery, "", "no content", Listed({403, 404, 409})},
      {"GetReservedIP released", Op<ReservedIPParams>(subs, &C::GetReservedIP, r1), "GET",
       "/v1/subnets/s1/reserved_ips/r1", kStdQuery, "", "GetReservedIPNotFound 404"},
  };
  RunOps(cases, server);
}

// What every family shares of the template, shown once on these clients.
TEST_F(NetworkOps, QueryAndPath) {
  const char* fip_path = "/v1/floating_ips";
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* path;
    const char* query;
  };
  // Each case checks only the path and query of the single request it sends; the results are
  // discarded.
  const Case cases[] = {
      {"limit 0 is sent, an empty start is not",
       [&] {
         floating_ips::ListFloatingIpsParams p;
         // Limit 0 is sent as limit=0, while the empty Start on the next line is left out of the
         // query.
         p.Limit = 0;
         p.Start = "";
         (void)fips.ListFloatingIps(p);
       },
       fip_path, "generation=2&limit=0&version=2021-01-19"},
      {"a negative limit as it is",
       [&] {
         network_acls::ListNetworkAclsParams p;
         // A negative limit is sent as given, with no check on the client side.
         p.Limit = -5;
         (void)acls.ListNetworkAcls(p);
       },
       "/v1/network_acls", "generation=2&limit=-5&version=2021-01-19"},
      {"an empty direction is not sent",
       [&] {
         network_acls::ListNetworkACLRulesParams p;
         p.NetworkACLID = "acl1";
         p.Direction = "";
         (void)acls.ListNetworkACLRules(p);
       },
       "/v1/network_acls/acl1/rules", kStdQuery},
      {"a caller's generation and version are sent unchanged",
       [&] {
         subnets::SubnetParams p;
         p.ID = "s1";
         // Generation and Version set by the caller replace the defaults that kStdQuery shows.
         p.Generation = 1;
         p.Version = "2022-02-02";
         (void)subs.GetSubnet(p);
       },
       "/v1/subnets/s1", "generation=1&version=2022-02-02"},
      {"a slash stays inside its segment",
       [&] {
         network_acls::NetworkACLRuleParams p;
         // Path parameters are percent-encoded within their own segment: "a/b" becomes a%2Fb, and
         // in "r 1?" the space becomes %20 and the "?" becomes %3F. This way a value cannot add
         // path segments or start a query.
         p.NetworkACLID = "a/b";
         p.ID = "r 1?";
         (void)acls.GetNetworkACLRule(p);
       },
       "/v1/network_acls/a%2Fb/rules/r%201%3F", kStdQuery},
  };
  for (const Case& c : cases) {
    // Clearing the log first means exactly one logged request is expected per case.
    server.ClearRequests();
    // Scripts a 200 reply with "{}" on the case's path, so each call is answered even where
    // nothing is seeded, such as the a%2Fb path.
    server.Script("*", c.path, fake::Reply::Json(200, "{}"));
    c.call();
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u) << c.name;
    EXPECT_EQ(reqs[0].path, c.path) << c.name;
    EXPECT_EQ(reqs[0].query, c.query) << c.name;
  }

  // The defaults are written into the caller's record.
  floating_ips::FloatingIPParams p;
  p.ID = "fip1";
  // fip1 is seeded, so the GET succeeds; the record is passed in and the defaults are written back
  // into it.
  ASSERT_TRUE(fips.GetFloatingIP(p));
  // The written-back values are the same defaults that appear in kStdQuery.
  EXPECT_EQ(p.Generation, 2);
  EXPECT_EQ(p.Version, "2021-01-19");

  // Without a body nothing is sent; an empty 201 still gives an empty payload.
  server.Script("POST", "/v1/subnets", fake::Reply::Json(201, ""));
  // No Body is set on this record.
  subnets::CreateSubnetParams create;
  auto created = subs.CreateSubnet(create);
  ASSERT_TRUE(created) << created.error().Message();
  // The empty 201 reply still yields a present, empty payload rather than none.
  EXPECT_TRUE(created->Payload.has_value());
  // Last picks the most recent logged request for this method and path; its body is empty because
  // Body was never set.
  EXPECT_EQ(Last("POST", "/v1/subnets").body, "");

  // A listed error's text is the error reply's, after the status line.
  server.Script("GET", "/v1/floating_ips/gone", fake::Reply::Json(404, kErrorReply));
  floating_ips::FloatingIPParams gone;
  gone.ID = "gone";
  auto err = fips.GetFloatingIP(gone);
  ASSERT_FALSE(err);
  // The message is the status line, then the error reply's code, message and trace id, each on its
  // own line ending in a newline.
  EXPECT_EQ(err.error().Message(),
            "Response HTTP Status Code: 404\nError code: bad\nError message: went wrong\nTrace ID: t-9\n");
  // A listed error's body that is no error reply is its record's text as it came.
  server.Script("PATCH", "/v1/public_gateways/g", fake::Reply::Json(400, "<html>"));
  public_gateways::UpdatePublicGatewayParams html;
  html.ID = "g";
  // The 400 body is no error reply, yet the summary still carries the listed error name and
  // status. After these comes the message, which is the status line followed by the raw body
  // "<html>".
  EXPECT_EQ(Sum(pgws.UpdatePublicGateway(html)),
            "UpdatePublicGatewayBadRequest 400: Response HTTP Status Code: 400\n<html>");
}

}  // namespace
}  // namespace qv::optest

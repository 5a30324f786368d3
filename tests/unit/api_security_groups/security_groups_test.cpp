// Security group and network interface records, and the security group operations
// through the real HTTP stack against the fake regional API.
#include <gtest/gtest.h>

#include "client/security_groups/security_groups.hpp"
#include "models/network_interface.hpp"
#include "models/security_group.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::optest {
namespace {

using namespace client::security_groups;
using C = client::security_groups::Client;

// Each case pairs the JSON text made from a record with the exact text expected. The record is
// either default-built and encoded with api::ToJSON, or read from the given JSON by RoundTrip.
// Together the cases show which keys are written as null when unset and which are left out when
// empty or zero, so a change to one key's presence shows up as one named failing case.
TEST(SecurityGroupRecords, ByHolding) {
  using namespace models;
  // Rules is set to an empty list on purpose. The expected create body {"vpc":null} shows the
  // empty list is still left out, while the unset vpc is written as null.
  SecurityGroupPrototype no_rules;
  no_rules.Rules = {};
  NetworkInterfacePatch no_spoofing;
  // AllowIPSpoofing is set to false, and the expected patch carries "allow_ip_spoofing":false. A
  // set boolean is written even when false, unlike the empty patch, which encodes as {}.
  no_spoofing.AllowIPSpoofing = false;
  NetworkInterfacePrototype no_groups;
  // An empty SecurityGroups list next to a set Subnet: the expected body holds only the subnet, so
  // the empty list is dropped from the interface body.
  no_groups.SecurityGroups = {};
  no_groups.Subnet = SubnetIdentity{"s1"};
  // got is computed when the array is built, so every encoding in the table runs before the first
  // comparison.
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  // Both limits of 4294967296 are 2 to the 32nd. The security group page rejects it, and only the
  // first six characters of that result are compared, to check for the "error:" prefix. The target
  // page keeps the same value as a 64-bit number.
  const Case cases[] = {
      {"group: every key written", api::ToJSON(SecurityGroup{}),
       R"({"created_at":null,"crn":null,"href":null,"id":null,"name":null,"network_interfaces":null,)"
       R"("resource_group":null,"rules":null,"targets":null,"vpc":null})"},
      {"group: empty rules kept, interfaces by reference",
       RoundTrip<SecurityGroup>(R"({"rules":[],"network_interfaces":[{"id":"n1"}]})"),
       R"({"created_at":null,"crn":null,"href":null,"id":null,"name":null,"network_interfaces":[{"deleted":)"
       R"({"more_info":null},"href":null,"id":"n1","name":null,"primary_ipv4_address":null,"resource_type":null}],)"
       R"("resource_group":null,"rules":[],"targets":null,"vpc":null})"},
      {"group page: first and limit 0 left out", api::ToJSON(SecurityGroupCollection{}), R"({"security_groups":null})"},
      {"group page: a limit beyond 32 bits fails",
       RoundTrip<SecurityGroupCollection>(R"({"limit":4294967296})").substr(0, 6), "error:"},
      {"create body: vpc null, empty rules left out", api::ToJSON(no_rules), R"({"vpc":null})"},
      {"empty patch", api::ToJSON(SecurityGroupPatch{}), "{}"},
      {"reference", api::ToJSON(SecurityGroupReference{}),
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":null})"},
      {"target page: required keys null, no next", api::ToJSON(SecurityGroupTargetCollection{}),
       R"({"first":null,"limit":null,"targets":null,"total_count":null})"},
      {"target page: a 64-bit limit", RoundTrip<SecurityGroupTargetCollection>(R"({"limit":4294967296,"targets":[]})"),
       R"({"first":null,"limit":4294967296,"targets":[],"total_count":null})"},
      {"interface: lists null, optional keys left out", RoundTrip<NetworkInterface>(R"({"id":"n1","port_speed":0})"),
       R"({"created_at":null,"floating_ips":null,"href":null,"id":"n1","ips":null,"name":null,"port_speed":0,)"
       R"("primary_ipv4_address":null,"resource_type":null,"security_groups":null,"status":null,"subnet":null,"type":null})"},
      {"interface page", api::ToJSON(NetworkInterfaceCollection{}),
       R"({"first":null,"limit":null,"network_interfaces":null,"total_count":null})"},
      {"interface reference: deleted first", api::ToJSON(NetworkInterfaceReference{}),
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":null,"primary_ipv4_address":null,"resource_type":null})"},
      {"instance context reference", RoundTrip<NetworkInterfaceInstanceContextReference>(R"({"subnet":{"id":"s"}})"),
       R"({"deleted":{"more_info":null},"floating_ips":null,"href":null,"id":null,"name":null,"primary_ipv4_address":null,)"
       R"("resource_type":null,"subnet":{"deleted":{"more_info":null},"href":null,"id":"s","name":null}})"},
      {"interface patch: false written", api::ToJSON(no_spoofing), R"({"allow_ip_spoofing":false})"},
      {"interface body: empty groups left out", api::ToJSON(no_groups), R"({"subnet":{"id":"s1"}})"},
  };
  // Comparing std::string with const char* compares the text. EXPECT_EQ does not stop the loop, so
  // every failing case is reported, each tagged with its name.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// The fixture's fake holds one VPC, two security groups in different VPCs, one network interface
// and one load balancer target. sgs is a member initializer, so it is built when the fixture is
// constructed, before SetUp seeds the fake.
class SecurityGroupOps : public FakeAPI {
 protected:
  void SetUp() override {
    // The base setup runs first because the seeds go into api and net, which this class inherits
    // from FakeAPI.
    FakeAPI::SetUp();
    api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "one"}});  // where a group is made
    // sg1 and sg2 live in VPCs with different ids, names and CRNs, so each VPC filter in
    // GroupsAndRules selects exactly one of them.
    api.Seed("/v1/security_groups", {{"id", "sg1"}, {"vpc", {{"id", "v1"}, {"name", "one"}, {"crn", "crn-v1"}}}});
    api.Seed("/v1/security_groups", {{"id", "sg2"}, {"vpc", {{"id", "v2"}, {"name", "two"}, {"crn", "crn-v2"}}}});
    // nic1 is added as an interface and lb1 as a load_balancer target. TargetsAndInterfaces relies
    // on lb1 not being an interface, and on nic1 also showing up as a target once attached.
    net.AddNetworkInterface({{"id", "nic1"}, {"name", "eth0"}});
    net.AddTarget({{"id", "lb1"}, {"name", "web"}, {"resource_type", "load_balancer"}});
  }
  C sgs = Make<C>();
};

// Returns a generic lambda that points any params type having SecurityGroupID and ID at item id in
// group sg1. The pointer is captured by value, so the text it points at must outlive the lambda;
// the string literals passed here do.
auto Bound(const char* id) {
  return [id](auto& p) {
    p.SecurityGroupID = "sg1";
    p.ID = id;
  };
}
// Same as Bound, for list params that name only the group.
auto InSg1() {
  return [](auto& p) { p.SecurityGroupID = "sg1"; };
}

// The cases share one fake and run in array order, so they form a sequence. The created group
// r1-fake is then updated and deleted. Rule sgrule-1 is created, listed, read, changed and
// deleted, and the last case expects a 404 for it. Reordering the cases changes what the fake
// holds when each one runs.
TEST_F(SecurityGroupOps, GroupsAndRules) {
  auto sg1 = [](auto& p) { p.ID = "sg1"; };
  const OpCase cases[] = {
      {"ListSecurityGroups", Op<ListSecurityGroupsParams>(sgs, &C::ListSecurityGroups), "GET", "/v1/security_groups",
       kStdQuery, "", "[sg1,sg2]", Listed()},
      {"ListSecurityGroups by VPC",
       Op<ListSecurityGroupsParams>(sgs, &C::ListSecurityGroups,
                                    [](auto& p) {
                                      // VPC id v2 and name two both match sg2, so the expected
                                      // list is [sg2]. The expected query shows maturity sent when
                                      // set, next to the vpc.id and vpc.name keys.
                                      p.VpcID = "v2";
                                      p.VpcName = "two";
                                      p.Maturity = "development";
                                    }),
       "GET", "/v1/security_groups", "generation=2&maturity=development&version=2021-01-19&vpc.id=v2&vpc.name=two", "",
       "[sg2]"},
      {"ListSecurityGroups by CRN, empty start",
       Op<ListSecurityGroupsParams>(sgs, &C::ListSecurityGroups,
                                    [](auto& p) {
                                      // An empty Start is not sent: the expected query has no
                                      // start key, and the CRN filter alone picks sg1.
                                      p.VpcCrn = "crn-v1";
                                      p.Start = "";
                                    }),
       "GET", "/v1/security_groups", "generation=2&version=2021-01-19&vpc.crn=crn-v1", "", "[sg1]"},
      {"GetSecurityGroup", Op<SecurityGroupParams>(sgs, &C::GetSecurityGroup, sg1), "GET", "/v1/security_groups/sg1",
       kStdQuery, "", "sg1", Listed({404})},
      {"CreateSecurityGroup",
       Op<CreateSecurityGroupParams>(sgs, &C::CreateSecurityGroup,
                                     [](auto& p) {
                                       // emplace constructs the optional body in place, and its
                                       // only field is the VPC identity, matching the expected
                                       // request body. An empty Maturity leaves the query at
                                       // kStdQuery.
                                       p.Body.emplace().Vpc = models::VPCIdentity{"v1"};
                                       p.Maturity = "";
                                     }),
       "POST", "/v1/security_groups", kStdQuery, R"({"vpc":{"id":"v1"}})", "r1-fake", Listed({400})},
      {"UpdateSecurityGroup",
       Op<UpdateSecurityGroupParams>(sgs, &C::UpdateSecurityGroup,
                                     [](auto& p) {
                                       // r1-fake is the id under which the fake stored the group
                                       // made by the create case above. This case and the delete
                                       // after it depend on that create.
                                       p.ID = "r1-fake";
                                       p.Body.emplace().Name = "web";
                                     }),
       "PATCH", "/v1/security_groups/r1-fake", kStdQuery, nullptr, "r1-fake", Listed({400, 404})},
      {"DeleteSecurityGroup", Op<SecurityGroupParams>(sgs, &C::DeleteSecurityGroup, [](auto& p) { p.ID = "r1-fake"; }),
       "DELETE", "/v1/security_groups/r1-fake", kStdQuery, "", "no content", Listed({403, 404, 409})},
      {"CreateSecurityGroupRule",
       Op<CreateSecurityGroupRuleParams>(sgs, &C::CreateSecurityGroupRule,
                                         [](auto& p) {
                                           p.SecurityGroupID = "sg1";
                                           auto& b = p.Body.emplace();
                                           b.Direction = "inbound";
                                           // Type is 0 here and still appears in the expected body
                                           // as "type":0, unlike a zero page limit, which is left
                                           // out.
                                           b.Type = 0;
                                         }),
       "POST", "/v1/security_groups/sg1/rules", kStdQuery, R"({"direction":"inbound","type":0})", "sgrule-1",
       Listed({400, 404})},
      {"ListSecurityGroupRules: one reply", Op<ListSecurityGroupRulesParams>(sgs, &C::ListSecurityGroupRules, InSg1()),
       "GET", "/v1/security_groups/sg1/rules", kStdQuery, "", "[sgrule-1]", Listed({404})},
      {"GetSecurityGroupRule", Op<SecurityGroupItemParams>(sgs, &C::GetSecurityGroupRule, Bound("sgrule-1")), "GET",
       "/v1/security_groups/sg1/rules/sgrule-1", kStdQuery, "", "sgrule-1", Listed({404})},
      {"UpdateSecurityGroupRule",
       Op<UpdateSecurityGroupRuleParams>(sgs, &C::UpdateSecurityGroupRule,
                                         [](auto& p) {
                                           p.SecurityGroupID = "sg1";
                                           p.ID = "sgrule-1";
                                           p.Body.emplace().PortMin = 22;
                                         }),
       "PATCH", "/v1/security_groups/sg1/rules/sgrule-1", kStdQuery, nullptr, "sgrule-1", Listed({400, 404})},
      {"DeleteSecurityGroupRule", Op<SecurityGroupItemParams>(sgs, &C::DeleteSecurityGroupRule, Bound("sgrule-1")),
       "DELETE", "/v1/security_groups/sg1/rules/sgrule-1", kStdQuery, "", "no content", Listed({404})},
      {"GetSecurityGroupRule gone", Op<SecurityGroupItemParams>(sgs, &C::GetSecurityGroupRule, Bound("sgrule-1")),
       "GET", "/v1/security_groups/sg1/rules/sgrule-1", kStdQuery, "", "GetSecurityGroupRuleNotFound 404"},
  };
  RunOps(cases, server);
}

// Another ordered sequence: nic1 is attached as an interface and lb1 bound as a target, both are
// listed and read, then the binding and the interface are removed. The last case shows that
// removing nic1 as an interface also ends it being a target. A load balancer id sent to the
// interface endpoint gets a 404.
TEST_F(SecurityGroupOps, TargetsAndInterfaces) {
  using Item = SecurityGroupItemParams;
  const OpCase cases[] = {
      // A binding is named by its path alone: the PUT carries no body.
      {"AddSecurityGroupNetworkInterface", Op<Item>(sgs, &C::AddSecurityGroupNetworkInterface, Bound("nic1")), "PUT",
       "/v1/security_groups/sg1/network_interfaces/nic1", kStdQuery, "", "nic1", Listed({400, 404})},
      {"AddSecurityGroupNetworkInterface: a load balancer is no interface",
       Op<Item>(sgs, &C::AddSecurityGroupNetworkInterface, Bound("lb1")), "PUT",
       "/v1/security_groups/sg1/network_interfaces/lb1", kStdQuery, "", "AddSecurityGroupNetworkInterfaceNotFound 404"},
      {"CreateSecurityGroupTargetBinding", Op<Item>(sgs, &C::CreateSecurityGroupTargetBinding, Bound("lb1")), "PUT",
       "/v1/security_groups/sg1/targets/lb1", kStdQuery, "", "lb1", Listed({400, 404})},
      {"ListSecurityGroupTargets: the interface is a target too",
       Op<ListSecurityGroupTargetsParams>(sgs, &C::ListSecurityGroupTargets, InSg1()), "GET",
       "/v1/security_groups/sg1/targets", kStdQuery, "", "[nic1,lb1]", Listed({404})},
      {"ListSecurityGroupTargets by name",
       Op<ListSecurityGroupTargetsParams>(sgs, &C::ListSecurityGroupTargets,
                                          [](auto& p) {
                                            // Filtering by the name web keeps only lb1, since nic1
                                            // was seeded as eth0.
                                            p.SecurityGroupID = "sg1";
                                            p.Name = "web";
                                          }),
       "GET", "/v1/security_groups/sg1/targets", "generation=2&name=web&version=2021-01-19", "", "[lb1]"},
      {"ListSecurityGroupTargets page",
       Op<ListSecurityGroupTargetsParams>(sgs, &C::ListSecurityGroupTargets,
                                          [](auto& p) {
                                            // A limit of 1 returns nic1 alone, and the expected
                                            // summary marks that a next page exists.
                                            p.SecurityGroupID = "sg1";
                                            p.Limit = 1;
                                          }),
       "GET", "/v1/security_groups/sg1/targets", "generation=2&limit=1&version=2021-01-19", "", "[nic1] next"},
      {"GetSecurityGroupTarget", Op<Item>(sgs, &C::GetSecurityGroupTarget, Bound("lb1")), "GET",
       "/v1/security_groups/sg1/targets/lb1", kStdQuery, "", "lb1", Listed({404})},
      {"ListSecurityGroupNetworkInterfaces",
       Op<ListSecurityGroupNetworkInterfacesParams>(sgs, &C::ListSecurityGroupNetworkInterfaces, InSg1()), "GET",
       "/v1/security_groups/sg1/network_interfaces", kStdQuery, "", "[nic1]", Listed({404})},
      {"GetSecurityGroupNetworkInterface", Op<Item>(sgs, &C::GetSecurityGroupNetworkInterface, Bound("nic1")), "GET",
       "/v1/security_groups/sg1/network_interfaces/nic1", kStdQuery, "", "nic1", Listed({404})},
      {"DeleteSecurityGroupTargetBinding", Op<Item>(sgs, &C::DeleteSecurityGroupTargetBinding, Bound("lb1")), "DELETE",
       "/v1/security_groups/sg1/targets/lb1", kStdQuery, "", "accepted", Listed({404})},
      {"RemoveSecurityGroupNetworkInterface", Op<Item>(sgs, &C::RemoveSecurityGroupNetworkInterface, Bound("nic1")),
       "DELETE", "/v1/security_groups/sg1/network_interfaces/nic1", kStdQuery, "", "no content", Listed({404})},
      {"GetSecurityGroupTarget unbound", Op<Item>(sgs, &C::GetSecurityGroupTarget, Bound("nic1")), "GET",
       "/v1/security_groups/sg1/targets/nic1", kStdQuery, "", "GetSecurityGroupTargetNotFound 404"},
  };
  RunOps(cases, server);

  // A target ID holding "?" stays in its segment and adds no query parameter.
  server.Script("GET", "/v1/security_groups/sg1/targets/a%3Fb%3D1", fake::Reply::Json(200, R"({"id":"a?b=1"})"));
  // The params are filled by hand instead of through Bound. Sum of the result is compared with the
  // id carried in the scripted reply.
  Item odd;
  odd.SecurityGroupID = "sg1";
  odd.ID = "a?b=1";
  EXPECT_EQ(Sum(sgs.GetSecurityGroupTarget(odd)), "a?b=1");
}

}  // namespace
}  // namespace qv::optest

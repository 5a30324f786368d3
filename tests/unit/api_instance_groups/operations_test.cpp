// The instance group client through the real HTTP stack against the fake regional API:
// method, path, query and body of every operation, what each listed status gives, and
// the fake's memberships, load balancer binding, managers, policies and actions.
#include <gtest/gtest.h>

#include "client/instance_groups/instance_groups.hpp"
#include "client/instances/instances.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/load_balancers_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::optest {
namespace {

using namespace client::instance_groups;
using Json = nlohmann::json;
using IG = Client;

// The group list path; g1 and g2 sit one segment below it.
const char* kGroupsPath = "/v1/instance_groups";
// g1's autoscale manager, the one the policies belong to.
const char* kAmPath = "/v1/instance_groups/g1/managers/am";
// g1's scheduled manager, the one the actions belong to.
const char* kSmPath = "/v1/instance_groups/g1/managers/sm";

class InstanceGroupOps : public FakeAPI {
 protected:
  // Builds two groups on template t1. g1 has two members and is bound to lb1 and pool p1; g1 also
  // has an autoscale manager with one policy and a scheduled manager with one action.
  void SetUp() override {
    FakeAPI::SetUp();
    // The one VPC both subnets belong to.
    api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "vpc-one"}});
    // Members are made as instances from the template, so it names what a create needs.
    const Json zone = {{"name", "us-south-1"}};
    // Both subnets share the zone and the VPC but have distinct CIDR blocks.
    api.Seed("/v1/subnets", {{"id", "s1"},
                             {"name", "sub-one"},
                             {"vpc", {{"id", "v1"}}},
                             {"zone", zone},
                             {"ipv4_cidr_block", "10.0.1.0/24"}});
    api.Seed("/v1/subnets", {{"id", "s2"},
                             {"name", "sub-two"},
                             {"vpc", {{"id", "v1"}}},
                             {"zone", zone},
                             {"ipv4_cidr_block", "10.0.2.0/24"}});
    // t1 has a profile and a zone, which group member creation draws on.
    api.Seed("/v1/instance/templates",
             {{"id", "t1"}, {"name", "tmpl-one"}, {"profile", {{"name", "bx2-2x8"}}}, {"zone", zone}});
    // t2 has neither a profile nor a zone, and no group uses it, so the table can delete it while
    // t1's delete is refused.
    api.Seed("/v1/instance/templates", {{"id", "t2"}, {"name", "tmpl-two"}});
    // lb1 with pool p1, which g1 binds in its seed.
    lbs.AddLoadBalancer({{"id", "lb1"}});
    lbs.Add("/v1/load_balancers/lb1/pools", {{"id", "p1"}, {"name", "pool-one"}});
    // AddGroup returns null when the fake refuses the record. g1's count of 2 gives memberships
    // g1-m-1 and g1-m-2, whose instances are g1-m-1-i and g1-m-2-i.
    ASSERT_FALSE(groups
                     .AddGroup({{"id", "g1"},
                                {"name", "web"},
                                {"instance_template", {{"id", "t1"}}},
                                {"subnets", {{{"id", "s1"}}}},
                                {"membership_count", 2},
                                {"load_balancer", {{"id", "lb1"}}},
                                {"load_balancer_pool", {{"id", "p1"}}}})
                     .is_null());
    // g2 has no count, no manager and no load balancer. The update cases grow it and attach lb1 to
    // it.
    ASSERT_FALSE(groups.AddGroup({{"id", "g2"}, {"instance_template", {{"id", "t1"}}}, {"subnets", {{{"id", "s2"}}}}})
                     .is_null());
    // am is an autoscale manager. While it manages g1, a direct change to g1's count is refused.
    ASSERT_FALSE(groups.AddManager("g1", {{"id", "am"}, {"name", "scaler"}, {"manager_type", "autoscale"}}).is_null());
    // sm is a scheduled manager, the only one that takes actions.
    ASSERT_FALSE(groups.AddManager("g1", {{"id", "sm"}, {"name", "planner"}, {"manager_type", "scheduled"}}).is_null());
    // pol1 is am's only policy.
    groups.AddChild(
        std::string(kAmPath) + "/policies",
        {{"id", "pol1"}, {"name", "cpu"}, {"metric_type", "cpu"}, {"metric_value", 50}, {"policy_type", "target"}});
    // act1 is sm's only action; its group member sets a count of 1.
    groups.AddChild(std::string(kSmPath) + "/actions", {{"id", "act1"},
                                                        {"name", "nightly"},
                                                        {"cron_spec", "0 2 * * *"},
                                                        {"group", {{"membership_count", 1}}},
                                                        {"resource_type", "instance_group_manager_action"},
                                                        {"status", "active"}});
  }

  // The instance and load balancer fakes come before the group fake, which takes both by
  // reference.
  fake::InstanceApi instances_fake{server, api};
  fake::LoadBalancersApi lbs{server, api};
  // After the instance family: guards its template delete.
  fake::InstanceGroupsApi groups{server, api, instances_fake, lbs};
  // Client for the group operations; instances is used here only for the template delete and
  // create.
  IG client = Make<IG>();
  client::instances::Client instances = Make<client::instances::Client>();
};

// Parameter fillers.
auto IgId(const char* id) {
  // Same as ByID in the image tests: the pointer is kept, not the text.
  return [id](auto& p) { p.ID = id; };
}
// Sets the group, and also ID for params types that have one, which the requires-expression checks
// at compile time. A missing id becomes "".
auto IgGroup(const char* group, const char* id = nullptr) {
  return [group, id](auto& p) {
    p.InstanceGroupID = group;
    if constexpr (requires { p.ID; }) p.ID = id ? id : "";
  };
}
// Always fixes the group at g1, since every manager in the fake belongs to it.
auto IgManager(const char* manager, const char* id = nullptr) {
  return [manager, id](auto& p) {
    p.InstanceGroupID = "g1";
    p.InstanceGroupManagerID = manager;
    if constexpr (requires { p.ID; }) p.ID = id ? id : "";
  };
}
// A created resource by its name, since the fake chooses its ID.
template <class P, class R>
Call IgNamed(IG& client, Result<R> (IG::*op)(P&), std::function<void(P&)> fill) {
  // Unlike Named in the image tests, fill is called without a check, so it must be set.
  return [&client, op, fill] {
    P p;
    fill(p);
    auto r = (client.*op)(p);
    // A success is summed up by the payload's name, or "?" when absent; a failure by its error
    // kind.
    return r ? r->Payload->Name.value_or("?") : Kind(r.error());
  };
}

TEST_F(InstanceGroupOps, Groups) {
  // The zero count is set on purpose so the body shows it is sent. The subnet list is always
  // emplaced, so no subnets gives "subnets":[].
  auto create = [](const char* tmpl, std::vector<const char*> subnets) {
    return [tmpl, subnets](CreateInstanceGroupParams& p) {
      auto& b = p.Body.emplace();
      b.InstanceTemplate.emplace().ID = tmpl;
      b.MembershipCount = 0;
      b.Name = "new-group";
      auto& list = b.Subnets.emplace();
      // Each list entry is emplaced before its ID is set.
      for (const char* s : subnets) list.emplace_back().emplace().ID = s;
    };
  };
  // Emplaces the patch body and lets the caller fill it.
  auto update = [](const char* id, std::function<void(models::InstanceGroupPatch&)> set) {
    return [id, set](UpdateInstanceGroupParams& p) {
      p.ID = id;
      set(p.Body.emplace());
    };
  };
  // Order matters. g2 is grown and then attached to lb1 before the load balancer detaches. g1's
  // pool detach comes before the case that finds g1's load balancer gone. g2 is deleted last so
  // the "again" case gets 404.
  const OpCase cases[] = {
      {"GetInstanceGroups", Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups), "GET", kGroupsPath, kStdQuery,
       "", "[g1,g2]", Listed()},
      {"GetInstanceGroups page, an empty start not sent",
       Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups,
                                   [](auto& p) {
                                     // The empty start is not sent, so the query holds only
                                     // generation, limit and version.
                                     p.Limit = 1;
                                     p.Start = "";
                                   }),
       "GET", kGroupsPath, "generation=2&limit=1&version=2021-01-19", "", "[g1] next"},
      {"GetInstanceGroups next page",
       Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups,
                                   [](auto& p) {
                                     // A start of g2 gives [g2], so start is inclusive.
                                     p.Limit = 1;
                                     p.Start = "g2";
                                   }),
       "GET", kGroupsPath, "generation=2&limit=1&start=g2&version=2021-01-19", "", "[g2]"},
      {"GetInstanceGroups limit 0 is sent",
       Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups, [](auto& p) { p.Limit = 0; }), "GET", kGroupsPath,
       "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetInstanceGroup", Op<InstanceGroupParams>(client, &IG::GetInstanceGroup, IgId("g1")), "GET",
       "/v1/instance_groups/g1", kStdQuery, "", "g1", Listed({404})},
      {"GetInstanceGroup one segment", Op<InstanceGroupParams>(client, &IG::GetInstanceGroup, IgId("a/b?c")), "GET",
       "/v1/instance_groups/a%2Fb%3Fc", kStdQuery, "", "GetInstanceGroupNotFound 404"},
      {"CreateInstanceGroup, a zero count sent",
       IgNamed<CreateInstanceGroupParams>(client, &IG::CreateInstanceGroup, create("t1", {"s1", "s2"})), "POST",
       kGroupsPath, kStdQuery,
       R"({"instance_template":{"id":"t1"},"membership_count":0,"name":"new-group",)"
       R"("subnets":[{"id":"s1"},{"id":"s2"}]})",
       "new-group", Listed({400})},
      {"CreateInstanceGroup of an unknown template",
       IgNamed<CreateInstanceGroupParams>(client, &IG::CreateInstanceGroup, create("nope", {"s1"})), "POST",
       kGroupsPath, kStdQuery, nullptr, "CreateInstanceGroupBadRequest 400"},
      {"CreateInstanceGroup without subnets sends an empty list",
       IgNamed<CreateInstanceGroupParams>(client, &IG::CreateInstanceGroup, create("t1", {})), "POST", kGroupsPath,
       kStdQuery, R"({"instance_template":{"id":"t1"},"membership_count":0,"name":"new-group","subnets":[]})",
       "CreateInstanceGroupBadRequest 400"},
      {"CreateInstanceGroup without body", Op<CreateInstanceGroupParams>(client, &IG::CreateInstanceGroup), "POST",
       kGroupsPath, kStdQuery, "", "CreateInstanceGroupBadRequest 400"},
      {"UpdateInstanceGroup",
       Op<UpdateInstanceGroupParams>(client, &IG::UpdateInstanceGroup,
                                     update("g2",
                                            [](auto& b) {
                                              // Keys come out in order: membership_count before
                                              // name.
                                              b.MembershipCount = 3;
                                              b.Name = "grown";
                                            })),
       "PATCH", "/v1/instance_groups/g2", kStdQuery, R"({"membership_count":3,"name":"grown"})", "g2",
       Listed({400, 404, 409})},
      {"UpdateInstanceGroup to a zero count sends it",
       Op<UpdateInstanceGroupParams>(client, &IG::UpdateInstanceGroup,
                                     update("g2", [](auto& b) { b.MembershipCount = 0; })),
       "PATCH", "/v1/instance_groups/g2", kStdQuery, R"({"membership_count":0})", "g2"},
      {"UpdateInstanceGroup of a count an autoscale manager keeps",
       Op<UpdateInstanceGroupParams>(client, &IG::UpdateInstanceGroup,
                                     update("g1", [](auto& b) { b.MembershipCount = 5; })),
       "PATCH", "/v1/instance_groups/g1", kStdQuery, R"({"membership_count":5})", "UpdateInstanceGroupConflict 409"},
      {"UpdateInstanceGroup onto a load balancer without pool",
       Op<UpdateInstanceGroupParams>(client, &IG::UpdateInstanceGroup,
                                     update("g2", [](auto& b) { b.LoadBalancer.emplace().ID = "lb1"; })),
       "PATCH", "/v1/instance_groups/g2", kStdQuery, R"({"load_balancer":{"id":"lb1"}})", "g2"},
      {"DeleteInstanceGroupLoadBalancerPool",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupLoadBalancerPool, IgGroup("g1")), "DELETE",
       "/v1/instance_groups/g1/load_balancer_pool", kStdQuery, "", "accepted", Listed({404})},
      {"DeleteInstanceGroupLoadBalancerPool of a group without pool",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupLoadBalancerPool, IgGroup("g2")), "DELETE",
       "/v1/instance_groups/g2/load_balancer_pool", kStdQuery, "", "DeleteInstanceGroupLoadBalancerPoolNotFound 404"},
      {"DeleteInstanceGroupLoadBalancer",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupLoadBalancer, IgGroup("g2")), "DELETE",
       "/v1/instance_groups/g2/load_balancer", kStdQuery, "", "accepted", Listed({404})},
      {"DeleteInstanceGroupLoadBalancer once detached",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupLoadBalancer, IgGroup("g1")), "DELETE",
       "/v1/instance_groups/g1/load_balancer", kStdQuery, "", "DeleteInstanceGroupLoadBalancerNotFound 404"},
      {"DeleteInstanceTemplate of a template a group uses",
       Op<client::instances::InstanceTemplateParams>(instances, &client::instances::Client::DeleteInstanceTemplate,
                                                     IgId("t1")),
       "DELETE", "/v1/instance/templates/t1", kStdQuery, "", "DeleteInstanceTemplateConflict 409"},
      {"DeleteInstanceTemplate of an unused template",
       Op<client::instances::InstanceTemplateParams>(instances, &client::instances::Client::DeleteInstanceTemplate,
                                                     IgId("t2")),
       "DELETE", "/v1/instance/templates/t2", kStdQuery, "", "no content"},
      {"DeleteInstanceGroup", Op<InstanceGroupParams>(client, &IG::DeleteInstanceGroup, IgId("g2")), "DELETE",
       "/v1/instance_groups/g2", kStdQuery, "", "accepted", Listed({404})},
      {"DeleteInstanceGroup again", Op<InstanceGroupParams>(client, &IG::DeleteInstanceGroup, IgId("g2")), "DELETE",
       "/v1/instance_groups/g2", kStdQuery, "", "DeleteInstanceGroupNotFound 404"},
  };
  // Same runner as the other tables.
  RunOps(cases, server);
}

TEST_F(InstanceGroupOps, Memberships) {
  const char* m1 = "/v1/instance_groups/g1/memberships/g1-m-1";
  // Sets group and ID through IgGroup, then sends the false flag explicitly.
  auto keep_instance = [](UpdateInstanceGroupMembershipParams& p) {
    IgGroup("g1", "g1-m-1")(p);
    p.Body.emplace().DeleteInstanceOnMembershipDelete = false;
  };
  // Run in order: after one membership is deleted, g1 still reads back; after the bulk delete, its
  // list is empty.
  const OpCase cases[] = {
      {"GetInstanceGroupMemberships",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupMemberships, IgGroup("g1")), "GET",
       "/v1/instance_groups/g1/memberships", kStdQuery, "", "[g1-m-1,g1-m-2]", Listed({404})},
      {"GetInstanceGroupMemberships page",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupMemberships,
                                   [](auto& p) {
                                     // A limit of 1 gives g1-m-1 with a next link; the empty start
                                     // is not sent.
                                     p.InstanceGroupID = "g1";
                                     p.Limit = 1;
                                     p.Start = "";
                                   }),
       "GET", "/v1/instance_groups/g1/memberships", "generation=2&limit=1&version=2021-01-19", "", "[g1-m-1] next"},
      {"GetInstanceGroupMemberships of an unknown group",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupMemberships, IgGroup("nope")), "GET",
       "/v1/instance_groups/nope/memberships", kStdQuery, "", "GetInstanceGroupMembershipsNotFound 404"},
      {"GetInstanceGroupMembership",
       Op<InstanceGroupItemParams>(client, &IG::GetInstanceGroupMembership, IgGroup("g1", "g1-m-1")), "GET", m1,
       kStdQuery, "", "g1-m-1", Listed({404})},
      {"UpdateInstanceGroupMembership sends a false flag",
       Op<UpdateInstanceGroupMembershipParams>(client, &IG::UpdateInstanceGroupMembership, keep_instance), "PATCH", m1,
       kStdQuery, R"({"delete_instance_on_membership_delete":false})", "g1-m-1", Listed({400, 404})},
      {"DeleteInstanceGroupMembership",
       Op<InstanceGroupItemParams>(client, &IG::DeleteInstanceGroupMembership, IgGroup("g1", "g1-m-1")), "DELETE", m1,
       kStdQuery, "", "accepted", Listed({404})},
      {"GetInstanceGroup counts one member less", Op<InstanceGroupParams>(client, &IG::GetInstanceGroup, IgId("g1")),
       "GET", "/v1/instance_groups/g1", kStdQuery, "", "g1"},
      {"DeleteInstanceGroupMemberships",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupMemberships, IgGroup("g1")), "DELETE",
       "/v1/instance_groups/g1/memberships", kStdQuery, "", "accepted", Listed({404})},
      {"DeleteInstanceGroupMemberships of an unknown group",
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupMemberships, IgGroup("nope")), "DELETE",
       "/v1/instance_groups/nope/memberships", kStdQuery, "", "DeleteInstanceGroupMembershipsNotFound 404"},
      {"GetInstanceGroupMemberships after",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupMemberships, IgGroup("g1")), "GET",
       "/v1/instance_groups/g1/memberships", kStdQuery, "", "[]"},
  };
  // Same runner as the other tables.
  RunOps(cases, server);
}

// The memberships follow the count, each with an instance that the membership's flag
// takes with it or leaves behind.
TEST_F(InstanceGroupOps, MembershipsFollowTheCount) {
  // Reads g1's count straight from the fake's stored record, not through the client.
  auto count = [&] { return api.Item(kGroupsPath, "g1")["membership_count"]; };
  EXPECT_EQ(count(), 2);
  // Each member instance records its group membership.
  EXPECT_EQ(api.Item("/v1/instances", "g1-m-1-i")["instance_group_membership"]["instance_group"]["id"], "g1");

  UpdateInstanceGroupMembershipParams keep;
  IgGroup("g1", "g1-m-1")(keep);
  // The flag is cleared first, so deleting this membership leaves its instance in place.
  keep.Body.emplace().DeleteInstanceOnMembershipDelete = false;
  ASSERT_TRUE(client.UpdateInstanceGroupMembership(keep));
  InstanceGroupItemParams one;
  IgGroup("g1", "g1-m-1")(one);
  ASSERT_TRUE(client.DeleteInstanceGroupMembership(one));
  // Deleting one membership lowers the count from 2 to 1.
  EXPECT_EQ(count(), 1);
  Json kept = api.Item("/v1/instances", "g1-m-1-i");
  ASSERT_FALSE(kept.is_null());
  // The kept instance loses its membership link.
  EXPECT_FALSE(kept.contains("instance_group_membership"));

  InstanceGroupPartParams all;
  all.InstanceGroupID = "g1";
  // The bulk delete empties the group to a count of 0.
  ASSERT_TRUE(client.DeleteInstanceGroupMemberships(all));
  EXPECT_EQ(count(), 0);
  // g1-m-2 kept its flag, so its instance goes with it.
  EXPECT_TRUE(api.Item("/v1/instances", "g1-m-2-i").is_null());

  UpdateInstanceGroupParams grow;
  grow.ID = "g2";
  // Raising g2's count from none to 3 makes three memberships in the fake.
  grow.Body.emplace().MembershipCount = 3;
  auto grown = client.UpdateInstanceGroup(grow);
  ASSERT_TRUE(grown) << grown.error().Message();
  EXPECT_EQ(grown->Payload->MembershipCount, 3);
  EXPECT_EQ(api.Items("/v1/instance_groups/g2/memberships").size(), 3u);
}

// Detaching the pool clears the binding on both sides.
TEST_F(InstanceGroupOps, PoolBinding) {
  const char* pools = "/v1/load_balancers/lb1/pools";
  // The pool records the group it serves.
  EXPECT_EQ(api.Item(pools, "p1")["instance_group"]["id"], "g1");
  InstanceGroupParams get;
  get.ID = "g1";
  auto bound = client.GetInstanceGroup(get);
  // The group reads back its pool by reference.
  ASSERT_TRUE(bound && bound->Payload->LoadBalancerPool);
  EXPECT_EQ(bound->Payload->LoadBalancerPool->ID, "p1");

  CreateInstanceGroupParams taken;
  auto& b = taken.Body.emplace();
  b.InstanceTemplate.emplace().ID = "t1";
  // The subnet list, its one entry and the entry's ID are each emplaced in turn.
  b.Subnets.emplace().emplace_back().emplace().ID = "s1";
  b.LoadBalancer.emplace().ID = "lb1";
  b.LoadBalancerPool.emplace().ID = "p1";
  // p1 already serves g1. 409 is not listed for this create, so the refusal is a "container 409".
  EXPECT_EQ(Sum(client.CreateInstanceGroup(taken)), "container 409");

  InstanceGroupPartParams detach;
  detach.InstanceGroupID = "g1";
  // Detaching the pool clears the binding on both sides, and then the same create that was refused
  // succeeds.
  ASSERT_TRUE(client.DeleteInstanceGroupLoadBalancerPool(detach));
  EXPECT_FALSE(api.Item(pools, "p1").contains("instance_group"));
  auto freed = client.GetInstanceGroup(get);
  ASSERT_TRUE(freed);
  EXPECT_FALSE(freed->Payload->LoadBalancerPool);
  auto moved = client.CreateInstanceGroup(taken);
  ASSERT_TRUE(moved) << moved.error().Message();
  // The pool now points to the new group, whose ID the fake chose.
  EXPECT_EQ(api.Item(pools, "p1")["instance_group"]["id"], *moved->Payload->ID);
}

TEST_F(InstanceGroupOps, Managers) {
  const char* managers = "/v1/instance_groups/g1/managers";
  // The false flag is set on purpose so the body shows it is sent.
  auto create = [](const char* type, const char* name) {
    return [type, name](CreateInstanceGroupManagerParams& p) {
      p.InstanceGroupID = "g1";
      auto& b = p.Body.emplace();
      b.ManagerType = type;
      b.ManagementEnabled = false;
      b.Name = name;
    };
  };
  // Disables am, which lets the later case change g1's count directly.
  auto change = [](UpdateInstanceGroupManagerParams& p) {
    IgGroup("g1", "am")(p);
    auto& b = p.Body.emplace();
    b.ManagementEnabled = false;
    b.MaxMembershipCount = 20;
  };
  // Order matters. The update that disables am comes before the count change that needs it. The
  // create of planner-two and the delete of sm shape the manager list checked after the run.
  const OpCase cases[] = {
      {"GetInstanceGroupManagers", Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupManagers, IgGroup("g1")),
       "GET", managers, kStdQuery, "", "[am,sm]", Listed({404})},
      {"GetInstanceGroupManagers page",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupManagers,
                                   [](auto& p) {
                                     // No start is set, and a limit of 1 gives [am] with a next
                                     // link.
                                     p.InstanceGroupID = "g1";
                                     p.Limit = 1;
                                   }),
       "GET", managers, "generation=2&limit=1&version=2021-01-19", "", "[am] next"},
      {"GetInstanceGroupManagers from a start",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupManagers,
                                   [](auto& p) {
                                     // A start of sm gives [sm], so start is inclusive.
                                     p.InstanceGroupID = "g1";
                                     p.Limit = 50;
                                     p.Start = "sm";
                                   }),
       "GET", managers, "generation=2&limit=50&start=sm&version=2021-01-19", "", "[sm]"},
      {"GetInstanceGroupManagers of an unknown group",
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupManagers, IgGroup("nope")), "GET",
       "/v1/instance_groups/nope/managers", kStdQuery, "", "GetInstanceGroupManagersNotFound 404"},
      {"GetInstanceGroupManager",
       Op<InstanceGroupItemParams>(client, &IG::GetInstanceGroupManager, IgGroup("g1", "am")), "GET", kAmPath,
       kStdQuery, "", "am", Listed({404})},
      {"CreateInstanceGroupManager sends a false flag",
       IgNamed<CreateInstanceGroupManagerParams>(client, &IG::CreateInstanceGroupManager,
                                                 create("scheduled", "planner-two")),
       "POST", managers, kStdQuery, R"({"management_enabled":false,"manager_type":"scheduled","name":"planner-two"})",
       "planner-two", Listed({400})},
      {"CreateInstanceGroupManager of a second autoscale manager",
       IgNamed<CreateInstanceGroupManagerParams>(client, &IG::CreateInstanceGroupManager,
                                                 create("autoscale", "scaler-two")),
       "POST", managers, kStdQuery, nullptr, "CreateInstanceGroupManagerBadRequest 400"},
      {"UpdateInstanceGroupManager",
       Op<UpdateInstanceGroupManagerParams>(client, &IG::UpdateInstanceGroupManager, change), "PATCH", kAmPath,
       kStdQuery, R"({"management_enabled":false,"max_membership_count":20})", "am", Listed({400, 404})},
      {"UpdateInstanceGroupManager below the minimum",
       Op<UpdateInstanceGroupManagerParams>(client, &IG::UpdateInstanceGroupManager,
                                            [](auto& p) {
                                              // The fake refuses a cooldown of 60 as too low.
                                              IgGroup("g1", "am")(p);
                                              p.Body.emplace().Cooldown = 60;
                                            }),
       "PATCH", kAmPath, kStdQuery, R"({"cooldown":60})", "UpdateInstanceGroupManagerBadRequest 400"},
      {"UpdateInstanceGroup of the count of a disabled manager's group",
       Op<UpdateInstanceGroupParams>(client, &IG::UpdateInstanceGroup,
                                     [](auto& p) {
                                       // Accepted only because an earlier case disabled am; the
                                       // same change to g1 in the Groups table, with am enabled,
                                       // gets 409.
                                       p.ID = "g1";
                                       p.Body.emplace().MembershipCount = 1;
                                     }),
       "PATCH", "/v1/instance_groups/g1", kStdQuery, R"({"membership_count":1})", "g1"},
      {"DeleteInstanceGroupManager",
       Op<InstanceGroupItemParams>(client, &IG::DeleteInstanceGroupManager, IgGroup("g1", "sm")), "DELETE", kSmPath,
       kStdQuery, "", "accepted", Listed({404})},
      {"ListInstanceGroupManagerActions of the deleted manager",
       Op<InstanceGroupManagerParams>(client, &IG::ListInstanceGroupManagerActions, IgManager("sm")), "GET",
       "/v1/instance_groups/g1/managers/sm/actions", kStdQuery, "", "ListInstanceGroupManagerActionsNotFound 404"},
  };
  // Same runner as the other tables.
  RunOps(cases, server);
  // The group lists its managers as references.
  Json listed = api.Item(kGroupsPath, "g1")["managers"];
  // sm was deleted and planner-two added, so the two references are am and then planner-two; the
  // second autoscale manager was refused.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["id"], "am");
  EXPECT_EQ(listed[1]["name"], "planner-two");
}

TEST_F(InstanceGroupOps, Policies) {
  // Every path here is under am, g1's autoscale manager.
  const std::string policies = std::string(kAmPath) + "/policies";
  const std::string pol1 = policies + "/pol1";
  // The value is optional so that one filler can send 0 and also the null that the fake refuses.
  auto create = [](const char* manager, std::optional<int64_t> value) {
    return [manager, value](CreateInstanceGroupManagerPolicyParams& p) {
      IgManager(manager)(p);
      auto& b = p.Body.emplace();
      b.MetricType = "network_in";
      b.MetricValue = value;
      b.PolicyType = "target";
      b.Name = "net";
    };
  };
  auto patch = [](PatchInstanceGroupManagerPolicyParams& p) {
    IgManager("am", "pol1")(p);
    // A value of 0 is sent, not dropped.
    p.Body.emplace().MetricValue = 0;
  };
  // Run in order: pol1 is patched and then deleted.
  const OpCase cases[] = {
      {"GetInstanceGroupManagerPolicies, never paged",
       Op<InstanceGroupManagerParams>(client, &IG::GetInstanceGroupManagerPolicies, IgManager("am")), "GET",
       policies.c_str(), kStdQuery, "", "[pol1]", Listed({404})},
      {"GetInstanceGroupManagerPolicy",
       Op<InstanceGroupManagerItemParams>(client, &IG::GetInstanceGroupManagerPolicy, IgManager("am", "pol1")), "GET",
       pol1.c_str(), kStdQuery, "", "pol1", Listed({404})},
      {"CreateInstanceGroupManagerPolicy of value 0",
       IgNamed<CreateInstanceGroupManagerPolicyParams>(client, &IG::CreateInstanceGroupManagerPolicy, create("am", 0)),
       "POST", policies.c_str(), kStdQuery,
       R"({"metric_type":"network_in","metric_value":0,"name":"net","policy_type":"target"})", "net", Listed({400})},
      {"CreateInstanceGroupManagerPolicy without value",
       IgNamed<CreateInstanceGroupManagerPolicyParams>(client, &IG::CreateInstanceGroupManagerPolicy,
                                                       create("am", std::nullopt)),
       "POST", policies.c_str(), kStdQuery,
       R"({"metric_type":"network_in","metric_value":null,"name":"net","policy_type":"target"})",
       "CreateInstanceGroupManagerPolicyBadRequest 400"},
      {"CreateInstanceGroupManagerPolicy on a scheduled manager",
       IgNamed<CreateInstanceGroupManagerPolicyParams>(client, &IG::CreateInstanceGroupManagerPolicy, create("sm", 5)),
       "POST", "/v1/instance_groups/g1/managers/sm/policies", kStdQuery, nullptr,
       "CreateInstanceGroupManagerPolicyBadRequest 400"},
      {"PatchInstanceGroupManagerPolicy sends a value of 0",
       Op<PatchInstanceGroupManagerPolicyParams>(client, &IG::PatchInstanceGroupManagerPolicy, patch), "PATCH",
       pol1.c_str(), kStdQuery, R"({"metric_value":0})", "pol1", Listed({400, 404})},
      {"DeleteInstanceGroupManagerPolicy",
       Op<InstanceGroupManagerItemParams>(client, &IG::DeleteInstanceGroupManagerPolicy, IgManager("am", "pol1")),
       "DELETE", pol1.c_str(), kStdQuery, "", "no content", Listed({404})},
      {"GetInstanceGroupManagerPolicy of another group's manager",
       Op<InstanceGroupManagerItemParams>(client, &IG::GetInstanceGroupManagerPolicy,
                                          [](auto& p) {
                                            // am belongs to g1, so asking for it under g2 gives
                                            // 404 even though pol1 exists.
                                            p.InstanceGroupID = "g2";
                                            p.InstanceGroupManagerID = "am";
                                            p.ID = "pol1";
                                          }),
       "GET", "/v1/instance_groups/g2/managers/am/policies/pol1", kStdQuery, "",
       "GetInstanceGroupManagerPolicyNotFound 404"},
  };
  // Same runner as the other tables.
  RunOps(cases, server);
  Json listed = api.Item("/v1/instance_groups/g1/managers", "am")["policies"];
  // pol1 was deleted and only the create with value 0 succeeded, so "net" is the one policy left.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["name"], "net");
}

TEST_F(InstanceGroupOps, Actions) {
  // Every action path here is under sm except the autoscale one.
  const std::string actions = std::string(kSmPath) + "/actions";
  const std::string act1 = actions + "/act1";
  const std::string autoscale_actions = std::string(kAmPath) + "/actions";
  // A repeating action by cron that sets the group count to 0; the zero is sent.
  auto nightly = [](CreateInstanceGroupManagerActionParams& p) {
    IgManager("sm")(p);
    auto& b = p.Body.emplace();
    b.CronSpec = "30 2 * * *";
    b.Group.emplace().MembershipCount = 0;
    b.Name = "drain";
  };
  // A one-time action at run_at that sets am's member bounds rather than a group count.
  auto burst = [](CreateInstanceGroupManagerActionParams& p) {
    IgManager("sm")(p);
    auto& b = p.Body.emplace();
    auto& m = b.Manager.emplace();
    m.ID = "am";
    m.MaxMembershipCount = 4;
    m.MinMembershipCount = 2;
    b.Name = "burst";
    b.RunAt = *api::ParseDateTime("2024-05-01T10:00:00Z");
  };
  // Adds run_at on top of the cron schedule, which the fake refuses.
  auto both = [&](CreateInstanceGroupManagerActionParams& p) {
    nightly(p);
    p.Body->RunAt = *api::ParseDateTime("2024-05-01T10:00:00Z");
  };
  // The zero count is sent in the patch.
  auto to_zero = [](UpdateInstanceGroupManagerActionParams& p) {
    IgManager("sm", "act1")(p);
    p.Body.emplace().Group.emplace().MembershipCount = 0;
  };
  // Run in order: act1 is deleted last, so drain and burst remain for the checks after the run.
  const OpCase cases[] = {
      {"ListInstanceGroupManagerActions, never paged",
       Op<InstanceGroupManagerParams>(client, &IG::ListInstanceGroupManagerActions, IgManager("sm")), "GET",
       actions.c_str(), kStdQuery, "", "[act1]", Listed({404})},
      {"GetInstanceGroupManagerAction",
       Op<InstanceGroupManagerItemParams>(client, &IG::GetInstanceGroupManagerAction, IgManager("sm", "act1")), "GET",
       act1.c_str(), kStdQuery, "", "act1", Listed({404})},
      {"CreateInstanceGroupManagerAction by cron, to no members",
       IgNamed<CreateInstanceGroupManagerActionParams>(client, &IG::CreateInstanceGroupManagerAction, nightly), "POST",
       actions.c_str(), kStdQuery, R"({"cron_spec":"30 2 * * *","group":{"membership_count":0},"name":"drain"})",
       "drain", Listed({400})},
      {"CreateInstanceGroupManagerAction once, on a manager",
       IgNamed<CreateInstanceGroupManagerActionParams>(client, &IG::CreateInstanceGroupManagerAction, burst), "POST",
       actions.c_str(), kStdQuery,
       R"({"manager":{"id":"am","max_membership_count":4,"min_membership_count":2},"name":"burst",)"
       R"("run_at":"2024-05-01T10:00:00.000Z"})",
       "burst"},
      {"CreateInstanceGroupManagerAction with two schedules",
       IgNamed<CreateInstanceGroupManagerActionParams>(client, &IG::CreateInstanceGroupManagerAction, both), "POST",
       actions.c_str(), kStdQuery, nullptr, "CreateInstanceGroupManagerActionBadRequest 400"},
      {"CreateInstanceGroupManagerAction on an autoscale manager",
       IgNamed<CreateInstanceGroupManagerActionParams>(client, &IG::CreateInstanceGroupManagerAction,
                                                       [&](auto& p) {
                                                         // The same body under am, which the fake refuses
                                                         // because it is an autoscale manager.
                                                         nightly(p);
                                                         p.InstanceGroupManagerID = "am";
                                                       }),
       "POST", autoscale_actions.c_str(), kStdQuery, nullptr, "CreateInstanceGroupManagerActionBadRequest 400"},
      {"UpdateInstanceGroupManagerAction sends a zero count",
       Op<UpdateInstanceGroupManagerActionParams>(client, &IG::UpdateInstanceGroupManagerAction, to_zero), "PATCH",
       act1.c_str(), kStdQuery, R"({"group":{"membership_count":0}})", "act1", Listed({400, 404})},
      {"DeleteInstanceGroupManagerAction",
       Op<InstanceGroupManagerItemParams>(client, &IG::DeleteInstanceGroupManagerAction, IgManager("sm", "act1")),
       "DELETE", act1.c_str(), kStdQuery, "", "no content", Listed({404})},
  };
  // Same runner as the other tables.
  RunOps(cases, server);

  InstanceGroupManagerParams list;
  IgManager("sm")(list);
  auto got = client.ListInstanceGroupManagerActions(list);
  ASSERT_TRUE(got) << got.error().Message();
  const auto& items = *got->Payload->Actions;
  // act1 is gone, so the two actions are drain and then burst.
  ASSERT_EQ(items.size(), 2u);
  // The action on a manager shows its target by reference, with the counts it sets.
  const auto& target = *items[1]->Manager;
  // The request gave only am's ID, yet the reply names it "scaler", as stored in the fake.
  EXPECT_EQ(*target.Name, "scaler");
  EXPECT_EQ(target.MinMembershipCount, 2);
  // The next run equals the one-time run_at, written with three fractional digits.
  EXPECT_EQ(api::FormatDateTime(*items[1]->NextRunAt), "2024-05-01T10:00:00.000Z");
  // The scheduled manager's stored record lists its actions with their resource type.
  EXPECT_EQ(api.Item("/v1/instance_groups/g1/managers", "sm")["actions"][0]["resource_type"],
            "instance_group_manager_action");
}

// Replies the fake does not give by itself.
TEST_F(InstanceGroupOps, OtherReplies) {
  // Each case scripts one reply on a method and path, makes one call and expects a summary.
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    fake::Reply reply;
    Call call;
    const char* want;
  };
  // A scripted 200 to a group delete is not a success. A 404 to the group list is unlisted: with a
  // body it is a "container 404", without one a "server 404". A text that cannot be read where a
  // link is expected fails the page even on 200, with the decode path in the message.
  const Case cases[] = {
      {"204 to a group delete", "DELETE", "/v1/instance_groups/g1", fake::Reply::Json(204, ""),
       Op<InstanceGroupParams>(client, &IG::DeleteInstanceGroup, IgId("g1")), "no content"},
      {"200 to a group delete is no success", "DELETE", "/v1/instance_groups/g1", fake::Reply::Json(200, "{}"),
       Op<InstanceGroupParams>(client, &IG::DeleteInstanceGroup, IgId("g1")), "container 200"},
      {"204 to a pool detach", "DELETE", "/v1/instance_groups/g1/load_balancer_pool", fake::Reply::Json(204, ""),
       Op<InstanceGroupPartParams>(client, &IG::DeleteInstanceGroupLoadBalancerPool, IgGroup("g1")), "no content"},
      {"404 to the group list is unlisted, with an error reply", "GET", kGroupsPath, fake::Reply::Json(404, "{}"),
       Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups), "container 404"},
      {"404 to the group list is unlisted, without", "GET", kGroupsPath, fake::Reply::Json(404, ""),
       Op<GetInstanceGroupsParams>(client, &IG::GetInstanceGroups), "server 404"},
      {"404 to a manager create is unlisted", "POST", "/v1/instance_groups/g1/managers",
       fake::Reply::Json(404, kErrorReply),
       Op<CreateInstanceGroupManagerParams>(client, &IG::CreateInstanceGroupManager, IgGroup("g1")), "container 404"},
      {"409 to a policy change is unlisted", "PATCH", "/v1/instance_groups/g1/managers/am/policies/pol1",
       fake::Reply::Json(409, kErrorReply),
       Op<PatchInstanceGroupManagerPolicyParams>(client, &IG::PatchInstanceGroupManagerPolicy, IgManager("am", "pol1")),
       "container 409"},
      {"a next link on the policy list is not followed", "GET", "/v1/instance_groups/g1/managers/am/policies",
       fake::Reply::Json(200, R"({"policies":[{"id":"x"}],"next":{"href":"http://127.0.0.1:1/v1/p?start=y"}})"),
       Op<InstanceGroupManagerParams>(client, &IG::GetInstanceGroupManagerPolicies, IgManager("am")), "[x] next"},
      {"a composite first link that is no text fails the manager page", "GET", "/v1/instance_groups/g1/managers",
       fake::Reply::Json(200, R"({"managers":[],"first":{"href":7}})"),
       Op<InstanceGroupPageParams>(client, &IG::GetInstanceGroupManagers, IgGroup("g1")),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode number 7 into a value of type string at "
       "\"first.href\""},
  };
  for (const auto& c : cases) {
    // Clears the log so the count below covers only this case's call.
    server.ClearRequests();
    server.Script(c.method, c.path, c.reply);
    EXPECT_EQ(c.call(), c.want) << c.name;
    // Exactly one request per case: no retry is made, and the policy list's next link is not
    // followed.
    EXPECT_EQ(server.Requests().size(), 1u) << c.name;
  }

  // An empty success body still gives a payload, with nothing set.
  server.Script("POST", "/v1/instance/templates", fake::Reply::Json(201, ""));
  client::instances::CreateInstanceTemplateParams tmpl;
  auto made = instances.CreateInstanceTemplate(tmpl);
  ASSERT_TRUE(made && made->Payload);
  // The payload serializes the same as a default InstanceTemplate.
  EXPECT_EQ(api::ToJSON(*made->Payload), api::ToJSON(models::InstanceTemplate{}));
}

}  // namespace
}  // namespace qv::optest

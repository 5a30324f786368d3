// The instance group records: replies decoded and written back, one table per group of
// records, and the request bodies as they are sent.
#include <gtest/gtest.h>

#include "models/instance_group.hpp"
#include "models/instance_group_manager.hpp"
#include "models/instance_group_manager_action.hpp"
#include "models/instance_group_manager_policy.hpp"
#include "models/instance_group_membership.hpp"
#include "models/instance_template_reference.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// Checks the instance group model records against fixed JSON text in two ways. Each round-trip
// table lists cases as a label, a trip function picked for one record type, an input reply and the
// exact text expected back, which is either the re-encoded record or an error message, and the
// whole table is handed to RunTrips. The body test fills request records field by field and
// compares the api::ToJSON output with a literal body. Together the expected strings fix which
// keys are written as null, which are left out when unset or zero, and which keep a false or 0.
TEST(InstanceGroupRecords, RoundTrip) {
  // Expected keys appear in alphabetical order. Each reference (vpc, subnet, pool, template) gains
  // a deleted object with a null more_info even when the input had none. Unset application_port
  // and load_balancer_pool are absent rather than null, and a port of 0 comes back the same as no
  // port. A group page without total_count gets it written as 0.
  const TripCase cases[] = {
      {"empty group: required keys null, port and pool left out", RoundTrip<InstanceGroup>, "{}",
       R"({"created_at":null,"crn":null,"href":null,"id":null,"instance_template":null,"managers":null,"membership_count":null,"name":null,"resource_group":null,"status":null,"subnets":null,"vpc":null})"},
      {"group with port, pool, an empty manager list and a subnet", RoundTrip<InstanceGroup>,
       R"({"vpc":{"id":"v"},"subnets":[{"id":"s"}],"status":"healthy","membership_count":0,"managers":[],
           "load_balancer_pool":{"id":"p"},"application_port":8080,"instance_template":{"id":"t","name":"9-tmpl"}})",
       R"({"application_port":8080,"created_at":null,"crn":null,"href":null,"id":null,"instance_template":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"t","name":"9-tmpl"},"load_balancer_pool":{"deleted":{"more_info":null},"href":null,"id":"p","name":null},"managers":[],"membership_count":0,"name":null,"resource_group":null,"status":"healthy","subnets":[{"deleted":{"more_info":null},"href":null,"id":"s","name":null}],"vpc":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"v","name":null}})"},
      {"port 0 is not written", RoundTrip<InstanceGroup>, R"({"application_port":0})",
       R"({"created_at":null,"crn":null,"href":null,"id":null,"instance_template":null,"managers":null,"membership_count":null,"name":null,"resource_group":null,"status":null,"subnets":null,"vpc":null})"},
      {"manager reference without marker", RoundTrip<InstanceGroupManagerReference>, R"({"id":"m"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"m","name":null})"},
      {"template reference with marker", RoundTrip<InstanceTemplateReference>,
       R"({"deleted":{"more_info":"https://m"},"id":"t"})",
       R"({"crn":null,"deleted":{"more_info":"https://m"},"href":null,"id":"t","name":null})"},
      {"page without next", RoundTrip<InstanceGroupCollection>,
       R"({"first":{"href":"https://h/v1/instance_groups"},"instance_groups":[null],"limit":1})",
       R"({"first":{"href":"https://h/v1/instance_groups"},"instance_groups":[null],"limit":1,"total_count":0})"},
      {"membership without pool member", RoundTrip<InstanceGroupMembership>,
       R"({"delete_instance_on_membership_delete":false,"status":"pending"})",
       R"({"created_at":null,"delete_instance_on_membership_delete":false,"href":null,"id":null,"instance":null,"instance_template":null,"name":null,"status":"pending"})"},
      {"membership page", RoundTrip<InstanceGroupMembershipCollection>, R"({"memberships":[],"total_count":3})",
       R"({"first":null,"limit":0,"memberships":[],"total_count":3})"},
  };
  // Each row carries its own trip function, so one table can mix record types, and a new case is
  // one more row.
  RunTrips(cases);
}

// In the manager cases, management_enabled comes back false when the input leaves it out, while
// aggregation_window, cooldown and both membership counts come back null. Policy references lose a
// given deleted marker. Action and template references keep the marker only when the input has
// one.
TEST(InstanceGroupManagerRecords, RoundTrip) {
  // Manager pages write a missing limit and total_count as null, but policy pages write them as 0.
  // A missing policies list stays null and an empty one stays []. In the action cases, run_at and
  // the target's min_membership_count are absent from the output. auto_delete is null only when
  // not given, and a group membership_count of 0 is kept. The last row expects a decode error that
  // names the path first.href.
  const TripCase cases[] = {
      {"scheduled manager without settings: four nulls, flag false", RoundTrip<InstanceGroupManager>,
       R"({"manager_type":"scheduled","actions":[{"id":"a"}],"policies":[]})",
       R"({"actions":[{"href":null,"id":"a","name":null,"resource_type":null}],"aggregation_window":null,"cooldown":null,"href":null,"id":null,"management_enabled":false,"manager_type":"scheduled","max_membership_count":null,"min_membership_count":null,"name":null,"policies":[]})"},
      {"manager with flag false and policy references", RoundTrip<InstanceGroupManager>,
       R"({"management_enabled":false,"policies":[{"id":"p","deleted":{"more_info":"x"}}]})",
       R"({"actions":null,"aggregation_window":null,"cooldown":null,"href":null,"id":null,"management_enabled":false,"manager_type":null,"max_membership_count":null,"min_membership_count":null,"name":null,"policies":[{"href":null,"id":"p","name":null}]})"},
      {"manager page: composite first written twice, no next", RoundTrip<InstanceGroupManagerCollection>,
       R"({"first":{"href":"https://h/m"},"managers":[]})",
       R"({"first":{"href":"https://h/m","href":"https://h/m"},"limit":null,"managers":[],"total_count":null})"},
      {"manager page with next and counts", RoundTrip<InstanceGroupManagerCollection>,
       R"({"first":{"href":"https://h/m"},"limit":1,"managers":[null],"next":{"href":"https://h/m?start=x"},"total_count":0})",
       R"({"first":{"href":"https://h/m","href":"https://h/m"},"limit":1,"managers":[null],"next":{"href":"https://h/m?start=x","href":"https://h/m?start=x"},"total_count":0})"},
      {"policy", RoundTrip<InstanceGroupManagerPolicy>, R"({"metric_value":-5,"metric_type":"cpu"})",
       R"({"href":null,"id":null,"metric_type":"cpu","metric_value":-5,"name":null,"policy_type":null})"},
      {"policy page without policies", RoundTrip<InstanceGroupManagerPolicyCollection>, "{}",
       R"({"first":null,"limit":0,"policies":null,"total_count":0})"},
      {"policy page with an empty list", RoundTrip<InstanceGroupManagerPolicyCollection>, R"({"policies":[]})",
       R"({"first":null,"limit":0,"policies":[],"total_count":0})"},
      {"action with a run_at, dropped, and a manager target", RoundTrip<InstanceGroupManagerAction>,
       R"({"run_at":"2024-05-01T10:00:00Z","auto_delete":false,"manager":{"id":"m","min_membership_count":0,"max_membership_count":4}})",
       R"({"auto_delete":false,"auto_delete_timeout":null,"created_at":null,"href":null,"id":null,"last_applied_at":null,"manager":{"deleted":{"more_info":null},"href":null,"id":"m","max_membership_count":4,"name":null},"name":null,"next_run_at":null,"resource_type":null,"status":null,"updated_at":null})"},
      {"action with a group target of 0", RoundTrip<InstanceGroupManagerAction>,
       R"({"action_type":"scheduled","cron_spec":"0 2 * * *","group":{"membership_count":0}})",
       R"({"action_type":"scheduled","auto_delete":null,"auto_delete_timeout":null,"created_at":null,"cron_spec":"0 2 * * *","group":{"membership_count":0},"href":null,"id":null,"last_applied_at":null,"name":null,"next_run_at":null,"resource_type":null,"status":null,"updated_at":null})"},
      {"action reference without marker", RoundTrip<InstanceGroupManagerActionReference>, R"({"id":"a"})",
       R"({"href":null,"id":"a","name":null,"resource_type":null})"},
      {"action reference with marker", RoundTrip<InstanceGroupManagerActionReference>,
       R"({"id":"a","deleted":{"more_info":"https://m"}})",
       R"({"deleted":{"more_info":"https://m"},"href":null,"id":"a","name":null,"resource_type":null})"},
      {"action page", RoundTrip<InstanceGroupManagerActionsCollection>,
       R"({"actions":[],"first":{"href":"https://h/a"},"limit":50,"total_count":0})",
       R"({"actions":[],"first":{"href":"https://h/a","href":"https://h/a"},"limit":50,"total_count":0})"},
      {"an action page whose first href is no text fails", RoundTrip<InstanceGroupManagerActionsCollection>,
       R"({"first":{"href":false}})", R"(error: json: cannot decode boolean into a value of type string at "first.href")"},
  };
  RunTrips(cases);
}

// The bodies send what the user set, false and 0 included where the server would
// otherwise keep or default the value.
TEST(InstanceGroupRecords, Bodies) {
  // The prototype sets the template to an id only, an empty subnet list and a count of 0. The
  // expected body writes all three: the template as {"id":"t"} with no null keys, the subnets as
  // [] and the count as 0.
  InstanceGroupPrototype group;
  group.InstanceTemplate.emplace().ID = "t";
  group.Subnets.emplace();
  group.MembershipCount = 0;
  // A group patch whose port is 0 encodes to {}, so this 0 is not sent.
  InstanceGroupPatch group_patch;
  group_patch.ApplicationPort = 0;
  // Here false is written. The default-built membership patch below encodes to {}.
  InstanceGroupMembershipPatch membership;
  membership.DeleteInstanceOnMembershipDelete = false;
  // Both set values appear in the body, the false flag included.
  InstanceGroupManagerPrototype manager;
  manager.ManagerType = "scheduled";
  manager.ManagementEnabled = false;
  // A cooldown of 0 on this patch leaves the body empty.
  InstanceGroupManagerPatch manager_patch;
  manager_patch.Cooldown = 0;
  // Left unset, the policy prototype still writes its three keys as null. The patches leave unset
  // keys out instead.
  InstanceGroupManagerPolicyPrototype policy;
  InstanceGroupManagerPolicyPatch policy_patch;
  // Unlike the port and cooldown patches, a metric_value of 0 is written.
  policy_patch.MetricValue = 0;
  // Inside the action patch, a group count of 0 is written, but a manager max of 0 leaves an empty
  // manager object.
  InstanceGroupManagerActionPatch action_patch;
  action_patch.Group.emplace().MembershipCount = 0;
  action_patch.Manager.emplace().MaxMembershipCount = 0;
  // With only the manager href set, the action prototype's body holds that one nested key and
  // nothing else.
  InstanceGroupManagerActionPrototype action;
  action.Manager.emplace().Href = "https://h/m";
  // Each pair holds the encoder output first and the literal body second.
  const std::pair<std::string, std::string> bodies[] = {
      {api::ToJSON(group), R"({"instance_template":{"id":"t"},"membership_count":0,"subnets":[]})"},
      {api::ToJSON(group_patch), "{}"},
      {api::ToJSON(membership), R"({"delete_instance_on_membership_delete":false})"},
      {api::ToJSON(InstanceGroupMembershipPatch{}), "{}"},
      {api::ToJSON(manager), R"({"management_enabled":false,"manager_type":"scheduled"})"},
      {api::ToJSON(manager_patch), "{}"},
      {api::ToJSON(policy), R"({"metric_type":null,"metric_value":null,"policy_type":null})"},
      {api::ToJSON(policy_patch), R"({"metric_value":0})"},
      {api::ToJSON(action_patch), R"({"group":{"membership_count":0},"manager":{}})"},
      {api::ToJSON(action), R"({"manager":{"href":"https://h/m"}})"},
  };
  // EXPECT_EQ rather than an assertion, so a mismatch in one body still lets every later body be
  // checked and reported.
  for (const auto& [got, want] : bodies) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace qv::models

// The load balancer records by the record conventions: a reply decoded and written
// back for each holding, the composite page links, the 32-bit floats of the statistics,
// and the bodies a caller fills.
#include <gtest/gtest.h>

#include "models/load_balancer.hpp"
#include "models/load_balancer_listener.hpp"
#include "models/load_balancer_listener_policy.hpp"
#include "models/load_balancer_listener_policy_rule.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/load_balancer_pool_member.hpp"
#include "models/load_balancer_profile.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

TEST(LoadBalancerRecords, RoundTrip) {
  // Case outputs list keys in alphabetical order. Two cases fail on numeric range. 2147483648 is
  // 2^31, one past the int32 maximum of 2147483647, so the limit fails. 1e39 is above the largest
  // 32-bit float, about 3.4e38, so the throughput fails. Within range, statistics keep only
  // float32 precision. 3.14159265358979 becomes the nearest float32 and is written with the fewest
  // digits that read back to that same float, 3.1415927. 0.1 comes back as 0.1 by the same
  // shortest-digits rule.
  const TripCase cases[] = {
      {"empty balancer: required keys null, logging and profile left out", RoundTrip<LoadBalancer>, "{}",
       R"({"created_at":null,"crn":null,"hostname":null,"href":null,"id":null,"is_public":null,"listeners":null,)"
       R"("name":null,"operating_status":null,"pools":null,"private_ips":null,"provisioning_status":null,)"
       R"("public_ips":null,"resource_group":null,"security_group_supported":null,"security_groups":null,)"
       R"("security_groups_supported":null,"subnets":null})"},
      {"false switches and empty lists kept, references with deleted", RoundTrip<LoadBalancer>,
       R"({"is_public":false,"security_groups_supported":false,"security_group_supported":true,"listeners":[{"id":"l"}],
           "pools":[{"id":"p","name":"a"}],"private_ips":[{"address":"10.0.0.1"},{}],"public_ips":[],
           "subnets":[null],"security_groups":[],"logging":{},"profile":{"name":"application"}})",
       R"({"created_at":null,"crn":null,"hostname":null,"href":null,"id":null,"is_public":false,)"
       R"("listeners":[{"deleted":{"more_info":null},"href":null,"id":"l"}],"logging":{},"name":null,)"
       R"("operating_status":null,"pools":[{"deleted":{"more_info":null},"href":null,"id":"p","name":"a"}],)"
       R"("private_ips":[{"address":"10.0.0.1"},{}],"profile":{"family":null,"href":null,"name":"application"},)"
       R"("provisioning_status":null,"public_ips":[],"resource_group":null,"security_group_supported":true,)"
       R"("security_groups":[],"security_groups_supported":false,"subnets":[null]})"},
      {"datapath active is always written", RoundTrip<LoadBalancerLogging>, R"({"datapath":{}})",
       R"({"datapath":{"active":false}})"},
      {"page links twice once read, limit and total as given", RoundTrip<LoadBalancerCollection>,
       R"({"first":{"href":"https://h/v1/load_balancers"},"limit":0,"total_count":0,"load_balancers":[],
           "next":{"href":"https://h/v1/load_balancers?start=x"}})",
       R"({"first":{"href":"https://h/v1/load_balancers","href":"https://h/v1/load_balancers"},"limit":0,)"
       R"("load_balancers":[],"next":{"href":"https://h/v1/load_balancers?start=x",)"
       R"("href":"https://h/v1/load_balancers?start=x"},"total_count":0})"},
      {"empty page: limit and total null", RoundTrip<LoadBalancerCollection>, "{}",
       R"({"first":null,"limit":null,"load_balancers":null,"total_count":null})"},
      {"page link without href", RoundTrip<LoadBalancerCollectionFirst>, "{}", R"({"href":null})"},
      {"page link with a number for href fails", RoundTrip<LoadBalancerCollection>, R"({"first":{"href":7}})",
       "error: json: cannot decode number 7 into a value of type string at \"first.href\""},
      {"limit beyond 32 bits fails", RoundTrip<LoadBalancerCollection>, R"({"limit":2147483648})",
       "error: json: cannot decode number 2147483648 into a value of type int32 at \"limit\""},
      {"statistics: the nearest 32-bit floats, shortest", RoundTrip<LoadBalancerStatistics>,
       R"({"throughput":0.1,"connection_rate":3.14159265358979,"active_connections":-1,
           "data_processed_this_month":0})",
       R"({"active_connections":-1,"connection_rate":3.1415927,"data_processed_this_month":0,"throughput":0.1})"},
      {"statistics: beyond a 32-bit float fails", RoundTrip<LoadBalancerStatistics>, R"({"throughput":1e39})",
       "error: json: cannot decode number 1e+39 into a value of type float32 at \"throughput\""},
      {"statistics: a fraction for a count fails", RoundTrip<LoadBalancerStatistics>, R"({"active_connections":1.5})",
       "error: json: cannot decode number 1.5 into a value of type int64 at \"active_connections\""},
      {"empty statistics", RoundTrip<LoadBalancerStatistics>, "{}",
       R"({"active_connections":null,"connection_rate":null,"data_processed_this_month":null,"throughput":null})"},
  };
  // Each failing case expects an "error:" line giving the value, its target type and a dotted
  // path. For example "first.href" points into the nested page link, not at the page itself.
  RunTrips(cases);
}

// Page link records carry two href members: the api::PageLink base member and the record's own
// Href. Each is written when set. This is why a collection read and written back shows every link
// with its href key twice.
TEST(LoadBalancerRecords, PageLinkParts) {
  // Nothing is set here, so neither href has a value yet.
  LoadBalancerCollectionNext next;
  // Only the base member is set. The record's own Href, still unset, adds no key, so exactly one
  // href comes out.
  next.api::PageLink::Href = "https://h/v1/load_balancers?start=s";
  EXPECT_EQ(api::ToJSON(next), R"({"href":"https://h/v1/load_balancers?start=s"})");
  // Setting the own Href as well makes ToJSON write a second href key with the same text. This is
  // the same doubled form the collection round trip shows after a read.
  next.Href = "https://h/v1/load_balancers?start=s";
  EXPECT_EQ(api::ToJSON(next),
            R"({"href":"https://h/v1/load_balancers?start=s","href":"https://h/v1/load_balancers?start=s"})");

  // Callers follow the generic href, which a read fills with the same text.
  ASSERT_TRUE(api::DecodeJSON(R"({"href":"https://h/x"})", next));
  // One href key in the input fills both members. Code that follows either member gets the link.
  EXPECT_EQ(next.api::PageLink::Href, "https://h/x");
  EXPECT_EQ(next.Href, "https://h/x");
}

// Builds create and update bodies by hand, not from decoded text. An empty prototype writes only
// is_public and subnets, as null. A filled one writes each nested optional that was emplaced. A
// patch writes only the fields given a value.
TEST(LoadBalancerRecords, Bodies) {
  // The bare prototype stays untouched. It checks which keys are required, since they appear as
  // null, and which are optional, since they are left out.
  LoadBalancerPrototype bare;
  LoadBalancerPrototype full;
  // A false that is set is still written. What decides is whether the field holds a value, not
  // whether that value is true.
  full.IsPublic = false;
  full.Name = "lb";
  // Subnets is an optional list of optional entries, so each level must be emplaced before the ID
  // can be set. The steps are: emplace the list, append an entry, emplace that entry, then set its
  // ID. The entry's other fields stay unset and add no keys.
  full.Subnets.emplace().emplace_back().emplace().ID = "s1";
  // The profile is named only. The expected output holds just the name, with no family or href
  // keys.
  full.Profile.emplace().Name = "network-fixed";
  full.ResourceGroup.emplace().ID = "g";
  // SecurityGroups needs no outer emplace, since its empty list is simply left out. Each entry is
  // still optional and must be emplaced.
  full.SecurityGroups.emplace_back().emplace().ID = "sg";
  // Logging and Datapath are emplaced in turn. Active false is written because it is set.
  full.Logging.emplace().Datapath.emplace().Active = false;
  // This listener is inside a balancer create body. It writes port, protocol and default_pool, and
  // no policies key at all. Contrast the standalone listener prototype tested below, which writes
  // policies as null.
  auto& listener = full.Listeners.emplace_back().emplace();
  listener.Port = 80;
  listener.Protocol = "http";
  // The default pool is named by name only, so only "name" appears inside default_pool.
  listener.DefaultPool.emplace().Name = "a";
  // The pool sets algorithm, protocol and name. Its unset health_monitor is still written as null,
  // since that key is required in a pool body.
  auto& pool = full.Pools.emplace_back().emplace();
  pool.Algorithm = "round_robin";
  pool.Protocol = "http";
  pool.Name = "a";
  // The update body sets only DataLog, to false. Every other field stays unset.
  LoadBalancerPatch off;
  off.DataLog = false;
  // Sorted keys make the expected texts exact: any extra or missing key fails the comparison.
  EXPECT_EQ(api::ToJSON(bare), R"({"is_public":null,"subnets":null})");
  EXPECT_EQ(api::ToJSON(full),
            R"({"is_public":false,"listeners":[{"default_pool":{"name":"a"},"port":80,"protocol":"http"}],)"
            R"("logging":{"datapath":{"active":false}},"name":"lb",)"
            R"("pools":[{"algorithm":"round_robin","health_monitor":null,"name":"a","protocol":"http"}],)"
            R"("profile":{"name":"network-fixed"},"resource_group":{"id":"g"},"security_groups":[{"id":"sg"}],)"
            R"("subnets":[{"id":"s1"}]})");
  // The false is kept, because the patch writes what is set rather than what is true.
  EXPECT_EQ(api::ToJSON(off), R"({"data_log":false})");
  // An empty patch writes an empty object, so an update with nothing set sends no changes.
  EXPECT_EQ(api::ToJSON(LoadBalancerPatch{}), "{}");
}

// Profile features are objects with type and value. A false value is left out, while a true one is
// kept. The logging feature's value is a list of texts, written null when absent. A single text in
// its place fails to decode.
TEST(LoadBalancerProfileRecords, RoundTrip) {
  // The profile collection differs from the balancer collection. With an empty input, limit and
  // total_count come back as 0 here, but as null in LoadBalancerCollection. The next link is left
  // out when absent.
  const TripCase cases[] = {
      {"profile without features", RoundTrip<LoadBalancerProfile>, R"({"family":"","name":"p"})",
       R"({"family":"","href":null,"name":"p"})"},
      {"features: a false value left out, logging value null", RoundTrip<LoadBalancerProfile>,
       R"({"security_groups_supported":{"type":"fixed","value":false},"security_group_supported":{"value":true},
           "logging_supported":{"type":"fixed"}})",
       R"({"family":null,"href":null,"logging_supported":{"type":"fixed","value":null},"name":null,)"
       R"("security_group_supported":{"type":null,"value":true},"security_groups_supported":{"type":"fixed"}})"},
      {"a single text for the logging value fails", RoundTrip<LoadBalancerProfileLoggingSupported>,
       R"({"value":"datapath"})", "error: json: cannot decode string into a value of type array of string at \"value\""},
      {"collection: limit and total always plain numbers, next left out", RoundTrip<LoadBalancerProfileCollection>,
       R"({"profiles":[null],"first":{"href":"https://f"}})",
       R"({"first":{"href":"https://f"},"limit":0,"profiles":[null],"total_count":0})"},
      {"reference", RoundTrip<LoadBalancerProfileReference>, R"({"name":"n"})",
       R"({"family":null,"href":null,"name":"n"})"},
      {"identity", RoundTrip<LoadBalancerProfileIdentity>, "{}", R"({"name":null})"},
  };
  // An empty family text is kept as "", and only a missing one becomes null. A reference always
  // writes family, href and name, while an identity writes name alone.
  RunTrips(cases);
}

// On a listener, accept_proxy_protocol false and connection_limit 0 are left out, but an explicit
// port 0 is kept. Timestamps are written back with milliseconds added. A reference's more_info is
// kept as given, whatever its text.
TEST(ListenerRecords, RoundTrip) {
  // In LoadBalancerListenerArray, a listener in a create body drops accept_proxy_protocol and
  // policies. Its default_pool given both name and id keeps only the name, and null entries stay
  // null.
  const TripCase cases[] = {
      {"empty listener: policies null, false and 0 left out", RoundTrip<LoadBalancerListener>,
       R"({"accept_proxy_protocol":false,"connection_limit":0})",
       R"({"created_at":null,"href":null,"id":null,"policies":null,"port":null,"protocol":null,)"
       R"("provisioning_status":null})"},
      {"full listener", RoundTrip<LoadBalancerListener>,
       R"({"accept_proxy_protocol":true,"connection_limit":15000,"certificate_instance":{},"port":0,
           "default_pool":{"id":"p"},"policies":[],"created_at":"2024-01-02T03:04:05Z"})",
       R"({"accept_proxy_protocol":true,"certificate_instance":{"crn":null},"connection_limit":15000,)"
       R"("created_at":"2024-01-02T03:04:05.000Z","default_pool":{"deleted":{"more_info":null},"href":null,)"
       R"("id":"p","name":null},"href":null,"id":null,"policies":[],"port":0,"protocol":null,)"
       R"("provisioning_status":null})"},
      {"a text for port fails", RoundTrip<LoadBalancerListener>, R"({"port":"80"})",
       "error: json: cannot decode string into a value of type int64 at \"port\""},
      {"collection", RoundTrip<LoadBalancerListenerCollection>, "{}", R"({"listeners":null})"},
      {"listener of a create body drops the switch and the policies", RoundTrip<LoadBalancerListenerArray>,
       R"([null,{"accept_proxy_protocol":true,"policies":[],"port":80,"default_pool":{"name":"a","id":"x"}}])",
       R"([null,{"default_pool":{"name":"a"},"port":80,"protocol":null}])"},
      {"reference", RoundTrip<LoadBalancerListenerReference>, R"({"deleted":{"more_info":"not a url"}})",
       R"({"deleted":{"more_info":"not a url"},"href":null,"id":null})"},
  };
  // The listener collection writes listeners null when absent, matching the other collections
  // here, which carry no page keys.
  RunTrips(cases);
}

// In the standalone listener create body, policies, port and protocol are required and written
// null when unset.
TEST(ListenerRecords, Bodies) {
  LoadBalancerListenerPrototype bare;
  LoadBalancerListenerPrototype off;
  off.AcceptProxyProtocol = false;
  // Emplacing Policies with no entries writes policies as [], not null. This distinguishes an
  // empty list from one never given.
  off.Policies.emplace();
  off.Port = 443;
  off.Protocol = "https";
  off.DefaultPool.emplace().ID = "p";
  LoadBalancerListenerPatch patch;
  // Only the switch is set. The patch writes that false and nothing else.
  patch.AcceptProxyProtocol = false;
  EXPECT_EQ(api::ToJSON(bare), R"({"policies":null,"port":null,"protocol":null})");
  EXPECT_EQ(api::ToJSON(off),
            R"({"accept_proxy_protocol":false,"default_pool":{"id":"p"},"policies":[],"port":443,"protocol":"https"})");
  EXPECT_EQ(api::ToJSON(patch), R"({"accept_proxy_protocol":false})");
  EXPECT_EQ(api::ToJSON(LoadBalancerListenerPatch{}), "{}");
}

// A policy writes target only when present. A redirect target keeps http_status_code and url and
// drops href and deleted. A forward target drops a status code of 0.
TEST(PolicyRecords, RoundTrip) {
  // The create body drops empty rules and an empty name but keeps action and a priority of 0. The
  // update body, by contrast, drops priority 0, so a patch cannot send a zero priority.
  const TripCase cases[] = {
      {"empty policy: target left out", RoundTrip<LoadBalancerListenerPolicy>, "{}",
       R"({"action":null,"created_at":null,"href":null,"id":null,"name":null,"priority":null,)"
       R"("provisioning_status":null,"rules":null})"},
      {"redirect target keeps its four keys only", RoundTrip<LoadBalancerListenerPolicy>,
       R"({"rules":[{"id":"r"}],"target":{"http_status_code":301,"url":"https://x","href":"h","deleted":{}}})",
       R"({"action":null,"created_at":null,"href":null,"id":null,"name":null,"priority":null,)"
       R"("provisioning_status":null,"rules":[{"deleted":{"more_info":null},"href":null,"id":"r"}],)"
       R"("target":{"http_status_code":301,"url":"https://x"}})"},
      {"forward target, status code 0 left out", RoundTrip<LoadBalancerListenerPolicyTargetReference>,
       R"({"http_status_code":0,"id":"p","name":"a"})", R"({"id":"p","name":"a"})"},
      {"a text for priority fails", RoundTrip<LoadBalancerListenerPolicy>, R"({"priority":"1"})",
       "error: json: cannot decode string into a value of type int64 at \"priority\""},
      {"collection", RoundTrip<LoadBalancerListenerPolicyCollection>, R"({"policies":[]})", R"({"policies":[]})"},
      {"reference", RoundTrip<LoadBalancerListenerPolicyReference>, "{}",
       R"({"deleted":{"more_info":null},"href":null,"id":null})"},
      {"create body: empty rules and name left out", RoundTrip<LoadBalancerListenerPolicyPrototype>,
       R"({"rules":[],"name":"","action":"reject","priority":0})", R"({"action":"reject","priority":0})"},
      {"update body: priority 0 left out", RoundTrip<LoadBalancerListenerPolicyPatch>, R"({"priority":0,"name":"n"})",
       R"({"name":"n"})"},
  };
  // A text where a number is expected fails at its key. For example, "1" for priority fails as a
  // string where int64 was needed.
  RunTrips(cases);
}

// On a rule, an empty field is left out. An empty value is kept as "", while a missing value is
// written null. Null entries inside a rule collection are kept.
TEST(RuleRecords, RoundTrip) {
  // The rule patch drops empty condition and value texts and keeps only type. The policy's
  // create-body rules keep all three keys given.
  const TripCase cases[] = {
      {"empty rule: field left out, value null", RoundTrip<LoadBalancerListenerPolicyRule>, R"({"field":""})",
       R"({"condition":null,"created_at":null,"href":null,"id":null,"provisioning_status":null,"type":null,)"
       R"("value":null})"},
      {"rule with field and an empty value", RoundTrip<LoadBalancerListenerPolicyRule>,
       R"({"value":"","field":"X-Env","type":"header"})",
       R"({"condition":null,"created_at":null,"field":"X-Env","href":null,"id":null,"provisioning_status":null,)"
       R"("type":"header","value":""})"},
      {"collection with a null member", RoundTrip<LoadBalancerListenerPolicyRuleCollection>, R"({"rules":[null]})",
       R"({"rules":[null]})"},
      {"update body with empty texts", RoundTrip<LoadBalancerListenerPolicyRulePatch>,
       R"({"condition":"","value":"","type":"query"})", R"({"type":"query"})"},
      {"create bodies of a policy", RoundTrip<LoadBalancerListenerPolicyRules>,
       R"([{"type":"body","condition":"matches_regex","value":"x"}])",
       R"([{"condition":"matches_regex","type":"body","value":"x"}])"},
      {"reference", RoundTrip<LoadBalancerListenerPolicyRuleReference>, R"({"id":"r"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"r"})"},
  };
  // References add a deleted object with more_info null even when the input had none.
  RunTrips(cases);
}

// A pool writes health_monitor and members null when absent. An empty proxy_protocol is left out.
TEST(PoolRecords, RoundTrip) {
  // In the full pool, the health monitor drops port 0 but a standalone template keeps port 8080.
  // Session persistence drops an empty cookie_name. The instance group gains crn, deleted, href
  // and name keys.
  const TripCase cases[] = {
      {"pool without members writes null, optional keys left out", RoundTrip<LoadBalancerPool>,
       R"({"proxy_protocol":""})",
       R"({"algorithm":null,"created_at":null,"health_monitor":null,"href":null,"id":null,"members":null,)"
       R"("name":null,"protocol":null,"provisioning_status":null})"},
      {"full pool", RoundTrip<LoadBalancerPool>,
       R"({"members":[],"instance_group":{"id":"g"},"session_persistence":{"type":"app_cookie","cookie_name":""},
           "proxy_protocol":"v1","health_monitor":{"delay":2,"max_retries":1,"timeout":1,"type":"http","port":0,
           "url_path":"/"}})",
       R"({"algorithm":null,"created_at":null,"health_monitor":{"delay":2,"max_retries":1,"timeout":1,)"
       R"("type":"http","url_path":"/"},"href":null,"id":null,"instance_group":{"crn":null,)"
       R"("deleted":{"more_info":null},"href":null,"id":"g","name":null},"members":[],"name":null,)"
       R"("protocol":null,"provisioning_status":null,"proxy_protocol":"v1",)"
       R"("session_persistence":{"type":"app_cookie"}})"},
      {"health monitor port kept", RoundTrip<LoadBalancerPoolHealthMonitorTemplate>, R"({"port":8080})",
       R"({"delay":null,"max_retries":null,"port":8080,"timeout":null,"type":null})"},
      {"collection", RoundTrip<LoadBalancerPoolCollection>, "{}", R"({"pools":null})"},
      {"reference without deleted", RoundTrip<LoadBalancerPoolReference>, R"({"name":"seventeen-letters"})",
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":"seventeen-letters"})"},
      {"identity by name", RoundTrip<LoadBalancerPoolIdentityByName>, "{}", R"({"name":null})"},
      {"create bodies of a load balancer", RoundTrip<LoadBalancerPoolArray>, R"([{"members":[],"name":""}])",
       R"([{"algorithm":null,"health_monitor":null,"protocol":null}])"},
      {"update body without session persistence leaves it out", RoundTrip<LoadBalancerPoolPatch>,
       R"({"name":"n"})", R"({"name":"n"})"},
      {"update body: session persistence object kept", RoundTrip<LoadBalancerPoolPatch>,
       R"({"session_persistence":{"cookie_name":"c","type":"app_cookie"}})",
       R"({"session_persistence":{"cookie_name":"c","type":"app_cookie"}})"},
  };
  // A pool in a create body drops members and an empty name, while algorithm, health_monitor and
  // protocol are written null. A pool patch writes session_persistence only when it was in the
  // input.
  RunTrips(cases);
}

// A member's weight is left out only when absent; 0 counts as a value and is written. A target
// keeps any address text, drops an empty crn and writes nothing it lacks.
TEST(MemberRecords, RoundTrip) {
  // The member reference writes port and target as null but keeps weight 0 as given.
  const TripCase cases[] = {
      {"empty member: weight left out", RoundTrip<LoadBalancerPoolMember>, "{}",
       R"({"created_at":null,"health":null,"href":null,"id":null,"port":null,"provisioning_status":null,)"
       R"("target":null})"},
      {"weight 0 is a value", RoundTrip<LoadBalancerPoolMember>,
       R"({"weight":0,"port":0,"target":{},"health":"degraded"})",
       R"({"created_at":null,"health":"degraded","href":null,"id":null,"port":0,"provisioning_status":null,)"
       R"("target":{},"weight":0})"},
      {"target keeps what is set", RoundTrip<LoadBalancerPoolMemberTarget>,
       R"({"address":"any text","crn":"","id":"i","name":"n","href":"h"})",
       R"({"address":"any text","href":"h","id":"i","name":"n"})"},
      {"collection", RoundTrip<LoadBalancerPoolMemberCollection>, "{}", R"({"members":null})"},
      {"reference without deleted", RoundTrip<LoadBalancerPoolMemberReference>, R"({"id":"m","weight":0})",
       R"({"deleted":{"more_info":null},"href":null,"id":"m","port":null,"target":null,"weight":0})"},
      {"replacement set: port 0 left out, weight 0 kept", RoundTrip<LoadBalancerPoolMemberCollectionPrototype>,
       R"({"members":[{"target":{"address":"10.0.0.1"}},{"port":0,"weight":0},null]})",
       R"({"members":[{"target":{"address":"10.0.0.1"}},{"weight":0},null]})"},
      {"empty replacement set", RoundTrip<LoadBalancerPoolMemberCollectionPrototype>, R"({"members":[]})",
       R"({"members":[]})"},
      {"create bodies of a pool", RoundTrip<LoadBalancerPoolMemberPrototypeArray>, R"([null,{"weight":0}])",
       R"([null,{"port":null,"target":null,"weight":0}])"},
  };
  // In the replacement set, port 0 is left out but weight 0 is kept. In create bodies of a pool, a
  // member writes port and target null when unset. Empty and null entries survive in both.
  RunTrips(cases);
}

// A member drained by an update: its weight of 0 is sent, and a patch without a weight
// leaves the weight as it is.
TEST(MemberRecords, PatchSendsWeightZero) {
  // Weight is set to 0, which counts as a value, so it is sent.
  LoadBalancerPoolMemberPatch drain;
  drain.Weight = 0;
  LoadBalancerPoolMemberPatch port_only;
  // Only the port is set, so no weight key is written.
  port_only.Port = 8080;
  EXPECT_EQ(api::ToJSON(drain), R"({"weight":0})");
  EXPECT_EQ(api::ToJSON(port_only), R"({"port":8080})");
  // With no field set, the patch writes an empty object.
  EXPECT_EQ(api::ToJSON(LoadBalancerPoolMemberPatch{}), "{}");
}

}  // namespace
}  // namespace qv::models

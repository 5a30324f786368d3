/*
 * Turns each load balancer call into one table-driven request. Each endpoint has a constexpr
 * operation record that pairs the operation name, the HTTP method and the path template with two
 * lists. The first binds each params field to the body, to a {placeholder} of the path or to a
 * query key. The second names the statuses the record expects, where Ok ties a status to the
 * result's Payload. Every Client method just hands its params and the matching record to
 * api::Call, together with the one api::APIClient built in the constructor. A new endpoint needs a
 * record here, a forwarding method and its declaration in the header.
 */
#include "client/load_balancers/load_balancers.hpp"

namespace qv::client::load_balancers {

namespace {

using api::AcceptedOrNoContent;
using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Load balancers, their statistics and the profiles ----

constexpr auto kCreateLoadBalancer = MakeOp<CreateLoadBalancerParams, CreateLoadBalancerCreated>(
    "CreateLoadBalancer", "POST", "/load_balancers", {Body<&CreateLoadBalancerParams::Body>()},
    {Ok<&CreateLoadBalancerCreated::Payload>(201), Listed(400), Listed(409)});
// Deletes bind no body and no payload; each of the six delete records lists both kAccepted and
// kNoContent and returns the shared AcceptedOrNoContent type, so none of them hands back the
// deleted object.
constexpr auto kDeleteLoadBalancer = MakeOp<LoadBalancerParams, AcceptedOrNoContent>(
    "DeleteLoadBalancer", "DELETE", "/load_balancers/{id}", {Path<&LoadBalancerParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404)});
// Shares LoadBalancerParams with the delete above and the statistics read below; only the path
// suffix differs, so ID "b1" fills {id} as /load_balancers/b1 here and
// /load_balancers/b1/statistics there.
constexpr auto kGetLoadBalancer = MakeOp<LoadBalancerParams, GetLoadBalancerOK>(
    "GetLoadBalancer", "GET", "/load_balancers/{id}", {Path<&LoadBalancerParams::ID>("id")},
    {Ok<&GetLoadBalancerOK::Payload>(200), Listed(404)});
// Profiles are keyed by Name, bound to the {name} placeholder, and sit under
// /load_balancer/profiles rather than under a balancer's ID, so this record needs its own params
// type.
constexpr auto kGetLoadBalancerProfile = MakeOp<GetLoadBalancerProfileParams, GetLoadBalancerProfileOK>(
    "GetLoadBalancerProfile", "GET", "/load_balancer/profiles/{name}",
    {Path<&GetLoadBalancerProfileParams::Name>("name")}, {Ok<&GetLoadBalancerProfileOK::Payload>(200), Listed(404)});
// Read-only view of one balancer; 200 binds a LoadBalancerStatistics payload, and 404 is listed
// without a payload member.
constexpr auto kGetLoadBalancerStatistics = MakeOp<LoadBalancerParams, GetLoadBalancerStatisticsOK>(
    "GetLoadBalancerStatistics", "GET", "/load_balancers/{id}/statistics", {Path<&LoadBalancerParams::ID>("id")},
    {Ok<&GetLoadBalancerStatisticsOK::Payload>(200), Listed(404)});
// Paging goes through the query: the optional Limit becomes limit and Start becomes start. Like
// every list record in this file, it lists only status 200.
constexpr auto kListLoadBalancerProfiles = MakeOp<ListLoadBalancerProfilesParams, ListLoadBalancerProfilesOK>(
    "ListLoadBalancerProfiles", "GET", "/load_balancer/profiles",
    {Query<&ListLoadBalancerProfilesParams::Limit>("limit"), Query<&ListLoadBalancerProfilesParams::Start>("start")},
    {Ok<&ListLoadBalancerProfilesOK::Payload>(200)});
// Adds a third query key, resource_group.id, taken from ResourceGroupID; the bindings are listed
// by member name, and each one carries its own key string.
constexpr auto kListLoadBalancers = MakeOp<ListLoadBalancersParams, ListLoadBalancersOK>(
    "ListLoadBalancers", "GET", "/load_balancers",
    {Query<&ListLoadBalancersParams::Limit>("limit"),
     Query<&ListLoadBalancersParams::ResourceGroupID>("resource_group.id"),
     Query<&ListLoadBalancersParams::Start>("start")},
    {Ok<&ListLoadBalancersOK::Payload>(200)});
// PATCH that combines a Body binding with a Path binding. It expects 200 with the updated balancer
// and also lists 400 and 404, while the create lists 400 and 409 instead.
constexpr auto kUpdateLoadBalancer = MakeOp<UpdateLoadBalancerParams, UpdateLoadBalancerOK>(
    "UpdateLoadBalancer", "PATCH", "/load_balancers/{id}",
    {Body<&UpdateLoadBalancerParams::Body>(), Path<&UpdateLoadBalancerParams::ID>("id")},
    {Ok<&UpdateLoadBalancerOK::Payload>(200), Listed(400), Listed(404)});

// ---- Listeners ----

constexpr auto kCreateLoadBalancerListener =
    MakeOp<CreateLoadBalancerListenerParams, CreateLoadBalancerListenerCreated>(
        "CreateLoadBalancerListener", "POST", "/load_balancers/{load_balancer_id}/listeners",
        {Body<&CreateLoadBalancerListenerParams::Body>(),
         Path<&CreateLoadBalancerListenerParams::LoadBalancerID>("load_balancer_id")},
        {Ok<&CreateLoadBalancerListenerCreated::Payload>(201), Listed(400)});
// Listener and pool records share LoadBalancerItemParams: ID fills {id} and LoadBalancerID fills
// {load_balancer_id}, e.g. ID "l1" with LoadBalancerID "b1" gives /load_balancers/b1/listeners/l1.
// Editing that struct changes four operations at once.
constexpr auto kDeleteLoadBalancerListener = MakeOp<LoadBalancerItemParams, AcceptedOrNoContent>(
    "DeleteLoadBalancerListener", "DELETE", "/load_balancers/{load_balancer_id}/listeners/{id}",
    {Path<&LoadBalancerItemParams::ID>("id"), Path<&LoadBalancerItemParams::LoadBalancerID>("load_balancer_id")},
    {kAccepted, kNoContent, Listed(404)});
// Same params and path as the listener delete; only the method and the status list differ, with
// 200 carrying a LoadBalancerListener.
constexpr auto kGetLoadBalancerListener = MakeOp<LoadBalancerItemParams, GetLoadBalancerListenerOK>(
    "GetLoadBalancerListener", "GET", "/load_balancers/{load_balancer_id}/listeners/{id}",
    {Path<&LoadBalancerItemParams::ID>("id"), Path<&LoadBalancerItemParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&GetLoadBalancerListenerOK::Payload>(200), Listed(404)});
// Uses InLoadBalancerParams, which ListLoadBalancerPools uses too, and binds no query keys, so
// unlike the balancer and profile lists this request carries no limit or start.
constexpr auto kListLoadBalancerListeners = MakeOp<InLoadBalancerParams, ListLoadBalancerListenersOK>(
    "ListLoadBalancerListeners", "GET", "/load_balancers/{load_balancer_id}/listeners",
    {Path<&InLoadBalancerParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&ListLoadBalancerListenersOK::Payload>(200)});
// Three bindings, the patch body plus both path IDs; its statuses mirror UpdateLoadBalancer's 200,
// 400 and 404.
constexpr auto kUpdateLoadBalancerListener = MakeOp<UpdateLoadBalancerListenerParams, UpdateLoadBalancerListenerOK>(
    "UpdateLoadBalancerListener", "PATCH", "/load_balancers/{load_balancer_id}/listeners/{id}",
    {Body<&UpdateLoadBalancerListenerParams::Body>(), Path<&UpdateLoadBalancerListenerParams::ID>("id"),
     Path<&UpdateLoadBalancerListenerParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&UpdateLoadBalancerListenerOK::Payload>(200), Listed(400), Listed(404)});

// ---- Listener policies ----

constexpr auto kCreateLoadBalancerListenerPolicy =
    MakeOp<CreateLoadBalancerListenerPolicyParams, CreateLoadBalancerListenerPolicyCreated>(
        "CreateLoadBalancerListenerPolicy", "POST",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies",
        {Body<&CreateLoadBalancerListenerPolicyParams::Body>(),
         Path<&CreateLoadBalancerListenerPolicyParams::ListenerID>("listener_id"),
         Path<&CreateLoadBalancerListenerPolicyParams::LoadBalancerID>("load_balancer_id")},
        {Ok<&CreateLoadBalancerListenerPolicyCreated::Payload>(201), Listed(400)});
// Policy paths nest one level deeper, so ListenerPolicyParams adds ListenerID for {listener_id};
// IDs p1, l1 and b1 give /load_balancers/b1/listeners/l1/policies/p1.
constexpr auto kDeleteLoadBalancerListenerPolicy = MakeOp<ListenerPolicyParams, AcceptedOrNoContent>(
    "DeleteLoadBalancerListenerPolicy", "DELETE",
    "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{id}",
    {Path<&ListenerPolicyParams::ID>("id"), Path<&ListenerPolicyParams::ListenerID>("listener_id"),
     Path<&ListenerPolicyParams::LoadBalancerID>("load_balancer_id")},
    {kAccepted, kNoContent, Listed(404)});
// Reuses ListenerPolicyParams from the policy delete, so both operations always address the same
// policy for the same three IDs.
constexpr auto kGetLoadBalancerListenerPolicy = MakeOp<ListenerPolicyParams, GetLoadBalancerListenerPolicyOK>(
    "GetLoadBalancerListenerPolicy", "GET", "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{id}",
    {Path<&ListenerPolicyParams::ID>("id"), Path<&ListenerPolicyParams::ListenerID>("listener_id"),
     Path<&ListenerPolicyParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&GetLoadBalancerListenerPolicyOK::Payload>(200), Listed(404)});
// Binds only the balancer and listener IDs into the path, with no query keys at all.
constexpr auto kListLoadBalancerListenerPolicies =
    MakeOp<ListLoadBalancerListenerPoliciesParams, ListLoadBalancerListenerPoliciesOK>(
        "ListLoadBalancerListenerPolicies", "GET",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies",
        {Path<&ListLoadBalancerListenerPoliciesParams::ListenerID>("listener_id"),
         Path<&ListLoadBalancerListenerPoliciesParams::LoadBalancerID>("load_balancer_id")},
        {Ok<&ListLoadBalancerListenerPoliciesOK::Payload>(200)});
// PATCH of one policy; four bindings, body first and then the three path IDs, with 200, 400 and
// 404 listed.
constexpr auto kUpdateLoadBalancerListenerPolicy =
    MakeOp<UpdateLoadBalancerListenerPolicyParams, UpdateLoadBalancerListenerPolicyOK>(
        "UpdateLoadBalancerListenerPolicy", "PATCH",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{id}",
        {Body<&UpdateLoadBalancerListenerPolicyParams::Body>(), Path<&UpdateLoadBalancerListenerPolicyParams::ID>("id"),
         Path<&UpdateLoadBalancerListenerPolicyParams::ListenerID>("listener_id"),
         Path<&UpdateLoadBalancerListenerPolicyParams::LoadBalancerID>("load_balancer_id")},
        {Ok<&UpdateLoadBalancerListenerPolicyOK::Payload>(200), Listed(400), Listed(404)});

// ---- Rules of a listener policy ----

constexpr auto kCreateLoadBalancerListenerPolicyRule =
    MakeOp<CreateLoadBalancerListenerPolicyRuleParams, CreateLoadBalancerListenerPolicyRuleCreated>(
        "CreateLoadBalancerListenerPolicyRule", "POST",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{policy_id}/rules",
        {Body<&CreateLoadBalancerListenerPolicyRuleParams::Body>(),
         Path<&CreateLoadBalancerListenerPolicyRuleParams::ListenerID>("listener_id"),
         Path<&CreateLoadBalancerListenerPolicyRuleParams::LoadBalancerID>("load_balancer_id"),
         Path<&CreateLoadBalancerListenerPolicyRuleParams::PolicyID>("policy_id")},
        {Ok<&CreateLoadBalancerListenerPolicyRuleCreated::Payload>(201), Listed(400)});
// Rules add a fourth placeholder, {policy_id}. The bindings run ID, ListenerID, LoadBalancerID,
// PolicyID by member name rather than in URL order, so r1, l1, b1 and p1 give
// /load_balancers/b1/listeners/l1/policies/p1/rules/r1.
constexpr auto kDeleteLoadBalancerListenerPolicyRule = MakeOp<ListenerPolicyRuleParams, AcceptedOrNoContent>(
    "DeleteLoadBalancerListenerPolicyRule", "DELETE",
    "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{policy_id}/rules/{id}",
    {Path<&ListenerPolicyRuleParams::ID>("id"), Path<&ListenerPolicyRuleParams::ListenerID>("listener_id"),
     Path<&ListenerPolicyRuleParams::LoadBalancerID>("load_balancer_id"),
     Path<&ListenerPolicyRuleParams::PolicyID>("policy_id")},
    {kAccepted, kNoContent, Listed(404)});
// Shares ListenerPolicyRuleParams with the rule delete; 200 binds a single
// LoadBalancerListenerPolicyRule.
constexpr auto kGetLoadBalancerListenerPolicyRule =
    MakeOp<ListenerPolicyRuleParams, GetLoadBalancerListenerPolicyRuleOK>(
        "GetLoadBalancerListenerPolicyRule", "GET",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{policy_id}/rules/{id}",
        {Path<&ListenerPolicyRuleParams::ID>("id"), Path<&ListenerPolicyRuleParams::ListenerID>("listener_id"),
         Path<&ListenerPolicyRuleParams::LoadBalancerID>("load_balancer_id"),
         Path<&ListenerPolicyRuleParams::PolicyID>("policy_id")},
        {Ok<&GetLoadBalancerListenerPolicyRuleOK::Payload>(200), Listed(404)});
// Three path IDs and no query; 200 binds the rule collection of the one policy.
constexpr auto kListLoadBalancerListenerPolicyRules =
    MakeOp<ListLoadBalancerListenerPolicyRulesParams, ListLoadBalancerListenerPolicyRulesOK>(
        "ListLoadBalancerListenerPolicyRules", "GET",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{policy_id}/rules",
        {Path<&ListLoadBalancerListenerPolicyRulesParams::ListenerID>("listener_id"),
         Path<&ListLoadBalancerListenerPolicyRulesParams::LoadBalancerID>("load_balancer_id"),
         Path<&ListLoadBalancerListenerPolicyRulesParams::PolicyID>("policy_id")},
        {Ok<&ListLoadBalancerListenerPolicyRulesOK::Payload>(200)});
// Five bindings, the deepest in the file: the patch body plus all four path IDs. It lists 200, 400
// and 404.
constexpr auto kUpdateLoadBalancerListenerPolicyRule =
    MakeOp<UpdateLoadBalancerListenerPolicyRuleParams, UpdateLoadBalancerListenerPolicyRuleOK>(
        "UpdateLoadBalancerListenerPolicyRule", "PATCH",
        "/load_balancers/{load_balancer_id}/listeners/{listener_id}/policies/{policy_id}/rules/{id}",
        {Body<&UpdateLoadBalancerListenerPolicyRuleParams::Body>(),
         Path<&UpdateLoadBalancerListenerPolicyRuleParams::ID>("id"),
         Path<&UpdateLoadBalancerListenerPolicyRuleParams::ListenerID>("listener_id"),
         Path<&UpdateLoadBalancerListenerPolicyRuleParams::LoadBalancerID>("load_balancer_id"),
         Path<&UpdateLoadBalancerListenerPolicyRuleParams::PolicyID>("policy_id")},
        {Ok<&UpdateLoadBalancerListenerPolicyRuleOK::Payload>(200), Listed(400), Listed(404)});

// ---- Pools ----

constexpr auto kCreateLoadBalancerPool = MakeOp<CreateLoadBalancerPoolParams, CreateLoadBalancerPoolCreated>(
    "CreateLoadBalancerPool", "POST", "/load_balancers/{load_balancer_id}/pools",
    {Body<&CreateLoadBalancerPoolParams::Body>(),
     Path<&CreateLoadBalancerPoolParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&CreateLoadBalancerPoolCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// Shares LoadBalancerItemParams with the listener delete but also lists 409, which the listener
// delete does not.
constexpr auto kDeleteLoadBalancerPool = MakeOp<LoadBalancerItemParams, AcceptedOrNoContent>(
    "DeleteLoadBalancerPool", "DELETE", "/load_balancers/{load_balancer_id}/pools/{id}",
    {Path<&LoadBalancerItemParams::ID>("id"), Path<&LoadBalancerItemParams::LoadBalancerID>("load_balancer_id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
// Same params and path as the pool delete; 200 binds a LoadBalancerPool.
constexpr auto kGetLoadBalancerPool = MakeOp<LoadBalancerItemParams, GetLoadBalancerPoolOK>(
    "GetLoadBalancerPool", "GET", "/load_balancers/{load_balancer_id}/pools/{id}",
    {Path<&LoadBalancerItemParams::ID>("id"), Path<&LoadBalancerItemParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&GetLoadBalancerPoolOK::Payload>(200), Listed(404)});
// Second user of InLoadBalancerParams after the listener list; binds no query keys.
constexpr auto kListLoadBalancerPools = MakeOp<InLoadBalancerParams, ListLoadBalancerPoolsOK>(
    "ListLoadBalancerPools", "GET", "/load_balancers/{load_balancer_id}/pools",
    {Path<&InLoadBalancerParams::LoadBalancerID>("load_balancer_id")}, {Ok<&ListLoadBalancerPoolsOK::Payload>(200)});
// PATCH of one pool through its own params type; lists 200, 400 and 404.
constexpr auto kUpdateLoadBalancerPool = MakeOp<UpdateLoadBalancerPoolParams, UpdateLoadBalancerPoolOK>(
    "UpdateLoadBalancerPool", "PATCH", "/load_balancers/{load_balancer_id}/pools/{id}",
    {Body<&UpdateLoadBalancerPoolParams::Body>(), Path<&UpdateLoadBalancerPoolParams::ID>("id"),
     Path<&UpdateLoadBalancerPoolParams::LoadBalancerID>("load_balancer_id")},
    {Ok<&UpdateLoadBalancerPoolOK::Payload>(200), Listed(400), Listed(404)});

// ---- Pool members ----

constexpr auto kCreateLoadBalancerPoolMember =
    MakeOp<CreateLoadBalancerPoolMemberParams, CreateLoadBalancerPoolMemberCreated>(
        "CreateLoadBalancerPoolMember", "POST", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members",
        {Body<&CreateLoadBalancerPoolMemberParams::Body>(),
         Path<&CreateLoadBalancerPoolMemberParams::LoadBalancerID>("load_balancer_id"),
         Path<&CreateLoadBalancerPoolMemberParams::PoolID>("pool_id")},
        {Ok<&CreateLoadBalancerPoolMemberCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// Members are addressed by ID, LoadBalancerID and PoolID. This delete lists 404 but not the 409
// that the member create and update list.
constexpr auto kDeleteLoadBalancerPoolMember = MakeOp<PoolMemberParams, AcceptedOrNoContent>(
    "DeleteLoadBalancerPoolMember", "DELETE", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members/{id}",
    {Path<&PoolMemberParams::ID>("id"), Path<&PoolMemberParams::LoadBalancerID>("load_balancer_id"),
     Path<&PoolMemberParams::PoolID>("pool_id")},
    {kAccepted, kNoContent, Listed(404)});
// Shares PoolMemberParams with the member delete; 200 binds a single LoadBalancerPoolMember.
constexpr auto kGetLoadBalancerPoolMember = MakeOp<PoolMemberParams, GetLoadBalancerPoolMemberOK>(
    "GetLoadBalancerPoolMember", "GET", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members/{id}",
    {Path<&PoolMemberParams::ID>("id"), Path<&PoolMemberParams::LoadBalancerID>("load_balancer_id"),
     Path<&PoolMemberParams::PoolID>("pool_id")},
    {Ok<&GetLoadBalancerPoolMemberOK::Payload>(200), Listed(404)});
// Two path IDs and no query; 200 binds the member collection of the pool.
constexpr auto kListLoadBalancerPoolMembers = MakeOp<ListLoadBalancerPoolMembersParams, ListLoadBalancerPoolMembersOK>(
    "ListLoadBalancerPoolMembers", "GET", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members",
    {Path<&ListLoadBalancerPoolMembersParams::LoadBalancerID>("load_balancer_id"),
     Path<&ListLoadBalancerPoolMembersParams::PoolID>("pool_id")},
    {Ok<&ListLoadBalancerPoolMembersOK::Payload>(200)});
// PATCH of a single member at .../members/{id}; unlike the member delete, it lists 409 next to 400
// and 404.
constexpr auto kUpdateLoadBalancerPoolMember =
    MakeOp<UpdateLoadBalancerPoolMemberParams, UpdateLoadBalancerPoolMemberOK>(
        "UpdateLoadBalancerPoolMember", "PATCH", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members/{id}",
        {Body<&UpdateLoadBalancerPoolMemberParams::Body>(), Path<&UpdateLoadBalancerPoolMemberParams::ID>("id"),
         Path<&UpdateLoadBalancerPoolMemberParams::LoadBalancerID>("load_balancer_id"),
         Path<&UpdateLoadBalancerPoolMemberParams::PoolID>("pool_id")},
        {Ok<&UpdateLoadBalancerPoolMemberOK::Payload>(200), Listed(400), Listed(404), Listed(409)});
// PUT on the collection path, with no {id}. It is the only record in the file whose Ok binding is
// tied to 202, and there it binds a member collection.
constexpr auto kUpdateLoadBalancerPoolMembers =
    MakeOp<UpdateLoadBalancerPoolMembersParams, UpdateLoadBalancerPoolMembersAccepted>(
        "UpdateLoadBalancerPoolMembers", "PUT", "/load_balancers/{load_balancer_id}/pools/{pool_id}/members",
        {Body<&UpdateLoadBalancerPoolMembersParams::Body>(),
         Path<&UpdateLoadBalancerPoolMembersParams::LoadBalancerID>("load_balancer_id"),
         Path<&UpdateLoadBalancerPoolMembersParams::PoolID>("pool_id")},
        {Ok<&UpdateLoadBalancerPoolMembersAccepted::Payload>(202), Listed(400), Listed(404), Listed(409)});

}  // namespace

// Moves the transport and the base URL into client_, the only member of Client, which every method
// below passes to Call.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::Call;

// ---- Load balancers, their statistics and the profiles ----

Result<CreateLoadBalancerCreated> Client::CreateLoadBalancer(CreateLoadBalancerParams& p) {
  // Each method is a one-line forward: Call gets client_, the record that fixes method, path and
  // statuses, and p by reference, so turning p's fields into a request happens inside Call.
  return Call(client_, kCreateLoadBalancer, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancer(LoadBalancerParams& p) {
  // Forwards to kDeleteLoadBalancer; the result type carries no payload, whether the answer is
  // Accepted or NoContent.
  return Call(client_, kDeleteLoadBalancer, p);
}
// Forwards to kGetLoadBalancer with the same LoadBalancerParams type the delete takes.
Result<GetLoadBalancerOK> Client::GetLoadBalancer(LoadBalancerParams& p) { return Call(client_, kGetLoadBalancer, p); }
// Forwards to kGetLoadBalancerProfile; p.Name fills {name}.
Result<GetLoadBalancerProfileOK> Client::GetLoadBalancerProfile(GetLoadBalancerProfileParams& p) {
  return Call(client_, kGetLoadBalancerProfile, p);
}
// Forwards to kGetLoadBalancerStatistics, with LoadBalancerParams again selecting the balancer.
Result<GetLoadBalancerStatisticsOK> Client::GetLoadBalancerStatistics(LoadBalancerParams& p) {
  return Call(client_, kGetLoadBalancerStatistics, p);
}
// Forwards to kListLoadBalancerProfiles; an empty Limit or Start is an unset optional field of p.
Result<ListLoadBalancerProfilesOK> Client::ListLoadBalancerProfiles(ListLoadBalancerProfilesParams& p) {
  return Call(client_, kListLoadBalancerProfiles, p);
}
// Forwards to kListLoadBalancers, whose bindings carry Limit, ResourceGroupID and Start as query
// keys.
Result<ListLoadBalancersOK> Client::ListLoadBalancers(ListLoadBalancersParams& p) {
  return Call(client_, kListLoadBalancers, p);
}
// Forwards to kUpdateLoadBalancer with both the patch body and the path ID taken from p.
Result<UpdateLoadBalancerOK> Client::UpdateLoadBalancer(UpdateLoadBalancerParams& p) {
  return Call(client_, kUpdateLoadBalancer, p);
}

// ---- Listeners ----

Result<CreateLoadBalancerListenerCreated> Client::CreateLoadBalancerListener(CreateLoadBalancerListenerParams& p) {
  // Forwards to kCreateLoadBalancerListener; p must carry the owning balancer's ID for
  // {load_balancer_id}.
  return Call(client_, kCreateLoadBalancerListener, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancerListener(LoadBalancerItemParams& p) {
  // Forwards to kDeleteLoadBalancerListener with the LoadBalancerItemParams shared with pools.
  return Call(client_, kDeleteLoadBalancerListener, p);
}
Result<GetLoadBalancerListenerOK> Client::GetLoadBalancerListener(LoadBalancerItemParams& p) {
  // Forwards to kGetLoadBalancerListener with the same params type as the delete.
  return Call(client_, kGetLoadBalancerListener, p);
}
Result<ListLoadBalancerListenersOK> Client::ListLoadBalancerListeners(InLoadBalancerParams& p) {
  // Forwards to kListLoadBalancerListeners; only p.LoadBalancerID is bound.
  return Call(client_, kListLoadBalancerListeners, p);
}
Result<UpdateLoadBalancerListenerOK> Client::UpdateLoadBalancerListener(UpdateLoadBalancerListenerParams& p) {
  // Forwards to kUpdateLoadBalancerListener.
  return Call(client_, kUpdateLoadBalancerListener, p);
}

// ---- Listener policies ----

Result<CreateLoadBalancerListenerPolicyCreated> Client::CreateLoadBalancerListenerPolicy(
    CreateLoadBalancerListenerPolicyParams& p) {
  // Forwards to kCreateLoadBalancerListenerPolicy; p carries both parent IDs and the prototype
  // body.
  return Call(client_, kCreateLoadBalancerListenerPolicy, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancerListenerPolicy(ListenerPolicyParams& p) {
  // Forwards to kDeleteLoadBalancerListenerPolicy.
  return Call(client_, kDeleteLoadBalancerListenerPolicy, p);
}
Result<GetLoadBalancerListenerPolicyOK> Client::GetLoadBalancerListenerPolicy(ListenerPolicyParams& p) {
  // Forwards to kGetLoadBalancerListenerPolicy.
  return Call(client_, kGetLoadBalancerListenerPolicy, p);
}
Result<ListLoadBalancerListenerPoliciesOK> Client::ListLoadBalancerListenerPolicies(
    ListLoadBalancerListenerPoliciesParams& p) {
  // Forwards to kListLoadBalancerListenerPolicies.
  return Call(client_, kListLoadBalancerListenerPolicies, p);
}
Result<UpdateLoadBalancerListenerPolicyOK> Client::UpdateLoadBalancerListenerPolicy(
    UpdateLoadBalancerListenerPolicyParams& p) {
  // Forwards to kUpdateLoadBalancerListenerPolicy.
  return Call(client_, kUpdateLoadBalancerListenerPolicy, p);
}

// ---- Rules of a listener policy ----

Result<CreateLoadBalancerListenerPolicyRuleCreated> Client::CreateLoadBalancerListenerPolicyRule(
    CreateLoadBalancerListenerPolicyRuleParams& p) {
  // Forwards to kCreateLoadBalancerListenerPolicyRule; p needs all three parent IDs.
  return Call(client_, kCreateLoadBalancerListenerPolicyRule, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancerListenerPolicyRule(ListenerPolicyRuleParams& p) {
  // Forwards to kDeleteLoadBalancerListenerPolicyRule.
  return Call(client_, kDeleteLoadBalancerListenerPolicyRule, p);
}
Result<GetLoadBalancerListenerPolicyRuleOK> Client::GetLoadBalancerListenerPolicyRule(ListenerPolicyRuleParams& p) {
  // Forwards to kGetLoadBalancerListenerPolicyRule.
  return Call(client_, kGetLoadBalancerListenerPolicyRule, p);
}
Result<ListLoadBalancerListenerPolicyRulesOK> Client::ListLoadBalancerListenerPolicyRules(
    ListLoadBalancerListenerPolicyRulesParams& p) {
  // Forwards to kListLoadBalancerListenerPolicyRules.
  return Call(client_, kListLoadBalancerListenerPolicyRules, p);
}
Result<UpdateLoadBalancerListenerPolicyRuleOK> Client::UpdateLoadBalancerListenerPolicyRule(
    UpdateLoadBalancerListenerPolicyRuleParams& p) {
  // Forwards to kUpdateLoadBalancerListenerPolicyRule.
  return Call(client_, kUpdateLoadBalancerListenerPolicyRule, p);
}

// ---- Pools ----

Result<CreateLoadBalancerPoolCreated> Client::CreateLoadBalancerPool(CreateLoadBalancerPoolParams& p) {
  // Forwards to kCreateLoadBalancerPool, whose status list includes 404 and 409 next to 400.
  return Call(client_, kCreateLoadBalancerPool, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancerPool(LoadBalancerItemParams& p) {
  // Forwards to kDeleteLoadBalancerPool, the one delete in the file that lists 409.
  return Call(client_, kDeleteLoadBalancerPool, p);
}
Result<GetLoadBalancerPoolOK> Client::GetLoadBalancerPool(LoadBalancerItemParams& p) {
  // Forwards to kGetLoadBalancerPool.
  return Call(client_, kGetLoadBalancerPool, p);
}
Result<ListLoadBalancerPoolsOK> Client::ListLoadBalancerPools(InLoadBalancerParams& p) {
  // Forwards to kListLoadBalancerPools.
  return Call(client_, kListLoadBalancerPools, p);
}
Result<UpdateLoadBalancerPoolOK> Client::UpdateLoadBalancerPool(UpdateLoadBalancerPoolParams& p) {
  // Forwards to kUpdateLoadBalancerPool.
  return Call(client_, kUpdateLoadBalancerPool, p);
}

// ---- Pool members ----

Result<CreateLoadBalancerPoolMemberCreated> Client::CreateLoadBalancerPoolMember(
    CreateLoadBalancerPoolMemberParams& p) {
  // Forwards to kCreateLoadBalancerPoolMember.
  return Call(client_, kCreateLoadBalancerPoolMember, p);
}
Result<AcceptedOrNoContent> Client::DeleteLoadBalancerPoolMember(PoolMemberParams& p) {
  // Forwards to kDeleteLoadBalancerPoolMember.
  return Call(client_, kDeleteLoadBalancerPoolMember, p);
}
Result<GetLoadBalancerPoolMemberOK> Client::GetLoadBalancerPoolMember(PoolMemberParams& p) {
  // Forwards to kGetLoadBalancerPoolMember.
  return Call(client_, kGetLoadBalancerPoolMember, p);
}
Result<ListLoadBalancerPoolMembersOK> Client::ListLoadBalancerPoolMembers(ListLoadBalancerPoolMembersParams& p) {
  // Forwards to kListLoadBalancerPoolMembers.
  return Call(client_, kListLoadBalancerPoolMembers, p);
}
Result<UpdateLoadBalancerPoolMemberOK> Client::UpdateLoadBalancerPoolMember(UpdateLoadBalancerPoolMemberParams& p) {
  // Forwards to kUpdateLoadBalancerPoolMember, which patches one member by ID.
  return Call(client_, kUpdateLoadBalancerPoolMember, p);
}
Result<UpdateLoadBalancerPoolMembersAccepted> Client::UpdateLoadBalancerPoolMembers(
    UpdateLoadBalancerPoolMembersParams& p) {
  // Forwards to kUpdateLoadBalancerPoolMembers, which sends a PUT of the whole member set and
  // binds the 202 reply.
  return Call(client_, kUpdateLoadBalancerPoolMembers, p);
}

}  // namespace qv::client::load_balancers

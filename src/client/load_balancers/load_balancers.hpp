// Load balancers of the regional API: the balancers with their statistics, the
// profiles, the listeners with their policies and the policies' rules, the pools and
// the pools' members. Written as the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/load_balancer.hpp"
#include "models/load_balancer_listener.hpp"
#include "models/load_balancer_listener_policy.hpp"
#include "models/load_balancer_listener_policy_rule.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/load_balancer_pool_member.hpp"
#include "models/load_balancer_profile.hpp"

namespace qv::client::load_balancers {

// ---- Params ----

// A load balancer by its ID: DeleteLoadBalancer, GetLoadBalancer, GetLoadBalancerStatistics.
struct LoadBalancerParams : api::Params {
  // Bound to {id} by the delete, get and statistics records, e.g. "b1" gives
  // /load_balancers/b1/statistics.
  std::string ID;
};
// The listeners or the pools of a load balancer: ListLoadBalancerListeners, ListLoadBalancerPools.
struct InLoadBalancerParams : api::Params {
  // Bound to {load_balancer_id}; it is the only field the two list operations bind, so they send
  // no query.
  std::string LoadBalancerID;
};
// A listener or a pool of a load balancer: DeleteLoadBalancerListener, GetLoadBalancerListener,
// DeleteLoadBalancerPool, GetLoadBalancerPool.
struct LoadBalancerItemParams : api::Params {
  // Bound to {id}, naming either a listener or a pool depending on which record receives the
  // params.
  std::string ID;
  // Bound to {load_balancer_id}, the parent balancer of that listener or pool.
  std::string LoadBalancerID;
};
// A policy of a listener: DeleteLoadBalancerListenerPolicy, GetLoadBalancerListenerPolicy.
struct ListenerPolicyParams : api::Params {
  // Bound to {id}, the policy itself.
  std::string ID;
  // Bound to {listener_id}.
  std::string ListenerID;
  std::string LoadBalancerID;
};
// A rule of a listener policy: DeleteLoadBalancerListenerPolicyRule, GetLoadBalancerListenerPolicyRule.
struct ListenerPolicyRuleParams : api::Params {
  // Bound to {id}; the three parent IDs below must name the chain of balancer, listener and policy
  // that owns the rule.
  std::string ID;
  std::string ListenerID;
  std::string LoadBalancerID;
  // Bound to {policy_id}, the placeholder that only rule paths have.
  std::string PolicyID;
};
// A member of a pool: DeleteLoadBalancerPoolMember, GetLoadBalancerPoolMember.
struct PoolMemberParams : api::Params {
  // Bound to {id} of .../pools/{pool_id}/members/{id}.
  std::string ID;
  std::string LoadBalancerID;
  // Bound to {pool_id}.
  std::string PoolID;
};

// Carries only a Body binding, sent as the POST body to /load_balancers.
struct CreateLoadBalancerParams : api::Params {
  // An optional, so a caller can leave it unset; what Call does then is decided inside Call.
  std::optional<models::LoadBalancerPrototype> Body;
};
struct CreateLoadBalancerListenerParams : api::Params {
  std::optional<models::LoadBalancerListenerPrototype> Body;
  // Unlike the body, a plain string that always fills {load_balancer_id}.
  std::string LoadBalancerID;
};
struct CreateLoadBalancerListenerPolicyParams : api::Params {
  std::optional<models::LoadBalancerListenerPolicyPrototype> Body;
  std::string ListenerID;
  std::string LoadBalancerID;
};
struct CreateLoadBalancerListenerPolicyRuleParams : api::Params {
  std::optional<models::LoadBalancerListenerPolicyRulePrototype> Body;
  std::string ListenerID;
  std::string LoadBalancerID;
  // The create record binds this to {policy_id} next to the other two parent IDs.
  std::string PolicyID;
};
struct CreateLoadBalancerPoolParams : api::Params {
  std::optional<models::LoadBalancerPoolPrototype> Body;
  std::string LoadBalancerID;
};
struct CreateLoadBalancerPoolMemberParams : api::Params {
  std::optional<models::LoadBalancerPoolMemberPrototype> Body;
  std::string LoadBalancerID;
  // Bound to {pool_id} of .../pools/{pool_id}/members.
  std::string PoolID;
};
struct GetLoadBalancerProfileParams : api::Params {
  // Bound to {name} of /load_balancer/profiles/{name}.
  std::string Name;
};
// Not paged: one reply holds all the policies of the listener.
struct ListLoadBalancerListenerPoliciesParams : api::Params {
  std::string ListenerID;
  std::string LoadBalancerID;
};
struct ListLoadBalancerListenerPolicyRulesParams : api::Params {
  std::string ListenerID;
  std::string LoadBalancerID;
  // Bound to {policy_id}; this list record binds no query keys at all.
  std::string PolicyID;
};
struct ListLoadBalancerPoolMembersParams : api::Params {
  std::string LoadBalancerID;
  // Bound to {pool_id}; the member list, like the pool list, binds no query keys.
  std::string PoolID;
};
struct ListLoadBalancerProfilesParams : api::Params {
  // Bound to the limit query key.
  std::optional<int32_t> Limit;
  // Bound to the start query key.
  std::optional<std::string> Start;
};
struct ListLoadBalancersParams : api::Params {
  std::optional<int32_t> Limit;
  // Bound to the resource_group.id query key, the only filter among these list params.
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
};
struct UpdateLoadBalancerParams : api::Params {
  std::optional<models::LoadBalancerPatch> Body;
  // Bound to {id} of the PATCH path, next to the patch body.
  std::string ID;
};
struct UpdateLoadBalancerListenerParams : api::Params {
  std::optional<models::LoadBalancerListenerPatch> Body;
  std::string ID;
  std::string LoadBalancerID;
};
struct UpdateLoadBalancerListenerPolicyParams : api::Params {
  std::optional<models::LoadBalancerListenerPolicyPatch> Body;
  std::string ID;
  std::string ListenerID;
  std::string LoadBalancerID;
};
struct UpdateLoadBalancerListenerPolicyRuleParams : api::Params {
  std::optional<models::LoadBalancerListenerPolicyRulePatch> Body;
  std::string ID;
  std::string ListenerID;
  std::string LoadBalancerID;
  std::string PolicyID;
};
struct UpdateLoadBalancerPoolParams : api::Params {
  std::optional<models::LoadBalancerPoolPatch> Body;
  std::string ID;
  std::string LoadBalancerID;
};
struct UpdateLoadBalancerPoolMemberParams : api::Params {
  std::optional<models::LoadBalancerPoolMemberPatch> Body;
  std::string ID;
  std::string LoadBalancerID;
  std::string PoolID;
};
// Replaces the whole member set of a pool.
struct UpdateLoadBalancerPoolMembersParams : api::Params {
  // Sent as the PUT body; the collection prototype stands for the whole member set, not a single
  // member.
  std::optional<models::LoadBalancerPoolMemberCollectionPrototype> Body;
  std::string LoadBalancerID;
  std::string PoolID;
};

// ---- Results ----

struct CreateLoadBalancerCreated {
  // Bound by Ok to status 201; an optional, so a caller must check it before dereferencing.
  std::optional<models::LoadBalancer> Payload;
};
struct CreateLoadBalancerListenerCreated {
  std::optional<models::LoadBalancerListener> Payload;
};
struct CreateLoadBalancerListenerPolicyCreated {
  std::optional<models::LoadBalancerListenerPolicy> Payload;
};
struct CreateLoadBalancerListenerPolicyRuleCreated {
  std::optional<models::LoadBalancerListenerPolicyRule> Payload;
};
struct CreateLoadBalancerPoolCreated {
  std::optional<models::LoadBalancerPool> Payload;
};
struct CreateLoadBalancerPoolMemberCreated {
  std::optional<models::LoadBalancerPoolMember> Payload;
};
struct GetLoadBalancerOK {
  // Bound by Ok to status 200; the 404 listed with it has no payload member.
  std::optional<models::LoadBalancer> Payload;
};
struct GetLoadBalancerListenerOK {
  std::optional<models::LoadBalancerListener> Payload;
};
struct GetLoadBalancerListenerPolicyOK {
  std::optional<models::LoadBalancerListenerPolicy> Payload;
};
struct GetLoadBalancerListenerPolicyRuleOK {
  std::optional<models::LoadBalancerListenerPolicyRule> Payload;
};
struct GetLoadBalancerPoolOK {
  std::optional<models::LoadBalancerPool> Payload;
};
struct GetLoadBalancerPoolMemberOK {
  std::optional<models::LoadBalancerPoolMember> Payload;
};
struct GetLoadBalancerProfileOK {
  std::optional<models::LoadBalancerProfile> Payload;
};
struct GetLoadBalancerStatisticsOK {
  // Statistics are a separate model type from LoadBalancer, bound at 200 by the statistics record.
  std::optional<models::LoadBalancerStatistics> Payload;
};
struct ListLoadBalancerListenerPoliciesOK {
  // Bound at 200 by the policy list record, which lists no other status.
  std::optional<models::LoadBalancerListenerPolicyCollection> Payload;
};
struct ListLoadBalancerListenerPolicyRulesOK {
  std::optional<models::LoadBalancerListenerPolicyRuleCollection> Payload;
};
struct ListLoadBalancerListenersOK {
  std::optional<models::LoadBalancerListenerCollection> Payload;
};
struct ListLoadBalancerPoolMembersOK {
  std::optional<models::LoadBalancerPoolMemberCollection> Payload;
};
struct ListLoadBalancerPoolsOK {
  std::optional<models::LoadBalancerPoolCollection> Payload;
};
struct ListLoadBalancerProfilesOK {
  std::optional<models::LoadBalancerProfileCollection> Payload;
};
struct ListLoadBalancersOK {
  // Bound at 200; the collection comes from a request whose limit, start and resource_group.id
  // keys come from ListLoadBalancersParams.
  std::optional<models::LoadBalancerCollection> Payload;
};
struct UpdateLoadBalancerOK {
  std::optional<models::LoadBalancer> Payload;
};
struct UpdateLoadBalancerListenerOK {
  std::optional<models::LoadBalancerListener> Payload;
};
struct UpdateLoadBalancerListenerPolicyOK {
  std::optional<models::LoadBalancerListenerPolicy> Payload;
};
struct UpdateLoadBalancerListenerPolicyRuleOK {
  std::optional<models::LoadBalancerListenerPolicyRule> Payload;
};
struct UpdateLoadBalancerPoolOK {
  std::optional<models::LoadBalancerPool> Payload;
};
struct UpdateLoadBalancerPoolMemberOK {
  std::optional<models::LoadBalancerPoolMember> Payload;
};
// The member set replacement is answered 202 with the pool's new members.
struct UpdateLoadBalancerPoolMembersAccepted {
  // Bound by Ok to 202, the only status 202 payload in this family.
  std::optional<models::LoadBalancerPoolMemberCollection> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // Like every method below, it takes its params by non-const reference and passes them unchanged
  // to api::Call.
  Result<CreateLoadBalancerCreated> CreateLoadBalancer(CreateLoadBalancerParams& params);
  Result<CreateLoadBalancerListenerCreated> CreateLoadBalancerListener(CreateLoadBalancerListenerParams& params);
  Result<CreateLoadBalancerListenerPolicyCreated> CreateLoadBalancerListenerPolicy(
      CreateLoadBalancerListenerPolicyParams& params);
  Result<CreateLoadBalancerListenerPolicyRuleCreated> CreateLoadBalancerListenerPolicyRule(
      CreateLoadBalancerListenerPolicyRuleParams& params);
  Result<CreateLoadBalancerPoolCreated> CreateLoadBalancerPool(CreateLoadBalancerPoolParams& params);
  Result<CreateLoadBalancerPoolMemberCreated> CreateLoadBalancerPoolMember(CreateLoadBalancerPoolMemberParams& params);
  // The six deletes all return api::AcceptedOrNoContent, so callers learn which of the two
  // statuses answered but get no object.
  Result<api::AcceptedOrNoContent> DeleteLoadBalancer(LoadBalancerParams& params);
  // Takes the same LoadBalancerItemParams as DeleteLoadBalancerPool; the method name alone picks
  // listener or pool.
  Result<api::AcceptedOrNoContent> DeleteLoadBalancerListener(LoadBalancerItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteLoadBalancerListenerPolicy(ListenerPolicyParams& params);
  Result<api::AcceptedOrNoContent> DeleteLoadBalancerListenerPolicyRule(ListenerPolicyRuleParams& params);
  Result<api::AcceptedOrNoContent> DeleteLoadBalancerPool(LoadBalancerItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteLoadBalancerPoolMember(PoolMemberParams& params);
  Result<GetLoadBalancerOK> GetLoadBalancer(LoadBalancerParams& params);
  Result<GetLoadBalancerListenerOK> GetLoadBalancerListener(LoadBalancerItemParams& params);
  Result<GetLoadBalancerListenerPolicyOK> GetLoadBalancerListenerPolicy(ListenerPolicyParams& params);
  Result<GetLoadBalancerListenerPolicyRuleOK> GetLoadBalancerListenerPolicyRule(ListenerPolicyRuleParams& params);
  Result<GetLoadBalancerPoolOK> GetLoadBalancerPool(LoadBalancerItemParams& params);
  Result<GetLoadBalancerPoolMemberOK> GetLoadBalancerPoolMember(PoolMemberParams& params);
  Result<GetLoadBalancerProfileOK> GetLoadBalancerProfile(GetLoadBalancerProfileParams& params);
  // Takes LoadBalancerParams, like the balancer get and delete.
  Result<GetLoadBalancerStatisticsOK> GetLoadBalancerStatistics(LoadBalancerParams& params);
  Result<ListLoadBalancerListenerPoliciesOK> ListLoadBalancerListenerPolicies(
      ListLoadBalancerListenerPoliciesParams& params);
  Result<ListLoadBalancerListenerPolicyRulesOK> ListLoadBalancerListenerPolicyRules(
      ListLoadBalancerListenerPolicyRulesParams& params);
  // Takes InLoadBalancerParams, like ListLoadBalancerPools.
  Result<ListLoadBalancerListenersOK> ListLoadBalancerListeners(InLoadBalancerParams& params);
  Result<ListLoadBalancerPoolMembersOK> ListLoadBalancerPoolMembers(ListLoadBalancerPoolMembersParams& params);
  Result<ListLoadBalancerPoolsOK> ListLoadBalancerPools(InLoadBalancerParams& params);
  Result<ListLoadBalancerProfilesOK> ListLoadBalancerProfiles(ListLoadBalancerProfilesParams& params);
  Result<ListLoadBalancersOK> ListLoadBalancers(ListLoadBalancersParams& params);
  Result<UpdateLoadBalancerOK> UpdateLoadBalancer(UpdateLoadBalancerParams& params);
  Result<UpdateLoadBalancerListenerOK> UpdateLoadBalancerListener(UpdateLoadBalancerListenerParams& params);
  Result<UpdateLoadBalancerListenerPolicyOK> UpdateLoadBalancerListenerPolicy(
      UpdateLoadBalancerListenerPolicyParams& params);
  Result<UpdateLoadBalancerListenerPolicyRuleOK> UpdateLoadBalancerListenerPolicyRule(
      UpdateLoadBalancerListenerPolicyRuleParams& params);
  Result<UpdateLoadBalancerPoolOK> UpdateLoadBalancerPool(UpdateLoadBalancerPoolParams& params);
  Result<UpdateLoadBalancerPoolMemberOK> UpdateLoadBalancerPoolMember(UpdateLoadBalancerPoolMemberParams& params);
  // Replaces the pool's members with a PUT, unlike UpdateLoadBalancerPoolMember, which patches one
  // member.
  Result<UpdateLoadBalancerPoolMembersAccepted> UpdateLoadBalancerPoolMembers(
      UpdateLoadBalancerPoolMembersParams& params);

 private:
  // Built once in the constructor and shared by every operation; it is Client's only state.
  api::APIClient client_;
};

}  // namespace qv::client::load_balancers

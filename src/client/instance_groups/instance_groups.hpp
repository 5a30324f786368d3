// The instance group family of the regional API: instance groups and the detaching of
// their load balancer, the memberships of a group, its managers, and the scaling
// policies and scheduled actions of a manager. Written as the VPC client is (see
// client/vpc/vpc.hpp). The lists of a manager's policies and actions are not paged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/instance_group.hpp"
#include "models/instance_group_manager.hpp"
#include "models/instance_group_manager_action.hpp"
#include "models/instance_group_manager_policy.hpp"
#include "models/instance_group_membership.hpp"

namespace qv::client::instance_groups {

// ---- Params ----

// A group by its ID: DeleteInstanceGroup, GetInstanceGroup.
struct InstanceGroupParams : api::Params {
  // This is the only field declared here, so these two operations take nothing but the group's ID.
  std::string ID;
};
// What hangs off a group, named by the group alone: DeleteInstanceGroupLoadBalancer,
// DeleteInstanceGroupLoadBalancerPool, DeleteInstanceGroupMemberships.
struct InstanceGroupPartParams : api::Params {
  // The field is named InstanceGroupID rather than ID because the group is the parent of what
  // these three calls act on.
  std::string InstanceGroupID;
};
// A membership or manager of a group: the Delete and Get operations of both.
struct InstanceGroupItemParams : api::Params {
  // ID names the membership or the manager, depending on the call. Four methods share this struct,
  // so a change to it touches DeleteInstanceGroupManager, DeleteInstanceGroupMembership,
  // GetInstanceGroupManager and GetInstanceGroupMembership.
  std::string ID;
  std::string InstanceGroupID;
};
// A page of a group's memberships or managers.
struct InstanceGroupPageParams : api::Params {
  // InstanceGroupID is always needed. Limit and Start are independent optionals, and either may be
  // left empty.
  std::string InstanceGroupID;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// A manager of a group: the lists of its policies and of its actions.
struct InstanceGroupManagerParams : api::Params {
  // The struct has no Limit or Start, so GetInstanceGroupManagerPolicies and
  // ListInstanceGroupManagerActions take no paging values. The manager is named by its group's ID
  // together with its own.
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};
// A policy or action of a manager: the Delete and Get operations of both.
struct InstanceGroupManagerItemParams : api::Params {
  // ID is the policy's or the action's own ID, nested under both parent IDs. All three fields are
  // needed to name the item, and four methods share the struct.
  std::string ID;
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};

// Body is a std::optional, so the params can be built with no prototype set.
struct CreateInstanceGroupParams : api::Params {
  std::optional<models::InstanceGroupPrototype> Body;
};
// This struct takes no parent ID, unlike the page params of memberships and managers.
struct GetInstanceGroupsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// Each Update struct pairs an optional patch Body of its own model type with the IDs that name the
// item.
struct UpdateInstanceGroupParams : api::Params {
  std::optional<models::InstanceGroupPatch> Body;
  std::string ID;
};
// It holds the same two IDs as InstanceGroupItemParams, plus a membership patch Body.
struct UpdateInstanceGroupMembershipParams : api::Params {
  std::optional<models::InstanceGroupMembershipPatch> Body;
  std::string ID;
  std::string InstanceGroupID;
};
// A manager is created under a group, so only InstanceGroupID is given and the struct has no ID of
// the manager.
struct CreateInstanceGroupManagerParams : api::Params {
  std::optional<models::InstanceGroupManagerPrototype> Body;
  std::string InstanceGroupID;
};
struct UpdateInstanceGroupManagerParams : api::Params {
  std::optional<models::InstanceGroupManagerPatch> Body;
  std::string ID;
  std::string InstanceGroupID;
};
// Policies and actions are created under a manager, so both the group's ID and the manager's ID
// are needed.
struct CreateInstanceGroupManagerPolicyParams : api::Params {
  std::optional<models::InstanceGroupManagerPolicyPrototype> Body;
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};
// It is named Patch rather than Update, as its method is. Its fields match
// UpdateInstanceGroupManagerActionParams except for the Body type.
struct PatchInstanceGroupManagerPolicyParams : api::Params {
  std::optional<models::InstanceGroupManagerPolicyPatch> Body;
  std::string ID;
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};
struct CreateInstanceGroupManagerActionParams : api::Params {
  std::optional<models::InstanceGroupManagerActionPrototype> Body;
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};
struct UpdateInstanceGroupManagerActionParams : api::Params {
  std::optional<models::InstanceGroupManagerActionPatch> Body;
  std::string ID;
  std::string InstanceGroupID;
  std::string InstanceGroupManagerID;
};

// ---- Results ----

struct CreateInstanceGroupCreated {
  // Each result holds an optional Payload of the model it returns, so it may hold no model. Check
  // Payload before use.
  std::optional<models::InstanceGroup> Payload;
};
struct GetInstanceGroupOK {
  std::optional<models::InstanceGroup> Payload;
};
// Five results carry a collection model rather than a single item: the groups, the memberships,
// the managers, the policies and the actions.
struct GetInstanceGroupsOK {
  std::optional<models::InstanceGroupCollection> Payload;
};
struct UpdateInstanceGroupOK {
  std::optional<models::InstanceGroup> Payload;
};
struct GetInstanceGroupMembershipOK {
  std::optional<models::InstanceGroupMembership> Payload;
};
struct GetInstanceGroupMembershipsOK {
  std::optional<models::InstanceGroupMembershipCollection> Payload;
};
struct UpdateInstanceGroupMembershipOK {
  std::optional<models::InstanceGroupMembership> Payload;
};
struct CreateInstanceGroupManagerCreated {
  std::optional<models::InstanceGroupManager> Payload;
};
struct GetInstanceGroupManagerOK {
  std::optional<models::InstanceGroupManager> Payload;
};
struct GetInstanceGroupManagersOK {
  std::optional<models::InstanceGroupManagerCollection> Payload;
};
struct UpdateInstanceGroupManagerOK {
  std::optional<models::InstanceGroupManager> Payload;
};
struct CreateInstanceGroupManagerPolicyCreated {
  std::optional<models::InstanceGroupManagerPolicy> Payload;
};
struct GetInstanceGroupManagerPoliciesOK {
  std::optional<models::InstanceGroupManagerPolicyCollection> Payload;
};
struct GetInstanceGroupManagerPolicyOK {
  std::optional<models::InstanceGroupManagerPolicy> Payload;
};
struct PatchInstanceGroupManagerPolicyOK {
  std::optional<models::InstanceGroupManagerPolicy> Payload;
};
struct CreateInstanceGroupManagerActionCreated {
  std::optional<models::InstanceGroupManagerAction> Payload;
};
struct GetInstanceGroupManagerActionOK {
  std::optional<models::InstanceGroupManagerAction> Payload;
};
// The payload type spells Actions in the plural, as InstanceGroupManagerActionsCollection, unlike
// the other collection types here.
struct ListInstanceGroupManagerActionsOK {
  std::optional<models::InstanceGroupManagerActionsCollection> Payload;
};
struct UpdateInstanceGroupManagerActionOK {
  std::optional<models::InstanceGroupManagerAction> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  using Deleted = Result<api::AcceptedOrNoContent>;

  // Every method takes its params by non-const reference, so a temporary cannot be passed and the
  // params must be built first.
  Result<CreateInstanceGroupCreated> CreateInstanceGroup(CreateInstanceGroupParams& params);
  Result<CreateInstanceGroupManagerCreated> CreateInstanceGroupManager(CreateInstanceGroupManagerParams& params);
  Result<CreateInstanceGroupManagerActionCreated> CreateInstanceGroupManagerAction(
      CreateInstanceGroupManagerActionParams& params);
  Result<CreateInstanceGroupManagerPolicyCreated> CreateInstanceGroupManagerPolicy(
      CreateInstanceGroupManagerPolicyParams& params);
  // All eight delete methods return Deleted whatever they remove. Three of them take only the
  // group's ID, through InstanceGroupPartParams.
  Deleted DeleteInstanceGroup(InstanceGroupParams& params);
  // This method takes no load balancer ID, so the group's ID alone names what is detached.
  Deleted DeleteInstanceGroupLoadBalancer(InstanceGroupPartParams& params);
  Deleted DeleteInstanceGroupLoadBalancerPool(InstanceGroupPartParams& params);
  Deleted DeleteInstanceGroupManager(InstanceGroupItemParams& params);
  Deleted DeleteInstanceGroupManagerAction(InstanceGroupManagerItemParams& params);
  Deleted DeleteInstanceGroupManagerPolicy(InstanceGroupManagerItemParams& params);
  Deleted DeleteInstanceGroupMembership(InstanceGroupItemParams& params);
  // This plural form takes only the group. DeleteInstanceGroupMembership also takes the
  // membership's ID.
  Deleted DeleteInstanceGroupMemberships(InstanceGroupPartParams& params);
  Result<GetInstanceGroupOK> GetInstanceGroup(InstanceGroupParams& params);
  Result<GetInstanceGroupManagerOK> GetInstanceGroupManager(InstanceGroupItemParams& params);
  Result<GetInstanceGroupManagerActionOK> GetInstanceGroupManagerAction(InstanceGroupManagerItemParams& params);
  // Policies are fetched with a Get method and actions with ListInstanceGroupManagerActions, yet
  // both take InstanceGroupManagerParams.
  Result<GetInstanceGroupManagerPoliciesOK> GetInstanceGroupManagerPolicies(InstanceGroupManagerParams& params);
  Result<GetInstanceGroupManagerPolicyOK> GetInstanceGroupManagerPolicy(InstanceGroupManagerItemParams& params);
  Result<GetInstanceGroupManagersOK> GetInstanceGroupManagers(InstanceGroupPageParams& params);
  Result<GetInstanceGroupMembershipOK> GetInstanceGroupMembership(InstanceGroupItemParams& params);
  Result<GetInstanceGroupMembershipsOK> GetInstanceGroupMemberships(InstanceGroupPageParams& params);
  Result<GetInstanceGroupsOK> GetInstanceGroups(GetInstanceGroupsParams& params);
  Result<ListInstanceGroupManagerActionsOK> ListInstanceGroupManagerActions(InstanceGroupManagerParams& params);
  Result<PatchInstanceGroupManagerPolicyOK> PatchInstanceGroupManagerPolicy(
      PatchInstanceGroupManagerPolicyParams& params);
  Result<UpdateInstanceGroupOK> UpdateInstanceGroup(UpdateInstanceGroupParams& params);
  Result<UpdateInstanceGroupManagerOK> UpdateInstanceGroupManager(UpdateInstanceGroupManagerParams& params);
  Result<UpdateInstanceGroupManagerActionOK> UpdateInstanceGroupManagerAction(
      UpdateInstanceGroupManagerActionParams& params);
  Result<UpdateInstanceGroupMembershipOK> UpdateInstanceGroupMembership(UpdateInstanceGroupMembershipParams& params);

 private:
  // This is the only data member, so a Client carries no other state of its own.
  api::APIClient client_;
};

}  // namespace qv::client::instance_groups

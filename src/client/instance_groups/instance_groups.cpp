/*
 * Covers instance groups and their nested resources: memberships and managers under a group, and
 * the policies and scheduled actions under a manager. Each nested path carries the IDs of every
 * level above it, so the params structs grow from one ID to three. A handful of params structs are
 * shared: InstanceGroupItemParams addresses a membership or a manager, and ManagerItem addresses a
 * policy or an action. Which resource is hit therefore depends only on which operation the struct
 * is passed to. Each Client method just hands its params and constant description to api::Call on
 * client_.
 */
#include "client/instance_groups/instance_groups.hpp"

namespace qv::client::instance_groups {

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

// ---- Instance groups ----

constexpr auto kCreateInstanceGroup = MakeOp<CreateInstanceGroupParams, CreateInstanceGroupCreated>(
    "CreateInstanceGroup", "POST", "/instance_groups", {Body<&CreateInstanceGroupParams::Body>()},
    {Ok<&CreateInstanceGroupCreated::Payload>(201), Listed(400)});
// The group delete expects 202 or 204, and 404 as its only failure.
constexpr auto kDeleteInstanceGroup = MakeOp<InstanceGroupParams, AcceptedOrNoContent>(
    "DeleteInstanceGroup", "DELETE", "/instance_groups/{id}", {Path<&InstanceGroupParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404)});
// Get and delete share InstanceGroupParams, whose ID fills {id}.
constexpr auto kGetInstanceGroup = MakeOp<InstanceGroupParams, GetInstanceGroupOK>(
    "GetInstanceGroup", "GET", "/instance_groups/{id}", {Path<&InstanceGroupParams::ID>("id")},
    {Ok<&GetInstanceGroupOK::Payload>(200), Listed(404)});
// The list of groups is named GetInstanceGroups and lists no error status, so only 200 is
// expected; limit and start are its paging query parameters.
constexpr auto kGetInstanceGroups = MakeOp<GetInstanceGroupsParams, GetInstanceGroupsOK>(
    "GetInstanceGroups", "GET", "/instance_groups",
    {Query<&GetInstanceGroupsParams::Limit>("limit"), Query<&GetInstanceGroupsParams::Start>("start")},
    {Ok<&GetInstanceGroupsOK::Payload>(200)});
// Of all the operations in this file, only this update lists 409.
constexpr auto kUpdateInstanceGroup = MakeOp<UpdateInstanceGroupParams, UpdateInstanceGroupOK>(
    "UpdateInstanceGroup", "PATCH", "/instance_groups/{id}",
    {Body<&UpdateInstanceGroupParams::Body>(), Path<&UpdateInstanceGroupParams::ID>("id")},
    {Ok<&UpdateInstanceGroupOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

// Detaching: each deletes a binding of the group, not a resource of its own.
constexpr auto kDeleteInstanceGroupLoadBalancer = MakeOp<InstanceGroupPartParams, AcceptedOrNoContent>(
    "DeleteInstanceGroupLoadBalancer", "DELETE", "/instance_groups/{instance_group_id}/load_balancer",
    {Path<&InstanceGroupPartParams::InstanceGroupID>("instance_group_id")}, {kAccepted, kNoContent, Listed(404)});
// The path holds no {id}: a group has one pool binding, so InstanceGroupID alone picks it, as for
// the load balancer.
constexpr auto kDeleteInstanceGroupLoadBalancerPool = MakeOp<InstanceGroupPartParams, AcceptedOrNoContent>(
    "DeleteInstanceGroupLoadBalancerPool", "DELETE", "/instance_groups/{instance_group_id}/load_balancer_pool",
    {Path<&InstanceGroupPartParams::InstanceGroupID>("instance_group_id")}, {kAccepted, kNoContent, Listed(404)});

// ---- Memberships ----

constexpr auto kDeleteInstanceGroupMembership = MakeOp<InstanceGroupItemParams, AcceptedOrNoContent>(
    "DeleteInstanceGroupMembership", "DELETE", "/instance_groups/{instance_group_id}/memberships/{id}",
    {Path<&InstanceGroupItemParams::ID>("id"), Path<&InstanceGroupItemParams::InstanceGroupID>("instance_group_id")},
    {kAccepted, kNoContent, Listed(404)});
// DELETE on the membership collection path, with no {id}, so it targets every membership of the
// group at once; it takes the same InstanceGroupPartParams as the detach calls, so passing those
// params here still gives a valid request.
constexpr auto kDeleteInstanceGroupMemberships = MakeOp<InstanceGroupPartParams, AcceptedOrNoContent>(
    "DeleteInstanceGroupMemberships", "DELETE", "/instance_groups/{instance_group_id}/memberships",
    {Path<&InstanceGroupPartParams::InstanceGroupID>("instance_group_id")}, {kAccepted, kNoContent, Listed(404)});
// Bindings are listed ID first, the reverse of the path order; each Path names its placeholder,
// and that name must match one in the template.
constexpr auto kGetInstanceGroupMembership = MakeOp<InstanceGroupItemParams, GetInstanceGroupMembershipOK>(
    "GetInstanceGroupMembership", "GET", "/instance_groups/{instance_group_id}/memberships/{id}",
    {Path<&InstanceGroupItemParams::ID>("id"), Path<&InstanceGroupItemParams::InstanceGroupID>("instance_group_id")},
    {Ok<&GetInstanceGroupMembershipOK::Payload>(200), Listed(404)});
// Mixes path and query bindings: InstanceGroupID fills the path while Limit and Start page the
// list; the managers list uses the same InstanceGroupPageParams.
constexpr auto kGetInstanceGroupMemberships = MakeOp<InstanceGroupPageParams, GetInstanceGroupMembershipsOK>(
    "GetInstanceGroupMemberships", "GET", "/instance_groups/{instance_group_id}/memberships",
    {Path<&InstanceGroupPageParams::InstanceGroupID>("instance_group_id"),
     Query<&InstanceGroupPageParams::Limit>("limit"), Query<&InstanceGroupPageParams::Start>("start")},
    {Ok<&GetInstanceGroupMembershipsOK::Payload>(200), Listed(404)});
// Needs both IDs and the body; a 404 can come from either level of the path.
constexpr auto kUpdateInstanceGroupMembership =
    MakeOp<UpdateInstanceGroupMembershipParams, UpdateInstanceGroupMembershipOK>(
        "UpdateInstanceGroupMembership", "PATCH", "/instance_groups/{instance_group_id}/memberships/{id}",
        {Body<&UpdateInstanceGroupMembershipParams::Body>(), Path<&UpdateInstanceGroupMembershipParams::ID>("id"),
         Path<&UpdateInstanceGroupMembershipParams::InstanceGroupID>("instance_group_id")},
        {Ok<&UpdateInstanceGroupMembershipOK::Payload>(200), Listed(400), Listed(404)});

// ---- Managers ----

constexpr auto kCreateInstanceGroupManager =
    MakeOp<CreateInstanceGroupManagerParams, CreateInstanceGroupManagerCreated>(
        "CreateInstanceGroupManager", "POST", "/instance_groups/{instance_group_id}/managers",
        {Body<&CreateInstanceGroupManagerParams::Body>(),
         Path<&CreateInstanceGroupManagerParams::InstanceGroupID>("instance_group_id")},
        {Ok<&CreateInstanceGroupManagerCreated::Payload>(201), Listed(400)});
// Takes the same InstanceGroupItemParams as the membership calls, with ID meaning the manager
// here; only the managers segment of the path differs.
constexpr auto kDeleteInstanceGroupManager = MakeOp<InstanceGroupItemParams, AcceptedOrNoContent>(
    "DeleteInstanceGroupManager", "DELETE", "/instance_groups/{instance_group_id}/managers/{id}",
    {Path<&InstanceGroupItemParams::ID>("id"), Path<&InstanceGroupItemParams::InstanceGroupID>("instance_group_id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetInstanceGroupManager = MakeOp<InstanceGroupItemParams, GetInstanceGroupManagerOK>(
    "GetInstanceGroupManager", "GET", "/instance_groups/{instance_group_id}/managers/{id}",
    {Path<&InstanceGroupItemParams::ID>("id"), Path<&InstanceGroupItemParams::InstanceGroupID>("instance_group_id")},
    {Ok<&GetInstanceGroupManagerOK::Payload>(200), Listed(404)});
// Pages managers exactly as the membership list pages memberships, with the same params struct.
constexpr auto kGetInstanceGroupManagers = MakeOp<InstanceGroupPageParams, GetInstanceGroupManagersOK>(
    "GetInstanceGroupManagers", "GET", "/instance_groups/{instance_group_id}/managers",
    {Path<&InstanceGroupPageParams::InstanceGroupID>("instance_group_id"),
     Query<&InstanceGroupPageParams::Limit>("limit"), Query<&InstanceGroupPageParams::Start>("start")},
    {Ok<&GetInstanceGroupManagersOK::Payload>(200), Listed(404)});
// Manager update expects 400 and 404, not 409 as the group update does.
constexpr auto kUpdateInstanceGroupManager = MakeOp<UpdateInstanceGroupManagerParams, UpdateInstanceGroupManagerOK>(
    "UpdateInstanceGroupManager", "PATCH", "/instance_groups/{instance_group_id}/managers/{id}",
    {Body<&UpdateInstanceGroupManagerParams::Body>(), Path<&UpdateInstanceGroupManagerParams::ID>("id"),
     Path<&UpdateInstanceGroupManagerParams::InstanceGroupID>("instance_group_id")},
    {Ok<&UpdateInstanceGroupManagerOK::Payload>(200), Listed(400), Listed(404)});

// ---- Policies of a manager ----

// A policy or an action of a manager.
using ManagerItem = InstanceGroupManagerItemParams;

// Creation under a manager needs three bindings: the body plus the group and manager IDs; 400 is
// its only listed failure.
constexpr auto kCreateInstanceGroupManagerPolicy =
    MakeOp<CreateInstanceGroupManagerPolicyParams, CreateInstanceGroupManagerPolicyCreated>(
        "CreateInstanceGroupManagerPolicy", "POST",
        "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/policies",
        {Body<&CreateInstanceGroupManagerPolicyParams::Body>(),
         Path<&CreateInstanceGroupManagerPolicyParams::InstanceGroupID>("instance_group_id"),
         Path<&CreateInstanceGroupManagerPolicyParams::InstanceGroupManagerID>("instance_group_manager_id")},
        {Ok<&CreateInstanceGroupManagerPolicyCreated::Payload>(201), Listed(400)});
// ManagerItem supplies three placeholders, and its ID means the policy here.
constexpr auto kDeleteInstanceGroupManagerPolicy = MakeOp<ManagerItem, AcceptedOrNoContent>(
    "DeleteInstanceGroupManagerPolicy", "DELETE",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/policies/{id}",
    {Path<&ManagerItem::ID>("id"), Path<&ManagerItem::InstanceGroupID>("instance_group_id"),
     Path<&ManagerItem::InstanceGroupManagerID>("instance_group_manager_id")},
    {kAccepted, kNoContent, Listed(404)});
// Binds only the two path IDs and no query parameter, so the policy list is fetched without limit
// or start.
constexpr auto kGetInstanceGroupManagerPolicies = MakeOp<InstanceGroupManagerParams, GetInstanceGroupManagerPoliciesOK>(
    "GetInstanceGroupManagerPolicies", "GET",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/policies",
    {Path<&InstanceGroupManagerParams::InstanceGroupID>("instance_group_id"),
     Path<&InstanceGroupManagerParams::InstanceGroupManagerID>("instance_group_manager_id")},
    {Ok<&GetInstanceGroupManagerPoliciesOK::Payload>(200), Listed(404)});
// Same three placeholders as the policy delete, with a 200 payload instead of 202 or 204.
constexpr auto kGetInstanceGroupManagerPolicy = MakeOp<ManagerItem, GetInstanceGroupManagerPolicyOK>(
    "GetInstanceGroupManagerPolicy", "GET",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/policies/{id}",
    {Path<&ManagerItem::ID>("id"), Path<&ManagerItem::InstanceGroupID>("instance_group_id"),
     Path<&ManagerItem::InstanceGroupManagerID>("instance_group_manager_id")},
    {Ok<&GetInstanceGroupManagerPolicyOK::Payload>(200), Listed(404)});
// Named Patch rather than Update, unlike the other partial updates, though it too is a PATCH with
// a body and expects 400 or 404.
constexpr auto kPatchInstanceGroupManagerPolicy =
    MakeOp<PatchInstanceGroupManagerPolicyParams, PatchInstanceGroupManagerPolicyOK>(
        "PatchInstanceGroupManagerPolicy", "PATCH",
        "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/policies/{id}",
        {Body<&PatchInstanceGroupManagerPolicyParams::Body>(), Path<&PatchInstanceGroupManagerPolicyParams::ID>("id"),
         Path<&PatchInstanceGroupManagerPolicyParams::InstanceGroupID>("instance_group_id"),
         Path<&PatchInstanceGroupManagerPolicyParams::InstanceGroupManagerID>("instance_group_manager_id")},
        {Ok<&PatchInstanceGroupManagerPolicyOK::Payload>(200), Listed(400), Listed(404)});

// ---- Scheduled actions of a manager ----

constexpr auto kCreateInstanceGroupManagerAction =
    MakeOp<CreateInstanceGroupManagerActionParams, CreateInstanceGroupManagerActionCreated>(
        "CreateInstanceGroupManagerAction", "POST",
        "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/actions",
        {Body<&CreateInstanceGroupManagerActionParams::Body>(),
         Path<&CreateInstanceGroupManagerActionParams::InstanceGroupID>("instance_group_id"),
         Path<&CreateInstanceGroupManagerActionParams::InstanceGroupManagerID>("instance_group_manager_id")},
        {Ok<&CreateInstanceGroupManagerActionCreated::Payload>(201), Listed(400)});
// Identical to the policy delete except for the actions segment, so the same ManagerItem values
// address an action instead of a policy.
constexpr auto kDeleteInstanceGroupManagerAction = MakeOp<ManagerItem, AcceptedOrNoContent>(
    "DeleteInstanceGroupManagerAction", "DELETE",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/actions/{id}",
    {Path<&ManagerItem::ID>("id"), Path<&ManagerItem::InstanceGroupID>("instance_group_id"),
     Path<&ManagerItem::InstanceGroupManagerID>("instance_group_manager_id")},
    {kAccepted, kNoContent, Listed(404)});
// Reads one scheduled action; ID in ManagerItem is the action ID here.
constexpr auto kGetInstanceGroupManagerAction = MakeOp<ManagerItem, GetInstanceGroupManagerActionOK>(
    "GetInstanceGroupManagerAction", "GET",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/actions/{id}",
    {Path<&ManagerItem::ID>("id"), Path<&ManagerItem::InstanceGroupID>("instance_group_id"),
     Path<&ManagerItem::InstanceGroupManagerID>("instance_group_manager_id")},
    {Ok<&GetInstanceGroupManagerActionOK::Payload>(200), Listed(404)});
// Like the policy list, it binds no query parameter, so there is no paging here.
constexpr auto kListInstanceGroupManagerActions = MakeOp<InstanceGroupManagerParams, ListInstanceGroupManagerActionsOK>(
    "ListInstanceGroupManagerActions", "GET",
    "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/actions",
    {Path<&InstanceGroupManagerParams::InstanceGroupID>("instance_group_id"),
     Path<&InstanceGroupManagerParams::InstanceGroupManagerID>("instance_group_manager_id")},
    {Ok<&ListInstanceGroupManagerActionsOK::Payload>(200), Listed(404)});
// Updates an action with the same four bindings as the policy patch: the body and three path IDs.
constexpr auto kUpdateInstanceGroupManagerAction =
    MakeOp<UpdateInstanceGroupManagerActionParams, UpdateInstanceGroupManagerActionOK>(
        "UpdateInstanceGroupManagerAction", "PATCH",
        "/instance_groups/{instance_group_id}/managers/{instance_group_manager_id}/actions/{id}",
        {Body<&UpdateInstanceGroupManagerActionParams::Body>(), Path<&UpdateInstanceGroupManagerActionParams::ID>("id"),
         Path<&UpdateInstanceGroupManagerActionParams::InstanceGroupID>("instance_group_id"),
         Path<&UpdateInstanceGroupManagerActionParams::InstanceGroupManagerID>("instance_group_manager_id")},
        {Ok<&UpdateInstanceGroupManagerActionOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// One APIClient carries every operation of the group, membership, manager, policy and action
// families.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::Call;

Result<CreateInstanceGroupCreated> Client::CreateInstanceGroup(CreateInstanceGroupParams& p) {
  return Call(client_, kCreateInstanceGroup, p);
}
// Client::Deleted is the result type of every delete here; each of these operations is built with
// AcceptedOrNoContent as its result, so Call hands back that result.
Client::Deleted Client::DeleteInstanceGroup(InstanceGroupParams& p) { return Call(client_, kDeleteInstanceGroup, p); }
// Detaches the load balancer from the group; params need only InstanceGroupID.
Client::Deleted Client::DeleteInstanceGroupLoadBalancer(InstanceGroupPartParams& p) {
  return Call(client_, kDeleteInstanceGroupLoadBalancer, p);
}
Client::Deleted Client::DeleteInstanceGroupLoadBalancerPool(InstanceGroupPartParams& p) {
  return Call(client_, kDeleteInstanceGroupLoadBalancerPool, p);
}
Result<GetInstanceGroupOK> Client::GetInstanceGroup(InstanceGroupParams& p) {
  return Call(client_, kGetInstanceGroup, p);
}
Result<GetInstanceGroupsOK> Client::GetInstanceGroups(GetInstanceGroupsParams& p) {
  return Call(client_, kGetInstanceGroups, p);
}
Result<UpdateInstanceGroupOK> Client::UpdateInstanceGroup(UpdateInstanceGroupParams& p) {
  return Call(client_, kUpdateInstanceGroup, p);
}

// Deletes one membership, picked by ID within the group.
Client::Deleted Client::DeleteInstanceGroupMembership(InstanceGroupItemParams& p) {
  return Call(client_, kDeleteInstanceGroupMembership, p);
}
// Removes all memberships of the group in one request, not one by one.
Client::Deleted Client::DeleteInstanceGroupMemberships(InstanceGroupPartParams& p) {
  return Call(client_, kDeleteInstanceGroupMemberships, p);
}
Result<GetInstanceGroupMembershipOK> Client::GetInstanceGroupMembership(InstanceGroupItemParams& p) {
  return Call(client_, kGetInstanceGroupMembership, p);
}
Result<GetInstanceGroupMembershipsOK> Client::GetInstanceGroupMemberships(InstanceGroupPageParams& p) {
  return Call(client_, kGetInstanceGroupMemberships, p);
}
Result<UpdateInstanceGroupMembershipOK> Client::UpdateInstanceGroupMembership(UpdateInstanceGroupMembershipParams& p) {
  return Call(client_, kUpdateInstanceGroupMembership, p);
}

Result<CreateInstanceGroupManagerCreated> Client::CreateInstanceGroupManager(CreateInstanceGroupManagerParams& p) {
  return Call(client_, kCreateInstanceGroupManager, p);
}
Client::Deleted Client::DeleteInstanceGroupManager(InstanceGroupItemParams& p) {
  return Call(client_, kDeleteInstanceGroupManager, p);
}
Result<GetInstanceGroupManagerOK> Client::GetInstanceGroupManager(InstanceGroupItemParams& p) {
  return Call(client_, kGetInstanceGroupManager, p);
}
Result<GetInstanceGroupManagersOK> Client::GetInstanceGroupManagers(InstanceGroupPageParams& p) {
  return Call(client_, kGetInstanceGroupManagers, p);
}
Result<UpdateInstanceGroupManagerOK> Client::UpdateInstanceGroupManager(UpdateInstanceGroupManagerParams& p) {
  return Call(client_, kUpdateInstanceGroupManager, p);
}

Result<CreateInstanceGroupManagerPolicyCreated> Client::CreateInstanceGroupManagerPolicy(
    CreateInstanceGroupManagerPolicyParams& p) {
  return Call(client_, kCreateInstanceGroupManagerPolicy, p);
}
// ManagerItem names the same type as InstanceGroupManagerItemParams, so this definition takes that
// struct; changing the alias changes the parameter type of every definition that uses it.
Client::Deleted Client::DeleteInstanceGroupManagerPolicy(ManagerItem& p) {
  return Call(client_, kDeleteInstanceGroupManagerPolicy, p);
}
// InstanceGroupManagerParams gives only the group and manager IDs, enough for the policies
// collection.
Result<GetInstanceGroupManagerPoliciesOK> Client::GetInstanceGroupManagerPolicies(InstanceGroupManagerParams& p) {
  return Call(client_, kGetInstanceGroupManagerPolicies, p);
}
Result<GetInstanceGroupManagerPolicyOK> Client::GetInstanceGroupManagerPolicy(ManagerItem& p) {
  return Call(client_, kGetInstanceGroupManagerPolicy, p);
}
// Body, ID and both parent IDs all come from one PatchInstanceGroupManagerPolicyParams.
Result<PatchInstanceGroupManagerPolicyOK> Client::PatchInstanceGroupManagerPolicy(
    PatchInstanceGroupManagerPolicyParams& p) {
  return Call(client_, kPatchInstanceGroupManagerPolicy, p);
}

Result<CreateInstanceGroupManagerActionCreated> Client::CreateInstanceGroupManagerAction(
    CreateInstanceGroupManagerActionParams& p) {
  return Call(client_, kCreateInstanceGroupManagerAction, p);
}
// Shares its params type with the policy delete; which resource goes is fixed by the operation
// passed to Call.
Client::Deleted Client::DeleteInstanceGroupManagerAction(ManagerItem& p) {
  return Call(client_, kDeleteInstanceGroupManagerAction, p);
}
Result<GetInstanceGroupManagerActionOK> Client::GetInstanceGroupManagerAction(ManagerItem& p) {
  return Call(client_, kGetInstanceGroupManagerAction, p);
}
// Lists actions with the same params as the policy list.
Result<ListInstanceGroupManagerActionsOK> Client::ListInstanceGroupManagerActions(InstanceGroupManagerParams& p) {
  return Call(client_, kListInstanceGroupManagerActions, p);
}
// Returns the updated action from the 200 payload; a 400 or 404 is an expected failure.
Result<UpdateInstanceGroupManagerActionOK> Client::UpdateInstanceGroupManagerAction(
    UpdateInstanceGroupManagerActionParams& p) {
  return Call(client_, kUpdateInstanceGroupManagerAction, p);
}

}  // namespace qv::client::instance_groups

/*
 * Sends the eighteen security group operations over HTTP through one shared APIClient. They cover
 * the groups themselves, their rules, their targets and the network interfaces in a group. Every
 * operation is a constexpr constant holding a method, a path template, the field bindings and the
 * named statuses, and each Client method only passes params and its constant to Call. Groups are
 * named by {id}. Every child route nests under {security_group_id}, and one-item child routes also
 * take {id}. The alias Item stands for SecurityGroupItemParams and serves eight routes that need
 * exactly those two path fields and nothing else.
 */
#include "client/security_groups/security_groups.hpp"

namespace qv::client::security_groups {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;
using Item = SecurityGroupItemParams;

// ---- Groups ----

constexpr auto kCreateSecurityGroup = MakeOp<CreateSecurityGroupParams, CreateSecurityGroupCreated>(
    "CreateSecurityGroup", "POST", "/security_groups",
    {Body<&CreateSecurityGroupParams::Body>(), Query<&CreateSecurityGroupParams::Maturity>("maturity")},
    {Ok<&CreateSecurityGroupCreated::Payload>(201), Listed(400)});
// Every group-level operation sends Maturity under the "maturity" query key, which no rule, target
// or interface operation does. Of all the deletes here, only this one lists 403 and 409.
constexpr auto kDeleteSecurityGroup = MakeOp<SecurityGroupParams, api::AcceptedOrNoContent>(
    "DeleteSecurityGroup", "DELETE", "/security_groups/{id}",
    {Path<&SecurityGroupParams::ID>("id"), Query<&SecurityGroupParams::Maturity>("maturity")},
    {kAccepted, kNoContent, Listed(403), Listed(404), Listed(409)});
constexpr auto kGetSecurityGroup = MakeOp<SecurityGroupParams, GetSecurityGroupOK>(
    "GetSecurityGroup", "GET", "/security_groups/{id}",
    {Path<&SecurityGroupParams::ID>("id"), Query<&SecurityGroupParams::Maturity>("maturity")},
    {Ok<&GetSecurityGroupOK::Payload>(200), Listed(404)});
// Six query keys. The dotted keys "vpc.crn", "vpc.id" and "vpc.name" come from VpcCrn, VpcID and
// VpcName, so the key text differs from the field names.
constexpr auto kListSecurityGroups = MakeOp<ListSecurityGroupsParams, ListSecurityGroupsOK>(
    "ListSecurityGroups", "GET", "/security_groups",
    {Query<&ListSecurityGroupsParams::Limit>("limit"), Query<&ListSecurityGroupsParams::Maturity>("maturity"),
     Query<&ListSecurityGroupsParams::Start>("start"), Query<&ListSecurityGroupsParams::VpcCrn>("vpc.crn"),
     Query<&ListSecurityGroupsParams::VpcID>("vpc.id"), Query<&ListSecurityGroupsParams::VpcName>("vpc.name")},
    {Ok<&ListSecurityGroupsOK::Payload>(200)});
// PATCH binds Body, the {id} field and "maturity", and succeeds with 200.
constexpr auto kUpdateSecurityGroup = MakeOp<UpdateSecurityGroupParams, UpdateSecurityGroupOK>(
    "UpdateSecurityGroup", "PATCH", "/security_groups/{id}",
    {Body<&UpdateSecurityGroupParams::Body>(), Path<&UpdateSecurityGroupParams::ID>("id"),
     Query<&UpdateSecurityGroupParams::Maturity>("maturity")},
    {Ok<&UpdateSecurityGroupOK::Payload>(200), Listed(400), Listed(404)});

// ---- Rules ----

constexpr auto kCreateSecurityGroupRule = MakeOp<CreateSecurityGroupRuleParams, CreateSecurityGroupRuleCreated>(
    "CreateSecurityGroupRule", "POST", "/security_groups/{security_group_id}/rules",
    {Body<&CreateSecurityGroupRuleParams::Body>(),
     Path<&CreateSecurityGroupRuleParams::SecurityGroupID>("security_group_id")},
    {Ok<&CreateSecurityGroupRuleCreated::Payload>(201), Listed(400), Listed(404)});
// Item supplies ID for {id} and SecurityGroupID for {security_group_id}. For example,
// SecurityGroupID "g" with ID "r" names /security_groups/g/rules/r.
constexpr auto kDeleteSecurityGroupRule = MakeOp<Item, api::AcceptedOrNoContent>(
    "DeleteSecurityGroupRule", "DELETE", "/security_groups/{security_group_id}/rules/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")}, {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetSecurityGroupRule = MakeOp<Item, GetSecurityGroupRuleOK>(
    "GetSecurityGroupRule", "GET", "/security_groups/{security_group_id}/rules/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")},
    {Ok<&GetSecurityGroupRuleOK::Payload>(200), Listed(404)});
// The rule listing binds only its path field. It has no limit or start, unlike the target and
// interface listings.
constexpr auto kListSecurityGroupRules = MakeOp<ListSecurityGroupRulesParams, ListSecurityGroupRulesOK>(
    "ListSecurityGroupRules", "GET", "/security_groups/{security_group_id}/rules",
    {Path<&ListSecurityGroupRulesParams::SecurityGroupID>("security_group_id")},
    {Ok<&ListSecurityGroupRulesOK::Payload>(200), Listed(404)});
// Like the group update, this PATCH succeeds with 200. It sends no maturity key.
constexpr auto kUpdateSecurityGroupRule = MakeOp<UpdateSecurityGroupRuleParams, UpdateSecurityGroupRuleOK>(
    "UpdateSecurityGroupRule", "PATCH", "/security_groups/{security_group_id}/rules/{id}",
    {Body<&UpdateSecurityGroupRuleParams::Body>(), Path<&UpdateSecurityGroupRuleParams::ID>("id"),
     Path<&UpdateSecurityGroupRuleParams::SecurityGroupID>("security_group_id")},
    {Ok<&UpdateSecurityGroupRuleOK::Payload>(200), Listed(400), Listed(404)});

// ---- Targets ----

constexpr auto kCreateSecurityGroupTargetBinding = MakeOp<Item, CreateSecurityGroupTargetBindingCreated>(
    "CreateSecurityGroupTargetBinding", "PUT", "/security_groups/{security_group_id}/targets/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")},
    {Ok<&CreateSecurityGroupTargetBindingCreated::Payload>(201), Listed(400), Listed(404)});
// Creating a target binding is a PUT with only the two path fields and no Body, so the target is
// named by its ID alone. This DELETE on the same path removes it.
constexpr auto kDeleteSecurityGroupTargetBinding = MakeOp<Item, api::AcceptedOrNoContent>(
    "DeleteSecurityGroupTargetBinding", "DELETE", "/security_groups/{security_group_id}/targets/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")}, {kAccepted, kNoContent, Listed(404)});
// Reads one target through the same two path fields that the binding create and delete use.
constexpr auto kGetSecurityGroupTarget = MakeOp<Item, GetSecurityGroupTargetOK>(
    "GetSecurityGroupTarget", "GET", "/security_groups/{security_group_id}/targets/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")},
    {Ok<&GetSecurityGroupTargetOK::Payload>(200), Listed(404)});
// The target listing adds a "name" query filter to "limit" and "start", and SecurityGroupID fills
// the path.
constexpr auto kListSecurityGroupTargets = MakeOp<ListSecurityGroupTargetsParams, ListSecurityGroupTargetsOK>(
    "ListSecurityGroupTargets", "GET", "/security_groups/{security_group_id}/targets",
    {Query<&ListSecurityGroupTargetsParams::Limit>("limit"), Query<&ListSecurityGroupTargetsParams::Name>("name"),
     Path<&ListSecurityGroupTargetsParams::SecurityGroupID>("security_group_id"),
     Query<&ListSecurityGroupTargetsParams::Start>("start")},
    {Ok<&ListSecurityGroupTargetsOK::Payload>(200), Listed(404)});

// ---- Network interfaces ----

constexpr auto kAddSecurityGroupNetworkInterface = MakeOp<Item, AddSecurityGroupNetworkInterfaceCreated>(
    "AddSecurityGroupNetworkInterface", "PUT", "/security_groups/{security_group_id}/network_interfaces/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")},
    {Ok<&AddSecurityGroupNetworkInterfaceCreated::Payload>(201), Listed(400), Listed(404)});
// Adding an interface is a PUT on the same path that this GET reads and the remove DELETE uses.
// Add succeeds with 201, this read with 200.
constexpr auto kGetSecurityGroupNetworkInterface = MakeOp<Item, GetSecurityGroupNetworkInterfaceOK>(
    "GetSecurityGroupNetworkInterface", "GET", "/security_groups/{security_group_id}/network_interfaces/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")},
    {Ok<&GetSecurityGroupNetworkInterfaceOK::Payload>(200), Listed(404)});
// The interface listing takes "limit" and "start", but no name filter.
constexpr auto kListSecurityGroupNetworkInterfaces =
    MakeOp<ListSecurityGroupNetworkInterfacesParams, ListSecurityGroupNetworkInterfacesOK>(
        "ListSecurityGroupNetworkInterfaces", "GET", "/security_groups/{security_group_id}/network_interfaces",
        {Query<&ListSecurityGroupNetworkInterfacesParams::Limit>("limit"),
         Path<&ListSecurityGroupNetworkInterfacesParams::SecurityGroupID>("security_group_id"),
         Query<&ListSecurityGroupNetworkInterfacesParams::Start>("start")},
        {Ok<&ListSecurityGroupNetworkInterfacesOK::Payload>(200), Listed(404)});
// Removal names the same statuses as the rule and target deletes: kAccepted, kNoContent and 404.
constexpr auto kRemoveSecurityGroupNetworkInterface = MakeOp<Item, api::AcceptedOrNoContent>(
    "RemoveSecurityGroupNetworkInterface", "DELETE", "/security_groups/{security_group_id}/network_interfaces/{id}",
    {Path<&Item::ID>("id"), Path<&Item::SecurityGroupID>("security_group_id")}, {kAccepted, kNoContent, Listed(404)});

}  // namespace

// The transport and base URL are moved into client_, which all eighteen methods share.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Each method passes its params and its constant to Call. The result type follows the constant's
// second MakeOp type.
Result<CreateSecurityGroupCreated> Client::CreateSecurityGroup(CreateSecurityGroupParams& p) {
  return Call(client_, kCreateSecurityGroup, p);
}
Result<AcceptedOrNoContent> Client::DeleteSecurityGroup(SecurityGroupParams& p) {
  return Call(client_, kDeleteSecurityGroup, p);
}
Result<GetSecurityGroupOK> Client::GetSecurityGroup(SecurityGroupParams& p) {
  return Call(client_, kGetSecurityGroup, p);
}
Result<ListSecurityGroupsOK> Client::ListSecurityGroups(ListSecurityGroupsParams& p) {
  return Call(client_, kListSecurityGroups, p);
}
Result<UpdateSecurityGroupOK> Client::UpdateSecurityGroup(UpdateSecurityGroupParams& p) {
  return Call(client_, kUpdateSecurityGroup, p);
}

Result<CreateSecurityGroupRuleCreated> Client::CreateSecurityGroupRule(CreateSecurityGroupRuleParams& p) {
  return Call(client_, kCreateSecurityGroupRule, p);
}
// Methods taking Item read both ID and SecurityGroupID, as their routes carry two placeholders.
Result<AcceptedOrNoContent> Client::DeleteSecurityGroupRule(Item& p) {
  return Call(client_, kDeleteSecurityGroupRule, p);
}
Result<GetSecurityGroupRuleOK> Client::GetSecurityGroupRule(Item& p) { return Call(client_, kGetSecurityGroupRule, p); }
Result<ListSecurityGroupRulesOK> Client::ListSecurityGroupRules(ListSecurityGroupRulesParams& p) {
  return Call(client_, kListSecurityGroupRules, p);
}
Result<UpdateSecurityGroupRuleOK> Client::UpdateSecurityGroupRule(UpdateSecurityGroupRuleParams& p) {
  return Call(client_, kUpdateSecurityGroupRule, p);
}

// The binding is sent from the path fields only, because Item has no Body.
Result<CreateSecurityGroupTargetBindingCreated> Client::CreateSecurityGroupTargetBinding(Item& p) {
  return Call(client_, kCreateSecurityGroupTargetBinding, p);
}
Result<AcceptedOrNoContent> Client::DeleteSecurityGroupTargetBinding(Item& p) {
  return Call(client_, kDeleteSecurityGroupTargetBinding, p);
}
Result<GetSecurityGroupTargetOK> Client::GetSecurityGroupTarget(Item& p) {
  return Call(client_, kGetSecurityGroupTarget, p);
}
Result<ListSecurityGroupTargetsOK> Client::ListSecurityGroupTargets(ListSecurityGroupTargetsParams& p) {
  return Call(client_, kListSecurityGroupTargets, p);
}

// Like the target binding, the interface is added by PUT using only Item's two IDs.
Result<AddSecurityGroupNetworkInterfaceCreated> Client::AddSecurityGroupNetworkInterface(Item& p) {
  return Call(client_, kAddSecurityGroupNetworkInterface, p);
}
Result<GetSecurityGroupNetworkInterfaceOK> Client::GetSecurityGroupNetworkInterface(Item& p) {
  return Call(client_, kGetSecurityGroupNetworkInterface, p);
}
// SecurityGroupID fills the path, while Limit and Start are optional query values.
Result<ListSecurityGroupNetworkInterfacesOK> Client::ListSecurityGroupNetworkInterfaces(
    ListSecurityGroupNetworkInterfacesParams& p) {
  return Call(client_, kListSecurityGroupNetworkInterfaces, p);
}
// Removes by the same two IDs used to add the interface.
Result<AcceptedOrNoContent> Client::RemoveSecurityGroupNetworkInterface(Item& p) {
  return Call(client_, kRemoveSecurityGroupNetworkInterface, p);
}

}  // namespace qv::client::security_groups

// Security groups of the regional API: the groups, their rules, their targets and
// their network interface bindings. Written as the VPC family client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/network_interface.hpp"
#include "models/security_group.hpp"
#include "models/security_group_rule.hpp"
#include "models/security_group_target.hpp"

namespace qv::client::security_groups {

// ---- Params ----

// A security group by its ID: DeleteSecurityGroup, GetSecurityGroup.
struct SecurityGroupParams : api::Params {
  // Fills the single identifier of DeleteSecurityGroup and GetSecurityGroup; unlike Maturity it is
  // a plain string, so it can be left empty but never unset.
  std::string ID;
  // Optional: std::nullopt means the caller supplies no maturity value, as with the same field on
  // the create, list and update params.
  std::optional<std::string> Maturity;
};
// A rule, target or network interface of a security group: AddSecurityGroupNetworkInterface,
// CreateSecurityGroupTargetBinding, DeleteSecurityGroupRule, DeleteSecurityGroupTargetBinding,
// GetSecurityGroupNetworkInterface, GetSecurityGroupRule, GetSecurityGroupTarget,
// RemoveSecurityGroupNetworkInterface.
struct SecurityGroupItemParams : api::Params {
  // Names the rule, target or network interface itself, depending on which of the eight operations
  // receives the struct; nothing in the struct records which kind it is.
  std::string ID;
  // The owning group. Both IDs are needed because each item is addressed beneath its group, and
  // swapping the two strings still compiles.
  std::string SecurityGroupID;
};
struct CreateSecurityGroupParams : api::Params {
  // Optional prototype for the new group; left as std::nullopt, the struct holds no body.
  std::optional<models::SecurityGroupPrototype> Body;
  std::optional<std::string> Maturity;
};
struct CreateSecurityGroupRuleParams : api::Params {
  std::optional<models::SecurityGroupRulePrototype> Body;
  // The group that receives the new rule; the rule prototype itself goes in Body.
  std::string SecurityGroupID;
};
struct ListSecurityGroupNetworkInterfacesParams : api::Params {
  // Limit and Start are both optional, so a caller may set either, both or neither.
  std::optional<int32_t> Limit;
  std::string SecurityGroupID;
  std::optional<std::string> Start;
};
// Carries no Limit or Start, unlike the network interface and target lists, so rule listing offers
// the caller no paging controls.
struct ListSecurityGroupRulesParams : api::Params {
  std::string SecurityGroupID;
};
struct ListSecurityGroupTargetsParams : api::Params {
  std::optional<int32_t> Limit;
  // Name is a filter field that, among this group's list params, only the target list has.
  std::optional<std::string> Name;
  std::string SecurityGroupID;
  std::optional<std::string> Start;
};
struct ListSecurityGroupsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Maturity;
  std::optional<std::string> Start;
  // Three alternative ways to name the VPC to filter by; all are optional, and nothing here stops
  // a caller from setting more than one.
  std::optional<std::string> VpcCrn;
  std::optional<std::string> VpcID;
  std::optional<std::string> VpcName;
};
struct UpdateSecurityGroupParams : api::Params {
  // An optional patch plus a required ID, with the same Maturity option as the create and get
  // params.
  std::optional<models::SecurityGroupPatch> Body;
  std::string ID;
  std::optional<std::string> Maturity;
};
struct UpdateSecurityGroupRuleParams : api::Params {
  std::optional<models::SecurityGroupRulePatch> Body;
  std::string ID;
  std::string SecurityGroupID;
};

// ---- Results ----

struct AddSecurityGroupNetworkInterfaceCreated {
  // Each result struct wraps the decoded reply in std::optional, so check has_value() before
  // dereferencing Payload.
  std::optional<models::NetworkInterface> Payload;
};
struct CreateSecurityGroupCreated {
  std::optional<models::SecurityGroup> Payload;
};
struct CreateSecurityGroupRuleCreated {
  std::optional<models::SecurityGroupRule> Payload;
};
struct CreateSecurityGroupTargetBindingCreated {
  // Target creation and lookup return a SecurityGroupTargetReference rather than a full model,
  // while the target list returns a SecurityGroupTargetCollection.
  std::optional<models::SecurityGroupTargetReference> Payload;
};
struct GetSecurityGroupOK {
  std::optional<models::SecurityGroup> Payload;
};
struct GetSecurityGroupNetworkInterfaceOK {
  std::optional<models::NetworkInterface> Payload;
};
struct GetSecurityGroupRuleOK {
  std::optional<models::SecurityGroupRule> Payload;
};
struct GetSecurityGroupTargetOK {
  std::optional<models::SecurityGroupTargetReference> Payload;
};
struct ListSecurityGroupNetworkInterfacesOK {
  std::optional<models::NetworkInterfaceCollection> Payload;
};
struct ListSecurityGroupRulesOK {
  std::optional<models::SecurityGroupRuleCollection> Payload;
};
struct ListSecurityGroupTargetsOK {
  std::optional<models::SecurityGroupTargetCollection> Payload;
};
struct ListSecurityGroupsOK {
  std::optional<models::SecurityGroupCollection> Payload;
};
struct UpdateSecurityGroupOK {
  std::optional<models::SecurityGroup> Payload;
};
struct UpdateSecurityGroupRuleOK {
  std::optional<models::SecurityGroupRule> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // Eight methods take the shared SecurityGroupItemParams; here its ID names the network interface
  // to bind to the group given by SecurityGroupID.
  Result<AddSecurityGroupNetworkInterfaceCreated> AddSecurityGroupNetworkInterface(SecurityGroupItemParams& params);
  Result<CreateSecurityGroupCreated> CreateSecurityGroup(CreateSecurityGroupParams& params);
  Result<CreateSecurityGroupRuleCreated> CreateSecurityGroupRule(CreateSecurityGroupRuleParams& params);
  Result<CreateSecurityGroupTargetBindingCreated> CreateSecurityGroupTargetBinding(SecurityGroupItemParams& params);
  // The delete and remove methods all return the shared api::AcceptedOrNoContent rather than a
  // type of their own.
  Result<api::AcceptedOrNoContent> DeleteSecurityGroup(SecurityGroupParams& params);
  Result<api::AcceptedOrNoContent> DeleteSecurityGroupRule(SecurityGroupItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteSecurityGroupTargetBinding(SecurityGroupItemParams& params);
  Result<GetSecurityGroupOK> GetSecurityGroup(SecurityGroupParams& params);
  Result<GetSecurityGroupNetworkInterfaceOK> GetSecurityGroupNetworkInterface(SecurityGroupItemParams& params);
  Result<GetSecurityGroupRuleOK> GetSecurityGroupRule(SecurityGroupItemParams& params);
  Result<GetSecurityGroupTargetOK> GetSecurityGroupTarget(SecurityGroupItemParams& params);
  Result<ListSecurityGroupNetworkInterfacesOK> ListSecurityGroupNetworkInterfaces(
      ListSecurityGroupNetworkInterfacesParams& params);
  Result<ListSecurityGroupRulesOK> ListSecurityGroupRules(ListSecurityGroupRulesParams& params);
  Result<ListSecurityGroupTargetsOK> ListSecurityGroupTargets(ListSecurityGroupTargetsParams& params);
  Result<ListSecurityGroupsOK> ListSecurityGroups(ListSecurityGroupsParams& params);
  Result<api::AcceptedOrNoContent> RemoveSecurityGroupNetworkInterface(SecurityGroupItemParams& params);
  Result<UpdateSecurityGroupOK> UpdateSecurityGroup(UpdateSecurityGroupParams& params);
  Result<UpdateSecurityGroupRuleOK> UpdateSecurityGroupRule(UpdateSecurityGroupRuleParams& params);

 private:
  // Every operation runs through this single APIClient, built by the constructor from the context,
  // transport and base URL.
  api::APIClient client_;
};

}  // namespace qv::client::security_groups

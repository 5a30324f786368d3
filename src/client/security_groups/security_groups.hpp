// Security groups of the regional API: the groups, their rules, their targets and
// their network interface bindings.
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

struct AddSecurityGroupNetworkInterfaceParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct CreateSecurityGroupParams {
  std::optional<models::SecurityGroupPrototype> Body;
  int64_t Generation = 0;
  std::optional<std::string> Maturity;
  std::string Version;
};

struct CreateSecurityGroupRuleParams {
  std::optional<models::SecurityGroupRulePrototype> Body;
  int64_t Generation = 0;
  std::string SecurityGroupID;
  std::string Version;
};

struct CreateSecurityGroupTargetBindingParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct DeleteSecurityGroupParams {
  int64_t Generation = 0;
  std::string ID;
  std::optional<std::string> Maturity;
  std::string Version;
};

struct DeleteSecurityGroupRuleParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct DeleteSecurityGroupTargetBindingParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct GetSecurityGroupParams {
  int64_t Generation = 0;
  std::string ID;
  std::optional<std::string> Maturity;
  std::string Version;
};

struct GetSecurityGroupNetworkInterfaceParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct GetSecurityGroupRuleParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct GetSecurityGroupTargetParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct ListSecurityGroupNetworkInterfacesParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::string SecurityGroupID;
  std::optional<std::string> Start;
  std::string Version;
};

struct ListSecurityGroupRulesParams {
  int64_t Generation = 0;
  std::string SecurityGroupID;
  std::string Version;
};

struct ListSecurityGroupTargetsParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::string SecurityGroupID;
  std::optional<std::string> Start;
  std::string Version;
};

struct ListSecurityGroupsParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Maturity;
  std::optional<std::string> Start;
  std::string Version;
  std::optional<std::string> VpcCrn;
  std::optional<std::string> VpcID;
  std::optional<std::string> VpcName;
};

struct RemoveSecurityGroupNetworkInterfaceParams {
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct UpdateSecurityGroupParams {
  std::optional<models::SecurityGroupPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::optional<std::string> Maturity;
  std::string Version;
};

struct UpdateSecurityGroupRuleParams {
  std::optional<models::SecurityGroupRulePatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string SecurityGroupID;
  std::string Version;
};

struct AddSecurityGroupNetworkInterfaceCreated {
  std::optional<models::NetworkInterface> Payload;
};

struct CreateSecurityGroupCreated {
  std::optional<models::SecurityGroup> Payload;
};

struct CreateSecurityGroupRuleCreated {
  std::optional<models::SecurityGroupRule> Payload;
};

struct CreateSecurityGroupTargetBindingCreated {
  std::optional<models::SecurityGroupTargetReference> Payload;
};

// 202 or 204: exactly one of the two is present.
using DeleteSecurityGroupResult = api::AcceptedOrNoContent;

// 202 or 204: exactly one of the two is present.
using DeleteSecurityGroupRuleResult = api::AcceptedOrNoContent;

// 202 or 204: exactly one of the two is present.
using DeleteSecurityGroupTargetBindingResult = api::AcceptedOrNoContent;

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

// 202 or 204: exactly one of the two is present.
using RemoveSecurityGroupNetworkInterfaceResult = api::AcceptedOrNoContent;

struct UpdateSecurityGroupOK {
  std::optional<models::SecurityGroup> Payload;
};

struct UpdateSecurityGroupRuleOK {
  std::optional<models::SecurityGroupRule> Payload;
};

class SecurityGroupsClient {
 public:
  virtual ~SecurityGroupsClient() = default;
  virtual Result<AddSecurityGroupNetworkInterfaceCreated> AddSecurityGroupNetworkInterface(
      AddSecurityGroupNetworkInterfaceParams* params) = 0;
  virtual Result<CreateSecurityGroupCreated> CreateSecurityGroup(CreateSecurityGroupParams* params) = 0;
  virtual Result<CreateSecurityGroupRuleCreated> CreateSecurityGroupRule(CreateSecurityGroupRuleParams* params) = 0;
  virtual Result<CreateSecurityGroupTargetBindingCreated> CreateSecurityGroupTargetBinding(
      CreateSecurityGroupTargetBindingParams* params) = 0;
  virtual Result<DeleteSecurityGroupResult> DeleteSecurityGroup(DeleteSecurityGroupParams* params) = 0;
  virtual Result<DeleteSecurityGroupRuleResult> DeleteSecurityGroupRule(DeleteSecurityGroupRuleParams* params) = 0;
  virtual Result<DeleteSecurityGroupTargetBindingResult> DeleteSecurityGroupTargetBinding(
      DeleteSecurityGroupTargetBindingParams* params) = 0;
  virtual Result<GetSecurityGroupOK> GetSecurityGroup(GetSecurityGroupParams* params) = 0;
  virtual Result<GetSecurityGroupNetworkInterfaceOK> GetSecurityGroupNetworkInterface(
      GetSecurityGroupNetworkInterfaceParams* params) = 0;
  virtual Result<GetSecurityGroupRuleOK> GetSecurityGroupRule(GetSecurityGroupRuleParams* params) = 0;
  virtual Result<GetSecurityGroupTargetOK> GetSecurityGroupTarget(GetSecurityGroupTargetParams* params) = 0;
  virtual Result<ListSecurityGroupNetworkInterfacesOK> ListSecurityGroupNetworkInterfaces(
      ListSecurityGroupNetworkInterfacesParams* params) = 0;
  virtual Result<ListSecurityGroupRulesOK> ListSecurityGroupRules(ListSecurityGroupRulesParams* params) = 0;
  virtual Result<ListSecurityGroupTargetsOK> ListSecurityGroupTargets(ListSecurityGroupTargetsParams* params) = 0;
  virtual Result<ListSecurityGroupsOK> ListSecurityGroups(ListSecurityGroupsParams* params) = 0;
  virtual Result<RemoveSecurityGroupNetworkInterfaceResult> RemoveSecurityGroupNetworkInterface(
      RemoveSecurityGroupNetworkInterfaceParams* params) = 0;
  virtual Result<UpdateSecurityGroupOK> UpdateSecurityGroup(UpdateSecurityGroupParams* params) = 0;
  virtual Result<UpdateSecurityGroupRuleOK> UpdateSecurityGroupRule(UpdateSecurityGroupRuleParams* params) = 0;
};

class Client : public SecurityGroupsClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<AddSecurityGroupNetworkInterfaceCreated> AddSecurityGroupNetworkInterface(
      AddSecurityGroupNetworkInterfaceParams* params) override;
  Result<CreateSecurityGroupCreated> CreateSecurityGroup(CreateSecurityGroupParams* params) override;
  Result<CreateSecurityGroupRuleCreated> CreateSecurityGroupRule(CreateSecurityGroupRuleParams* params) override;
  Result<CreateSecurityGroupTargetBindingCreated> CreateSecurityGroupTargetBinding(
      CreateSecurityGroupTargetBindingParams* params) override;
  Result<DeleteSecurityGroupResult> DeleteSecurityGroup(DeleteSecurityGroupParams* params) override;
  Result<DeleteSecurityGroupRuleResult> DeleteSecurityGroupRule(DeleteSecurityGroupRuleParams* params) override;
  Result<DeleteSecurityGroupTargetBindingResult> DeleteSecurityGroupTargetBinding(
      DeleteSecurityGroupTargetBindingParams* params) override;
  Result<GetSecurityGroupOK> GetSecurityGroup(GetSecurityGroupParams* params) override;
  Result<GetSecurityGroupNetworkInterfaceOK> GetSecurityGroupNetworkInterface(
      GetSecurityGroupNetworkInterfaceParams* params) override;
  Result<GetSecurityGroupRuleOK> GetSecurityGroupRule(GetSecurityGroupRuleParams* params) override;
  Result<GetSecurityGroupTargetOK> GetSecurityGroupTarget(GetSecurityGroupTargetParams* params) override;
  Result<ListSecurityGroupNetworkInterfacesOK> ListSecurityGroupNetworkInterfaces(
      ListSecurityGroupNetworkInterfacesParams* params) override;
  Result<ListSecurityGroupRulesOK> ListSecurityGroupRules(ListSecurityGroupRulesParams* params) override;
  Result<ListSecurityGroupTargetsOK> ListSecurityGroupTargets(ListSecurityGroupTargetsParams* params) override;
  Result<ListSecurityGroupsOK> ListSecurityGroups(ListSecurityGroupsParams* params) override;
  Result<RemoveSecurityGroupNetworkInterfaceResult> RemoveSecurityGroupNetworkInterface(
      RemoveSecurityGroupNetworkInterfaceParams* params) override;
  Result<UpdateSecurityGroupOK> UpdateSecurityGroup(UpdateSecurityGroupParams* params) override;
  Result<UpdateSecurityGroupRuleOK> UpdateSecurityGroupRule(UpdateSecurityGroupRuleParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::security_groups

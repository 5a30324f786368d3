#include "client/security_groups/security_groups.hpp"

namespace qv::client::security_groups {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<AddSecurityGroupNetworkInterfaceCreated> Client::AddSecurityGroupNetworkInterface(
    AddSecurityGroupNetworkInterfaceParams* params) {
  using P = AddSecurityGroupNetworkInterfaceParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &AddSecurityGroupNetworkInterfaceCreated::Payload), Listed(400),
                                    Listed(404)};
  static const api::Operation op{"AddSecurityGroupNetworkInterface", "PUT",
                                 "/security_groups/{security_group_id}/network_interfaces/{id}", in, out};
  return api::CallOne<AddSecurityGroupNetworkInterfaceCreated>(client_, op, params);
}

Result<CreateSecurityGroupCreated> Client::CreateSecurityGroup(CreateSecurityGroupParams* params) {
  using P = CreateSecurityGroupParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"maturity", &P::Maturity, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateSecurityGroupCreated::Payload), Listed(400)};
  static const api::Operation op{"CreateSecurityGroup", "POST", "/security_groups", in, out};
  return api::CallOne<CreateSecurityGroupCreated>(client_, op, params);
}

Result<CreateSecurityGroupRuleCreated> Client::CreateSecurityGroupRule(CreateSecurityGroupRuleParams* params) {
  using P = CreateSecurityGroupRuleParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateSecurityGroupRuleCreated::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"CreateSecurityGroupRule", "POST", "/security_groups/{security_group_id}/rules", in,
                                 out};
  return api::CallOne<CreateSecurityGroupRuleCreated>(client_, op, params);
}

Result<CreateSecurityGroupTargetBindingCreated> Client::CreateSecurityGroupTargetBinding(
    CreateSecurityGroupTargetBindingParams* params) {
  using P = CreateSecurityGroupTargetBindingParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateSecurityGroupTargetBindingCreated::Payload), Listed(400),
                                    Listed(404)};
  static const api::Operation op{"CreateSecurityGroupTargetBinding", "PUT",
                                 "/security_groups/{security_group_id}/targets/{id}", in, out};
  return api::CallOne<CreateSecurityGroupTargetBindingCreated>(client_, op, params);
}

Result<DeleteSecurityGroupResult> Client::DeleteSecurityGroup(DeleteSecurityGroupParams* params) {
  using P = DeleteSecurityGroupParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"maturity", &P::Maturity, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(403), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteSecurityGroup", "DELETE", "/security_groups/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<DeleteSecurityGroupRuleResult> Client::DeleteSecurityGroupRule(DeleteSecurityGroupRuleParams* params) {
  using P = DeleteSecurityGroupRuleParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  static const api::Operation op{"DeleteSecurityGroupRule", "DELETE", "/security_groups/{security_group_id}/rules/{id}",
                                 in, out};
  return api::CallPair(client_, op, params);
}

Result<DeleteSecurityGroupTargetBindingResult> Client::DeleteSecurityGroupTargetBinding(
    DeleteSecurityGroupTargetBindingParams* params) {
  using P = DeleteSecurityGroupTargetBindingParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  static const api::Operation op{"DeleteSecurityGroupTargetBinding", "DELETE",
                                 "/security_groups/{security_group_id}/targets/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<GetSecurityGroupOK> Client::GetSecurityGroup(GetSecurityGroupParams* params) {
  using P = GetSecurityGroupParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"maturity", &P::Maturity, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSecurityGroupOK::Payload), Listed(404)};
  static const api::Operation op{"GetSecurityGroup", "GET", "/security_groups/{id}", in, out};
  return api::CallOne<GetSecurityGroupOK>(client_, op, params);
}

Result<GetSecurityGroupNetworkInterfaceOK> Client::GetSecurityGroupNetworkInterface(
    GetSecurityGroupNetworkInterfaceParams* params) {
  using P = GetSecurityGroupNetworkInterfaceParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSecurityGroupNetworkInterfaceOK::Payload), Listed(404)};
  static const api::Operation op{"GetSecurityGroupNetworkInterface", "GET",
                                 "/security_groups/{security_group_id}/network_interfaces/{id}", in, out};
  return api::CallOne<GetSecurityGroupNetworkInterfaceOK>(client_, op, params);
}

Result<GetSecurityGroupRuleOK> Client::GetSecurityGroupRule(GetSecurityGroupRuleParams* params) {
  using P = GetSecurityGroupRuleParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSecurityGroupRuleOK::Payload), Listed(404)};
  static const api::Operation op{"GetSecurityGroupRule", "GET", "/security_groups/{security_group_id}/rules/{id}", in,
                                 out};
  return api::CallOne<GetSecurityGroupRuleOK>(client_, op, params);
}

Result<GetSecurityGroupTargetOK> Client::GetSecurityGroupTarget(GetSecurityGroupTargetParams* params) {
  using P = GetSecurityGroupTargetParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSecurityGroupTargetOK::Payload), Listed(404)};
  static const api::Operation op{"GetSecurityGroupTarget", "GET", "/security_groups/{security_group_id}/targets/{id}",
                                 in, out};
  return api::CallOne<GetSecurityGroupTargetOK>(client_, op, params);
}

Result<ListSecurityGroupNetworkInterfacesOK> Client::ListSecurityGroupNetworkInterfaces(
    ListSecurityGroupNetworkInterfacesParams* params) {
  using P = ListSecurityGroupNetworkInterfacesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListSecurityGroupNetworkInterfacesOK::Payload), Listed(404)};
  static const api::Operation op{"ListSecurityGroupNetworkInterfaces", "GET",
                                 "/security_groups/{security_group_id}/network_interfaces", in, out};
  return api::CallOne<ListSecurityGroupNetworkInterfacesOK>(client_, op, params);
}

Result<ListSecurityGroupRulesOK> Client::ListSecurityGroupRules(ListSecurityGroupRulesParams* params) {
  using P = ListSecurityGroupRulesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListSecurityGroupRulesOK::Payload), Listed(404)};
  static const api::Operation op{"ListSecurityGroupRules", "GET", "/security_groups/{security_group_id}/rules", in,
                                 out};
  return api::CallOne<ListSecurityGroupRulesOK>(client_, op, params);
}

Result<ListSecurityGroupTargetsOK> Client::ListSecurityGroupTargets(ListSecurityGroupTargetsParams* params) {
  using P = ListSecurityGroupTargetsParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"name", &P::Name, In::kQuery},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListSecurityGroupTargetsOK::Payload), Listed(404)};
  static const api::Operation op{"ListSecurityGroupTargets", "GET", "/security_groups/{security_group_id}/targets", in,
                                 out};
  return api::CallOne<ListSecurityGroupTargetsOK>(client_, op, params);
}

Result<ListSecurityGroupsOK> Client::ListSecurityGroups(ListSecurityGroupsParams* params) {
  using P = ListSecurityGroupsParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"maturity", &P::Maturity, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc.crn", &P::VpcCrn, In::kQuery},
                                  {"vpc.id", &P::VpcID, In::kQuery},
                                  {"vpc.name", &P::VpcName, In::kQuery}};
  static const api::Status out[] = {Success(200, &ListSecurityGroupsOK::Payload)};
  static const api::Operation op{"ListSecurityGroups", "GET", "/security_groups", in, out};
  return api::CallOne<ListSecurityGroupsOK>(client_, op, params);
}

Result<RemoveSecurityGroupNetworkInterfaceResult> Client::RemoveSecurityGroupNetworkInterface(
    RemoveSecurityGroupNetworkInterfaceParams* params) {
  using P = RemoveSecurityGroupNetworkInterfaceParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  static const api::Operation op{"RemoveSecurityGroupNetworkInterface", "DELETE",
                                 "/security_groups/{security_group_id}/network_interfaces/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<UpdateSecurityGroupOK> Client::UpdateSecurityGroup(UpdateSecurityGroupParams* params) {
  using P = UpdateSecurityGroupParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"maturity", &P::Maturity, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateSecurityGroupOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateSecurityGroup", "PATCH", "/security_groups/{id}", in, out};
  return api::CallOne<UpdateSecurityGroupOK>(client_, op, params);
}

Result<UpdateSecurityGroupRuleOK> Client::UpdateSecurityGroupRule(UpdateSecurityGroupRuleParams* params) {
  using P = UpdateSecurityGroupRuleParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"security_group_id", &P::SecurityGroupID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateSecurityGroupRuleOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateSecurityGroupRule", "PATCH", "/security_groups/{security_group_id}/rules/{id}",
                                 in, out};
  return api::CallOne<UpdateSecurityGroupRuleOK>(client_, op, params);
}

}  // namespace qv::client::security_groups

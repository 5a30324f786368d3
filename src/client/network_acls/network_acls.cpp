#include "client/network_acls/network_acls.hpp"

namespace qv::client::network_acls {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<CreateNetworkACLCreated> Client::CreateNetworkACL(CreateNetworkACLParams* params) {
  using P = CreateNetworkACLParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateNetworkACLCreated::Payload), Listed(400)};
  static const api::Operation op{"CreateNetworkACL", "POST", "/network_acls", in, out};
  return api::CallOne<CreateNetworkACLCreated>(client_, op, params);
}

Result<CreateNetworkACLRuleCreated> Client::CreateNetworkACLRule(CreateNetworkACLRuleParams* params) {
  using P = CreateNetworkACLRuleParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"network_acl_id", &P::NetworkACLID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateNetworkACLRuleCreated::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"CreateNetworkACLRule", "POST", "/network_acls/{network_acl_id}/rules", in, out};
  return api::CallOne<CreateNetworkACLRuleCreated>(client_, op, params);
}

Result<DeleteNetworkACLResult> Client::DeleteNetworkACL(DeleteNetworkACLParams* params) {
  using P = DeleteNetworkACLParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(403), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteNetworkACL", "DELETE", "/network_acls/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<DeleteNetworkACLRuleResult> Client::DeleteNetworkACLRule(DeleteNetworkACLRuleParams* params) {
  using P = DeleteNetworkACLRuleParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"network_acl_id", &P::NetworkACLID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  static const api::Operation op{"DeleteNetworkACLRule", "DELETE", "/network_acls/{network_acl_id}/rules/{id}", in,
                                 out};
  return api::CallPair(client_, op, params);
}

Result<GetNetworkACLOK> Client::GetNetworkACL(GetNetworkACLParams* params) {
  using P = GetNetworkACLParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetNetworkACLOK::Payload), Listed(404)};
  static const api::Operation op{"GetNetworkACL", "GET", "/network_acls/{id}", in, out};
  return api::CallOne<GetNetworkACLOK>(client_, op, params);
}

Result<GetNetworkACLRuleOK> Client::GetNetworkACLRule(GetNetworkACLRuleParams* params) {
  using P = GetNetworkACLRuleParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"network_acl_id", &P::NetworkACLID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetNetworkACLRuleOK::Payload), Listed(404)};
  static const api::Operation op{"GetNetworkACLRule", "GET", "/network_acls/{network_acl_id}/rules/{id}", in, out};
  return api::CallOne<GetNetworkACLRuleOK>(client_, op, params);
}

Result<ListNetworkACLRulesOK> Client::ListNetworkACLRules(ListNetworkACLRulesParams* params) {
  using P = ListNetworkACLRulesParams;
  static const api::Param in[] = {
      {"direction", &P::Direction, In::kQuery}, {"generation", &P::Generation, In::kGeneration},
      {"limit", &P::Limit, In::kQuery},         {"network_acl_id", &P::NetworkACLID, In::kPath},
      {"start", &P::Start, In::kQuery},         {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListNetworkACLRulesOK::Payload), Listed(404)};
  static const api::Operation op{"ListNetworkACLRules", "GET", "/network_acls/{network_acl_id}/rules", in, out};
  return api::CallOne<ListNetworkACLRulesOK>(client_, op, params);
}

Result<ListNetworkAclsOK> Client::ListNetworkAcls(ListNetworkAclsParams* params) {
  using P = ListNetworkAclsParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListNetworkAclsOK::Payload)};
  static const api::Operation op{"ListNetworkAcls", "GET", "/network_acls", in, out};
  return api::CallOne<ListNetworkAclsOK>(client_, op, params);
}

Result<UpdateNetworkACLOK> Client::UpdateNetworkACL(UpdateNetworkACLParams* params) {
  using P = UpdateNetworkACLParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateNetworkACLOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateNetworkACL", "PATCH", "/network_acls/{id}", in, out};
  return api::CallOne<UpdateNetworkACLOK>(client_, op, params);
}

Result<UpdateNetworkACLRuleOK> Client::UpdateNetworkACLRule(UpdateNetworkACLRuleParams* params) {
  using P = UpdateNetworkACLRuleParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"network_acl_id", &P::NetworkACLID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateNetworkACLRuleOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateNetworkACLRule", "PATCH", "/network_acls/{network_acl_id}/rules/{id}", in, out};
  return api::CallOne<UpdateNetworkACLRuleOK>(client_, op, params);
}

}  // namespace qv::client::network_acls

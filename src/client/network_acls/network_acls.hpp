// Network ACLs of the regional API and the rules of one ACL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/network_acl.hpp"

namespace qv::client::network_acls {

struct CreateNetworkACLParams {
  std::optional<models::NetworkACLPrototype> Body;
  int64_t Generation = 0;
  std::string Version;
};

struct CreateNetworkACLRuleParams {
  std::optional<models::NetworkACLRulePrototype> Body;
  int64_t Generation = 0;
  std::string NetworkACLID;
  std::string Version;
};

struct DeleteNetworkACLParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct DeleteNetworkACLRuleParams {
  int64_t Generation = 0;
  std::string ID;
  std::string NetworkACLID;
  std::string Version;
};

struct GetNetworkACLParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetNetworkACLRuleParams {
  int64_t Generation = 0;
  std::string ID;
  std::string NetworkACLID;
  std::string Version;
};

struct ListNetworkACLRulesParams {
  std::optional<std::string> Direction;
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::string NetworkACLID;
  std::optional<std::string> Start;
  std::string Version;
};

struct ListNetworkAclsParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};

struct UpdateNetworkACLParams {
  std::optional<models::NetworkACLPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct UpdateNetworkACLRuleParams {
  std::optional<models::NetworkACLRulePatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string NetworkACLID;
  std::string Version;
};

struct CreateNetworkACLCreated {
  std::optional<models::NetworkACL> Payload;
};

struct CreateNetworkACLRuleCreated {
  std::optional<models::NetworkACLRule> Payload;
};

// 202 or 204: exactly one of the two is present.
using DeleteNetworkACLResult = api::AcceptedOrNoContent;

// 202 or 204: exactly one of the two is present.
using DeleteNetworkACLRuleResult = api::AcceptedOrNoContent;

struct GetNetworkACLOK {
  std::optional<models::NetworkACL> Payload;
};

struct GetNetworkACLRuleOK {
  std::optional<models::NetworkACLRule> Payload;
};

struct ListNetworkACLRulesOK {
  std::optional<models::NetworkACLRuleCollection> Payload;
};

struct ListNetworkAclsOK {
  std::optional<models::NetworkACLCollection> Payload;
};

struct UpdateNetworkACLOK {
  std::optional<models::NetworkACL> Payload;
};

struct UpdateNetworkACLRuleOK {
  std::optional<models::NetworkACLRule> Payload;
};

class NetworkAclsClient {
 public:
  virtual ~NetworkAclsClient() = default;
  virtual Result<CreateNetworkACLCreated> CreateNetworkACL(CreateNetworkACLParams* params) = 0;
  virtual Result<CreateNetworkACLRuleCreated> CreateNetworkACLRule(CreateNetworkACLRuleParams* params) = 0;
  virtual Result<DeleteNetworkACLResult> DeleteNetworkACL(DeleteNetworkACLParams* params) = 0;
  virtual Result<DeleteNetworkACLRuleResult> DeleteNetworkACLRule(DeleteNetworkACLRuleParams* params) = 0;
  virtual Result<GetNetworkACLOK> GetNetworkACL(GetNetworkACLParams* params) = 0;
  virtual Result<GetNetworkACLRuleOK> GetNetworkACLRule(GetNetworkACLRuleParams* params) = 0;
  virtual Result<ListNetworkACLRulesOK> ListNetworkACLRules(ListNetworkACLRulesParams* params) = 0;
  virtual Result<ListNetworkAclsOK> ListNetworkAcls(ListNetworkAclsParams* params) = 0;
  virtual Result<UpdateNetworkACLOK> UpdateNetworkACL(UpdateNetworkACLParams* params) = 0;
  virtual Result<UpdateNetworkACLRuleOK> UpdateNetworkACLRule(UpdateNetworkACLRuleParams* params) = 0;
};

class Client : public NetworkAclsClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateNetworkACLCreated> CreateNetworkACL(CreateNetworkACLParams* params) override;
  Result<CreateNetworkACLRuleCreated> CreateNetworkACLRule(CreateNetworkACLRuleParams* params) override;
  Result<DeleteNetworkACLResult> DeleteNetworkACL(DeleteNetworkACLParams* params) override;
  Result<DeleteNetworkACLRuleResult> DeleteNetworkACLRule(DeleteNetworkACLRuleParams* params) override;
  Result<GetNetworkACLOK> GetNetworkACL(GetNetworkACLParams* params) override;
  Result<GetNetworkACLRuleOK> GetNetworkACLRule(GetNetworkACLRuleParams* params) override;
  Result<ListNetworkACLRulesOK> ListNetworkACLRules(ListNetworkACLRulesParams* params) override;
  Result<ListNetworkAclsOK> ListNetworkAcls(ListNetworkAclsParams* params) override;
  Result<UpdateNetworkACLOK> UpdateNetworkACL(UpdateNetworkACLParams* params) override;
  Result<UpdateNetworkACLRuleOK> UpdateNetworkACLRule(UpdateNetworkACLRuleParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::network_acls

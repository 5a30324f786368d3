// Network ACLs of the regional API and the rules of one ACL. Written as the VPC family
// client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/network_acl.hpp"

namespace qv::client::network_acls {

// A network ACL by its ID: DeleteNetworkACL, GetNetworkACL.
struct NetworkACLParams : api::Params {
  // Fills the {id} placeholder of the ACL delete and get routes.
  std::string ID;
};
// A rule of a network ACL: DeleteNetworkACLRule, GetNetworkACLRule.
struct NetworkACLRuleParams : api::Params {
  // Fills {id} in the rule routes.
  std::string ID;
  // Fills {network_acl_id}. With ID, it is needed to name one rule.
  std::string NetworkACLID;
};
struct CreateNetworkACLParams : api::Params {
  // Bound as the request body of the POST to /network_acls.
  std::optional<models::NetworkACLPrototype> Body;
};
struct CreateNetworkACLRuleParams : api::Params {
  std::optional<models::NetworkACLRulePrototype> Body;
  // Fills {network_acl_id}, while the rule's fields come from Body.
  std::string NetworkACLID;
};
// Direction, Limit and Start are optional query values. NetworkACLID is a plain string because the
// path always needs it.
struct ListNetworkACLRulesParams : api::Params {
  std::optional<std::string> Direction;
  std::optional<int32_t> Limit;
  std::string NetworkACLID;
  std::optional<std::string> Start;
};
// Both fields are optional query values, so an empty params struct still makes a valid listing
// call.
struct ListNetworkAclsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// Body is bound to the PATCH request, and ID fills {id}.
struct UpdateNetworkACLParams : api::Params {
  std::optional<models::NetworkACLPatch> Body;
  std::string ID;
};
// ID fills {id} and NetworkACLID fills {network_acl_id}, while Body carries the patch.
struct UpdateNetworkACLRuleParams : api::Params {
  std::optional<models::NetworkACLRulePatch> Body;
  std::string ID;
  std::string NetworkACLID;
};

// Payload is the field the Ok binding of kCreateNetworkACL fills for status 201.
struct CreateNetworkACLCreated {
  std::optional<models::NetworkACL> Payload;
};
struct CreateNetworkACLRuleCreated {
  std::optional<models::NetworkACLRule> Payload;
};
struct GetNetworkACLOK {
  std::optional<models::NetworkACL> Payload;
};
struct GetNetworkACLRuleOK {
  std::optional<models::NetworkACLRule> Payload;
};
// Holds the rule collection bound to status 200 of kListNetworkACLRules.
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

// Each method sends one operation through client_. Params are taken by non-const reference and
// passed on to Call as they are.
class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateNetworkACLCreated> CreateNetworkACL(CreateNetworkACLParams& params);
  Result<CreateNetworkACLRuleCreated> CreateNetworkACLRule(CreateNetworkACLRuleParams& params);
  Result<api::AcceptedOrNoContent> DeleteNetworkACL(NetworkACLParams& params);
  Result<api::AcceptedOrNoContent> DeleteNetworkACLRule(NetworkACLRuleParams& params);
  Result<GetNetworkACLOK> GetNetworkACL(NetworkACLParams& params);
  Result<GetNetworkACLRuleOK> GetNetworkACLRule(NetworkACLRuleParams& params);
  Result<ListNetworkACLRulesOK> ListNetworkACLRules(ListNetworkACLRulesParams& params);
  Result<ListNetworkAclsOK> ListNetworkAcls(ListNetworkAclsParams& params);
  Result<UpdateNetworkACLOK> UpdateNetworkACL(UpdateNetworkACLParams& params);
  Result<UpdateNetworkACLRuleOK> UpdateNetworkACLRule(UpdateNetworkACLRuleParams& params);

 private:
  // The single API client that every operation of this Client goes through.
  api::APIClient client_;
};

}  // namespace qv::client::network_acls

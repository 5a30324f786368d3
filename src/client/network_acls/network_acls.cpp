/*
 * Sends the ten network ACL and ACL rule operations over HTTP, all through one shared APIClient.
 * Each operation is a constexpr constant built once by MakeOp. It holds a name, an HTTP method and
 * a path template. It also holds bindings that take fields of the params struct into the body, a
 * braced path placeholder or a query key, and the statuses the operation names. The Client methods
 * only hand their params and the matching constant to Call, so a route, binding or status changes
 * in the constant alone. The constants sit in an unnamed namespace and are seen only in this file.
 */
#include "client/network_acls/network_acls.hpp"

namespace qv::client::network_acls {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- ACLs ----

constexpr auto kCreateNetworkACL = MakeOp<CreateNetworkACLParams, CreateNetworkACLCreated>(
    "CreateNetworkACL", "POST", "/network_acls", {Body<&CreateNetworkACLParams::Body>()},
    {Ok<&CreateNetworkACLCreated::Payload>(201), Listed(400)});
// Both kAccepted and kNoContent fit AcceptedOrNoContent, which has no payload field. Of the ACL
// and rule deletes, only this one also lists 403 and 409.
constexpr auto kDeleteNetworkACL = MakeOp<NetworkACLParams, api::AcceptedOrNoContent>(
    "DeleteNetworkACL", "DELETE", "/network_acls/{id}", {Path<&NetworkACLParams::ID>("id")},
    {kAccepted, kNoContent, Listed(403), Listed(404), Listed(409)});
// Get and Delete share NetworkACLParams. The name given to Path, "id", is the same as the {id}
// placeholder in the template.
constexpr auto kGetNetworkACL = MakeOp<NetworkACLParams, GetNetworkACLOK>(
    "GetNetworkACL", "GET", "/network_acls/{id}", {Path<&NetworkACLParams::ID>("id")},
    {Ok<&GetNetworkACLOK::Payload>(200), Listed(404)});
// The ACL listing has no path field. Limit and Start go out under the "limit" and "start" query
// keys, and 200 is the only status named for it.
constexpr auto kListNetworkAcls = MakeOp<ListNetworkAclsParams, ListNetworkAclsOK>(
    "ListNetworkAcls", "GET", "/network_acls",
    {Query<&ListNetworkAclsParams::Limit>("limit"), Query<&ListNetworkAclsParams::Start>("start")},
    {Ok<&ListNetworkAclsOK::Payload>(200)});
// PATCH binds both Body and the {id} path field. Update succeeds with 200 and create with 201, so
// each Ok binding carries its own status.
constexpr auto kUpdateNetworkACL = MakeOp<UpdateNetworkACLParams, UpdateNetworkACLOK>(
    "UpdateNetworkACL", "PATCH", "/network_acls/{id}",
    {Body<&UpdateNetworkACLParams::Body>(), Path<&UpdateNetworkACLParams::ID>("id")},
    {Ok<&UpdateNetworkACLOK::Payload>(200), Listed(400), Listed(404)});

// ---- Rules of an ACL ----

constexpr auto kCreateNetworkACLRule = MakeOp<CreateNetworkACLRuleParams, CreateNetworkACLRuleCreated>(
    "CreateNetworkACLRule", "POST", "/network_acls/{network_acl_id}/rules",
    {Body<&CreateNetworkACLRuleParams::Body>(), Path<&CreateNetworkACLRuleParams::NetworkACLID>("network_acl_id")},
    {Ok<&CreateNetworkACLRuleCreated::Payload>(201), Listed(400), Listed(404)});
// Rule routes have two placeholders, filled from ID and NetworkACLID of NetworkACLRuleParams. For
// example, NetworkACLID "a" with ID "r" names /network_acls/a/rules/r.
constexpr auto kDeleteNetworkACLRule = MakeOp<NetworkACLRuleParams, api::AcceptedOrNoContent>(
    "DeleteNetworkACLRule", "DELETE", "/network_acls/{network_acl_id}/rules/{id}",
    {Path<&NetworkACLRuleParams::ID>("id"), Path<&NetworkACLRuleParams::NetworkACLID>("network_acl_id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetNetworkACLRule = MakeOp<NetworkACLRuleParams, GetNetworkACLRuleOK>(
    "GetNetworkACLRule", "GET", "/network_acls/{network_acl_id}/rules/{id}",
    {Path<&NetworkACLRuleParams::ID>("id"), Path<&NetworkACLRuleParams::NetworkACLID>("network_acl_id")},
    {Ok<&GetNetworkACLRuleOK::Payload>(200), Listed(404)});
// Direction is a query key alongside "limit" and "start", while NetworkACLID fills the path.
// Unlike the ACL listing, this one also lists 404.
constexpr auto kListNetworkACLRules = MakeOp<ListNetworkACLRulesParams, ListNetworkACLRulesOK>(
    "ListNetworkACLRules", "GET", "/network_acls/{network_acl_id}/rules",
    {Query<&ListNetworkACLRulesParams::Direction>("direction"), Query<&ListNetworkACLRulesParams::Limit>("limit"),
     Path<&ListNetworkACLRulesParams::NetworkACLID>("network_acl_id"),
     Query<&ListNetworkACLRulesParams::Start>("start")},
    {Ok<&ListNetworkACLRulesOK::Payload>(200), Listed(404)});
constexpr auto kUpdateNetworkACLRule = MakeOp<UpdateNetworkACLRuleParams, UpdateNetworkACLRuleOK>(
    "UpdateNetworkACLRule", "PATCH", "/network_acls/{network_acl_id}/rules/{id}",
    {Body<&UpdateNetworkACLRuleParams::Body>(), Path<&UpdateNetworkACLRuleParams::ID>("id"),
     Path<&UpdateNetworkACLRuleParams::NetworkACLID>("network_acl_id")},
    {Ok<&UpdateNetworkACLRuleOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The transport and base URL are moved into client_, which every method of this Client reuses.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Passes the params object and the matching constant to Call with client_. The Result type is the
// second MakeOp type of that constant, so the two change together.
Result<CreateNetworkACLCreated> Client::CreateNetworkACL(CreateNetworkACLParams& p) {
  return Call(client_, kCreateNetworkACL, p);
}
Result<AcceptedOrNoContent> Client::DeleteNetworkACL(NetworkACLParams& p) {
  return Call(client_, kDeleteNetworkACL, p);
}
Result<GetNetworkACLOK> Client::GetNetworkACL(NetworkACLParams& p) { return Call(client_, kGetNetworkACL, p); }
Result<ListNetworkAclsOK> Client::ListNetworkAcls(ListNetworkAclsParams& p) {
  return Call(client_, kListNetworkAcls, p);
}
Result<UpdateNetworkACLOK> Client::UpdateNetworkACL(UpdateNetworkACLParams& p) {
  return Call(client_, kUpdateNetworkACL, p);
}

// The rule methods follow the same pattern, one constant per method.
Result<CreateNetworkACLRuleCreated> Client::CreateNetworkACLRule(CreateNetworkACLRuleParams& p) {
  return Call(client_, kCreateNetworkACLRule, p);
}
Result<AcceptedOrNoContent> Client::DeleteNetworkACLRule(NetworkACLRuleParams& p) {
  return Call(client_, kDeleteNetworkACLRule, p);
}
Result<GetNetworkACLRuleOK> Client::GetNetworkACLRule(NetworkACLRuleParams& p) {
  return Call(client_, kGetNetworkACLRule, p);
}
Result<ListNetworkACLRulesOK> Client::ListNetworkACLRules(ListNetworkACLRulesParams& p) {
  return Call(client_, kListNetworkACLRules, p);
}
// Body, {id} and {network_acl_id} all come from the one params object passed here.
Result<UpdateNetworkACLRuleOK> Client::UpdateNetworkACLRule(UpdateNetworkACLRuleParams& p) {
  return Call(client_, kUpdateNetworkACLRule, p);
}

}  // namespace qv::client::network_acls

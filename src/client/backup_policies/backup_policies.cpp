/*
 * Describes each backup-policy and plan operation once as a constexpr table built by MakeOp. An
 * entry holds the operation name, HTTP method and path template, says whether each params field
 * goes into the body, a path placeholder or a query key, and lists the statuses given to Ok and
 * Listed. Each Client method hands its table and the caller's params to api::Call on the one
 * shared client_, built from the context, transport and base URL. Adding an operation needs a
 * table entry and a method that passes it.
 */
#include "client/backup_policies/backup_policies.hpp"

namespace qv::client::backup_policies {

namespace {

using api::Body;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Policies ----

constexpr auto kCreateBackupPolicy = MakeOp<CreateBackupPolicyParams, CreateBackupPolicyCreated>(
    "CreateBackupPolicy", "POST", "/backup_policies", {Body<&CreateBackupPolicyParams::Body>()},
    {Ok<&CreateBackupPolicyCreated::Payload>(201), Listed(400)});
// Delete and Get share BackupPolicyParams, so both read only its ID. Ok(202) names the status
// whose reply fills DeleteBackupPolicyAccepted::Payload, and 404 is given to Listed.
constexpr auto kDeleteBackupPolicy = MakeOp<BackupPolicyParams, DeleteBackupPolicyAccepted>(
    "DeleteBackupPolicy", "DELETE", "/backup_policies/{id}", {Path<&BackupPolicyParams::ID>("id")},
    {Ok<&DeleteBackupPolicyAccepted::Payload>(202), Listed(404)});
constexpr auto kGetBackupPolicy = MakeOp<BackupPolicyParams, GetBackupPolicyOK>(
    "GetBackupPolicy", "GET", "/backup_policies/{id}", {Path<&BackupPolicyParams::ID>("id")},
    {Ok<&GetBackupPolicyOK::Payload>(200), Listed(404)});
// Each Query binding pairs a params field with its query key, here including the dotted key
// "resource_group.id". The only status given is 200, with no Listed entries.
constexpr auto kListBackupPolicies = MakeOp<ListBackupPoliciesParams, ListBackupPoliciesOK>(
    "ListBackupPolicies", "GET", "/backup_policies",
    {Query<&ListBackupPoliciesParams::Limit>("limit"), Query<&ListBackupPoliciesParams::Name>("name"),
     Query<&ListBackupPoliciesParams::ResourceGroupID>("resource_group.id"),
     Query<&ListBackupPoliciesParams::Sort>("sort"), Query<&ListBackupPoliciesParams::Start>("start"),
     Query<&ListBackupPoliciesParams::Tag>("tag")},
    {Ok<&ListBackupPoliciesOK::Payload>(200)});
// Both the body and the ID are bound here. The name inside each Path call must equal a placeholder
// of the path template, here "id" for "{id}".
constexpr auto kUpdateBackupPolicy = MakeOp<UpdateBackupPolicyParams, UpdateBackupPolicyOK>(
    "UpdateBackupPolicy", "PATCH", "/backup_policies/{id}",
    {Body<&UpdateBackupPolicyParams::Body>(), Path<&UpdateBackupPolicyParams::ID>("id")},
    {Ok<&UpdateBackupPolicyOK::Payload>(200), Listed(400), Listed(404)});

// ---- Plans of a policy ----

constexpr auto kCreateBackupPolicyPlan = MakeOp<CreateBackupPolicyPlanParams, CreateBackupPolicyPlanCreated>(
    "CreateBackupPolicyPlan", "POST", "/backup_policies/{backup_policy_id}/plans",
    {Path<&CreateBackupPolicyPlanParams::BackupPolicyID>("backup_policy_id"),
     Body<&CreateBackupPolicyPlanParams::Body>()},
    {Ok<&CreateBackupPolicyPlanCreated::Payload>(201), Listed(400), Listed(404)});
// Delete and Get of a plan share BackupPolicyPlanParams, which fills both placeholders.
constexpr auto kDeleteBackupPolicyPlan = MakeOp<BackupPolicyPlanParams, DeleteBackupPolicyPlanAccepted>(
    "DeleteBackupPolicyPlan", "DELETE", "/backup_policies/{backup_policy_id}/plans/{id}",
    {Path<&BackupPolicyPlanParams::BackupPolicyID>("backup_policy_id"), Path<&BackupPolicyPlanParams::ID>("id")},
    {Ok<&DeleteBackupPolicyPlanAccepted::Payload>(202), Listed(404)});
constexpr auto kGetBackupPolicyPlan = MakeOp<BackupPolicyPlanParams, GetBackupPolicyPlanOK>(
    "GetBackupPolicyPlan", "GET", "/backup_policies/{backup_policy_id}/plans/{id}",
    {Path<&BackupPolicyPlanParams::BackupPolicyID>("backup_policy_id"), Path<&BackupPolicyPlanParams::ID>("id")},
    {Ok<&GetBackupPolicyPlanOK::Payload>(200), Listed(404)});
// The plan list binds a single query key, "name", next to the policy's path placeholder.
constexpr auto kListBackupPolicyPlans = MakeOp<ListBackupPolicyPlansParams, ListBackupPolicyPlansOK>(
    "ListBackupPolicyPlans", "GET", "/backup_policies/{backup_policy_id}/plans",
    {Path<&ListBackupPolicyPlansParams::BackupPolicyID>("backup_policy_id"),
     Query<&ListBackupPolicyPlansParams::Name>("name")},
    {Ok<&ListBackupPolicyPlansOK::Payload>(200), Listed(404)});
constexpr auto kUpdateBackupPolicyPlan = MakeOp<UpdateBackupPolicyPlanParams, UpdateBackupPolicyPlanOK>(
    "UpdateBackupPolicyPlan", "PATCH", "/backup_policies/{backup_policy_id}/plans/{id}",
    {Path<&UpdateBackupPolicyPlanParams::BackupPolicyID>("backup_policy_id"),
     Body<&UpdateBackupPolicyPlanParams::Body>(), Path<&UpdateBackupPolicyPlanParams::ID>("id")},
    {Ok<&UpdateBackupPolicyPlanOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The context, transport and base URL go only to client_, which every method below uses.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

// Each method pairs one table with its params type, and api::Call returns that operation's result
// type.
Result<CreateBackupPolicyCreated> Client::CreateBackupPolicy(CreateBackupPolicyParams& p) {
  return api::Call(client_, kCreateBackupPolicy, p);
}
Result<CreateBackupPolicyPlanCreated> Client::CreateBackupPolicyPlan(CreateBackupPolicyPlanParams& p) {
  return api::Call(client_, kCreateBackupPolicyPlan, p);
}
Result<DeleteBackupPolicyAccepted> Client::DeleteBackupPolicy(BackupPolicyParams& p) {
  return api::Call(client_, kDeleteBackupPolicy, p);
}
Result<DeleteBackupPolicyPlanAccepted> Client::DeleteBackupPolicyPlan(BackupPolicyPlanParams& p) {
  return api::Call(client_, kDeleteBackupPolicyPlan, p);
}
Result<GetBackupPolicyOK> Client::GetBackupPolicy(BackupPolicyParams& p) {
  return api::Call(client_, kGetBackupPolicy, p);
}
Result<GetBackupPolicyPlanOK> Client::GetBackupPolicyPlan(BackupPolicyPlanParams& p) {
  return api::Call(client_, kGetBackupPolicyPlan, p);
}
Result<ListBackupPoliciesOK> Client::ListBackupPolicies(ListBackupPoliciesParams& p) {
  return api::Call(client_, kListBackupPolicies, p);
}
Result<ListBackupPolicyPlansOK> Client::ListBackupPolicyPlans(ListBackupPolicyPlansParams& p) {
  return api::Call(client_, kListBackupPolicyPlans, p);
}
Result<UpdateBackupPolicyOK> Client::UpdateBackupPolicy(UpdateBackupPolicyParams& p) {
  return api::Call(client_, kUpdateBackupPolicy, p);
}
Result<UpdateBackupPolicyPlanOK> Client::UpdateBackupPolicyPlan(UpdateBackupPolicyPlanParams& p) {
  return api::Call(client_, kUpdateBackupPolicyPlan, p);
}

}  // namespace qv::client::backup_policies

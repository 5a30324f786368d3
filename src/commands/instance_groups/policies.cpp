// The commands on the scaling policies of an instance group manager: list, get,
// create, update, delete.
#include "client/instance_groups/instance_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/instance_groups/display.hpp"
#include "commands/instance_groups/instance_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instance_groups {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

Result<void> InstanceGroups::ListPolicies(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Policies belong to a manager, so both the group and manager IDs are needed; the manager is
  // given by ID.
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(
      TranslateText("Listing policies of instance group manager {{.ParentID}} under account {{.AccountName}} "
                    "as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ParentID", (*ids)[1]}})));
  client::instance_groups::InstanceGroupManagerParams params;
  params.InstanceGroupID = (*ids)[0];
  params.InstanceGroupManagerID = (*ids)[1];
  // A single request is made here: no start token is passed, unlike the paged manager and
  // membership lists.
  auto listed = client_->GetInstanceGroupManagerPolicies(params);
  if (!listed)
    return Fail(
        common::FailedTo(TranslateText("Failed to list instance group manager policies."), listed.error(), ui_));
  Records<models::InstanceGroupManagerPolicy> policies;
  // A missing payload and a missing Policies list both leave the records empty. Table mode then
  // prints the not-found text, while JSON mode passes the empty list to WriteRecordJSON.
  if (listed->Payload && listed->Payload->Policies) policies = *listed->Payload->Policies;
  if (*format == "JSON") return common::WriteRecordJSON(policies, ui_);
  if (policies.empty()) {
    ui_.Print(TranslateText("No instance group manager policy is found"));
    return {};
  }
  PrintPolicyTable(ui_, policies);
  return {};
}

Result<void> InstanceGroups::GetPolicy(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Three value lists: the group, the manager (by --manager-id or --manager-name), and the policy
  // at index 2, given by --id.
  auto ids = getGroupManagerAndItemIDs(ctx, "POLICY", false);
  if (!ids) return Fail(ids.error());
  // Only one policy is asked for, so the third list holds a single ID.
  const std::string& policy = (*ids)[2].front();
  ui_.Verbose(
      TranslateText("Getting instance group manager policy {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ID", policy}})));
  client::instance_groups::InstanceGroupManagerItemParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.InstanceGroupManagerID = (*ids)[1].front();
  params.ID = policy;
  auto got = client_->GetInstanceGroupManagerPolicy(params);
  if (!got)
    return Fail(common::FailedTo(TranslateText("Failed to show instance group manager policy."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPolicy);
}

Result<void> InstanceGroups::CreatePolicy(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  // Both required options are checked before failing, so one error names every missing one. With
  // neither given, missing is {metric-type, metric-value}.
  std::vector<std::string> missing;
  // metric-type counts as missing when empty, even if it was typed as an empty string.
  // metric-value uses IsSet, so an explicit 0 is accepted.
  if (ctx.String("metric-type").empty()) missing.push_back("metric-type");
  if (!ctx.IsSet("metric-value")) missing.push_back("metric-value");
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  ui_.Verbose(
      TranslateText("Creating policy for manager {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", (*ids)[1]}})));
  client::instance_groups::CreateInstanceGroupManagerPolicyParams params;
  params.InstanceGroupID = (*ids)[0];
  params.InstanceGroupManagerID = (*ids)[1];
  models::InstanceGroupManagerPolicyPrototype& body = params.Body.emplace();
  // Every policy created by this command has the type "target"; no option changes it.
  body.PolicyType = "target";
  body.MetricType = ctx.String("metric-type");
  body.MetricValue = ctx.Int64("metric-value");
  // The name is optional and is set only when typed.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  auto created = client_->CreateInstanceGroupManagerPolicy(params);
  if (!created)
    return Fail(
        common::FailedTo(TranslateText("Failed to create instance group manager policy."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPolicy);
}

Result<void> InstanceGroups::SetPolicy(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupManagerAndItemIDs(ctx, "POLICY", false);
  if (!ids) return Fail(ids.error());
  // An update with no flags at all is a usage error, not an empty patch.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  const std::string& policy = (*ids)[2].front();
  ui_.Verbose(
      TranslateText("Updating instance group manager policy {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", policy}})));
  client::instance_groups::PatchInstanceGroupManagerPolicyParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.InstanceGroupManagerID = (*ids)[1].front();
  params.ID = policy;
  models::InstanceGroupManagerPolicyPatch& body = params.Body.emplace();
  // Each field enters the patch only when its option was typed, so untouched fields are not sent.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  // A typed value is sent, 0 included: leaving it out would keep the old value.
  if (ctx.IsSet("metric-value")) body.MetricValue = ctx.Int64("metric-value");
  // An empty typed metric-type is sent as-is, because IsSet, not emptiness, decides here.
  if (ctx.IsSet("metric-type")) body.MetricType = ctx.String("metric-type");
  auto updated = client_->PatchInstanceGroupManagerPolicy(params);
  if (!updated)
    return Fail(
        common::FailedTo(TranslateText("Failed to update instance group manager policy."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPolicy);
}

Result<void> InstanceGroups::DeletePolicy(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance group manager policy {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting instance group manager policy {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Instance group policy {{.ID}} is deleted.",
      .deleted_many = "Instance group policies {{.IDs}} are deleted.",
      .failed = "Failed to delete instance group manager policy {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The policy input is a slice, so several policies of one manager can be deleted in one command.
  p.GetIDs = [this](InvocationContext& c) { return getGroupManagerAndItemIDs(c, "POLICY", true); };
  // The lambda expects the group, manager and policy IDs at indices 0, 1 and 2.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instance_groups::InstanceGroupManagerItemParams params;
    params.InstanceGroupID = ids[0];
    params.InstanceGroupManagerID = ids[1];
    params.ID = ids[2];
    // Only the bare client error is returned; the delete flow's texts supply the messages around
    // it.
    if (auto r = client_->DeleteInstanceGroupManagerPolicy(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::instance_groups

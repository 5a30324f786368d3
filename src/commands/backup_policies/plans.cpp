// The commands on the plans of a backup policy: list, get, create, update and delete.
#include <algorithm>

#include "client/backup_policies/backup_policies.hpp"
#include "commands/backup_policies/backup_policies.hpp"
#include "commands/backup_policies/display.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/pages.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::backup_policies {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Relies on the order from GetPolicyAndPlanIDs: set 0 is the policy and set 1 the plans, and only
// the first value of each is used. at() throws std::out_of_range if either set is empty.
client::backup_policies::BackupPolicyPlanParams PlanOf(const common::InputValues& ids) {
  client::backup_policies::BackupPolicyPlanParams params;
  params.BackupPolicyID = ids.at(0).at(0);
  params.ID = ids.at(1).at(0);
  return params;
}

// The trigger as typed (the frequency keeps its letter case), after its frequency is
// checked without regard to case.
Result<models::PolicyPlanTriggerTrigger> ReadTrigger(const InvocationContext& ctx) {
  models::PolicyPlanTriggerTrigger trigger;
  trigger.Frequency = ctx.String("trigger-frequency");
  // The frequency is validated before the start time is read, so a bad frequency fails the command
  // before anything else is taken from the flags.
  if (auto r = common::ValidateEnum({"daily", "weekly", "monthly", "cron"}, trigger.Frequency, "trigger-frequency", "");
      !r)
    return Fail(r.error());
  trigger.StartTime = ctx.String("trigger-start-time");
  return trigger;
}

}  // namespace

Result<void> Policy::ListPlans(InvocationContext& ctx) {
  // The output format is checked first, so a bad format value fails before any ID lookup or API
  // call.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing plans of backup policy {{.Policy}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"Policy", *id}})));
  client::backup_policies::ListBackupPolicyPlansParams params;
  params.BackupPolicyID = *id;
  auto listed = client_->ListBackupPolicyPlans(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list plans."), listed.error(), ui_));
  PlanList plans;
  // A response without a payload leaves the list empty, which in table output leads to the
  // no-plans message.
  if (listed->Payload) common::Append(plans, listed->Payload->Plans);
  // Sorted before either output is chosen, so JSON and the table show the same order.
  std::sort(plans.begin(), plans.end(), PlanBefore);
  // JSON is written even for an empty list; the no-plans message applies to table output only.
  if (*format == "JSON") return common::WriteRecordJSON(plans, ui_);
  if (plans.empty()) {
    ui_.Print(TranslateText("No plans were found."));
    return {};
  }
  PrintPolicyPlans(ui_, plans);
  return {};
}

Result<void> Policy::GetPlan(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetPolicyAndPlanIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  auto params = PlanOf(*ids);
  ui_.Verbose(TranslateText("Getting plan {{.PlanID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"PlanID", params.ID}})));
  auto got = client_->GetBackupPolicyPlan(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show backup policy plan."), got.error(), ui_));
  // ShowRecord chooses between JSON and PrintPlan according to the format checked above.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPlan);
}

Result<void> Policy::CreatePlan(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  // The trigger is read before the body is built, so an invalid frequency stops the command before
  // any request is made.
  auto trigger = ReadTrigger(ctx);
  if (!trigger) return Fail(trigger.error());

  client::backup_policies::CreateBackupPolicyPlanParams params;
  params.BackupPolicyID = *id;
  // emplace constructs the body inside params and returns a reference, so the assignments below
  // fill the request directly.
  models::PolicyPlanPrototype& body = params.Body.emplace();
  body.Name = ctx.String("name");
  // Switches are read as plain booleans: leaving out --active or --propagate-resource-tags sets
  // the field to false.
  body.Active = ctx.Bool("active");
  body.PropagateResourceBackupTags = ctx.Bool("propagate-resource-tags");
  body.Trigger = std::move(*trigger);
  // A retention of 0 days is sent as given, so that the server does not put its own
  // default in place of the one asked for.
  if (ctx.IsSet("retention-days")) body.Retention.emplace().DeleteAfterDays = ctx.Int64("retention-days");
  // For example, "dept:dev,dept:QA" becomes two tags.
  body.BackupTagsToApply = plugin::CommaSeparated(ctx.String("backup-tags"));

  ui_.Verbose(TranslateText(
      "Creating plan {{.Name}} of backup policy {{.Policy}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", body.Name}, {"Policy", *id}})));
  auto created = client_->CreateBackupPolicyPlan(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create backup policy plan."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPlan);
}

Result<void> Policy::SetPlan(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetPolicyAndPlanIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // Checked after the IDs resolve, so a policy or plan that cannot be found is reported before the
  // missing-flags error.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::backup_policies::UpdateBackupPolicyPlanParams params;
  // Index 0 is the policy set and index 1 the plan set; each holds one value here because slice is
  // false.
  params.BackupPolicyID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  // The name is the only body field that plan update sends.
  params.Body.emplace().Name = ctx.String("name");
  ui_.Verbose(TranslateText(
      "Updating plan {{.ID}} of the backup policy {{.Policy}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ID", params.ID}, {"Policy", params.BackupPolicyID}})));
  auto updated = client_->UpdateBackupPolicyPlan(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update plan."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPlan);
}

Result<void> Policy::DeletePlan(InvocationContext& ctx) {
  // The templates use {{.Field}} placeholders for the shared delete flow; id_field gives the key
  // under which each plan's ID is filled in.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete plan {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting plan {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for plan {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for plans {{.IDs}} has been accepted.",
      .failed = "Failed to delete plan {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // slice is true, so several plans can follow the one policy.
  p.GetIDs = [this](InvocationContext& c) { return GetPolicyAndPlanIDs(c, true); };
  // Each call receives the policy ID at index 0 and a plan ID at index 1; PlanOf rewraps them into
  // the two single-value sets it reads.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    auto params = PlanOf({{ids.at(0)}, {ids.at(1)}});
    if (auto r = client_->DeleteBackupPolicyPlan(params); !r) return Fail(r.error());
    return {};
  };
  // The shared flow takes over from here, using the texts, resolver and deleter set above.
  return common::DeleteResources(p);
}

}  // namespace qv::commands::backup_policies

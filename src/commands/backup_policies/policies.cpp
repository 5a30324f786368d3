// The commands on backup policies: list, get, create, update and delete.
#include <algorithm>

#include "client/backup_policies/backup_policies.hpp"
#include "commands/backup_policies/backup_policies.hpp"
#include "commands/backup_policies/display.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::backup_policies {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// policiesResult: the one message of the list task.
struct PoliciesResult {
  // Each page's policies are appended in reply order. List reads them only when Error is empty.
  PolicyList Policies;
  // Holds the error ForEachPage returned. When it is set, List fails without printing any policy.
  std::optional<qv::Error> Error;
};

// The plans of --plans, as JSON text or "@" and a file whose surrounding white space is
// trimmed. An empty text gives none.
Result<models::PolicyPlanPrototypeArray> ReadPlans(const InvocationContext& ctx, UI& ui) {
  // Its error is passed on unchanged, so a file that cannot be read stops the command before any
  // JSON is decoded.
  auto text = common::ReadTrimmedTextOrFile(ctx.String("plans"), ui);
  if (!text) return Fail(text.error());
  // Empty text gives an empty array rather than a decode error, so create still works when --plans
  // is left out.
  if (text->empty()) return models::PolicyPlanPrototypeArray{};
  // The decode error is put into the translated message where %s stands.
  return common::DecodeJSONInput<models::PolicyPlanPrototypeArray>(
      *text, TranslateText("Unable to unmarshal plans json: %s\n"), ui);
}

}  // namespace

// Checks the output format and the group filter, then reads every page of policies on a background
// task while the group names load on another. It keeps the policies of the chosen group, fills in
// missing group names, sorts them, and prints either JSON or a table.
Result<void> Policy::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // group->first is the group filter that InGroup applies further down.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("backup policies"), true);
  if (!group) return Fail(group.error());
  // The group names the API leaves out come from one listing of the account's groups.
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  // The page fetch runs on its own task so it overlaps the group prefetch. It captures this to
  // reach client_.
  Task<PoliciesResult> fetch = Spawn([this] {
    PoliciesResult result;
    result.Error = common::ForEachPage(
        [&](const std::string& start) {
          client::backup_policies::ListBackupPoliciesParams params;
          // Start is set only for a non-empty token, so the first request carries no start value.
          if (!start.empty()) params.Start = start;
          return client_->ListBackupPolicies(params);
        },
        [&](const models::PolicyCollection& page) { common::Append(result.Policies, page.BackupPolicies); });
    return result;
  });
  // The fetch is awaited first, so a listing error is reported before any group name is needed.
  PoliciesResult result = fetch.Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list backup policies."), *result.Error, ui_));
  // The prefetch is joined before the name lookups below, so they can use the group listing it
  // loaded.
  prefetch.Get();

  PolicyList kept = common::InGroup(result.Policies, group->first);
  // A policy gets a name filled in only if it is non-null, has a group with a non-empty ID, and
  // that group has no name yet. A missing or empty ID is left as it is.
  for (auto& p : kept)
    if (p && p->ResourceGroup && !p->ResourceGroup->ID.value_or("").empty() && p->ResourceGroup->Name.empty())
      p->ResourceGroup->Name = common::GetResourceGroupNameByID(*p->ResourceGroup->ID, context_);
  // PolicyBefore sets the order for both the JSON output and the table.
  std::sort(kept.begin(), kept.end(), PolicyBefore);
  // JSON output prints the list even when it is empty, while the table path prints a message
  // instead.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No backup policies were found."));
    return {};
  }
  PrintPolicies(ui_, kept);
  return {};
}

// Resolves one policy ID, fetches that policy, and passes the payload to ShowRecord, which writes
// JSON or uses PrintPolicy.
Result<void> Policy::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting backup policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"PolicyID", *id}})));
  client::backup_policies::BackupPolicyParams params;
  params.ID = *id;
  auto got = client_->GetBackupPolicy(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show backup policy."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPolicy);
}

// Builds a policy prototype from the flags and posts it. Only --resource-backup-tags is required,
// and the name may stay empty.
Result<void> Policy::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Returns the validation result itself, so a missing tags flag ends the command before anything
  // else is read.
  if (auto r = plugin::ValidateRequiredFlags(ctx, {"resource-backup-tags"}); !r) return r;
  // An unset --name sends an empty name.
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";

  client::backup_policies::CreateBackupPolicyParams params;
  models::PolicyPrototype& body = params.Body.emplace();
  body.Name = name;
  // The backed-up resource type is fixed to volume, and no flag changes it.
  body.BackupResource = std::vector<std::string>{"volume"};
  body.ResourceBackupTags = plugin::CommaSeparated(ctx.String("resource-backup-tags"));
  auto plans = ReadPlans(ctx, ui_);
  if (!plans) return Fail(plans.error());
  // When --plans is absent or empty, Plans is sent as an empty array.
  body.Plans = std::move(*plans);
  // Every resource group error, a usage error too, ends the command as a failure.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // An empty group ID leaves ResourceGroup unset. group->second is only used as text in the
  // progress line.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;

  ui_.Verbose(TranslateText(
      "Creating backup policy {{.PolicyName}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PolicyName", name}, {"ResourceGroup", group->second}})));
  auto created = client_->CreateBackupPolicy(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a backup policy."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPolicy);
}

// Updates the policy name alone, after AnyFlagGiven confirms that at least one flag was passed.
Result<void> Policy::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::backup_policies::UpdateBackupPolicyParams params;
  params.ID = *id;
  // The patch body carries only the name, taken straight from --name.
  params.Body.emplace().Name = ctx.String("name");
  ui_.Verbose(
      TranslateText("Updating backup policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"PolicyID", *id}})));
  auto updated = client_->UpdateBackupPolicy(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update backup policy."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPolicy);
}

// Hands the message templates, the ID resolver and a single-ID delete call to the shared
// DeleteResources flow.
Result<void> Policy::Delete(InvocationContext& ctx) {
  // These are the templates for each stage of the shared delete flow. Their {{...}} fields are
  // filled in by that flow.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete backup policy {{.PolicyID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting backup policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for backup policy {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for backup policies {{.IDs}} has been accepted.",
      .failed = "Failed to delete backup policy {{.IDs}}.",
      .id_field = "PolicyID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) { return GetPolicyIDs(c, true); };
  // Each call deletes only ids.front(), so ids must not be empty.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::backup_policies::BackupPolicyParams params;
    params.ID = ids.front();
    // A client error is returned as it is, without a failure title of its own.
    if (auto r = client_->DeleteBackupPolicy(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::backup_policies

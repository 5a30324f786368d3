// The targets of a security group: list, get, add and remove. A target is always given
// by its ID, passed to the API as it stands; only the group may be given by name.
#include "client/security_groups/security_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/security_groups/display.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::security_groups {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// The output format is checked first, so a bad --output fails before any group lookup; the group
// may be given by name, and GetSGID turns it into its ID.
Result<void> SecurityGroups::ListTargets(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSGID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing targets of security group {{.SecurityGroupID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"SecurityGroupID", *id}})));
  // A failed page has been reported there; nothing of the earlier pages is shown.
  auto targets = FetchAllTargets(*id);
  if (!targets) return Fail(targets.error());
  // JSON output writes the target list even when it is empty, so the no-targets message below is
  // reached only in table mode.
  if (*format == "JSON") return common::WriteRecordJSON(*targets, ui_);
  // In table mode an empty list prints nothing but a verbose line, and the command still succeeds.
  if (targets->empty()) {
    ui_.Verbose(TranslateText("No targets were found."));
    return {};
  }
  PrintTargets(ui_, *targets);
  return {};
}

Result<void> SecurityGroups::GetTarget(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // With slice false the result holds two IDs: [0] the group, looked up from its name if need be,
  // and [1] the target ID from TARGET or --id as typed.
  auto ids = GetSgAndItemIDs(ctx, "TARGET", false);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting target {{.TargetID}} of security group {{.SecurityGroupID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"TargetID", (*ids)[1]}, {"SecurityGroupID", (*ids)[0]}})));
  // ItemOf reads positions 0 and 1, so the IDs must come in group-then-target order.
  auto params = ItemOf(*ids);
  auto got = client_->GetSecurityGroupTarget(params);
  // API failures go through FailGotError, which is handed ui_ for reporting before the command
  // fails.
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", got->Payload, PrintTarget);
}

Result<void> SecurityGroups::CreateTarget(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSgAndItemIDs(ctx, "TARGET", false);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Adding target {{.TargetID}} for security group {{.SecurityGroupID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"TargetID", (*ids)[1]}, {"SecurityGroupID", (*ids)[0]}})));
  auto params = ItemOf(*ids);
  // The binding attaches the target given by ID to the group; the returned payload is shown the
  // same way as a fetched target.
  auto bound = client_->CreateSecurityGroupTargetBinding(params);
  if (!bound) return Fail(FailGotError(bound.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", bound->Payload, PrintTarget);
}

Result<void> SecurityGroups::DeleteTarget(InvocationContext& ctx) {
  // id_field names the placeholder each target ID fills and parent_fields the one the group ID
  // fills, since the deleting line needs both.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will detach target {{.TargetID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Detaching target {{.TargetID}} from security group {{.SecurityGroupID}} under account {{.AccountName}} as "
          "user {{.Username}}...",
      .deleted = "Target {{.ID}} is detached.",
      .deleted_many = "Targets {{.IDs}} are detached.",
      .failed = "Failed to detach target {{.IDs}}.",
      .id_field = "TargetID",
      .parent_fields = {"SecurityGroupID"}};
  // RemoveItems runs the delete flow over the repeatable TARGET input and calls this client
  // member, through the member pointer, for each target.
  return RemoveItems(ctx, kTexts, "TARGET", &client::security_groups::Client::DeleteSecurityGroupTargetBinding);
}

}  // namespace qv::commands::security_groups

// The commands on the memberships of an instance group: list, get, update, delete one
// or more, and delete them all.
#include "client/instance_groups/instance_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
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

Result<void> InstanceGroups::GetMemberships(InvocationContext& ctx) {
  // The format is validated before the group is resolved, so a bad format fails first.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The group is picked with --id or -n, like the group commands themselves.
  auto group = getGroupID(ctx);
  if (!group) return Fail(group.error());
  ui_.Verbose(
      TranslateText("Listing memberships of instance group {{.ParentID}} under account {{.AccountName}} as "
                    "user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ParentID", *group}})));
  // Unlike the managers list, the pages are walked inline here rather than in a spawned task.
  Records<models::InstanceGroupMembership> all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::instance_groups::InstanceGroupPageParams params;
        params.InstanceGroupID = *group;
        // An empty start token means the first page, so Start stays unset for that request.
        if (!start.empty()) params.Start = start;
        return client_->GetInstanceGroupMemberships(params);
      },
      [&](const models::InstanceGroupMembershipCollection& page) { common::Append(all, page.Memberships); });
  // failed holds a page error. In that case nothing is printed, even if earlier pages were already
  // appended to all.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to show instance group memberships."), *failed, ui_));
  // JSON is written even when the list is empty; the "No member is found" text is for table output
  // only.
  if (*format == "JSON") return common::WriteRecordJSON(all, ui_);
  if (all.empty()) {
    ui_.Print(TranslateText("No member is found"));
    return {};
  }
  PrintMembershipTable(ui_, all);
  return {};
}

Result<void> InstanceGroups::GetMembership(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // A single membership is requested, so each value list has one entry. Index 0 is the group and
  // index 1 the member, which -n can name instead of an ID.
  auto ids = getGroupAndMemberIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // The reference points into ids, which lives to the end of the method.
  const std::string& member = (*ids)[1].front();
  ui_.Verbose(
      TranslateText("Getting instance group membership {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ID", member}})));
  client::instance_groups::InstanceGroupItemParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.ID = member;
  auto got = client_->GetInstanceGroupMembership(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show instance group membership."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintMembership);
}

Result<void> InstanceGroups::UpdateMembership(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupAndMemberIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // The flag check comes before the body is built, so an update with no options sends nothing.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  const std::string& member = (*ids)[1].front();
  client::instance_groups::UpdateInstanceGroupMembershipParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.ID = member;
  models::InstanceGroupMembershipPatch& body = params.Body.emplace();
  // Only typed fields enter the patch, so the name and the delete-instance setting can be changed
  // independently.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  // This option is looked up by its underscore spelling. If TrueOrFalse rejects the value, the
  // method returns before any request is sent.
  if (ctx.IsSet("delete_instance_on_membership_delete")) {
    auto remove = TrueOrFalse(ctx, "delete_instance_on_membership_delete");
    if (!remove) return Fail(remove.error());
    body.DeleteInstanceOnMembershipDelete = *remove;
  }
  ui_.Verbose(TranslateText("Updating instance member {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", member}})));
  auto updated = client_->UpdateInstanceGroupMembership(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update instance group membership"), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintMembership);
}

Result<void> InstanceGroups::DeleteMembership(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance group membership {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting instance group membership {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Instance group membership {{.ID}} is deleted.",
      .deleted_many = "Instance group membership {{.IDs}} are deleted.",
      .failed = "Failed to delete instance group membership {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The member input is a slice, so several memberships of one group can be deleted in one
  // command.
  p.GetIDs = [this](InvocationContext& c) { return getGroupAndMemberIDs(c, true); };
  // The lambda expects the group ID at index 0 and one membership ID at index 1.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instance_groups::InstanceGroupItemParams params;
    params.InstanceGroupID = ids[0];
    params.ID = ids[1];
    // Only the bare client error is returned; no FailedTo wrapping happens here.
    if (auto r = client_->DeleteInstanceGroupMembership(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

Result<void> InstanceGroups::DeleteMemberships(InvocationContext& ctx) {
  // Only the group is resolved; every membership it has is removed by one request, with no
  // membership IDs named.
  auto group = getGroupID(ctx);
  if (!group) return Fail(group.error());
  // With -f the prompt is skipped entirely; without it the user must confirm.
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(
        TranslateText("This will delete memberships for instance group {{.ID}} and cannot be undone. Continue [y/N] ?",
                      {{"ID", *group}}));
    // A prompt that fails, as opposed to a "no" answer, becomes an exit-code error with code 1
    // that carries the prompt's message.
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    // Declining is not an error. It logs "Aborted." in verbose mode and returns success without
    // sending any request.
    if (!*yes) {
      ui_.Verbose(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(
      TranslateText("Deleting memberships for instance group {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *group}})));
  // The part params carry only the group ID.
  client::instance_groups::InstanceGroupPartParams params;
  params.InstanceGroupID = *group;
  if (auto r = client_->DeleteInstanceGroupMemberships(params); !r)
    return Fail(common::FailedTo(TranslateText("Failed to delete instance group memberships."), r.error(), ui_));
  // The OK marker is printed first, then the confirmation naming the group.
  ui_.Ok();
  ui_.Print(TranslateText("Memberships for instance group {{.ID}} is deleted.", {{"ID", *group}}));
  return {};
}

}  // namespace qv::commands::instance_groups

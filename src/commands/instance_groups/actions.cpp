// The commands on the scheduled actions of an instance group manager: list, get,
// create, update, delete.
#include "api/records/record.hpp"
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
#include "support/datetime.hpp"

namespace qv::commands::instance_groups {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// --run-at: an RFC 3339 date-time with "T" and "Z" in capitals, its offset kept.
Result<api::DateTimeValue> RunAt(const std::string& text) {
  // Two cases share one usage error naming the text: the text does not parse, or it holds any
  // lowercase 't' or 'z' anywhere, even when ParseRFC3339 accepted it.
  auto parsed = ParseRFC3339(text);
  if (!parsed || text.find_first_of("tz") != std::string::npos)
    return Fail(InvalidUsageError(TranslateText("{{.Date}} is not date time type", {{"Date", text}})));
  return api::DateTimeValue(*parsed);
}

// The schedule flags of both commands: the cron text and the run time, each only when
// typed and not empty.
template <class Body>
Result<void> ReadSchedule(const InvocationContext& ctx, Body& body) {
  // Both the create prototype and the update patch pass through here, since each has Name,
  // CronSpec and RunAt fields; name and cron are copied whenever the flag was set, an empty value
  // included, and left unset otherwise.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  if (ctx.IsSet("cron")) body.CronSpec = ctx.String("cron");
  // An empty --run-at is taken as not given: the zero date-time would move the action
  // to year 1.
  if (const std::string text = ctx.String("run-at"); !text.empty()) {
    // Both callers return at once on this failure, so a body already holding a name or cron is
    // never sent.
    auto at = RunAt(text);
    if (!at) return Fail(at.error());
    body.RunAt = *at;
  }
  return {};
}

}  // namespace

Result<void> InstanceGroups::ListActions(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // getGroupAndManagerID gives plain strings: [0] is the group and [1] the manager, the manager
  // being named in the progress line.
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(
      TranslateText("Listing actions of instance group manager {{.ParentID}} under account {{.AccountName}} "
                    "as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ParentID", (*ids)[1]}})));
  client::instance_groups::InstanceGroupManagerParams params;
  params.InstanceGroupID = (*ids)[0];
  params.InstanceGroupManagerID = (*ids)[1];
  auto listed = client_->ListInstanceGroupManagerActions(params);
  if (!listed)
    return Fail(common::FailedTo(TranslateText("Failed to list instance group manager actions."), listed.error(), ui_));
  Records<models::InstanceGroupManagerAction> actions;
  // A missing payload or missing action list is treated as an empty list, not as an error.
  if (listed->Payload && listed->Payload->Actions) actions = *listed->Payload->Actions;
  // JSON is written before the empty check, so with no actions JSON output gets the empty list and
  // never the "not found" message.
  if (*format == "JSON") return common::WriteRecordJSON(actions, ui_);
  if (actions.empty()) {
    ui_.Print(TranslateText("No instance group manager action is found"));
    return {};
  }
  PrintActionTable(ui_, actions);
  return {};
}

Result<void> InstanceGroups::GetAction(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Unlike getGroupAndManagerID, this yields one list per position (group, manager, action), and
  // each is read with front() below.
  auto ids = getGroupManagerAndItemIDs(ctx, "ACTION", false);
  if (!ids) return Fail(ids.error());
  const std::string& action = (*ids)[2].front();
  ui_.Verbose(
      TranslateText("Getting instance group manager action {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ID", action}})));
  client::instance_groups::InstanceGroupManagerItemParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.InstanceGroupManagerID = (*ids)[1].front();
  params.ID = action;
  auto got = client_->GetInstanceGroupManagerAction(params);
  if (!got)
    return Fail(common::FailedTo(TranslateText("Failed to show instance group manager action."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintAction);
}

Result<void> InstanceGroups::CreateAction(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  const int64_t max = ctx.Int64("max-members"), min = ctx.Int64("min-members");
  std::string target = ctx.String("target-manager");
  // Presence is judged by a non-empty value, not by IsSet, so typing --cron '' alone still fails
  // here.
  if (ctx.String("run-at").empty() && ctx.String("cron").empty())
    return Fail(plugin::errors::NewAtLeastOneFlagsError("run-at", "cron"));
  // Two exclusive sets: cron against run-at, and membership-count against any of max-members,
  // min-members and target-manager; for example --membership-count 10 --max-members 20 is refused.
  if (auto r = plugin::ValidateExclusiveAnyFlags(
          ctx, {{{"cron"}, {"run-at"}}, {{"membership-count"}, {"max-members", "min-members", "target-manager"}}});
      !r)
    return r;
  // With a target manager given, at least one of max-members or min-members must come with it.
  if (!target.empty()) {
    if (auto r = plugin::ValidateMustSetAnyFlags(ctx, {{{"target-manager"}, {"max-members", "min-members"}}}); !r)
      return r;
  } else if (ctx.IsSet("max-members") || ctx.IsSet("min-members")) {
    // With no target but a count typed, every manager of the group is fetched and the first whose
    // ManagerType is "autoscale" becomes the target; one with no ID yields an empty target and so
    // the error below.
    ManagersResult managers = FetchAllManagers((*ids)[0]);
    if (managers.Error)
      return Fail(common::FailedTo(TranslateText("Failed to list instance group managers."), *managers.Error, ui_));
    for (const auto& m : managers.List)
      if (m && m->ManagerType && *m->ManagerType == "autoscale") {
        target = m->ID.value_or("");
        break;
      }
    if (target.empty())
      return Fail(plugin::FailWithError(TranslateText("Failed to create updating autoscale manager action because "
                                                      "there is no autoscale manager under this instance group."),
                                        ui_));
  }
  // The create request is addressed by group and manager as plain strings from
  // getGroupAndManagerID.
  client::instance_groups::CreateInstanceGroupManagerActionParams params;
  params.InstanceGroupID = (*ids)[0];
  params.InstanceGroupManagerID = (*ids)[1];
  // emplace builds the body inside params, so every field set below lands in the request.
  models::InstanceGroupManagerActionPrototype& body = params.Body.emplace();
  if (auto r = ReadSchedule(ctx, body); !r) return r;
  // The progress line is printed only after the schedule is read, so a malformed --run-at fails
  // without it.
  ui_.Verbose(
      TranslateText("Creating action for manager {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", (*ids)[1]}})));
  // The exclusive check above refuses membership-count typed together with any count flag, so a
  // typed membership-count never meets a typed count here.
  if (ctx.IsSet("membership-count"))
    body.Group =
        models::InstanceGroupManagerScheduledActionGroupPrototype{.MembershipCount = ctx.Int64("membership-count")};
  // For example --max-members 20 --min-members 10 with no --target-manager sends the first
  // autoscale manager's ID with max 20 and min 10; with both counts 0 no manager part is added.
  if (max != 0 || min != 0)
    body.Manager = models::InstanceGroupManagerScheduledActionByManagerManager{
        .Href = "", .ID = target, .MaxMembershipCount = max, .MinMembershipCount = min};
  auto created = client_->CreateInstanceGroupManagerAction(params);
  if (!created)
    return Fail(
        common::FailedTo(TranslateText("Failed to create instance group manager action."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintAction);
}

Result<void> InstanceGroups::SetAction(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupManagerAndItemIDs(ctx, "ACTION", false);
  if (!ids) return Fail(ids.error());
  // With no flag typed at all the command fails, listing name and run-at plus the remaining
  // schedule and count flags.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::NewAtLeastOneFlagsError("name", "run-at",
                                                        {"cron", "max-members", "min-members", "membership-count"}));
  // Same exclusive sets as create, without target-manager, which update does not take.
  if (auto r = plugin::ValidateExclusiveAnyFlags(
          ctx, {{{"cron"}, {"run-at"}}, {{"membership-count"}, {"max-members", "min-members"}}});
      !r)
    return r;
  client::instance_groups::UpdateInstanceGroupManagerActionParams params;
  params.InstanceGroupID = (*ids)[0].front();
  params.InstanceGroupManagerID = (*ids)[1].front();
  // params.ID is set here, before the progress line, because that line names it.
  params.ID = (*ids)[2].front();
  models::InstanceGroupManagerActionPatch& body = params.Body.emplace();
  if (auto r = ReadSchedule(ctx, body); !r) return r;
  ui_.Verbose(
      TranslateText("Updating instance group manager action {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", params.ID}})));
  if (ctx.IsSet("membership-count"))
    body.Group =
        models::InstanceGroupManagerScheduledActionGroupPatch{.MembershipCount = ctx.Int64("membership-count")};
  // The manager patch is added when either count is typed and carries both values as ctx.Int64
  // returns them, whether or not both were typed.
  if (ctx.IsSet("max-members") || ctx.IsSet("min-members"))
    body.Manager = models::InstanceGroupManagerScheduledActionByManagerPatchManager{
        .MaxMembershipCount = ctx.Int64("max-members"), .MinMembershipCount = ctx.Int64("min-members")};
  auto updated = client_->UpdateInstanceGroupManagerAction(params);
  if (!updated)
    return Fail(
        common::FailedTo(TranslateText("Failed to update instance group manager action."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintAction);
}

Result<void> InstanceGroups::DeleteAction(InvocationContext& ctx) {
  // The static constexpr texts are built once; {{.ID}} is used for one action and {{.IDs}} for the
  // many-deleted and failure texts.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance group manager action {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting instance group manager action {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Instance group manager action {{.ID}} is deleted.",
      .deleted_many = "Instance group manager action {{.IDs}} are deleted.",
      .failed = "Failed to delete instance group manager action {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // GetIDs and DeleteFunc are set after NewDeleteParams and before DeleteResources, which drives
  // the flow with them; GetIDs passes true where GetAction passes false.
  p.GetIDs = [this](InvocationContext& c) { return getGroupManagerAndItemIDs(c, "ACTION", true); };
  // DeleteFunc reads ids[0], ids[1] and ids[2] as group, manager and action, so DeleteResources
  // must hand it a list in that order.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instance_groups::InstanceGroupManagerItemParams params;
    params.InstanceGroupID = ids[0];
    params.InstanceGroupManagerID = ids[1];
    params.ID = ids[2];
    // The client error is passed on as is, without the FailedTo wrapping used by the other
    // commands in this file.
    if (auto r = client_->DeleteInstanceGroupManagerAction(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::instance_groups

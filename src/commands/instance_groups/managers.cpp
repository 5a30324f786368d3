// The commands on the managers of an instance group: list, get, create, update, delete.
#include "client/instance_groups/instance_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/instance_groups/display.hpp"
#include "commands/instance_groups/instance_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::instance_groups {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// The settings both bodies share, each only when its option was typed.
template <class Body>
Result<void> ReadManagerSettings(const InvocationContext& ctx, Body& body) {
  // If TrueOrFalse rejects the value, the error returns at once, before any of the numeric options
  // or the name reach the body.
  if (ctx.IsSet("management-enabled")) {
    auto enabled = TrueOrFalse(ctx, "management-enabled");
    if (!enabled) return Fail(enabled.error());
    body.ManagementEnabled = *enabled;
  }
  // Flag names differ from field names: min-members and max-members fill MinMembershipCount and
  // MaxMembershipCount.
  if (ctx.IsSet("aggregation-window")) body.AggregationWindow = ctx.Int64("aggregation-window");
  if (ctx.IsSet("min-members")) body.MinMembershipCount = ctx.Int64("min-members");
  if (ctx.IsSet("max-members")) body.MaxMembershipCount = ctx.Int64("max-members");
  if (ctx.IsSet("cooldown")) body.Cooldown = ctx.Int64("cooldown");
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  return {};
}

}  // namespace

Result<void> InstanceGroups::ListManagers(InvocationContext& ctx) {
  // The output format is checked before any input is resolved or any request is sent, so a bad
  // format fails without contacting the service.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = getGroupID(ctx);
  if (!group) return Fail(group.error());
  ui_.Verbose(
      TranslateText("Listing managers of instance group {{.ParentID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ParentID", *group}})));
  // All pages are read first. A failure on any page means nothing is printed; only the wrapped
  // error is returned.
  ManagersResult all = FetchAllManagers(*group);
  if (all.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list instance group managers."), *all.Error, ui_));
  // JSON is written even for an empty list, so the "No instance group manager is found" text
  // appears only in table output.
  if (*format == "JSON") return common::WriteRecordJSON(all.List, ui_);
  if (all.List.empty()) {
    ui_.Print(TranslateText("No instance group manager is found"));
    return {};
  }
  PrintManagerTable(ui_, all.List);
  return {};
}

Result<void> InstanceGroups::GetManager(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Index 0 is the group and index 1 the manager; the manager is given by ID, not by name, in this
  // command.
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(
      TranslateText("Getting instance group manager {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ID", (*ids)[1]}})));
  client::instance_groups::InstanceGroupItemParams params;
  params.InstanceGroupID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = client_->GetInstanceGroupManager(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show instance group manager."), got.error(), ui_));
  // ShowRecord receives the JSON choice, and PrintManager as the printer for table output.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintManager);
}

Result<void> InstanceGroups::CreateManager(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = getGroupID(ctx);
  if (!group) return Fail(group.error());
  // The check ignores the letter case, so the type rules and the body take the lower case.
  std::string type = AsciiLower(ctx.String("manager-type"));
  // An empty type skips the enum check and becomes autoscale below. Any other value must be one of
  // the two lower-case words: "Scheduled" passes as "scheduled", while "timer" returns the
  // ValidateEnum error.
  if (!type.empty())
    if (auto r = common::ValidateEnum({"autoscale", "scheduled"}, type, "manager-type", ""); !r) return r;
  if (type.empty()) type = "autoscale";
  // A scheduled manager fails on the first of the four sizing options found typed. The message
  // lists all four, whichever one was actually given.
  if (type == "scheduled")
    for (const char* flag : {"max-members", "aggregation-window", "min-members", "cooldown"})
      if (ctx.IsSet(flag))
        return Fail(
            InvalidUsageError(TranslateText("Scheduled manager can not be created with options: {{.Flags}}.",
                                            {{"Flags", "max-members, aggregation-window, min-members, cooldown"}})));
  // An autoscale manager needs --max-members, whether the type was typed or defaulted; the other
  // sizing options stay optional.
  if (type == "autoscale" && !ctx.IsSet("max-members"))
    return Fail(
        plugin::FailWithError(TranslateText("Option --max-members is required to create autoscale manager."), ui_));
  client::instance_groups::CreateInstanceGroupManagerParams params;
  params.InstanceGroupID = *group;
  // emplace creates the prototype inside params and returns a reference to it, so the writes below
  // land in the request body.
  models::InstanceGroupManagerPrototype& body = params.Body.emplace();
  body.ManagerType = type;
  // The shared settings are read after the type is fixed, and a management-enabled parse error
  // still returns before any request is sent.
  if (auto r = ReadManagerSettings(ctx, body); !r) return r;
  ui_.Verbose(
      TranslateText("Creating manager for instance group {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *group}})));
  auto created = client_->CreateInstanceGroupManager(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create instance group manager"), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintManager);
}

Result<void> InstanceGroups::SetManager(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getGroupAndManagerID(ctx);
  if (!ids) return Fail(ids.error());
  // An update with no flags at all is a usage error, not an empty patch.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::instance_groups::UpdateInstanceGroupManagerParams params;
  params.InstanceGroupID = (*ids)[0];
  params.ID = (*ids)[1];
  models::InstanceGroupManagerPatch& body = params.Body.emplace();
  if (auto r = ReadManagerSettings(ctx, body); !r) return r;
  ui_.Verbose(
      TranslateText("Updating instance group manager {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", (*ids)[1]}})));
  auto updated = client_->UpdateInstanceGroupManager(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update instance group manager"), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintManager);
}

Result<void> InstanceGroups::DeleteManager(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete manager {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting instance group manager {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Manager {{.ID}} is deleted.",
      .deleted_many = "Manager {{.IDs}} are deleted.",
      .failed = "Failed to delete instance group manager {{.IDs}}.",
      .id_field = "ID"};
  // NewDeleteParams supplies the common delete flow with these texts. GetIDs and DeleteFunc are
  // then replaced with the manager-specific lookup and call.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The manager input is a slice here, so several managers of one group can be named in one
  // command. Managers are taken by ID only, since there is no name flag.
  p.GetIDs = [this](InvocationContext& c) {
    return getGroupAnd(
        c, {.ResourceType = common::kInstanceGroupManager, .ArgName = "MANAGER", .IDFlag = "id", .IsSlice = true});
  };
  // The lambda expects the group ID at index 0 and one manager ID at index 1.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instance_groups::InstanceGroupItemParams params;
    params.InstanceGroupID = ids[0];
    params.ID = ids[1];
    // Only the bare client error is returned, with no FailedTo wrapping at this level.
    if (auto r = client_->DeleteInstanceGroupManager(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::instance_groups

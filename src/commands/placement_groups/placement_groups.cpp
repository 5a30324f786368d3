// The commands on placement groups: list, get, create, update and delete, and the fetch
// and list printer the instance commands share.
#include <algorithm>

#include "api/services/platform.hpp"
#include "client/placement_groups/placement_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/placement_groups/display.hpp"
#include "commands/placement_groups/placement_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::placement_groups {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// The client is built once from the plugin context and owned through unique_ptr. config_ is
// dereferenced for every progress message and list start.
PlacementGroup::PlacementGroup(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::placement_groups::Client>(common::NewPlacementGroupClient(context))),
      config_(api::services::GetCoreConfig()) {}

// The destructor is defaulted here, not in the header. The header only forward-declares Client,
// and unique_ptr needs the complete type at the point of destruction.
PlacementGroup::~PlacementGroup() = default;

// The input can be the positional PLACEMENT_GROUP, --id or -n. ResolveInputs returns one inner
// list per spec; with slice true that single inner list may hold several values.
Result<common::InputValues> PlacementGroup::GetGroupIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kPlacementGroup,
                                 .ArgName = "PLACEMENT_GROUP",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> PlacementGroup::GetGroupID(InvocationContext& ctx) {
  auto values = GetGroupIDs(ctx, false);
  if (!values) return Fail(values.error());
  // The outer list has one entry per spec and the inner list one per value. With a single
  // non-slice spec, the front of the front is the group ID.
  return values->front().front();
}

// Pages are read one after another until ForEachPage stops. Each page's groups are appended in
// order, so on a failure List keeps everything read before the failed page.
IPGsResult PlacementGroup::FetchAllGroups() {
  IPGsResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::placement_groups::ListPlacementGroupsParams params;
        // The first call gets an empty token, and leaving Start unset requests the first page.
        // Later calls pass the token for the next page.
        if (!start.empty()) params.Start = start;
        return client_->ListPlacementGroups(params);
      },
      [&](const models::PlacementGroupCollection& page) { common::Append(result.List, page.PlacementGroups); });
  return result;
}

void PlacementGroup::PrintGroupList(const InvocationContext& ctx, PlacementGroupList& groups, bool numbered) {
  // Sorting in place means the JSON output and the table share one order. The caller's vector then
  // lines up with the printed row numbers.
  std::sort(groups.begin(), groups.end(), PlacementGroupBefore);
  // This overload is called without the UI. A failed check falls through to the table instead of
  // returning an error, since this method returns void.
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(groups, ui_);
    return;
  }
  PrintPlacementGroupTable(ui_, groups, numbered);
}

Result<void> PlacementGroup::List(InvocationContext& ctx) {
  // group->first is the resource group ID that InGroup filters on after all pages are fetched.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("placement groups"), true);
  if (!group) return Fail(group.error());
  // FetchAllGroups runs as a spawned task, and Get blocks until it yields its one result. List
  // therefore still finishes only after every page is read.
  IPGsResult result = Spawn([this] { return FetchAllGroups(); }).Get();
  if (result.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list placement groups."), *result.Error, ui_));
  // Filtering is done on the client side over the full list, not by the API request.
  PlacementGroupList kept = common::InGroup(result.List, group->first);
  // Plain listing passes numbered false; numbering is only for callers that let the user pick a
  // row.
  PrintGroupList(ctx, kept, false);
  return {};
}

Result<void> PlacementGroup::Get(InvocationContext& ctx) {
  // The output format is checked first, so a bad --output fails before any name lookup or API
  // call.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetGroupID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting placement group {{.Group}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"Group", *id}})));
  client::placement_groups::PlacementGroupParams params;
  params.ID = *id;
  auto got = client_->GetPlacementGroup(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show placement group."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPlacementGroup);
}

Result<void> PlacementGroup::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Sent as typed: the API judges the strategy.
  const std::string strategy = ctx.String("strategy");
  // An empty strategy returns a missing-option error naming "strategy", before the resource group
  // is resolved.
  if (strategy.empty()) return Fail(plugin::errors::NewMissingInputOptionsError({"strategy"}));
  // When --name is unset the body carries an empty name. For example, `--strategy host_spread`
  // alone sends Name "".
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";
  auto group = common::GetResourceGroupID(ctx, context_);
  // A resource group failure is reported through FailWithError using only its message text.
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // group->second is the group's name for display. When it is empty, the message without a
  // resource group clause is chosen.
  if (group->second.empty())
    ui_.Verbose(
        TranslateText("Creating placement group {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                      ProgressFields(context_, *config_, false, {{"Name", name}})));
  else
    ui_.Verbose(TranslateText(
        "Creating placement group {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as "
        "user {{.Username}}...",
        ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));
  client::placement_groups::CreatePlacementGroupParams params;
  models::PlacementGroupPrototype& body = params.Body.emplace();
  body.Strategy = strategy;
  body.Name = name;
  // The resource group is sent only when its ID is non-empty; otherwise the field stays unset in
  // the body.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreatePlacementGroup(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create a placement group."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPlacementGroup);
}

Result<void> PlacementGroup::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetGroupID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // Name is the only updatable field, so an empty name means nothing to update and is treated as
  // invalid usage.
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating placement group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::placement_groups::UpdatePlacementGroupParams params;
  params.ID = *id;
  // The update body carries only the new name.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdatePlacementGroup(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update placement group."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPlacementGroup);
}

Result<void> PlacementGroup::Delete(InvocationContext& ctx) {
  // id_field names the key that the {{.ID}} placeholders in these templates are filled from.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete placement group {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting placement group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Placement group {{.ID}} is deleted.",
      .deleted_many = "Placement groups {{.IDs}} are deleted.",
      .failed = "Failed to delete placement group {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // slice true lets delete accept several groups from the positional argument or the flags.
  p.GetIDs = [this](InvocationContext& c) { return GetGroupIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::placement_groups::PlacementGroupParams params;
    // Each call sends only ids.front(). Which group that is depends on the ids DeleteResources
    // hands in.
    params.ID = ids.front();
    if (auto r = client_->DeletePlacementGroup(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::placement_groups

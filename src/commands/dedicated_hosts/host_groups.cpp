// The commands on dedicated host groups: list, get, create, update and delete, and the
// fetch and list printer the instance commands share.
#include <algorithm>

#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/dedicated_hosts/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::dedicated_hosts {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Walks every page of host groups through ForEachPage and appends each page's Groups to
// result.List. Any error from the walk is stored in result.Error instead of being returned, so the
// caller can run this as a task and look at the error afterwards.
DHGsResult DedicatedHosts::FetchAllGroups() {
  DHGsResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::dedicated_hosts::ListDedicatedHostGroupsParams params;
        // An empty start token means the first page, so Start stays unset on the first request and
        // is set only for the pages after it.
        if (!start.empty()) params.Start = start;
        return client_->ListDedicatedHostGroups(params);
      },
      [&](const models::DedicatedHostGroupCollection& page) { common::Append(result.List, page.Groups); });
  return result;
}

// Sorts the caller's vector in place by zone name, then group name, before printing. The format is
// read without the UI here, so a format that can't be read falls through to the table instead of
// failing. The JSON writer's result is dropped.
void DedicatedHosts::PrintGroupList(const InvocationContext& ctx, HostGroupList& groups, bool numbered) {
  std::sort(groups.begin(), groups.end(), HostGroupBefore);
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(groups, ui_);
    return;
  }
  PrintHostGroupTable(ui_, groups, numbered);
}

Result<void> DedicatedHosts::ListGroups(InvocationContext& ctx) {
  // BeginList yields the resource group to filter by. Its first member is the ID that InGroup uses
  // below.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("dedicated host groups"), true);
  if (!group) return Fail(group.error());
  // The fetch runs through Spawn, and Get takes its result before the command goes on.
  DHGsResult result = Spawn([this] { return FetchAllGroups(); }).Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list host groups."), *result.Error, ui_));
  // Filtering happens only after every page has been fetched. The API request itself carries no
  // resource group.
  HostGroupList kept = common::InGroup(result.List, group->first);
  PrintGroupList(ctx, kept, false);
  return {};
}

// The output format is checked before the group ID is resolved, so a bad format fails before any
// lookup or API call.
Result<void> DedicatedHosts::GetGroup(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetHostGroupID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting host group {{.Group}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"Group", *id}})));
  client::dedicated_hosts::IDParams params;
  params.ID = *id;
  auto got = client_->GetDedicatedHostGroup(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show host group."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintHostGroup);
}

// Zone, family and class are all required. Every missing one is gathered into a single error. For
// example, passing only --zone reports both "family" and "class" together.
Result<void> DedicatedHosts::CreateGroup(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const std::string zone = ctx.String("zone"), family = ctx.String("family"), class_name = ctx.String("class");
  plugin::errors::Names missing;
  if (zone.empty()) missing.push_back("zone");
  if (family.empty()) missing.push_back("family");
  if (class_name.empty()) missing.push_back("class");
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  // The name stays empty when --name isn't given.
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";
  // The pair's first member is the resource group ID sent in the body. The second is the name,
  // used only in the progress text.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // The progress message mentions a resource group only when a resource group name was resolved.
  if (group->second.empty())
    ui_.Verbose(TranslateText("Creating host group {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                              ProgressFields(context_, *config_, false, {{"Name", name}})));
  else
    ui_.Verbose(TranslateText(
        "Creating host group {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as user "
        "{{.Username}}...",
        ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));

  client::dedicated_hosts::CreateDedicatedHostGroupParams params;
  models::DedicatedHostGroupPrototype& body = params.Body.emplace();
  body.Zone.emplace().Name = zone;
  body.Family = family;  // as typed: the API judges family and class
  body.Class = class_name;
  body.Name = name;
  // With no resource group ID, the field is left out of the body instead of being sent empty.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateDedicatedHostGroup(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a host group."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintHostGroup);
}

// Only the name can change. An empty --name is a usage error, raised before any API call.
Result<void> DedicatedHosts::SetGroup(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetHostGroupID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating host group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::dedicated_hosts::UpdateDedicatedHostGroupParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateDedicatedHostGroup(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update host group."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintHostGroup);
}

// Deletion shares one flow with the host delete. DeleteEach gets the multi-ID getter and the
// client's delete method, and fills the templated texts below.
Result<void> DedicatedHosts::DeleteGroup(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete host group {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting host group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Host group {{.ID}} is deleted.",
      .deleted_many = "Host groups {{.IDs}} are deleted.",
      .failed = "Failed to delete host group {{.IDs}}.",
      .id_field = "ID"};
  return DeleteEach(ctx, kTexts, &DedicatedHosts::GetHostGroupIDs,
                    &client::dedicated_hosts::Client::DeleteDedicatedHostGroup);
}

}  // namespace qv::commands::dedicated_hosts

// The commands on dedicated hosts: list, get, create, update and delete, and the fetch
// and list printer the instance commands share.
#include <algorithm>

#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/common/params.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/dedicated_hosts/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::dedicated_hosts {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// --enabled when given: exactly "true" or "false", anything else a usage error.
Result<std::optional<bool>> EnabledOption(const InvocationContext& ctx) {
  // Returns a Result that carries the parsed optional value. A bad value comes back as the error
  // instead.
  return common::TrueOrFalseIfSet(ctx, "enabled");
}

}  // namespace

// Same paging walk as FetchAllGroups, appending each page's DedicatedHosts. Errors are kept in
// result.Error for the caller.
DHsResult DedicatedHosts::FetchAll() {
  DHsResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::dedicated_hosts::ListHostsParams params;
        // The first page is requested without a start token. Only later pages pass the token that
        // ForEachPage hands in.
        if (!start.empty()) params.Start = start;
        return client_->ListHosts(params);
      },
      [&](const models::DedicatedHostCollection& page) { common::Append(result.List, page.DedicatedHosts); });
  return result;
}

// Reorders the caller's vector in place by zone, host group name, then host name. An unreadable
// format falls through to the table view, and the JSON writer's result is dropped.
void DedicatedHosts::PrintList(const InvocationContext& ctx, HostList& hosts, bool numbered) {
  std::sort(hosts.begin(), hosts.end(), HostBefore);
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(hosts, ui_);
    return;
  }
  PrintHostTable(ui_, hosts, numbered);
}

Result<void> DedicatedHosts::List(InvocationContext& ctx) {
  // The first member of the returned pair is the resource group ID that InGroup filters on after
  // fetching.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("dedicated hosts"), true);
  if (!group) return Fail(group.error());
  // All pages are fetched through Spawn, and Get takes the combined result before filtering.
  DHsResult result = Spawn([this] { return FetchAll(); }).Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list hosts."), *result.Error, ui_));
  HostList kept = common::InGroup(result.List, group->first);
  PrintList(ctx, kept, false);
  return {};
}

// The format is validated before the host ID is resolved, so a bad format fails first.
Result<void> DedicatedHosts::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetHostID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting host {{.Host}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"Host", *id}})));
  client::dedicated_hosts::IDParams params;
  params.ID = *id;
  auto got = client_->GetHost(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show host."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintHost);
}

// The format is resolved once. Its JSON flag is passed both to the group name lookup and to the
// final ShowRecord.
Result<void> DedicatedHosts::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  const std::string profile = ctx.String("profile");
  std::string group_id = ctx.String("host-group-id");
  // The exclusivity check runs first, so giving both --host-group-id and --host-group-name fails
  // before any lookup.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"host-group-id", "host-group-name"}); !r)
    return Fail(r.error());
  // The group name is looked up before the missing options are reported.
  if (const std::string group_name = ctx.String("host-group-name"); !group_name.empty()) {
    // Resolves the group name to an ID by looking up dedicated host groups. The result replaces
    // whatever --host-group-id held.
    auto found = common::SelectResourceID(group_name, json, context_, ui_, common::kDedicatedHostGroup, {});
    if (!found) return Fail(FailGotError(found.error(), ui_));
    group_id = *found;
  }
  plugin::errors::Names missing;
  if (profile.empty()) missing.push_back("profile");
  // Reported as host-group-id even when the group was meant to come from a name, because after the
  // lookup only the ID matters.
  if (group_id.empty()) missing.push_back("host-group-id");
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";
  // A bad --enabled value fails here, after the required options are checked.
  auto enabled = EnabledOption(ctx);
  if (!enabled) return Fail(enabled.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  if (group->second.empty())
    ui_.Verbose(TranslateText("Creating host {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                              ProgressFields(context_, *config_, false, {{"Name", name}})));
  else
    ui_.Verbose(TranslateText(
        "Creating host {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as user "
        "{{.Username}}...",
        ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));

  client::dedicated_hosts::CreateHostParams params;
  models::DedicatedHostPrototype& body = params.Body.emplace();
  body.Profile.emplace().Name = profile;
  body.Group.emplace().ID = group_id;
  // The optional is copied as is, so when --enabled isn't given the field stays empty.
  body.InstancePlacementEnabled = *enabled;
  body.Name = name;
  // The resource group ID is added to the body only when one was resolved.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateHost(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a host."), created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload, PrintHost);
}

// The patch is filled before the flag check. An empty --name still lands in patch.Name as an empty
// string.
Result<void> DedicatedHosts::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetHostID(ctx);
  if (!id) return Fail(id.error());
  client::dedicated_hosts::UpdateHostParams params;
  params.ID = *id;
  models::DedicatedHostPatch& patch = params.Body.emplace();
  patch.Name = ctx.String("name");
  // A malformed --enabled fails before the no-flag check below, so it is reported as its own
  // error.
  auto enabled = EnabledOption(ctx);
  if (!enabled) return Fail(enabled.error());
  patch.InstancePlacementEnabled = *enabled;
  // Any option counts, the output format too: such an update sends an empty patch.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating host {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  auto updated = client_->UpdateHost(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update host."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintHost);
}

// Shares the delete flow with host groups. DeleteEach gets the multi-ID getter and the client's
// host delete method.
Result<void> DedicatedHosts::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete host {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting host {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Host {{.ID}} is deleted.",
      .deleted_many = "Hosts {{.IDs}} are deleted.",
      .failed = "Failed to delete host {{.IDs}}.",
      .id_field = "ID"};
  return DeleteEach(ctx, kTexts, &DedicatedHosts::GetHostIDs, &client::dedicated_hosts::Client::DeleteHost);
}

}  // namespace qv::commands::dedicated_hosts

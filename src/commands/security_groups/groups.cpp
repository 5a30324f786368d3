// The commands on whole security groups: list, get, create, update and delete.
#include <algorithm>

#include "client/security_groups/security_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/security_groups/display.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::security_groups {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Groups in development are listed and read only with this feature on.
std::optional<std::string> Maturity() {
  // Both the list pages and the single get send this value as Maturity; with the flag off the
  // field stays empty, so those requests carry no maturity value.
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET_VPE")) return "development";
  return std::nullopt;
}

}  // namespace

// Each page request gets the token that common::FetchPages hands the lambda; an empty token means
// the first page, so Start is set only on later pages, and every request carries the same
// Maturity. `arrived` is passed to common::FetchPages with the pages; List uses it to pass in its
// filter's Arrivals().
common::ListedPages<models::SecurityGroup> SecurityGroups::FetchPages(
    const std::function<void(const std::optional<models::SecurityGroup>&)>& arrived) {
  // The member pointer names the field of each SecurityGroupCollection page that holds its
  // records.
  return common::FetchPages(
      [&](const std::string& start) {
        client::security_groups::ListSecurityGroupsParams params;
        if (!start.empty()) params.Start = start;
        params.Maturity = Maturity();
        return client_->ListSecurityGroups(params);
      },
      &models::SecurityGroupCollection::SecurityGroups, arrived);
}

// FetchPages is called here without a callback. The pages are flattened into one list and any
// error is returned beside that list, so a caller gets the flattened pages together with the
// failure rather than a bare error.
SecurityGroupsResult SecurityGroups::FetchAll() {
  common::ListedPages<models::SecurityGroup> listed = FetchPages();
  return SecurityGroupsResult{common::Flatten(listed.Pages), std::move(listed.Error)};
}

// Entries that are nullopt are skipped; each present group's ResourceGroup goes through
// common::FillUnnamedGroup with the plugin context.
void SecurityGroups::AddResourceGroupName(SecurityGroupList& groups) {
  for (auto& g : groups)
    if (g) common::FillUnnamedGroup(g->ResourceGroup, context_);
}

// Unlike List, this sorts the records themselves in place with GroupLess, then prints pointers to
// them in that order.
void SecurityGroups::PrintList(const InvocationContext& ctx, SecurityGroupList& groups, bool numbered) {
  common::SortRecords(groups, GroupLess);
  PrintRefs(ctx, common::RefsOf(groups), numbered);
}

void SecurityGroups::PrintRefs(const InvocationContext& ctx, const SecurityGroupRefs& groups, bool numbered) {
  // Only an exact "JSON" takes the JSON path; no format, or any other value, prints the table. The
  // result of the JSON write is dropped, as this method returns nothing.
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(groups, ui_);
    return;
  }
  PrintSecurityGroupTable(ui_, groups, numbered);
}

Result<void> SecurityGroups::List(InvocationContext& ctx) {
  // The format is checked first, so a bad format fails before BeginList or any page request.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("security groups"), true);
  if (!group) return Fail(group.error());
  // The group names the API leaves out come from one listing of them: in generation 1
  // a prefetch beside the pages; else started by the first group that lacks its name.
  std::optional<Task<bool>> prefetch;
  // Only generation 1 starts the resource-group prefetch; whether it is running is then passed to
  // the filter.
  if (plugin::CurrentGeneration == 1) prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  common::GroupFilter<models::SecurityGroup> by_group(context_, group->first, prefetch.has_value());
  // The lambda captures by_group and this by reference, which holds only because fetch.Get() below
  // waits for the task before either goes out of scope.
  Task<common::ListedPages<models::SecurityGroup>> fetch = Spawn([&] { return FetchPages(by_group.Arrivals()); });
  common::ListedPages<models::SecurityGroup> listed = fetch.Get();
  // A page failure fails the whole command; none of the pages read before it are printed.
  if (listed.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list security groups."), *listed.Error, ui_));
  // Waiting here makes the prefetch finish before Keep() picks the records and the table is
  // printed, so the names it supplies are in place.
  if (prefetch) prefetch->Get();

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  SecurityGroupRefs kept = common::Select(listed.Pages, by_group.Keep());
  // Only the pointers are reordered; the records keep their page order.
  common::SortRefs(kept, GroupLess);
  // The List command never numbers its rows.
  PrintRefs(ctx, kept, false);
  // Ownership of the pages moves to KeepUntilExit, so they are not destroyed when List returns.
  common::KeepUntilExit(std::move(listed.Pages));
  return {};
}

// Reads every page of the group's targets into one list; a failure on any page fails the call, and
// the targets already appended are dropped.
Result<TargetList> SecurityGroups::FetchAllTargets(const std::string& group_id) {
  TargetList all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::security_groups::ListSecurityGroupTargetsParams params;
        params.SecurityGroupID = group_id;
        if (!start.empty()) params.Start = start;
        return client_->ListSecurityGroupTargets(params);
      },
      [&](const models::SecurityGroupTargetCollection& page) { common::Append(all, page.Targets); });
  if (failed) return Fail(FailGotError(*failed, ui_));
  return all;
}

Result<void> SecurityGroups::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSGID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting security group {{.SecurityGroupID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"SecurityGroupID", *id}})));
  client::security_groups::SecurityGroupParams params;
  params.ID = *id;
  params.Maturity = Maturity();
  auto got = client_->GetSecurityGroup(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // A response without a payload is treated as an empty group rather than as an error.
  models::SecurityGroup group = got->Payload.value_or(models::SecurityGroup{});
  // Targets are fetched separately only with SECURITY_GROUP_TARGET on and only when the response
  // has none. If that fetch fails, the whole get fails even though the group itself was read.
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET") && !group.Targets) {
    auto targets = FetchAllTargets(*id);
    if (!targets) return Fail(targets.error());
    group.Targets = std::move(*targets);
  }
  return ShowRecord(ui_, *format == "JSON", std::optional(std::move(group)), PrintSecurityGroup);
}

Result<void> SecurityGroups::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name may come from the GROUP_NAME argument or --name and may be left out; the VPC comes
  // from its argument, --vpc-id or --vpc-name.
  common::ArgFlagParam name_input{.ArgName = "GROUP_NAME", .NameFlag = "name", .IsFlagOptional = true};
  common::ArgFlagParam vpc_input{
      .ResourceType = common::kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"};
  auto values = common::GetParamValues(
      {.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&name_input, &vpc_input}});
  if (!values) return Fail(values.error());
  // Values come in the order of ArgFlags, and a shorter result leaves the missing ones empty. For
  // example, one value gives that string as the name and an empty VPC.
  std::string name = values->size() > 0 ? (*values)[0] : "", vpc = values->size() > 1 ? (*values)[1] : "";
  // first is the resource group ID sent in the body; second is the text shown in the progress
  // message.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  ui_.Verbose(TranslateText(
      "Creating security group {{.SecurityGroupName}} in resource group {{.ResourceGroup}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"SecurityGroupName", name}, {"ResourceGroup", group->second}})));
  client::security_groups::CreateSecurityGroupParams params;
  models::SecurityGroupPrototype& body = params.Body.emplace();
  body.Name = name;
  // The VPC identity is always set, even when the string is empty.
  body.Vpc = models::VPCIdentity{vpc};
  // With no resource group ID, the field is left out of the request.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  auto created = client_->CreateSecurityGroup(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", created->Payload, PrintSecurityGroup);
}

Result<void> SecurityGroups::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // --name is the only field this update can change, so an empty or unset name is a usage error,
  // raised before the group is looked up.
  std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  auto id = GetSGID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Updating security group {{.SecurityGroupID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"SecurityGroupID", *id}})));
  client::security_groups::UpdateSecurityGroupParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateSecurityGroup(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", updated->Payload, PrintSecurityGroup);
}

Result<void> SecurityGroups::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete security group {{.SecurityGroupID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting security group {{.SecurityGroupID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Security group {{.ID}} is deleted.",
      .deleted_many = "Security groups {{.IDs}} are deleted.",
      .failed = "Failed to delete security group {{.IDs}}.",
      .id_field = "SecurityGroupID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice mode lets the command take several groups at once.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetSGIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::security_groups::SecurityGroupParams params;
    // Each call deletes only the first ID of the vector it is given.
    params.ID = ids.front();
    if (auto r = client_->DeleteSecurityGroup(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::security_groups

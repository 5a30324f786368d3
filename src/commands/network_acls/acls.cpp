// The commands on whole network ACLs: list, get, create, update and delete.
#include <algorithm>

#include "client/network_acls/network_acls.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/network_acls/display.hpp"
#include "commands/network_acls/network_acls.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::network_acls {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Shared by get, create and update. A missing payload is shown as a default-constructed ACL rather
// than treated as an error.
Result<void> Show(UI& ui, bool json, const std::optional<models::NetworkACL>& acl) {
  models::NetworkACL a = acl.value_or(models::NetworkACL{});
  if (json) return common::WriteRecordJSON(a, ui);
  PrintNetworkACL(ui, a);
  return {};
}

// The rules of --rules: the JSON text itself, or "@" and the file that holds it (read
// as data, never run). A failure is reported here and returned.
Result<models::NetworkACLRulesArray> ReadRules(const InvocationContext& ctx, UI& ui) {
  // The flag value is either the JSON itself or "@" followed by a path; ReadJSONOrFile returns the
  // JSON text in both cases.
  auto text = common::ReadJSONOrFile(ctx.String("rules"), ui);
  if (!text) return Fail(text.error());
  // The message is a format string whose %s receives the decode error. The newline is appended
  // after translation, so translated texts do not need to carry it.
  return common::DecodeJSONInput<models::NetworkACLRulesArray>(
      *text, TranslateText("Unable to unmarshal ACL rules json: %s") + "\n", ui);
}

}  // namespace

Result<void> NetworkACLs::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Prints the list context and returns the resource group to filter on. The last argument is true
  // only in generation 2, matching where the group flags are offered.
  auto begun =
      common::BeginList(ui_, ctx, context_, *config_, TranslateText("network ACLs"), plugin::CurrentGeneration == 2);
  if (!begun) return Fail(begun.error());
  // group.first is the resource group ID that the listing is filtered on below.
  const auto& group = *begun;
  Items<models::NetworkACL> all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::network_acls::ListNetworkAclsParams params;
        // The first page is requested without Start; each later page passes the token of the page
        // before it.
        if (!start.empty()) params.Start = start;
        return client_->ListNetworkAcls(params);
      },
      [&](const models::NetworkACLCollection& page) { common::Append(all, page.NetworkAcls); });
  // A failure on any page discards everything gathered so far.
  if (failed) {
    return Fail(common::FailedTo(TranslateText("Failed to list network ACLs."), *failed, ui_));
  }
  // Filtering happens on this side, after all pages have been fetched, using the ID in
  // group.first.
  Items<models::NetworkACL> kept = common::InGroup(all, group.first);
  // Sorting with ACLLess makes the output order independent of the order in which the pages
  // arrived.
  std::sort(kept.begin(), kept.end(), ACLLess);
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  PrintNetworkACLTable(ui_, kept);
  return {};
}

Result<void> NetworkACLs::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetACLID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting network ACL {{.NetworkID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"NetworkID", *id}})));
  client::network_acls::NetworkACLParams params;
  params.ID = *id;
  auto got = client_->GetNetworkACL(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return Show(ui_, *format == "JSON", got->Payload);
}

Result<void> NetworkACLs::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Both values are read once, so the generation and format checks below all agree.
  const bool gen2 = plugin::CurrentGeneration == 2, json = *format == "JSON";
  // IsFlagOptional lets the name come from the ACL_NAME argument, from --name, or from neither.
  common::ArgFlagParam name_input{.ArgName = "ACL_NAME", .NameFlag = "name", .IsFlagOptional = true};
  common::ArgFlagParam vpc_input{
      .ResourceType = common::kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"};
  common::Params inputs{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&name_input}};
  // The VPC input is only gathered in generation 2. In generation 1, vpc therefore stays empty and
  // no Vpc is sent.
  if (gen2) inputs.ArgFlags.push_back(&vpc_input);
  // Fills each input's Value from its argument or flag; any failure is returned unchanged.
  if (auto r = common::GetParamValues2(inputs); !r) return r;
  const std::string &name = name_input.Value, &vpc = vpc_input.Value;
  // At most one of these three flags may be given, so rules and a source ACL never both reach the
  // body.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"rules", "source-acl-id", "source-acl-name"}); !r)
    return r;
  std::string source = ctx.String("source-acl-id");
  // A source given by name is resolved to an ID. This replaces the empty source-acl-id, since the
  // two flags are exclusive.
  if (std::string by_name = ctx.String("source-acl-name"); !by_name.empty()) {
    auto id = common::SelectResourceID(by_name, json, context_, ui_, common::kNetworkACL, {});
    if (!id) return Fail(FailGotError(id.error(), ui_));
    source = *id;
  }
  client::network_acls::CreateNetworkACLParams params;
  models::NetworkACLPrototype& body = params.Body.emplace();
  body.Name = name;
  // Without a source ACL, SourceNetworkACL stays unset.
  if (!source.empty()) body.SourceNetworkACL = models::NetworkACLIdentity{source};
  if (!vpc.empty()) body.Vpc = models::VPCIdentity{vpc};
  ui_.Verbose(
      TranslateText("Creating network ACL {{.NetworkAclName}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"NetworkAclName", name}})));
  if (gen2) {
    auto group = common::GetResourceGroupID(ctx, context_);
    if (!group) return Fail(FailGotError(group.error(), ui_));
    // An empty group ID leaves ResourceGroup unset rather than sending an empty identity.
    if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  }
  if (ctx.IsSet("rules")) {
    // The rules are read and decoded before the request is sent, so a bad file or bad JSON fails
    // without creating anything.
    auto rules = ReadRules(ctx, ui_);
    if (!rules) return Fail(rules.error());
    // A copy takes the source's rules.
    if (source.empty()) body.Rules = std::move(*rules);
  }
  auto created = client_->CreateNetworkACL(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return Show(ui_, json, created->Payload);
}

Result<void> NetworkACLs::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetACLID(ctx);
  if (!id) return Fail(id.error());
  // Name is the only field this command changes, so an empty name leaves nothing to update.
  std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  ui_.Verbose(
      TranslateText("Updating network ACL {{.NetworkACLID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"NetworkACLID", *id}})));
  client::network_acls::UpdateNetworkACLParams params;
  params.ID = *id;
  // The update body carries only the new name.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateNetworkACL(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return Show(ui_, *format == "JSON", updated->Payload);
}

Result<void> NetworkACLs::Delete(InvocationContext& ctx) {
  // The braces are template fields filled in by the shared flow. id_field names the field that
  // receives each ACL ID.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete network ACL {{.NetworkACLID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting network ACL {{.NetworkACLID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Network ACL {{.ID}} is deleted.",
      .deleted_many = "Network ACLs {{.IDs}} are deleted.",
      .failed = "Failed to delete network ACL {{.IDs}}.",
      .id_field = "NetworkACLID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The ACL IDs form the only input group. They are wrapped in InputValues so the shared flow sees
  // the same shape it gets from resources with several groups.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetACLIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::network_acls::NetworkACLParams params;
    // With a single input group, each call receives just one ACL ID.
    params.ID = ids.front();
    if (auto r = client_->DeleteNetworkACL(params); !r) return Fail(r.error());
    return {};
  };
  // Everything specific to network ACLs is carried in p; the shared flow uses its GetIDs,
  // DeleteFunc and texts.
  return common::DeleteResources(p);
}

}  // namespace qv::commands::network_acls

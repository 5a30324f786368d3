// The commands on file shares: list, get, create, update and delete.
#include "client/shares/shares.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/shares/display.hpp"
#include "commands/shares/shares.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::shares {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The targets of --targets, as JSON text or "@" and a file.
Result<models::ShareTargetPrototypeArray> ReadTargets(const InvocationContext& ctx, UI& ui) {
  // ReadJSONOrFile takes the raw --targets value, either JSON text or @ and a path; a failure
  // there, or in decoding, is returned as it came.
  auto text = common::ReadJSONOrFile(ctx.String("targets"), ui);
  if (!text) return Fail(text.error());
  return common::DecodeJSONInput<models::ShareTargetPrototypeArray>(
      *text, TranslateText("Unable to unmarshal targets json: %s\n"), ui);
}

}  // namespace

Result<void> Shares::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // BeginList resolves the resource group filter; group->first is the ID that InGroup filters on
  // below.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("shares"), true);
  if (!group) return Fail(group.error());
  ShareList all;
  // ForEachPage calls the first lambda with a start token for each page and hands each page to the
  // second lambda, which appends its shares; it returns the failure if one occurs.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::shares::ListSharesParams params;
        // An empty token means the first page, so no Start is sent.
        if (!start.empty()) params.Start = start;
        return client_->ListShares(params);
      },
      [&](const models::ShareCollection& page) { common::Append(all, page.Shares); });
  // A failed page ends the command, and shares gathered from earlier pages are not shown.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list file shares."), *failed, ui_));
  ShareList kept = common::InGroup(all, group->first);
  // JSON output gets the kept list even when it is empty; only the table path prints the no-shares
  // message.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No file shares found"));
    return {};
  }
  PrintShares(ui_, kept);
  return {};
}

Result<void> Shares::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // GetShareID accepts the share either by ID or by name.
  auto id = GetShareID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting file share {{.ShareID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"ShareID", *id}})));
  client::shares::ShareParams params;
  params.ID = *id;
  auto got = client_->GetShare(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show file share."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintShare);
}

Result<void> Shares::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // All missing required flags are collected and reported in one error before any resource group
  // lookup, e.g. giving only --size names zone and profile together.
  std::vector<std::string> missing;
  for (const char* required : {"zone", "profile", "size"})
    if (!ctx.IsSet(required)) missing.push_back(required);
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  // Every resource group error, a usage error too, ends the command as a failure.
  auto group = common::GetResourceGroupID(ctx, context_);
  // Only the message of the group error is kept, and FailWithError reports it through ui_.
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  client::shares::CreateShareParams params;
  // Body is emplaced into params and then filled through the reference, so the request sends what
  // is set here.
  models::SharePrototype& body = params.Body.emplace();
  body.Zone.emplace().Name = ctx.String("zone");
  body.Profile.emplace().Name = ctx.String("profile");
  body.Size = ctx.Int64("size");
  body.Name = ctx.String("name");
  // Targets are read only when the flag is given; a bad value ends the command before any API
  // call.
  if (ctx.IsSet("targets")) {
    auto targets = ReadTargets(ctx, ui_);
    if (!targets) return Fail(targets.error());
    body.Targets = std::move(*targets);
  }
  plugin::Fields values = {{"ShareName", body.Name}};
  // group->second is the resource group name used in the progress line; when it is empty, the
  // wording without a group is chosen.
  if (group->second.empty()) {
    ui_.Verbose(
        TranslateText("Creating file share {{.ShareName}} under account {{.AccountName}} as user {{.Username}}...",
                      ProgressFields(context_, *config_, false, values)));
  } else {
    values["ResourceGroup"] = group->second;
    ui_.Verbose(TranslateText(
        "Creating file share {{.ShareName}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as "
        "user {{.Username}}...",
        ProgressFields(context_, *config_, false, values)));
  }
  // The body names a resource group only when an ID was resolved; otherwise the field stays
  // absent.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateShare(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a file share."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintShare);
}

Result<void> Shares::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetShareID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // --name is the only field this command sends, so an empty one is a usage error rather than an
  // empty update.
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating file share {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::shares::UpdateShareParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateShare(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update file share."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintShare);
}

Result<void> Shares::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete file share {{.ShareID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting file share {{.ShareID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "File share {{.ID}} is deleted.",
      .deleted_many = "File shares {{.IDs}} are deleted.",
      .failed = "Failed to delete file share {{.IDs}}.",
      .id_field = "ShareID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // slice true lets the flow collect several shares from the repeatable SHARE_ID input.
  p.GetIDs = [this](InvocationContext& c) { return GetShareIDs(c, true); };
  // DeleteFunc deletes the share at the front of the vector the flow hands it, and its error goes
  // back to the flow unchanged.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::shares::ShareParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteShare(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::shares

// The commands on the mount targets of a file share: list, get, create (mount), update
// and delete.
#include "client/shares/shares.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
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

// Packs the share and target pair that the get and delete requests of one target both take.
client::shares::ShareTargetParams TargetOf(const std::string& share_id, const std::string& target_id) {
  client::shares::ShareTargetParams params;
  params.ShareID = share_id;
  params.ID = target_id;
  return params;
}

}  // namespace

// Lists the targets of one share in a single request, with no paging loop, after resolving the
// share and printing the list header.
Result<void> Shares::TargetsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetShareID(ctx);
  if (!id) return Fail(id.error());
  // No resource group options: the line names the targeted group.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("share target"), true);
  if (!group) return Fail(group.error());
  client::shares::ListShareTargetsParams params;
  params.ShareID = *id;
  auto listed = client_->ListShareTargets(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list share targets."), listed.error(), ui_));
  TargetList targets;
  // A response without a payload leaves the list empty: JSON then writes an empty list, and the
  // table path prints the none-found line.
  if (listed->Payload) common::Append(targets, listed->Payload->Targets);
  if (*format == "JSON") return common::WriteRecordJSON(targets, ui_);
  if (targets.empty()) {
    ui_.Print(TranslateText("No share targets found"));
    return {};
  }
  PrintTargets(ui_, targets);
  return {};
}

// Resolves exactly one share and one target; index 0 holds the share input and index 1 the target
// input, each with a single value.
Result<void> Shares::TargetGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetShareAndTargetIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // For example, share S1 and target T1 give ShareID S1 and ID T1.
  auto params = TargetOf((*ids)[0][0], (*ids)[1][0]);
  ui_.Verbose(
      TranslateText("Getting target ID {{.TargetID}} for share ID {{.ShareID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"TargetID", params.ID}, {"ShareID", params.ShareID}})));
  auto got = client_->GetShareTarget(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show share target."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintTarget);
}

// Mounts a new target on one share, attached either to a VPC or to a subnet, and prints the
// created record.
Result<void> Shares::TargetCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only the share input is resolved here; the new target has no ID yet.
  auto share = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kFileShare, .ArgName = "SHARE_ID", .IDFlag = "share-id", .NameFlag = "share-name"}});
  if (!share) return Fail(share.error());
  const std::string vpc = ctx.String("vpc"), subnet = ctx.String("subnet");
  // --subnet is hidden, so the error names only what the user can see.
  if (vpc.empty() && subnet.empty()) return Fail(plugin::errors::NewMissingInputOptionError("vpc"));
  if (auto r = plugin::ValidateExclusiveAnyFlags(ctx, {{{"vpc"}, {"subnet"}}}); !r) return r;

  client::shares::CreateShareTargetParams params;
  params.ShareID = (*share)[0][0];
  // emplace creates the request body in place; the fields below fill it.
  models::ShareTargetPrototype& body = params.Body.emplace();
  // Without --name the name field stays unset in the body.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  // Sent as typed: no lookup by name.
  if (!vpc.empty())
    body.Vpc.emplace().ID = vpc;
  else
    body.Subnet.emplace().ID = subnet;
  ui_.Verbose(TranslateText("Mounting target {{.TargetID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"TargetID", vpc}})));
  auto created = client_->CreateShareTarget(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to mount a target."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintTarget);
}

// The name is the only field this update sends, so an empty name is refused as a usage error
// before any request is made.
Result<void> Shares::TargetSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetShareAndTargetIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::shares::UpdateShareTargetParams params;
  params.ShareID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  // The body carries only the new name; nothing else of the target is changed.
  params.Body.emplace().Name = name;
  ui_.Verbose(
      TranslateText("Updating file share target {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", params.ID}})));
  auto updated = client_->UpdateShareTarget(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update file share target."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintTarget);
}

// Deletes one or more targets of one share through the shared delete flow, which confirms, reports
// progress and sums up the results using these texts.
Result<void> Shares::TargetDelete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will delete mounted target {{.TargetID}} for share ID {{.ShareID}} and cannot be undone. Continue "
          "[y/N] ?",
      .deleting =
          "Deleting mounted target {{.TargetID}} for share ID {{.ShareID}} under account {{.AccountName}} as "
          "user {{.Username}}...",
      .deleted = "Share target {{.ID}} is deleted.",
      .deleted_many = "Share targets {{.IDs}} are deleted.",
      .failed = "Failed to delete share target {{.IDs}}.",
      .id_field = "TargetID",
      .parent_fields = {"ShareID"}};
  // NewDeleteParams is filled with the texts first; GetIDs and DeleteFunc are set after it, before
  // DeleteResources runs.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice true lets several targets be named in one share.
  p.GetIDs = [this](InvocationContext& c) { return GetShareAndTargetIDs(c, true); };
  // The lambda reads the share at index 0 and the target at index 1, the order
  // GetShareAndTargetIDs resolves them; at() throws if either is absent.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    auto params = TargetOf(ids.at(0), ids.at(1));
    if (auto r = client_->DeleteShareTarget(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::shares

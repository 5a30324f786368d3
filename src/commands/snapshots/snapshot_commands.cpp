// The commands on snapshots: list, get, create, update, delete, and the delete of
// every snapshot of a source volume.
#include <algorithm>
#include <cctype>

#include "commands/common/name_lookup.hpp"
#include "client/snapshots/snapshots.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/snapshots/display.hpp"
#include "commands/snapshots/snapshots.hpp"
#include "commands/volumes/storage_shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::snapshots {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The texts of both deletes: delete-from-source names the volumes where delete names
// the snapshots.
constexpr common::DeleteTexts kDeleteTexts{
    .confirm = "This will delete snapshot {{.ID}} and cannot be undone. Continue [y/N] ?",
    .deleting = "Deleting snapshot {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
    .deleted = "Snapshot {{.ID}} is deleted.",
    .deleted_many = "Snapshots {{.IDs}} are deleted.",
    .failed = "Failed to delete snapshot {{.IDs}}.",
    .id_field = "ID"};

// True for an all-whitespace string and also for an empty one, since all_of over no characters
// holds: both "" and "  " count as blank.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Sorts in place before either output, so JSON and the table share the same order, unlike the
// share profile list.
Result<void> Snapshots::PrintList(SnapshotList& snapshots, const std::string& format, bool numbered) {
  std::sort(snapshots.begin(), snapshots.end(), SnapshotLess);
  if (format == "JSON") return common::WriteRecordJSON(snapshots, ui_);
  PrintSnapshotTable(ui_, snapshots, numbered);
  return {};
}

// Fetches every snapshot, keeps only the requested resource group, fills in group names and prints
// the result without numbering.
Result<void> Snapshots::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("snapshots"), true);
  if (!group) return Fail(group.error());
  // Resource groups are fetched in parallel with the snapshots, so FillGroupNames can resolve
  // names without waiting on a second round trip.
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  Task<SnapshotsResult> fetch = Spawn([this, &ctx] { return GetAllSnapshots(ctx); });
  // Get blocks until the snapshot fetch finishes; on failure the method returns before waiting on
  // the prefetch.
  SnapshotsResult result = fetch.Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list snapshots."), *result.Error, ui_));
  // The prefetch must finish before FillGroupNames reads the groups it loaded.
  prefetch.Get();

  // Filtering happens after the fetch, on the client side, using the group taken from BeginList.
  SnapshotList kept = common::InGroup(result.Snapshots, group->first);
  volumes::FillGroupNames(kept, context_);
  return PrintList(kept, *format, false);
}

Result<void> Snapshots::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting snapshot {{.SnapshotName}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"SnapshotName", *id}})));
  client::snapshots::SnapshotParams params;
  params.ID = *id;
  auto got = client_->GetSnapshot(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show snapshot."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintSnapshot);
}

// The name may be empty and is sent as given, while an empty --volume is refused before the
// resource group lookup.
Result<void> Snapshots::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const std::string name = ctx.String("name"), volume = ctx.String("volume");
  if (volume.empty()) return Fail(plugin::errors::NewMissingInputOptionError("volume"));
  auto group = common::GetResourceGroupID(ctx, context_);
  // The first member of the group result is the ID sent in the body; the second is only shown in
  // the progress line.
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  ui_.Verbose(TranslateText(
      "Creating snapshot {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));
  client::snapshots::CreateSnapshotParams params;
  models::SnapshotPrototype& body = params.Body.emplace();
  body.SourceVolume = models::VolumeIdentity{volume};
  body.Name = name;
  // An empty group ID leaves ResourceGroup unset in the body, so the request carries no group.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  auto created = client_->CreateSnapshot(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create snapshot."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintSnapshot);
}

Result<void> Snapshots::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // The check is on any flag given, not on the name value, so the name is sent exactly as read.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));

  ui_.Verbose(TranslateText("Updating snapshot {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::snapshots::UpdateSnapshotParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateSnapshot(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update snapshot."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintSnapshot);
}

// Deletes one or more snapshots by ID or name through the shared delete flow.
Result<void> Snapshots::Delete(InvocationContext& ctx) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kDeleteTexts);
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetIDs(c, true);
    if (!ids) return Fail(ids.error());
    // The plain list is wrapped as one input, so DeleteFunc receives one snapshot per call and
    // reads it with front().
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::snapshots::SnapshotParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteSnapshot(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// Deletes every snapshot of each given source volume, one collection request per volume, with the
// same delete flow and texts as delete.
Result<void> Snapshots::DeleteByVolume(InvocationContext& ctx) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kDeleteTexts);
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = common::ResolveInputs(
        c, context_, ui_,
        {{.ResourceType = common::kVolume, .ArgName = "VOLUME", .IDFlag = "volume", .IsSlice = true}});
    if (!ids) return Fail(ids.error());
    // A collection delete without a volume would name every snapshot.
    for (const std::string& id : ids->front())
      if (Blank(id))
        return Fail(plugin::errors::InvalidUsageError(
            TranslateText("{{.Input}} is required.", {{"Input", std::string("VOLUME")}})));
    return ids;
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::snapshots::DeleteSnapshotsParams params;
    // The request filters by source volume, so one call removes all snapshots of that volume.
    params.SourceVolumeID = ids.front();
    if (auto r = client_->DeleteSnapshots(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::snapshots

// The commands on volumes: list, get, create, update and delete.
#include <algorithm>

#include "api/services/search.hpp"
#include "client/storage/storage.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/volumes/display.hpp"
#include "commands/volumes/storage_shared.hpp"
#include "commands/volumes/volumes.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::volumes {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Validates the format and the resource-group choice, then fetches all pages while resource groups
// are prefetched alongside. The prefetch is awaited only after the fetch has succeeded; a fetch
// error returns without waiting on it here.
Result<void> Volumes::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("volumes"), true);
  if (!group) return Fail(group.error());
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  Task<common::ListedPages<models::Volume>> fetch = Spawn([this] { return FetchVolumePages(); });
  common::ListedPages<models::Volume> listed = fetch.Get();
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list volumes."), *listed.Error, ui_));
  prefetch.Get();

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  common::GroupFilter<models::Volume> by_group(context_, group->first, true);
  // kept holds pointers into listed.Pages, so the pages must outlive every use of kept, including
  // the printing below.
  VolumeRefs kept = common::Select(listed.Pages, by_group.Keep());
  common::SortRefs(kept, VolumeLess);
  Result<void> shown;
  // A JSON write error is returned to the caller; the table path always leaves shown empty, which
  // means success.
  if (*format == "JSON")
    shown = common::WriteRecordJSON(kept, ui_);
  else
    PrintVolumeTable(ui_, kept);
  // The pages are handed to KeepUntilExit instead of being freed when the function returns.
  common::KeepUntilExit(std::move(listed.Pages));
  return shown;
}

Result<void> Volumes::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  auto id = GetVolID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting volume {{.VolumeName}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"VolumeName", *id}})));
  client::storage::VolumeParams params;
  params.ID = *id;
  auto got = client_->GetVolume(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show volume."), got.error(), ui_));

  VolumeWithTags shown;
  // A missing payload becomes a default volume, so the view shows dashes.
  static_cast<models::Volume&>(shown) = got->Payload.value_or(models::Volume{});
  // Without a CRN a lookup could only match the tags of some other resource.
  Result<std::vector<std::string>> tags = Fail(std::string("no CRN"));
  if (shown.Crn && !shown.Crn->empty()) tags = api::services::GetTagsByCRN(*shown.Crn, context_);
  // On failure Tags stays unset and JSON writes it as null; only the table output warns.
  if (tags)
    shown.Tags = std::move(*tags);
  else if (!json)
    ui_.Warn(TranslateText("Failed to fetch volume tags."));
  if (json) return common::WriteRecordJSON(shown, ui_);
  PrintVolume(ui_, shown);
  return {};
}

Result<void> Volumes::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "VOLUME_NAME", .NameFlag = "name", .IsFlagOptional = true},
                                       {.ArgName = "PROFILE_NAME", .NameFlag = "profile"},
                                       {.ArgName = "ZONE_NAME", .NameFlag = "zone"}});
  if (!inputs) return Fail(inputs.error());
  // These are references into inputs, and each of the three inputs must hold at least one value
  // for front() to be valid.
  const std::string &name = (*inputs)[0].front(), &profile = (*inputs)[1].front(), &zone = (*inputs)[2].front();
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  ui_.Verbose(TranslateText(
      "Creating volume {{.VolumeName}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VolumeName", name}, {"ResourceGroup", group->second}})));
  client::storage::CreateVolumeParams params;
  models::VolumePrototype& body = params.Body.emplace();
  body.Name = name;
  body.Profile = models::VolumeProfileIdentityByName{profile};
  body.Zone = models::ZoneIdentityByName{zone};
  // An empty group ID leaves ResourceGroup unset in the request.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  body.Capacity = ctx.Int64("capacity");
  // IOPS is sent only when the flag was given; capacity is always taken from the flag value.
  if (ctx.IsSet("iops")) body.Iops = ctx.Int64("iops");
  // An empty key leaves EncryptionKey unset.
  if (std::string key = ctx.String("encryption-key"); !key.empty()) body.EncryptionKey = api::EncryptionKey{key};
  auto created = client_->CreateVolume(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create volume."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPlainVolume);
}

Result<void> Volumes::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVolID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // Rejects an update that names no flag before any API call is made.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));

  // The placeholder {{.VoluemID}} and the map key "VoluemID" must match exactly for the ID to
  // appear in the message.
  ui_.Verbose(TranslateText("Updating volume {{.VoluemID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"VoluemID", *id}})));
  client::storage::UpdateVolumeParams params;
  params.ID = *id;
  models::VolumePatch& body = params.Body.emplace();
  body.Name = name;
  // Capacity is sent only when given, so an update of the name alone leaves the size untouched.
  if (ctx.IsSet("capacity")) body.Capacity = ctx.Int64("capacity");
  auto updated = client_->UpdateVolume(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update volume."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPlainVolume);
}

Result<void> Volumes::Delete(InvocationContext& ctx) {
  // id_field names the placeholder key that the confirm and deleting texts use for the ID.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete volume {{.VolumeID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting volume {{.VolumeID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Volume {{.ID}} is deleted.",
      .deleted_many = "Volumes {{.IDs}} are deleted.",
      .failed = "Failed to delete volume {{.IDs}}.",
      .id_field = "VolumeID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Passing true lets GetVolIDs return several IDs.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetVolIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  // Deletes only the first ID of the list it is given.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::storage::VolumeParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteVolume(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::volumes

// The volume attachments of an instance: list, get, attach (an existing volume or a new
// one the request creates), update and detach.
#include "client/compute/compute.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/volume_attachment.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// The new volume of an attachment, from the volume options.
Result<models::VolumePrototypeInstanceContext> NewAttachedVolume(const InvocationContext& ctx) {
  // The new volume always needs a profile, and it needs a capacity only when it is not cloned. For
  // example, --profile P with --source-snapshot S passes with capacity 0, while --profile P alone
  // fails.
  const std::string profile = ctx.String("profile"), snapshot = ctx.String("source-snapshot");
  const int64_t capacity = ctx.Int64("capacity");
  if (profile.empty() || (capacity == 0 && snapshot.empty()))
    return Fail(InvalidUsageError(
        TranslateText("{{.ProfileFlag}} is required, {{.CapacityFlag}} is required if the new volume is not cloned by "
                      "supplying the {{.SourceSnapshotFlag}}",
                      {{"ProfileFlag", "--profile"},
                       {"CapacityFlag", "--capacity"},
                       {"SourceSnapshotFlag", "--source-snapshot"}})));
  models::VolumePrototypeInstanceContext volume;
  volume.Profile = models::VolumeProfileIdentityByName{.Name = profile};
  // Capacity is sent as read, so the snapshot case sends 0.
  volume.Capacity = capacity;
  volume.Iops = ctx.Int64("iops");
  volume.Name = ctx.String("new-volume-name");
  if (!snapshot.empty()) {
    volume.SourceSnapshot.emplace();
    volume.SourceSnapshot->ID = snapshot;
  }
  // An encryption key CRN is set only when the option is non-empty.
  if (std::string key = ctx.String("encryption-key"); !key.empty())
    volume.EncryptionKey = api::EncryptionKey{.Crn = key};
  return volume;
}

}  // namespace

Result<void> Instances::ListVolAttachments(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing volume attachments of instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"InstanceID", *id}})));
  client::compute::ListInstanceVolumeAttachmentsParams params;
  params.InstanceID = *id;
  auto listed = client_->ListInstanceVolumeAttachments(params);
  if (!listed) return Fail(FailGotError(listed.error(), ui_));
  AttachmentList attachments;
  // A response without a payload or without the list becomes an empty list, so an absent list and
  // an empty one are handled alike.
  if (listed->Payload && listed->Payload->VolumeAttachments) attachments = *listed->Payload->VolumeAttachments;
  return ShowList(ui_, *format == "JSON", attachments, TranslateText("No volume attachments were found."),
                  PrintVolAttachmentTable);
}

Result<void> Instances::GetVolAttachment(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The instance ID comes first and the attachment ID second.
  auto ids = getInstVolAttachID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting volume attachment {{.VdiskID}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"VdiskID", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  client::compute::InstanceItemParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = client_->GetInstanceVolumeAttachment(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintVolAttachment);
}

Result<void> Instances::CreateVolAttachment(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only positional inputs may leave the volume out, and only when a new one can be
  // described.
  common::ArgFlagParam name{.ArgName = "NAME", .NameFlag = "name", .IsFlagOptional = true};
  common::ArgFlagParam instance{
      .ResourceType = common::kInstance, .ArgName = "INSTANCE", .IDFlag = "instance-id", .NameFlag = "instance-name"};
  common::ArgFlagParam volume{.ResourceType = common::kVolume,
                              .ArgName = "VOLUME",
                              .IDFlag = "volume-id",
                              .NameFlag = "volume-name",
                              .IsArgOptional = plugin::IsFeatureEnabled("SNAPSHOT")};
  common::Params inputs{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&name, &instance, &volume}};
  // Fills each ArgFlagParam's Value in place, and the code below reads those values.
  if (auto r = common::GetParamValues2(inputs); !r) return Fail(r.error());

  models::VolumeAttachmentPrototype body;
  body.Name = name.Value;
  // A resolved volume is attached by ID and the volume options are not read. Otherwise
  // NewAttachedVolume builds a volume from them or refuses them.
  if (!volume.Value.empty()) {
    body.Volume.emplace().ID = volume.Value;
  } else {
    auto made = NewAttachedVolume(ctx);
    if (!made) return Fail(made.error());
    body.Volume = std::move(*made);
  }
  // The value is read in any letter case. A given word that is neither true nor false fails here,
  // before any request.
  auto auto_delete = common::TrueOrFalseIfSet(ctx, "auto-delete", common::BooleanSpelling::AnyCase);
  if (!auto_delete) return Fail(auto_delete.error());
  body.DeleteVolumeOnInstanceDelete = *auto_delete;

  ui_.Verbose(TranslateText(
      "Creating volume attachment {{.Name}} for instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", name.Value}, {"InstanceID", instance.Value}})));
  client::compute::CreateInstanceVolumeAttachmentParams params;
  params.InstanceID = instance.Value;
  params.Body = std::move(body);
  auto created = client_->CreateInstanceVolumeAttachment(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintVolAttachment);
}

Result<void> Instances::SetVolAttachment(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInstVolAttachID(ctx);
  if (!ids) return Fail(ids.error());
  const std::string name = ctx.String("name");
  // Both checks read the raw strings. For example, only --name N passes, and the body then carries
  // name N and the auto-delete value read below.
  if (name.empty() && ctx.String("auto-delete").empty())
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  // A given but empty --auto-delete is refused too: it would switch the setting off.
  auto auto_delete = common::TrueOrFalseIfSet(ctx, "auto-delete", common::BooleanSpelling::AnyCase);
  if (!auto_delete) return Fail(auto_delete.error());
  client::compute::UpdateInstanceVolumeAttachmentParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  // The name is always put in the body, even when it is empty.
  params.Body.emplace().Name = name;
  params.Body->DeleteVolumeOnInstanceDelete = *auto_delete;
  ui_.Verbose(TranslateText(
      "Updating volume attachment {{.VdiskID}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VdiskID", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  auto updated = client_->UpdateInstanceVolumeAttachment(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintVolAttachment);
}

Result<void> Instances::DeleteVolAttachment(InvocationContext& ctx) {
  // The templates use different placeholders: VdiskID and InstanceID in the confirm and progress
  // texts, ID for one deletion, and IDs for several or for a failure.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete volume attachment {{.VdiskID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting volume attachment {{.VdiskID}} from instance {{.InstanceID}} under account "
                  "{{.AccountName}} as user {{.Username}}...",
      .deleted = "Volume attachment {{.ID}} is deleted.",
      .deleted_many = "Volume attachment {{.IDs}} are deleted.",
      .failed = "Failed to delete volume attachment {{.IDs}}.",
      .id_field = "VdiskID",
      .parent_fields = {"InstanceID"}};
  // One after another, in the order given; a failure does not stop the later ones.
  return DeleteItems(ctx, kTexts, &Instances::getInstVolAttachIDs,
                     &client::compute::Client::DeleteInstanceVolumeAttachment, true);
}

}  // namespace qv::commands::instances

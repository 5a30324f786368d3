// The instance storage disks of an instance: list, get and rename.
#include "client/instances/instances.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/instance_disk.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Resolves the instance and then the disk, from the INSTANCE and INSTANCE_DISK arguments or their
// flags; the disk uses the flags "id" and "n". The first resolved value of each is returned:
// element 0 is the instance ID and element 1 the disk ID. GetDisk and SetDisk index the result by
// these positions.
Result<std::vector<std::string>> Instances::getInstDiskID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {{.ResourceType = common::kInstance,
                               .ArgName = "INSTANCE",
                               .IDFlag = "instance-id",
                               .NameFlag = "instance-name"},
                              {.ResourceType = common::kInstanceDisk,
                               .ArgName = "INSTANCE_DISK",
                               .IDFlag = "id",
                               .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return std::vector<std::string>{(*values)[0][0], (*values)[1][0]};
}

Result<void> Instances::ListDisks(InvocationContext& ctx) {
  // The output format is checked before any lookup, so a bad format fails without an API call.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing disks of instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"InstanceID", *id}})));
  client::instances::ListInstanceDisksParams params;
  params.InstanceID = *id;
  auto listed = instances_client_->ListInstanceDisks(params);
  if (!listed) return Fail(FailGotError(listed.error(), ui_));
  DiskList disks;
  // An absent payload or disk list leaves `disks` empty. ShowList then writes an empty JSON list,
  // or prints the "No instance disks were found." line.
  if (listed->Payload && listed->Payload->Disks) disks = *listed->Payload->Disks;
  return ShowList(ui_, *format == "JSON", disks, TranslateText("No instance disks were found."), PrintDiskTable);
}

Result<void> Instances::GetDisk(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Both IDs are resolved before the progress line, which names the disk and the instance.
  auto ids = getInstDiskID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting instance disk {{.VdiskID}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"VdiskID", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  client::instances::GetInstanceDiskParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = instances_client_->GetInstanceDisk(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // ShowRecord writes the payload as JSON, or prints it with PrintDisk, depending on the output
  // format.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintDisk);
}

Result<void> Instances::SetDisk(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInstDiskID(ctx);
  if (!ids) return Fail(ids.error());
  // The name is the only value this command can change, so an empty one is rejected as a usage
  // error before any request is sent.
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText(
      "Updating instance disk {{.VdiskID}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VdiskID", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  client::instances::UpdateInstanceDiskParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  // The body is created and carries only the new name.
  params.Body.emplace().Name = name;
  auto updated = instances_client_->UpdateInstanceDisk(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  // The updated record returned by the API is shown, not the values that were sent.
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintDisk);
}

}  // namespace qv::commands::instances

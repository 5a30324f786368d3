// The local disks of a server: list, view and rename.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Checks the output format first and then the server ID, and returns on the first failure. A reply
// without a payload or disk list counts as no disks, so JSON output writes an empty list while
// table output prints a message instead.
Result<void> BareMetalServers::ListDisks(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing disks of bare metal server {{.ServerID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ServerID", *id}})));
  client::bare_metal_servers::ListBareMetalServerDisksParams params;
  params.BareMetalServerID = *id;
  auto listed = client_->ListBareMetalServerDisks(params);
  if (!listed) return Fail(plugin::FailGotError(listed.error(), ui_));
  DiskList disks;
  if (listed->Payload && listed->Payload->Disks) disks = *listed->Payload->Disks;
  if (*format == "JSON") return common::WriteRecordJSON(disks, ui_);
  if (disks.empty()) {
    ui_.Print(TranslateText("No disks were found."));
    return {};
  }
  PrintDiskTable(ui_, disks);
  return {};
}

// GetDiskID yields two IDs: index 0 is the server and index 1 is the disk. ShowRecord then chooses
// between JSON output and the PrintDisk key-value view.
Result<void> BareMetalServers::GetDisk(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetDiskID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting disk {{.VdiskID}} of bare metal server {{.ServerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"VdiskID", (*ids)[1]}, {"ServerID", (*ids)[0]}})));
  client::bare_metal_servers::ServerItemParams params;
  params.BareMetalServerID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = client_->GetBareMetalServerDisk(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintDisk);
}

Result<void> BareMetalServers::SetDisk(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetDiskID(ctx);
  if (!ids) return Fail(ids.error());
  // Name is the only flag checked, and an empty value counts as not given, so the command fails
  // with a usage error before any request is sent.
  std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText(
      "Updating instance disk {{.VdiskID}} of instance {{.ServerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VdiskID", (*ids)[1]}, {"ServerID", (*ids)[0]}})));
  client::bare_metal_servers::UpdateBareMetalServerDiskParams params;
  params.BareMetalServerID = (*ids)[0];
  params.ID = (*ids)[1];
  // emplace creates the request body, and only Name is set on it.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateBareMetalServerDisk(params);
  if (!updated) return Fail(plugin::FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintDisk);
}

}  // namespace qv::commands::bare_metal_servers

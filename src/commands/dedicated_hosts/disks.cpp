// The commands on the local disks of a dedicated host: list, get and update. Their API
// errors are reported alone, without a failure line of the command's own.
#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/dedicated_hosts/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::dedicated_hosts {

// The output format is checked before the host is resolved, so a bad format fails first. Both
// failures return before any progress line or API call.
Result<void> DedicatedHosts::ListDisks(InvocationContext& ctx) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto host = GetHostID(ctx);
  if (!host) return Fail(host.error());
  ui_.Verbose(
      TranslateText("Listing disks of dedicated host {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    common::ProgressFields(context_, *config_, true, {{"ID", *host}})));
  client::dedicated_hosts::ListDedicatedHostDisksParams params;
  params.DedicatedHostID = *host;
  auto listed = client_->ListDedicatedHostDisks(params);
  if (!listed) return Fail(plugin::FailGotError(listed.error(), ui_));
  // When the response has no payload, disks stays unset. JSON output writes that unset value,
  // while the table path prints an empty list, which PrintDiskTable reports as no disks found.
  std::optional<DiskList> disks;
  if (listed->Payload) disks = listed->Payload->Disks;
  if (*format == "JSON") return common::WriteRecordJSON(disks, ui_);
  PrintDiskTable(ui_, disks.value_or(DiskList{}));
  return {};
}

Result<void> DedicatedHosts::GetDisk(InvocationContext& ctx) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // GetDiskID yields a pair: first the host ID, then the disk ID, as the request fields below use
  // them.
  auto ids = GetDiskID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting disk {{.ID}} of dedicated host {{.DedicatedHostID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      common::ProgressFields(context_, *config_, true, {{"ID", ids->second}, {"DedicatedHostID", ids->first}})));
  client::dedicated_hosts::GetDedicatedHostDiskParams params;
  params.DedicatedHostID = ids->first;
  params.ID = ids->second;
  auto got = client_->GetDedicatedHostDisk(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // ShowRecord takes the JSON choice and PrintDisk, the printer for the text view of the payload.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintDisk);
}

Result<void> DedicatedHosts::SetDisk(InvocationContext& ctx) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetDiskID(ctx);
  if (!ids) return Fail(ids.error());
  // The name is the only field this update can change. An empty string counts as not given, so the
  // call is rejected as invalid usage before any progress line or request.
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText(
      "Updating disk {{.ID}} of dedicated host {{.DedicatedHostID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      common::ProgressFields(context_, *config_, false, {{"ID", ids->second}, {"DedicatedHostID", ids->first}})));
  client::dedicated_hosts::UpdateDedicatedHostDiskParams params;
  params.DedicatedHostID = ids->first;
  params.ID = ids->second;
  // emplace builds the request body in place and then sets its only field, the new name.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateDedicatedHostDisk(params);
  if (!updated) return Fail(plugin::FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintDisk);
}

}  // namespace qv::commands::dedicated_hosts

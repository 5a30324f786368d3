// The floating IPs of a server's network interface: list, view, associate, remove.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/display.hpp"
#include "commands/floating_ips/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

Result<void> BareMetalServers::ListInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetNicID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Listing floating IPs of server {{.ID}} network interface {{.InterfaceID}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ID", (*ids)[0]}, {"InterfaceID", (*ids)[1]}})));
  client::bare_metal_servers::ListBareMetalServerNetworkInterfaceFloatingIpsParams params;
  params.BareMetalServerID = (*ids)[0];
  params.NetworkInterfaceID = (*ids)[1];
  auto listed = client_->ListBareMetalServerNetworkInterfaceFloatingIps(params);
  if (!listed) return Fail(plugin::FailGotError(listed.error(), ui_));
  FloatingIPList ips;
  if (listed->Payload && listed->Payload->FloatingIps) ips = *listed->Payload->FloatingIps;
  if (*format == "JSON") return common::WriteRecordJSON(ips, ui_);
  if (ips.empty()) {
    ui_.Print(TranslateText("No floating ips were found."));
    return {};
  }
  PrintInterfaceFloatingIPTable(ui_, ips);
  return {};
}

Result<void> BareMetalServers::GetInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetServerNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting floating IP {{.FloatingIP}} of server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"FloatingIP", (*ids)[2]}, {"ID", (*ids)[0]}})));
  client::bare_metal_servers::NetworkInterfaceFloatingIPParams params;
  params.BareMetalServerID = (*ids)[0];
  params.NetworkInterfaceID = (*ids)[1];
  params.ID = (*ids)[2];
  auto got = client_->GetBareMetalServerNetworkInterfaceFloatingIP(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, floating_ips::PrintFloatingIP);
}

Result<void> BareMetalServers::AddInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetServerNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Creating floating IP {{.FloatingIP}} for server {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"FloatingIP", (*ids)[2]}, {"ID", (*ids)[0]}})));
  client::bare_metal_servers::NetworkInterfaceFloatingIPParams params;
  params.BareMetalServerID = (*ids)[0];
  params.NetworkInterfaceID = (*ids)[1];
  params.ID = (*ids)[2];
  auto added = client_->AddBareMetalServerNetworkInterfaceFloatingIP(params);
  if (!added) return Fail(plugin::FailGotError(added.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", added->Payload, floating_ips::PrintFloatingIP);
}

Result<void> BareMetalServers::RemoveInterfaceFloatingIP(InvocationContext& ctx) {
  auto ids = GetServerNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  const std::string& ip = (*ids)[2];
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(TranslateText(
        "This will disassociate floating IP {{.Floatingip}} from the server and cannot be undone. Continue [y/N] ?",
        {{"Floatingip", ip}}));
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(TranslateText(
      "Disassociating floating IP {{.FloatingipID}} from the server {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"FloatingipID", ip}, {"ID", (*ids)[0]}})));
  client::bare_metal_servers::NetworkInterfaceFloatingIPParams params;
  params.BareMetalServerID = (*ids)[0];
  params.NetworkInterfaceID = (*ids)[1];
  params.ID = ip;
  if (auto r = client_->RemoveBareMetalServerNetworkInterfaceFloatingIP(params); !r)
    return Fail(plugin::FailGotError(r.error(), ui_));
  ui_.Ok();
  ui_.Print(TranslateText("Floating IP {{.FloatingipID}} is disassociated with the server.", {{"FloatingipID", ip}}));
  return {};
}

}  // namespace qv::commands::bare_metal_servers

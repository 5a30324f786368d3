// The floating IPs of an instance's network interface: list, get, associate, remove.
#include "client/compute/compute.hpp"
#include "commands/common/display.hpp"
#include "commands/floating_ips/display.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/floating_ip.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

client::compute::NetworkInterfaceFloatingIPParams BindingOf(const std::vector<std::string>& ids) {
  client::compute::NetworkInterfaceFloatingIPParams params;
  params.InstanceID = ids[0];
  params.NetworkInterfaceID = ids[1];
  params.ID = ids[2];
  return params;
}

}  // namespace

Result<void> Instances::ListInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInstanceAndNICID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Listing floatingips of instance {{.InstanceID}} network interface {{.InterfaceID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"InstanceID", (*ids)[0]}, {"InterfaceID", (*ids)[1]}})));
  client::compute::ListNetworkInterfaceFloatingIpsParams params;
  params.InstanceID = (*ids)[0];
  params.NetworkInterfaceID = (*ids)[1];
  auto listed = client_->ListNetworkInterfaceFloatingIps(params);
  if (!listed) return Fail(FailGotError(listed.error(), ui_));
  FloatingIPList ips;
  if (listed->Payload && listed->Payload->FloatingIps) ips = *listed->Payload->FloatingIps;
  return ShowList(ui_, *format == "JSON", ips, TranslateText("No floating ips were found."), PrintFloatingIPList);
}

Result<void> Instances::GetInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInsNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting floatingip {{.FloatingIP}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"FloatingIP", (*ids)[2]}, {"InstanceID", (*ids)[0]}})));
  auto params = BindingOf(*ids);
  auto got = client_->GetNetworkInterfaceFloatingIP(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, floating_ips::PrintFloatingIP);
}

Result<void> Instances::AddInterfaceFloatingIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInsNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Creating floatingip {{.FloatingIP}} for instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"FloatingIP", (*ids)[2]}, {"InstanceID", (*ids)[0]}})));
  auto params = BindingOf(*ids);
  auto added = client_->CreateInstanceNetworkInterfaceFloatingIPBinding(params);
  if (!added) return Fail(FailGotError(added.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", added->Payload, floating_ips::PrintFloatingIP);
}

Result<void> Instances::RemoveInterfaceFloatingIP(InvocationContext& ctx) {
  auto ids = getInsNicFipID(ctx);
  if (!ids) return Fail(ids.error());
  const std::string& ip = (*ids)[2];
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(TranslateText(
        "This will disassociate floatingip {{.Floatingip}} from the instance and cannot be undone. Continue [y/N] ?",
        {{"Floatingip", ip}}));
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(TranslateText(
      "Disassociating floatingip {{.FloatingipID}} from the instance {{.InstanceID}} under account {{.AccountName}} "
      "as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"FloatingipID", ip}, {"InstanceID", (*ids)[0]}})));
  auto params = BindingOf(*ids);
  if (auto r = client_->DeleteInstanceNetworkInterfaceFloatingIPBinding(params); !r)
    return Fail(FailGotError(r.error(), ui_));
  ui_.Ok();
  ui_.Print(TranslateText("Floatingip {{.FloatingipID}} is disassociated with the instance.", {{"FloatingipID", ip}}));
  return {};
}

}  // namespace qv::commands::instances

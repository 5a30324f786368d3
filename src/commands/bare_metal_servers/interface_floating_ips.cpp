// The floating IPs of a server's network interface: list, view, associate, remove,
// through the flow that instances share.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/interface_floating_ips.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using plugin::TextId;

// These are the server wording for the shared floating-IP flow, which fills the placeholders.
// parent_field names the placeholder that receives the server ID.
constexpr common::InterfaceFloatingIPTexts kServerFloatingIPTexts{
    .listing = TextId("Listing floating IPs of server {{.ID}} network interface {{.InterfaceID}} under account "
                      "{{.AccountName}} as user {{.Username}}..."),
    .getting = TextId("Getting floating IP {{.FloatingIP}} of server {{.ID}} under account {{.AccountName}} as user "
                      "{{.Username}}..."),
    .associating = TextId("Creating floating IP {{.FloatingIP}} for server {{.ID}} under account {{.AccountName}} as "
                          "user {{.Username}}..."),
    .confirm = TextId("This will disassociate floating IP {{.Floatingip}} from the server and cannot be undone. "
                      "Continue [y/N] ?"),
    .disassociating = TextId("Disassociating floating IP {{.FloatingipID}} from the server {{.ID}} under account "
                             "{{.AccountName}} as user {{.Username}}..."),
    .disassociated = TextId("Floating IP {{.FloatingipID}} is disassociated with the server."),
    .parent_field = "ID"};

}  // namespace

// A fresh flow is built for each command. ClientFloatingIPCalls binds the four client calls
// together with the parameter fields that receive the server ID. The ID readers and the list
// printer are then supplied by this command. The lambdas capture this, so the flow must not
// outlive the command object; each entry point below builds it and runs it at once.
common::InterfaceFloatingIPs BareMetalServers::InterfaceFloatingIPFlow() {
  namespace bms = client::bare_metal_servers;
  auto calls =
      common::ClientFloatingIPCalls(*client_, &bms::NetworkInterfaceFloatingIPParams::BareMetalServerID,
                                    &bms::ListBareMetalServerNetworkInterfaceFloatingIpsParams::BareMetalServerID,
                                    &bms::Client::ListBareMetalServerNetworkInterfaceFloatingIps,
                                    &bms::Client::GetBareMetalServerNetworkInterfaceFloatingIP,
                                    &bms::Client::AddBareMetalServerNetworkInterfaceFloatingIP,
                                    &bms::Client::RemoveBareMetalServerNetworkInterfaceFloatingIP);
  calls.interface_ids = [this](InvocationContext& ctx) { return GetNicID(ctx); };
  calls.floating_ip_ids = [this](InvocationContext& ctx) { return GetServerNicFipID(ctx); };
  calls.print_list = PrintInterfaceFloatingIPTable;
  return common::InterfaceFloatingIPs(ui_, context_, *config_, kServerFloatingIPTexts, std::move(calls));
}

// Each of the four entry points builds the flow and hands it a single operation: List, Get,
// Associate or Disassociate.
Result<void> BareMetalServers::ListInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().List(ctx);
}
Result<void> BareMetalServers::GetInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().Get(ctx);
}
Result<void> BareMetalServers::AddInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().Associate(ctx);
}
Result<void> BareMetalServers::RemoveInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().Disassociate(ctx);
}

}  // namespace qv::commands::bare_metal_servers

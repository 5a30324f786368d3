// The floating IPs of an instance's network interface: list, get, associate, remove,
// through the flow that bare metal servers share.
#include "client/compute/compute.hpp"
#include "commands/common/interface_floating_ips.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

using plugin::TextId;

// These are the progress, confirmation and result messages of the shared flow. Their placeholders
// are filled by that flow. `parent_field` names the placeholder that holds the instance ID.
constexpr common::InterfaceFloatingIPTexts kInterfaceFloatingIPTexts{
    .listing =
        TextId("Listing floatingips of instance {{.InstanceID}} network interface {{.InterfaceID}} under account "
               "{{.AccountName}} as user {{.Username}}..."),
    .getting =
        TextId("Getting floatingip {{.FloatingIP}} of instance {{.InstanceID}} under account {{.AccountName}} as "
               "user {{.Username}}..."),
    .associating = TextId("Creating floatingip {{.FloatingIP}} for instance {{.InstanceID}} under account "
                          "{{.AccountName}} as user {{.Username}}..."),
    .confirm = TextId("This will disassociate floatingip {{.Floatingip}} from the instance and cannot be undone. "
                      "Continue [y/N] ?"),
    .disassociating = TextId("Disassociating floatingip {{.FloatingipID}} from the instance {{.InstanceID}} under "
                             "account {{.AccountName}} as user {{.Username}}..."),
    .disassociated = TextId("Floatingip {{.FloatingipID}} is disassociated with the instance."),
    .parent_field = "InstanceID"};

}  // namespace

// Builds a new flow on each call. ClientFloatingIPCalls binds the instance variants of the
// parameter members and client methods. The lambdas capture `this`, so the Instances object has to
// outlive the returned flow.
common::InterfaceFloatingIPs Instances::InterfaceFloatingIPFlow() {
  namespace compute = client::compute;
  auto calls = common::ClientFloatingIPCalls(*client_, &compute::NetworkInterfaceFloatingIPParams::InstanceID,
                                             &compute::ListNetworkInterfaceFloatingIpsParams::InstanceID,
                                             &compute::Client::ListNetworkInterfaceFloatingIps,
                                             &compute::Client::GetNetworkInterfaceFloatingIP,
                                             &compute::Client::CreateInstanceNetworkInterfaceFloatingIPBinding,
                                             &compute::Client::DeleteInstanceNetworkInterfaceFloatingIPBinding);
  // Resolves the instance and interface IDs for listing and associating. The second lambda also
  // resolves the floating IP ID for getting and removing.
  calls.interface_ids = [this](InvocationContext& ctx) { return getInstanceAndNICID(ctx); };
  calls.floating_ip_ids = [this](InvocationContext& ctx) { return getInsNicFipID(ctx); };
  calls.print_list = PrintFloatingIPList;
  return common::InterfaceFloatingIPs(ui_, context_, *config_, kInterfaceFloatingIPTexts, std::move(calls));
}

// Each command builds its own flow and runs one step of it.
Result<void> Instances::ListInterfaceFloatingIP(InvocationContext& ctx) { return InterfaceFloatingIPFlow().List(ctx); }
Result<void> Instances::GetInterfaceFloatingIP(InvocationContext& ctx) { return InterfaceFloatingIPFlow().Get(ctx); }
Result<void> Instances::AddInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().Associate(ctx);
}
Result<void> Instances::RemoveInterfaceFloatingIP(InvocationContext& ctx) {
  return InterfaceFloatingIPFlow().Disassociate(ctx);
}

}  // namespace qv::commands::instances

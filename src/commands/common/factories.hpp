// The family clients of the commands, each new and bound to the regional API base URL
// of the targeted region and current generation as it is at the call. Nothing is
// cached: two calls give two independent clients. The clients are declared here only;
// a caller includes its family's header to use one.
#pragma once

#include <optional>
#include <vector>

#include "support/channel.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::models {
struct FloatingIP;
}
namespace qv::client {
namespace backup_policies {
class Client;
}
namespace bare_metal_servers {
class Client;
}
namespace compute {
class Client;
}
namespace dedicated_hosts {
class Client;
}
namespace endpoint_gateways {
class Client;
}
namespace floating_ips {
class Client;
}
namespace flow_log_collectors {
class Client;
}
namespace images {
class Client;
}
namespace instance_groups {
class Client;
}
namespace instances {
class Client;
}
namespace keys {
class Client;
}
namespace load_balancers {
class Client;
}
namespace network_acls {
class Client;
}
namespace placement_groups {
class Client;
}
namespace public_gateways {
class Client;
}
namespace security_groups {
class Client;
}
namespace shares {
class Client;
}
namespace snapshots {
class Client;
}
namespace storage {
class Client;
}
namespace subnets {
class Client;
}
namespace vpc {
class Client;
}
namespace vpn_gateways {
class Client;
}
namespace vpn_servers {
class Client;
}
}  // namespace qv::client

namespace qv::commands::common {

using sdk::context::PluginContext;

// A base URL that cannot be worked out (a region name unfit for a host) leaves the
// client with none, and its calls fail; the factories themselves cannot fail.
client::vpc::Client NewVPCClient(PluginContext& context);
client::subnets::Client NewSubnetClient(PluginContext& context);
client::security_groups::Client NewSecGrpClient(PluginContext& context);
client::floating_ips::Client NewFloatingIPClient(PluginContext& context);
client::public_gateways::Client NewPublicGatewayClient(PluginContext& context);
client::network_acls::Client NewNetworkACLClient(PluginContext& context);
client::load_balancers::Client NewLoadBalancerClient(PluginContext& context);
// The compute client serves instances and what hangs off them; images and keys are
// families of their own here, each with its factory.
client::compute::Client NewComputeClient(PluginContext& context);
client::images::Client NewImageClient(PluginContext& context);
client::keys::Client NewKeyClient(PluginContext& context);
// Console access tokens, instance disks and instance templates.
client::instances::Client NewInstanceClient(PluginContext& context);
client::storage::Client NewVolumeClient(PluginContext& context);
client::snapshots::Client NewSnapshotClient(PluginContext& context);
client::backup_policies::Client NewBackupPolicyClient(PluginContext& context);
client::shares::Client NewSharesClient(PluginContext& context);
client::bare_metal_servers::Client NewBareMetalServersClient(PluginContext& context);
// Dedicated hosts, their groups, profiles and disks.
client::dedicated_hosts::Client NewDedicatedHostsClient(PluginContext& context);
client::placement_groups::Client NewPlacementGroupClient(PluginContext& context);
client::endpoint_gateways::Client NewEndpointGatewaysClient(PluginContext& context);
client::flow_log_collectors::Client NewFlowLogCollectorClient(PluginContext& context);
client::instance_groups::Client NewInstanceGroupsClient(PluginContext& context);
// VPN gateways, their connections, and the IKE and IPsec policies.
client::vpn_gateways::Client NewVPNClient(PluginContext& context);
client::vpn_servers::Client NewVPNServerClient(PluginContext& context);

struct FloatingipResult {
  std::vector<std::optional<models::FloatingIP>> FloatingIps;
  std::optional<qv::Error> Error;
};

// Every floating IP over all pages, a new client per page. A failed page gives only
// its error; so does a next link that repeats an earlier page.
FloatingipResult GetAllFloatingIPs(PluginContext& context);
// GetAllFloatingIPs as a background task; its one result is the message.
Task<FloatingipResult> SpawnGetAllFloatingIPs(PluginContext& context);

}  // namespace qv::commands::common

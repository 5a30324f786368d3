/*
 * Gives each command family a new API client. A single template builds every client against the
 * base URL worked out at the moment of the call, or an empty URL when there is none. It also
 * collects every floating IP by following next-page links. A new client is made for each page, and
 * a page-token tracker stops the walk on a bad link. The collection can run in the background as a
 * task.
 */
#include "commands/common/factories.hpp"

#include "api/client/endpoint.hpp"
#include "api/client/paging.hpp"
#include "client/backup_policies/backup_policies.hpp"
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "client/compute/compute.hpp"
#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "client/floating_ips/floating_ips.hpp"
#include "client/flow_log_collectors/flow_log_collectors.hpp"
#include "client/images/images.hpp"
#include "client/instance_groups/instance_groups.hpp"
#include "client/instances/instances.hpp"
#include "client/keys/keys.hpp"
#include "client/load_balancers/load_balancers.hpp"
#include "client/network_acls/network_acls.hpp"
#include "client/placement_groups/placement_groups.hpp"
#include "client/public_gateways/public_gateways.hpp"
#include "client/security_groups/security_groups.hpp"
#include "client/shares/shares.hpp"
#include "client/snapshots/snapshots.hpp"
#include "client/storage/storage.hpp"
#include "client/subnets/subnets.hpp"
#include "client/vpc/vpc.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "client/vpn_servers/vpn_servers.hpp"

namespace qv::commands::common {

namespace {

// Worked out anew at each call, so a client holds the URL of the moment it was made.
template <class Client>
Client Make(PluginContext& context) {
  // The URL is looked up on every call, so a change of target between calls is picked up.
  auto url = api::GetTarvoAPIBaseUrl(context);
  // A missing URL becomes an empty string, so making the client cannot fail.
  return Client(context, nullptr, url ? *url : std::string());
}

}  // namespace

// Every factory below goes through Make with its own client type.
client::vpc::Client NewVPCClient(PluginContext& c) { return Make<client::vpc::Client>(c); }
client::subnets::Client NewSubnetClient(PluginContext& c) { return Make<client::subnets::Client>(c); }
client::security_groups::Client NewSecGrpClient(PluginContext& c) { return Make<client::security_groups::Client>(c); }
client::floating_ips::Client NewFloatingIPClient(PluginContext& c) { return Make<client::floating_ips::Client>(c); }
client::public_gateways::Client NewPublicGatewayClient(PluginContext& c) {
  return Make<client::public_gateways::Client>(c);
}
client::network_acls::Client NewNetworkACLClient(PluginContext& c) { return Make<client::network_acls::Client>(c); }
client::load_balancers::Client NewLoadBalancerClient(PluginContext& c) {
  return Make<client::load_balancers::Client>(c);
}
client::images::Client NewImageClient(PluginContext& c) { return Make<client::images::Client>(c); }
client::keys::Client NewKeyClient(PluginContext& c) { return Make<client::keys::Client>(c); }
client::compute::Client NewComputeClient(PluginContext& c) { return Make<client::compute::Client>(c); }
client::instances::Client NewInstanceClient(PluginContext& c) { return Make<client::instances::Client>(c); }
client::storage::Client NewVolumeClient(PluginContext& c) { return Make<client::storage::Client>(c); }
client::snapshots::Client NewSnapshotClient(PluginContext& c) { return Make<client::snapshots::Client>(c); }
client::backup_policies::Client NewBackupPolicyClient(PluginContext& c) {
  return Make<client::backup_policies::Client>(c);
}
client::shares::Client NewSharesClient(PluginContext& c) { return Make<client::shares::Client>(c); }
client::bare_metal_servers::Client NewBareMetalServersClient(PluginContext& c) {
  return Make<client::bare_metal_servers::Client>(c);
}
client::dedicated_hosts::Client NewDedicatedHostsClient(PluginContext& c) {
  return Make<client::dedicated_hosts::Client>(c);
}
client::placement_groups::Client NewPlacementGroupClient(PluginContext& c) {
  return Make<client::placement_groups::Client>(c);
}
client::endpoint_gateways::Client NewEndpointGatewaysClient(PluginContext& c) {
  return Make<client::endpoint_gateways::Client>(c);
}
client::flow_log_collectors::Client NewFlowLogCollectorClient(PluginContext& c) {
  return Make<client::flow_log_collectors::Client>(c);
}
client::instance_groups::Client NewInstanceGroupsClient(PluginContext& c) {
  return Make<client::instance_groups::Client>(c);
}
client::vpn_gateways::Client NewVPNClient(PluginContext& c) { return Make<client::vpn_gateways::Client>(c); }
client::vpn_servers::Client NewVPNServerClient(PluginContext& c) { return Make<client::vpn_servers::Client>(c); }

FloatingipResult GetAllFloatingIPs(PluginContext& context) {
  FloatingipResult result;
  // Follows the next links in turn and rejects a link that cannot continue the walk, such as one
  // repeating an earlier page.
  api::PageTokens tokens;
  std::string start;
  do {
    client::floating_ips::ListFloatingIpsParams params;
    // The first request has no start token.
    if (!start.empty()) params.Start = start;
    auto page = NewFloatingIPClient(context).ListFloatingIps(params);
    // A failed page drops every item gathered so far and returns only the error.
    if (!page) return {{}, page.error()};
    // A page without a payload ends the walk, keeping what was gathered.
    if (!page->Payload) break;
    if (page->Payload->FloatingIps)
      for (auto& ip : *page->Payload->FloatingIps) result.FloatingIps.push_back(std::move(ip));
    auto next = tokens.Next(page->Payload->Next);
    if (!next) return {{}, next.error()};
    // An empty next token means the last page has been read.
    start = *next;
  } while (!start.empty());
  return result;
}

Task<FloatingipResult> SpawnGetAllFloatingIPs(PluginContext& context) {
  // The context is captured by reference, so it must outlive the task.
  return Spawn([&context] { return GetAllFloatingIPs(context); });
}

}  // namespace qv::commands::common

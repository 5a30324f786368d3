/*
 * Finds resources by name for each kind that supports name lookup, through a table keyed by kind
 * code. Each entry's list function is a ListKind instantiation that fills the list call's
 * parameters from the parent IDs, calls a freshly made client once, and keeps the records whose
 * name equals the one searched for. Paged kinds send the caller's token as Start and report the
 * token of the following page. One-call kinds read a single reply and leave Next empty.
 * FindResourceKind returns an entry by code, and callers ask for one page at a time, passing back
 * the token they got.
 */
#include "commands/common/resource_kinds.hpp"

#include <algorithm>
#include <iterator>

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
#include "commands/common/factories.hpp"

namespace qv::commands::common {

namespace {

// Recovers the parameter struct type from a client list method's pointer type, so the table never
// names it. Only the specialization below is defined, so a Method of any other shape (a const
// member, params by value, a non-Result return) fails to compile instead of being called wrongly.
template <class M>
struct ListMethod;
// Matches a non-const member taking its params by non-const reference and returning Result; P
// becomes Params, which ListKind default-constructs and fills.
template <class C, class P, class R>
struct ListMethod<Result<R> (C::*)(P&)> {
  using Params = P;
};

// Gives a reference to the record's ID, or to a function-local static empty string when the record
// has none, so a record without an ID yields an empty ID instead of dereferencing an empty
// optional. The static outlives every caller, so the returned reference never dangles, and
// push_back copies it anyway.
const std::string& NameOf(const std::optional<std::string>& name) {
  static const std::string none;
  return name ? *name : none;
}

// Appends {ID, name} for each present record whose name is set and equal to `name`, compared byte
// for byte with no case folding or trimming. Null entries and unnamed records are skipped, and
// several records with the same name are all appended in the reply's order.
template <class Item>
void CollectMatches(const std::optional<std::vector<std::optional<Item>>>& items, const std::string& name,
                    std::vector<Resource>& out) {
  // A reply with no list at all yields no matches, not an error.
  if (!items) return;
  for (const auto& item : *items)
    if (item && item->Name && *item->Name == name) out.push_back({NameOf(item->ID), *item->Name});
}

// kAll marks a kind whose list takes a page token and whose reply carries Next; kOneCall marks one
// that returns every record at once. The if constexpr branches below mean a one-call kind's params
// and payload need not have Start or Next members at all.
enum class Pages { kAll, kOneCall };

// One list call of a kind: a new client from `Factory`, the parent IDs into the
// `Parents` members in order, the token as Start for a paged kind, and the matches of
// the `Items` list of the reply.
template <Pages kPages, auto Factory, auto Method, auto Items, auto... Parents>
Result<KindPage> ListKind(PluginContext& context, const std::vector<std::string>& parents, const std::string& start,
                          const std::string& name) {
  // Default-constructed, so every field the table does not name keeps its default and goes out
  // unset.
  typename ListMethod<decltype(Method)>::Params params;
  // The comma fold assigns the parent IDs to the Parents members left to right, with i kept in
  // step by that order. For example, with parents {vpc-1, rt-2} and Parents VpcID, RoutingTableID,
  // VpcID gets vpc-1 and RoutingTableID gets rt-2. A member with no matching parent gets an empty
  // string, and extra parents are ignored.
  size_t i = 0;
  ((params.*Parents = i < parents.size() ? parents[i] : std::string(), ++i), ...);
  // An empty start means the first page, so Start stays unset instead of being sent empty.
  if constexpr (kPages == Pages::kAll) {
    if (!start.empty()) params.Start = start;
  }
  // A new client for every page, made by the kind's factory from the context.
  auto client = Factory(context);
  auto reply = (client.*Method)(params);
  // A failed call is passed up unchanged, and no matches from this page are returned.
  if (!reply) return Fail(reply.error());
  KindPage page;
  // A reply without a payload counts as an empty last page: no matches and an empty Next, which
  // also ends the paging.
  if (!reply->Payload) return page;
  // Items is a member pointer to the collection's list field, so one template serves every
  // collection type in the table.
  CollectMatches((*reply->Payload).*Items, name, page.Matches);
  if constexpr (kPages == Pages::kAll) {
    // ReadNext turns the reply's Next link into the next page's token. If it fails, the whole page
    // fails, and the matches already collected from it are dropped rather than returned with a
    // guessed end of paging.
    auto next = api::ReadNext(reply->Payload->Next);
    if (!next) return Fail(next.error());
    page.Next = std::move(*next);
  }
  return page;
}

namespace vpc = client::vpc;
namespace sn = client::subnets;
namespace lb = client::load_balancers;
namespace acl = client::network_acls;
namespace cmp = client::compute;
namespace ins = client::instances;
namespace bp = client::backup_policies;
namespace sh = client::shares;
namespace bms = client::bare_metal_servers;
namespace dh = client::dedicated_hosts;
namespace vpn = client::vpn_gateways;
namespace vs = client::vpn_servers;
// Short names that keep the table's template arguments readable.
constexpr auto kAll = Pages::kAll;
constexpr auto kOne = Pages::kOneCall;

// Address prefixes and load balancers follow their pages like every paged kind, so a
// name on a later page is found. The kinds read in one call are those whose list
// operation takes no page token.
constexpr KindEntry kKinds[] = {
    {.code = kInstance,
     .prompt = "Select an instance:",
     .list = ListKind<kAll, NewComputeClient, &cmp::Client::ListInstances, &models::InstanceCollection::Instances>},
    {.code = kInstanceNetworkInterface,
     .prompt = "Select an interface:",
     .list = ListKind<kOne, NewComputeClient, &cmp::Client::ListInstanceNetworkInterfaces,
                      &models::NetworkInterfaceUnpaginatedCollection::NetworkInterfaces,
                      &cmp::ListInstanceNetworkInterfacesParams::InstanceID>},
    {.code = kVolumeAttachment,
     .prompt = "Select a volume attachment:",
     .list = ListKind<kOne, NewComputeClient, &cmp::Client::ListInstanceVolumeAttachments,
                      &models::VolumeAttachmentCollection::VolumeAttachments,
                      &cmp::ListInstanceVolumeAttachmentsParams::InstanceID>},
    {.code = kInstanceDisk,
     .prompt = "Select an instance disk:",
     .list = ListKind<kOne, NewInstanceClient, &ins::Client::ListInstanceDisks, &models::InstanceDiskCollection::Disks,
                      &ins::ListInstanceDisksParams::InstanceID>},
    {.code = kFloatingIP,
     .prompt = "Select a floating ip:",
     .list = ListKind<kAll, NewFloatingIPClient, &client::floating_ips::Client::ListFloatingIps,
                      &models::FloatingIPCollection::FloatingIps>},
    {.code = kImage,
     .prompt = "Select an image:",
     .list = ListKind<kAll, NewImageClient, &client::images::Client::ListImages, &models::ImageCollection::Images>},
    {.code = kKey,
     .prompt = "Select a key:",
     .list = ListKind<kAll, NewKeyClient, &client::keys::Client::ListKeys, &models::KeyCollection::Keys>},
    {.code = kSecurityGroup,
     .prompt = "Select a security group:",
     .list = ListKind<kAll, NewSecGrpClient, &client::security_groups::Client::ListSecurityGroups,
                      &models::SecurityGroupCollection::SecurityGroups>},
    {.code = kVPC,
     .prompt = "Select a vpc:",
     .list = ListKind<kAll, NewVPCClient, &vpc::Client::ListVpcs, &models::VPCCollection::Vpcs>},
    {.code = kAddressPrefix,
     .prompt = "Select a vpc address prefix:",
     .list = ListKind<kAll, NewVPCClient, &vpc::Client::ListVpcAddressPrefixes,
                      &models::AddressPrefixCollection::AddressPrefixes, &vpc::ListVpcAddressPrefixesParams::VpcID>},
    {.code = kVPCRoute,
     .prompt = "Select a vpc route:",
     .list = ListKind<kOne, NewVPCClient, &vpc::Client::ListVpcRoutes, &models::RouteCollection::Routes,
                      &vpc::ListVpcRoutesParams::VpcID>},
    {.code = kRoutingTable,
     .prompt = "Select a vpc routing table:",
     .list = ListKind<kAll, NewVPCClient, &vpc::Client::ListVpcRoutingTables,
                      &models::RoutingTableCollection::RoutingTables, &vpc::ListVpcRoutingTablesParams::VpcID>},
    {.code = kRoutingTableRoute,
     .prompt = "Select a route of vpc routing table:",
     .list =
         ListKind<kAll, NewVPCClient, &vpc::Client::ListVpcRoutingTableRoutes, &models::RouteCollection::Routes,
                  &vpc::ListVpcRoutingTableRoutesParams::VpcID, &vpc::ListVpcRoutingTableRoutesParams::RoutingTableID>},
    {.code = kSubnet,
     .prompt = "Select a subnet:",
     .list = ListKind<kAll, NewSubnetClient, &sn::Client::ListSubnets, &models::SubnetCollection::Subnets>},
    {.code = kReservedIP,
     .prompt = "Select a reserved IP:",
     .list = ListKind<kAll, NewSubnetClient, &sn::Client::ListReservedIps, &models::ReservedIPCollection::ReservedIps,
                      &sn::ListReservedIpsParams::SubnetID>},
    {.code = kPublicGateway,
     .prompt = "Select a public gateway:",
     .list = ListKind<kAll, NewPublicGatewayClient, &client::public_gateways::Client::ListPublicGateways,
                      &models::PublicGatewayCollection::PublicGateways>},
    {.code = kNetworkACL,
     .prompt = "Select a network acl:",
     .list = ListKind<kAll, NewNetworkACLClient, &acl::Client::ListNetworkAcls,
                      &models::NetworkACLCollection::NetworkAcls>},
    {.code = kNetworkACLRule,
     .prompt = "Select a network acl rule:",
     .list = ListKind<kAll, NewNetworkACLClient, &acl::Client::ListNetworkACLRules,
                      &models::NetworkACLRuleCollection::Rules, &acl::ListNetworkACLRulesParams::NetworkACLID>},
    {.code = kVolume,
     .prompt = "Select a volume:",
     .list =
         ListKind<kAll, NewVolumeClient, &client::storage::Client::ListVolumes, &models::VolumeCollection::Volumes>},
    {.code = kSnapshot,
     .prompt = "Select a snapshot:",
     .list = ListKind<kAll, NewSnapshotClient, &client::snapshots::Client::ListSnapshots,
                      &models::SnapshotCollection::Snapshots>},
    {.code = kBackupPolicy,
     .prompt = "Select a backup policy:",
     .list = ListKind<kAll, NewBackupPolicyClient, &bp::Client::ListBackupPolicies,
                      &models::PolicyCollection::BackupPolicies>},
    {.code = kBackupPolicyPlan,
     .prompt = "Select a backup policy plan:",
     .list = ListKind<kOne, NewBackupPolicyClient, &bp::Client::ListBackupPolicyPlans,
                      &models::PolicyPlanCollection::Plans, &bp::ListBackupPolicyPlansParams::BackupPolicyID>},
    {.code = kBareMetalServer,
     .prompt = "Select a bare metal server:",
     .list = ListKind<kAll, NewBareMetalServersClient, &bms::Client::ListBareMetalServers,
                      &models::BareMetalServerCollection::BareMetalServers>},
    {.code = kBareMetalServerDisk,
     .prompt = "Select a disk:",
     .list = ListKind<kOne, NewBareMetalServersClient, &bms::Client::ListBareMetalServerDisks,
                      &models::BareMetalServerDiskCollection::Disks,
                      &bms::ListBareMetalServerDisksParams::BareMetalServerID>},
    {.code = kBareMetalServerNetworkInterface,
     .prompt = "Select an interface:",
     .list = ListKind<kAll, NewBareMetalServersClient, &bms::Client::ListBareMetalServerNetworkInterfaces,
                      &models::BareMetalServerNetworkInterfaceCollection::NetworkInterfaces,
                      &bms::ListBareMetalServerNetworkInterfacesParams::BareMetalServerID>},
    {.code = kFlowLogCollector,
     .prompt = "Select a flow log:",
     .list = ListKind<kAll, NewFlowLogCollectorClient, &client::flow_log_collectors::Client::ListFlowLogCollectors,
                      &models::FlowLogCollectorCollection::FlowLogCollectors>},
    {.code = kDedicatedHostGroup,
     .prompt = "Select a dedicated host group:",
     .list = ListKind<kAll, NewDedicatedHostsClient, &dh::Client::ListDedicatedHostGroups,
                      &models::DedicatedHostGroupCollection::Groups>},
    {.code = kDedicatedHost,
     .prompt = "Select a dedicated host:",
     .list = ListKind<kAll, NewDedicatedHostsClient, &dh::Client::ListHosts,
                      &models::DedicatedHostCollection::DedicatedHosts>},
    {.code = kDedicatedHostDisk,
     .prompt = "Select a dedicated host disk:",
     .list = ListKind<kOne, NewDedicatedHostsClient, &dh::Client::ListDedicatedHostDisks,
                      &models::DedicatedHostDiskCollection::Disks, &dh::ListDedicatedHostDisksParams::DedicatedHostID>},
    {.code = kPlacementGroup,
     .prompt = "Select a placement group:",
     .list = ListKind<kAll, NewPlacementGroupClient, &client::placement_groups::Client::ListPlacementGroups,
                      &models::PlacementGroupCollection::PlacementGroups>},
    {.code = kEndpointGateway,
     .prompt = "Select an endpoint gateway:",
     .list = ListKind<kAll, NewEndpointGatewaysClient, &client::endpoint_gateways::Client::ListEndpointGateways,
                      &models::EndpointGatewayCollection::EndpointGateways>},
    {.code = kFileShare,
     .prompt = "Select a file share:",
     .list = ListKind<kAll, NewSharesClient, &sh::Client::ListShares, &models::ShareCollection::Shares>},
    {.code = kFileShareTarget,
     .prompt = "Select a file share target:",
     .list = ListKind<kOne, NewSharesClient, &sh::Client::ListShareTargets, &models::ShareTargetCollection::Targets,
                      &sh::ListShareTargetsParams::ShareID>},
    {.code = kInstanceTemplate,
     .prompt = "Select an instance template:",
     .list = ListKind<kAll, NewInstanceClient, &ins::Client::GetInstanceTemplates,
                      &models::InstanceTemplateCollection::Templates>},
    {.code = kInstanceGroup,
     .prompt = "Select an instance group:",
     .list = ListKind<kAll, NewInstanceGroupsClient, &client::instance_groups::Client::GetInstanceGroups,
                      &models::InstanceGroupCollection::InstanceGroups>},
    {.code = kInstanceGroupManager,
     .prompt = "Select an instance group manager:",
     .list = ListKind<kAll, NewInstanceGroupsClient, &client::instance_groups::Client::GetInstanceGroupManagers,
                      &models::InstanceGroupManagerCollection::Managers,
                      &client::instance_groups::InstanceGroupPageParams::InstanceGroupID>},
    {.code = kInstanceGroupMembership,
     .prompt = "Select an instance group membership:",
     .list = ListKind<kAll, NewInstanceGroupsClient, &client::instance_groups::Client::GetInstanceGroupMemberships,
                      &models::InstanceGroupMembershipCollection::Memberships,
                      &client::instance_groups::InstanceGroupPageParams::InstanceGroupID>},
    {.code = kLoadBalancer,
     .prompt = "Select a load balancer:",
     .list = ListKind<kAll, NewLoadBalancerClient, &lb::Client::ListLoadBalancers,
                      &models::LoadBalancerCollection::LoadBalancers>},
    {.code = kLoadBalancerPool,
     .prompt = "Select a load balancer pool:",
     .list = ListKind<kOne, NewLoadBalancerClient, &lb::Client::ListLoadBalancerPools,
                      &models::LoadBalancerPoolCollection::Pools, &lb::InLoadBalancerParams::LoadBalancerID>},
    {.code = kListenerPolicy,
     .prompt = "Select a listener policy:",
     .list = ListKind<kOne, NewLoadBalancerClient, &lb::Client::ListLoadBalancerListenerPolicies,
                      &models::LoadBalancerListenerPolicyCollection::Policies,
                      &lb::ListLoadBalancerListenerPoliciesParams::LoadBalancerID,
                      &lb::ListLoadBalancerListenerPoliciesParams::ListenerID>},
    {.code = kIKEPolicy,
     .prompt = "Select an IKE policy:",
     .list = ListKind<kAll, NewVPNClient, &vpn::Client::ListIkePolicies, &models::IKEPolicyCollection::IkePolicies>},
    {.code = kIPsecPolicy,
     .prompt = "Select an IPSec policy:",
     .list =
         ListKind<kAll, NewVPNClient, &vpn::Client::ListIpsecPolicies, &models::IpsecPolicyCollection::IpsecPolicies>},
    {.code = kVPNGateway,
     .prompt = "Select a vpn gateway:",
     .list = ListKind<kAll, NewVPNClient, &vpn::Client::ListVpnGateways, &models::VPNGatewayCollection::VpnGateways>},
    {.code = kVPNGatewayConnection,
     .prompt = "Select a vpn connection:",
     .list = ListKind<kAll, NewVPNClient, &vpn::Client::ListVpnGatewayConnections,
                      &models::VPNGatewayConnectionCollection::Connections,
                      &vpn::ListVpnGatewayConnectionsParams::VpnGatewayID>},
    {.code = kVPNServer,
     .prompt = "Select a vpn server:",
     .list = ListKind<kAll, NewVPNServerClient, &vs::Client::ListVpnServers, &models::VPNServerCollection::VpnServers>},
    {.code = kVPNServerRoute,
     .prompt = "Select a vpn route:",
     .list = ListKind<kAll, NewVPNServerClient, &vs::Client::ListVpnServerRoutes,
                      &models::VPNServerRouteCollection::Routes, &vs::ListVpnServerItemsParams::VpnServerID>},
};

}  // namespace

// A linear scan of the static table that returns the first entry with this code. The pointer stays
// valid for the whole program, since it points into the table itself. A code with no entry gives
// null, which marks a kind that resolves no name.
const KindEntry* FindResourceKind(int code) {
  auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [code](const KindEntry& e) { return e.code == code; });
  return it == std::end(kKinds) ? nullptr : &*it;
}

}  // namespace qv::commands::common

/*
 * Connects this command layer to the plug-in core. InstallCoreServices first fills the core's
 * shared service table with this layer's functions: the generation setting, refreshing the regions
 * cache, applying its cached features, resetting it, a view of its region names, and raising the
 * volume capacity limit. It then registers the command families. The core decides when each
 * service runs; this file only hands them over. SetupGeneration can only set the generation to 1,
 * and RegionCacheNames turns the cached region records into a plain list of names for the core.
 */
#include "commands/common/core_services.hpp"

#include "commands/backup_policies/definitions.hpp"
#include "commands/bare_metal_servers/definitions.hpp"
#include "commands/common/capacity.hpp"
#include "commands/common/definitions.hpp"
#include "commands/common/regions_cache.hpp"
#include "commands/dedicated_hosts/definitions.hpp"
#include "commands/floating_ips/definitions.hpp"
#include "commands/vpn_servers/definitions.hpp"
#include "commands/instances/definitions.hpp"
#include "commands/images/definitions.hpp"
#include "commands/instance_groups/definitions.hpp"
#include "commands/instance_templates/definitions.hpp"
#include "commands/keys/definitions.hpp"
#include "commands/network_acls/definitions.hpp"
#include "commands/placement_groups/definitions.hpp"
#include "commands/load_balancers/definitions.hpp"
#include "commands/endpoint_gateways/definitions.hpp"
#include "commands/flow_logs/definitions.hpp"
#include "commands/public_gateways/definitions.hpp"
#include "commands/security_groups/definitions.hpp"
#include "commands/shares/definitions.hpp"
#include "commands/snapshots/definitions.hpp"
#include "commands/subnets/definitions.hpp"
#include "commands/volumes/definitions.hpp"
#include "commands/vpc/definitions.hpp"
#include "commands/ike_policies/definitions.hpp"
#include "commands/ipsec_policies/definitions.hpp"
#include "commands/vpn_gateways/definitions.hpp"
#include "plugin/core/registry.hpp"
#include "plugin/core/services.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/config/plugin_config.hpp"
#include "sdk/context/plugin_context.hpp"

namespace qv::commands::common {

void SetupGeneration(sdk::context::PluginContext& context) {
  auto generation = context.PluginConfig().GetString("generation");
  // The match is exact: "gc" or " 1" leave CurrentGeneration as it was, and so do a missing key
  // and a failed read, because only a present value is compared.
  if (generation && (*generation == "GC" || *generation == "1")) plugin::CurrentGeneration = 1;
}

namespace {

// Gives one entry per cached record, in cache order. A record without a region gives nullopt
// rather than being skipped, so the positions still match the cache. The fallback flag is copied
// unchanged.
plugin::core::RegionCacheView RegionCacheNames() {
  plugin::core::RegionCacheView view;
  view.IsDefaultFallback = CachedRegions().IsDefaultFallback;
  for (const RegionData& d : CachedRegions().Regions) view.names.push_back(d.Region ? d.Region->Name : std::nullopt);
  return view;
}

}  // namespace

// Each assignment replaces whatever the service table held before, so the core sees these
// functions from this call on. The families must be registered before the core builds its commands
// from them.
void InstallCoreServices() {
  plugin::core::CoreServices& s = plugin::core::Services();
  s.SetupGeneration = SetupGeneration;
  s.RefreshRegionData = RefreshRegionData;
  s.ApplyCachedFeatures = ApplyCachedFeatures;
  s.ResetCache = ResetCache;
  s.RegionCache = RegionCacheNames;
  // SetVolumeCapacityMax reads VOLUME_16TB and VOLUME_EXPAND_PH1 when it runs. It is only useful
  // once the cached features have been applied; called earlier, it leaves the limits and the help
  // texts as they were at program load.
  s.SetVolumeCapacityMax = SetVolumeCapacityMax;

  // The families register here, in any order; the registry keeps its fixed order.
  plugin::core::RegisterFamily(kTargetFamily);
  plugin::core::RegisterFamily(kRegionFamily);
  plugin::core::RegisterFamily(kZoneFamily);
  plugin::core::RegisterFamily(images::kImageFamily);
  plugin::core::RegisterFamily(keys::kKeyFamily);
  plugin::core::RegisterFamily(vpc::kVpcFamily);
  plugin::core::RegisterFamily(subnets::kSubnetFamily);
  plugin::core::RegisterFamily(floating_ips::kFloatingIPFamily);
  plugin::core::RegisterFamily(network_acls::kNetworkACLFamily);
  plugin::core::RegisterFamily(public_gateways::kPublicGatewayFamily);
  plugin::core::RegisterFamily(security_groups::kSecurityGroupFamily);
  plugin::core::RegisterFamily(shares::kShareFamily);
  plugin::core::RegisterFamily(backup_policies::kBackupPolicyFamily);
  plugin::core::RegisterFamily(instances::kInstanceFamily);
  plugin::core::RegisterFamily(dedicated_hosts::kDedicatedHostFamily);
  plugin::core::RegisterFamily(placement_groups::kPlacementGroupFamily);
  plugin::core::RegisterFamily(volumes::kVolumeFamily);
  plugin::core::RegisterFamily(snapshots::kSnapshotFamily);
  plugin::core::RegisterFamily(bare_metal_servers::kBareMetalServerFamily);
  plugin::core::RegisterFamily(ike_policies::kIKEPolicyFamily);
  plugin::core::RegisterFamily(ipsec_policies::kIPsecPolicyFamily);
  plugin::core::RegisterFamily(vpn_gateways::kVPNGatewayFamily);
  plugin::core::RegisterFamily(vpn_servers::kVPNServerFamily);
  plugin::core::RegisterFamily(load_balancers::kLoadBalancerFamily);
  plugin::core::RegisterFamily(endpoint_gateways::kEndpointGatewayFamily);
  plugin::core::RegisterFamily(flow_logs::kFlowLogFamily);
  plugin::core::RegisterFamily(instance_templates::kInstanceTemplateFamily);
  plugin::core::RegisterFamily(instance_groups::kInstanceGroupFamily);
}

}  // namespace qv::commands::common

// The seed file of `qv-fake --seed FILE`: the regions and zones, records of any
// collection of the regional API, the platform services' items and what the instance
// and VPN server fakes keep beside their records.
//
//   {"regions": [{"name": "na-south", "zones": ["na-south-1", ...]}],
//    "expandable_whitelist": "true",
//    "records": {"/v1/vpcs": [{...}], "/v1/vpcs/VPC/address_prefixes": [{...}], ...},
//    "resource_groups": [{...}], "catalog_entries": [{...}], "search_items": [{...}],
//    "content_objects": [{...}],
//    "vpn_server_clients": {"SERVER": [{...}]},
//    "initialization": {"INSTANCE": {...}}}
//
// VPCs are stored as VpcApi::AddVpc stores them (with their default ACL, routing table
// and security group), instances as InstanceApi::AddInstance makes them, network ACL
// rules as a create completes them; every other record as RegionalApi::Seed stores it.
// VPCs go first and instances last, so that what they refer to is there.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qv::fake {

class RegionalApi;
class VpcApi;
class NetworkApi;
class InstanceApi;
class VpnApi;
class PlatformServices;

struct SeedTargets {
  RegionalApi& regional;
  VpcApi& vpcs;
  NetworkApi& network;
  InstanceApi& instances;
  VpnApi& vpn;
  PlatformServices& platform;
};

// Loads the seed into the fakes; "" when it is sound, else what is wrong with it (a path
// that names no collection of the fake, a record that is not an object, a collection
// that is not a list, an instance a create would refuse, ...), after loading what came
// before.
std::string LoadSeedFile(const nlohmann::json& seed, const SeedTargets& to);

}  // namespace qv::fake

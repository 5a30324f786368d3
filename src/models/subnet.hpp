// Subnets: an IPv4 address block of a VPC in one zone, bound to one network ACL and
// one routing table and perhaps attached to a public gateway. The identity and
// reference records are in subnet_refs.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/network_acl.hpp"
#include "models/public_gateway.hpp"
#include "models/routing_table.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"

namespace qv::models {

struct Subnet {
  std::optional<int64_t> AvailableIPV4AddressCount;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> IPV4CidrBlock;
  std::optional<std::string> Name;
  std::optional<api::ResourceReference> NetworkACL;
  std::optional<api::ResourceReference> PublicGateway;
  std::optional<api::ResourceReference> ResourceGroup;
  std::optional<RoutingTableReference> RoutingTable;
  std::optional<std::string> Status;
  std::optional<int64_t> TotalIPV4AddressCount;
  std::optional<api::ResourceReference> Vpc;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

// Items that are not set are written as null.
using SubnetArray = std::vector<std::optional<SubnetIdentity>>;

using SubnetCollectionFirst = api::PageLink;
using SubnetCollectionNext = api::PageLink;

struct SubnetCollection {
  std::optional<SubnetCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<SubnetCollectionNext> Next;
  std::optional<std::vector<std::optional<Subnet>>> Subnets;
  static const api::RecordInfo& Info();
};

// Every key is left out when not set; detaching a public gateway is its own operation.
struct SubnetPatch {
  std::string Name;
  std::optional<NetworkACLIdentity> NetworkACL;
  std::optional<PublicGatewayIdentity> PublicGateway;
  std::optional<RoutingTableIdentity> RoutingTable;
  static const api::RecordInfo& Info();
};

// The address range comes as a block or as a count of addresses; the record holds
// both side by side and writes whichever is set.
struct SubnetPrototype {
  std::string IPV4CidrBlock;
  std::string Name;
  std::optional<NetworkACLIdentity> NetworkACL;
  std::optional<PublicGatewayIdentity> PublicGateway;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<RoutingTableIdentity> RoutingTable;
  int64_t TotalIPV4AddressCount = 0;
  std::optional<VPCIdentity> Vpc;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

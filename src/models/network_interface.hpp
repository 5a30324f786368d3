// The network interfaces of an instance as the regional API exchanges them. The
// identity and the plain reference are in network_interface_refs.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/floating_ip.hpp"
#include "models/network_interface_refs.hpp"
#include "models/reserved_ip.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

// `subnet` and `security_groups` hold the general ResourceReference, not the
// subnet and security group references.
struct NetworkInterface {
  std::optional<bool> AllowIPSpoofing;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::vector<std::optional<FloatingIPReference>>> FloatingIps;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::vector<std::optional<ReservedIPReference>>> Ips;
  std::optional<std::string> Name;
  std::optional<int64_t> PortSpeed;
  std::optional<ReservedIPReference> PrimaryIP;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> ResourceType;
  std::optional<std::vector<std::optional<api::ResourceReference>>> SecurityGroups;
  std::optional<std::string> Status;
  std::optional<api::ResourceReference> Subnet;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

// All interfaces of one instance, not paged.
struct NetworkInterfaceUnpaginatedCollection {
  std::optional<std::vector<std::optional<NetworkInterface>>> NetworkInterfaces;
  static const api::RecordInfo& Info();
};

using NetworkInterfaceCollectionFirst = api::PageLink;
using NetworkInterfaceCollectionNext = api::PageLink;

struct NetworkInterfaceCollection {
  std::optional<NetworkInterfaceCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<std::vector<std::optional<NetworkInterface>>> NetworkInterfaces;
  std::optional<NetworkInterfaceCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// An interface as an instance lists it, with its floating IPs and subnet.
struct NetworkInterfaceInstanceContextReference {
  api::Deleted Deleted;
  std::optional<std::vector<std::optional<FloatingIPReference>>> FloatingIps;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> ResourceType;
  std::optional<SubnetReference> Subnet;
  static const api::RecordInfo& Info();
};

struct NetworkInterfacePrototype {
  std::optional<bool> AllowIPSpoofing;
  std::string Name;
  std::optional<ReservedIPPrototypeNetworkInterfaceContext> PrimaryIP;
  std::string PrimaryIPV4Address;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<SubnetIdentity> Subnet;
  static const api::RecordInfo& Info();
};

using NetworkInterfacePrototypeArray = std::vector<std::optional<NetworkInterfacePrototype>>;

// Only what is set is sent; an empty name cannot be sent.
struct NetworkInterfacePatch {
  std::optional<bool> AllowIPSpoofing;
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

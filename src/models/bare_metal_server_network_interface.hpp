// The network interfaces of a bare metal server: one interface, a page of them, the
// update body, the short form inside a server record, and the create bodies.
//
// One record serves every kind of interface, chosen by `interface_type`: a PCI
// interface ("pci") is a physical one and names the VLANs that VLAN interfaces may use
// on it (`allowed_vlans`); a VLAN interface ("vlan") carries one VLAN tag (`vlan`) over
// a PCI interface and may float to another server (`allow_interface_to_float`); other
// kinds ("hipersocket") have neither. The record does not tie a member to a kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"
#include "models/floating_ip.hpp"
#include "models/network_interface.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

// VLAN IDs, 1 to 4094 each, repeats allowed.
using AllowVLANsArray = std::vector<int64_t>;

// allowed_vlans and floating_ips are always written, null when the reply had none;
// vlan 0 stands for none.
struct BareMetalServerNetworkInterface {
  std::optional<bool> AllowInterfaceToFloat;
  std::optional<bool> AllowIPSpoofing;
  std::optional<AllowVLANsArray> AllowedVlans;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<bool> EnableInfrastructureNat;
  std::optional<std::vector<std::optional<FloatingIPReference>>> FloatingIps;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> InterfaceType;
  std::optional<std::string> MacAddress;
  std::optional<std::string> Name;
  std::optional<int64_t> PortSpeed;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> ResourceType;
  std::optional<std::vector<std::optional<SecurityGroupReference>>> SecurityGroups;
  std::optional<std::string> Status;
  std::optional<SubnetReference> Subnet;
  std::optional<std::string> Type;
  int64_t Vlan = 0;
  static const api::RecordInfo& Info();
};

using BareMetalServerNetworkInterfaceCollectionFirst = CompositePageLink;
using BareMetalServerNetworkInterfaceCollectionNext = CompositePageLink;

struct BareMetalServerNetworkInterfaceCollection {
  std::optional<BareMetalServerNetworkInterfaceCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<std::vector<std::optional<BareMetalServerNetworkInterface>>> NetworkInterfaces;
  std::optional<BareMetalServerNetworkInterfaceCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// A merge patch: a member left unset must stay out of the body, or the server would
// change it. allowed_vlans is sent only when set, so [] when set empty clears the list
// and an unset one keeps it.
struct BareMetalServerNetworkInterfacePatch {
  std::optional<bool> AllowIPSpoofing;
  std::optional<AllowVLANsArray> AllowedVlans;
  std::optional<bool> EnableInfrastructureNat;
  std::string Name;
  static const api::RecordInfo& Info();
};

// An interface inside a server record: the same record as inside an instance.
using NetworkInterfaceBareMetalServerContextReference = NetworkInterfaceInstanceContextReference;

// A further interface of a new server, or the body that adds one to a server.
struct BareMetalServerNetworkInterfacePrototype {
  std::optional<bool> AllowInterfaceToFloat;
  std::optional<bool> AllowIPSpoofing;
  AllowVLANsArray AllowedVlans;
  std::optional<bool> EnableInfrastructureNat;
  std::optional<std::string> InterfaceType;
  std::string Name;
  api::IPV4 PrimaryIPV4Address;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<SubnetIdentity> Subnet;
  int64_t Vlan = 0;
  static const api::RecordInfo& Info();
};

using BareMetalServerNetworkInterfacePrototypeArray =
    std::vector<std::optional<BareMetalServerNetworkInterfacePrototype>>;

// The primary interface of a new server: a PCI interface, so without the VLAN members,
// and interface_type sent only when set.
struct BareMetalServerPrimaryNetworkInterfacePrototype {
  std::optional<bool> AllowIPSpoofing;
  AllowVLANsArray AllowedVlans;
  std::optional<bool> EnableInfrastructureNat;
  std::optional<std::string> InterfaceType;
  std::string Name;
  api::IPV4 PrimaryIPV4Address;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<SubnetIdentity> Subnet;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

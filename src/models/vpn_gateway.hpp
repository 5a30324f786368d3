// VPN gateways: the gateway with its members and public address, its list page, its
// create and update bodies, and the reference to a connection that gateways and IKE
// and IPsec policies list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

// The public and private addresses of a gateway, its members and a connection's
// tunnels all have this one shape; the address has no pattern except a member's
// private one.
struct VPNGatewayPublicIP {
  std::optional<std::string> Address;
  static const api::RecordInfo& Info();
};
using VPNGatewayMemberPrivateIP = VPNGatewayPublicIP;
using VPNGatewayMemberPublicIP = VPNGatewayPublicIP;

// "policy" or "route"; not restricted when read or sent.
using VPNGatewayMode = std::string;

struct VPNGatewayMember {
  std::optional<VPNGatewayMemberPrivateIP> PrivateIP;
  std::optional<VPNGatewayMemberPublicIP> PublicIP;
  std::optional<std::string> Role;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

struct VPNGatewayConnectionReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using VPNGatewayConnectionReferences = std::vector<std::optional<VPNGatewayConnectionReference>>;

// `members` is always written, null when the reply had none; `mode` only when not empty.
struct VPNGateway {
  std::optional<VPNGatewayConnectionReferences> Connections;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::vector<std::optional<VPNGatewayMember>>> Members;
  VPNGatewayMode Mode;
  std::optional<std::string> Name;
  std::optional<VPNGatewayPublicIP> PublicIP;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Status;
  std::optional<SubnetReference> Subnet;
  static const api::RecordInfo& Info();
};

using VPNGatewayCollectionFirst = api::PageLink;
using VPNGatewayCollectionNext = api::PageLink;

struct VPNGatewayCollection {
  std::optional<VPNGatewayCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<VPNGatewayCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  std::optional<std::vector<std::optional<VPNGateway>>> VpnGateways;
  static const api::RecordInfo& Info();
};

struct VPNGatewayPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// A mode that is set is sent, even when empty.
struct VPNGatewayPrototype {
  std::optional<std::string> Mode;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<SubnetIdentity> Subnet;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

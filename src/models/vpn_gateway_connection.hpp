// Connections of a VPN gateway to a peer gateway: the connection with its dead peer
// detection settings and tunnels, its create and update bodies, its list page, and the
// lists of its local and peer CIDRs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/ike_policy.hpp"
#include "models/ipsec_policy.hpp"
#include "models/vpn_gateway.hpp"

namespace qv::models {

// An interval or a timeout of 0 is not sent; neither is a valid value.
struct VPNGatewayConnectionDPD {
  std::optional<std::string> Action;
  int64_t Interval = 0;
  int64_t Timeout = 0;
  static const api::RecordInfo& Info();
};

using VPNGatewayTunnelPublicIP = VPNGatewayPublicIP;

struct VPNGatewayTunnel {
  std::optional<VPNGatewayTunnelPublicIP> PublicIP;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

// `psk` is the pre-shared key: the API returns it in every connection record, and
// the trace masks it.
struct VPNGatewayConnection {
  bool AdminStateUp = false;
  std::optional<std::string> AuthenticationMode;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<VPNGatewayConnectionDPD> DeadPeerDetection;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<IKEPolicyIdentityByID> IkePolicy;
  std::optional<IpsecPolicyIdentityByID> IpsecPolicy;
  std::optional<std::vector<std::string>> LocalCidrs;
  std::optional<std::string> Name;
  std::optional<std::string> PeerAddress;
  std::optional<std::vector<std::string>> PeerCidrs;
  std::optional<std::string> Psk;
  std::optional<std::string> ResourceType;
  std::optional<std::string> RouteMode;
  std::optional<std::string> RoutingProtocol;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<VPNGatewayTunnel>>> Tunnels;
  static const api::RecordInfo& Info();
};

// The CIDR lists are always written, null when not set (a gateway in route mode has none).
struct VPNGatewayConnectionPrototype {
  std::optional<bool> AdminStateUp;
  std::optional<VPNGatewayConnectionDPD> DeadPeerDetection;
  std::optional<IKEPolicyIdentityByID> IkePolicy;
  std::optional<IpsecPolicyIdentityByID> IpsecPolicy;
  std::optional<std::vector<std::string>> LocalCidrs;
  std::string Name;
  std::optional<std::string> PeerAddress;
  std::optional<std::vector<std::string>> PeerCidrs;
  std::optional<std::string> Psk;
  static const api::RecordInfo& Info();
};

// The CIDR lists change only through their own operations.
struct VPNGatewayConnectionPatch {
  std::optional<bool> AdminStateUp;
  std::optional<VPNGatewayConnectionDPD> DeadPeerDetection;
  std::optional<IKEPolicyIdentityByID> IkePolicy;
  std::optional<IpsecPolicyIdentityByID> IpsecPolicy;
  std::string Name;
  std::string PeerAddress;
  std::string Psk;
  static const api::RecordInfo& Info();
};

using VPNGatewayConnectionCollectionFirst = api::PageLink;
using VPNGatewayConnectionCollectionNext = api::PageLink;

// A page may be `connections` alone: no total, and first and limit only when set.
struct VPNGatewayConnectionCollection {
  std::optional<std::vector<std::optional<VPNGatewayConnection>>> Connections;
  std::optional<VPNGatewayConnectionCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<VPNGatewayConnectionCollectionNext> Next;
  static const api::RecordInfo& Info();
};

struct VPNGatewayConnectionLocalCIDRs {
  std::optional<std::vector<std::string>> LocalCidrs;
  static const api::RecordInfo& Info();
};

struct VPNGatewayConnectionPeerCIDRs {
  std::optional<std::vector<std::string>> PeerCidrs;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

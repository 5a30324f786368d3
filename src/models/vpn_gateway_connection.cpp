/*
 * Key tables for VPN gateway connections and their parts, each built into function-local statics
 * on the first Info() call and reused after. The connection record holds a DPD record and tunnel
 * records, whose tables are defined here too. The create and update bodies hold the same DPD
 * record type, so its omit rules govern requests and replies alike.
 */
#include "models/vpn_gateway_connection.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPNGatewayConnectionDPD::Info() {
  using R = VPNGatewayConnectionDPD;
  // Action is optional and is sent whenever set. With an Interval of 30 and a Timeout of 0, the
  // record writes "interval": 30 and no timeout, plus action if it is set.
  static const api::Field fields[] = {
      {"action", &R::Action, kOmitAbsent},
      {"interval", &R::Interval, kOmitEmpty},
      {"timeout", &R::Timeout, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPNGatewayConnectionDPD", fields};
  return info;
}

const api::RecordInfo& VPNGatewayTunnel::Info() {
  // Both tunnel keys are kRequired on optional members; public_ip uses the shared address table
  // declared with the gateway.
  static const api::Field fields[] = {
      {"public_ip", &VPNGatewayTunnel::PublicIP, kRequired},
      {"status", &VPNGatewayTunnel::Status, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayTunnel", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnection::Info() {
  using R = VPNGatewayConnection;
  // admin_state_up takes kAlways because the member is a plain bool, so false is written.
  // ike_policy, ipsec_policy and routing_protocol are the only keys that may be left out.
  static const api::Field fields[] = {
      {"admin_state_up", &R::AdminStateUp, kAlways},
      {"authentication_mode", &R::AuthenticationMode, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"dead_peer_detection", &R::DeadPeerDetection, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"ike_policy", &R::IkePolicy, kOmitAbsent},
      {"ipsec_policy", &R::IpsecPolicy, kOmitAbsent},
      {"local_cidrs", &R::LocalCidrs, kRequired},
      {"name", &R::Name, kRequired},
      {"peer_address", &R::PeerAddress, kRequired},
      {"peer_cidrs", &R::PeerCidrs, kRequired},
      {"psk", &R::Psk, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"route_mode", &R::RouteMode, kRequired},
      {"routing_protocol", &R::RoutingProtocol, kOmitAbsent},
      {"status", &R::Status, kRequired},
      {"tunnels", &R::Tunnels, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayConnection", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionPrototype::Info() {
  using R = VPNGatewayConnectionPrototype;
  // In the create body admin_state_up is optional, so it is sent only when set and can then carry
  // false. local_cidrs, peer_address, peer_cidrs and psk are kRequired, so unset ones still
  // appear, as null. Name is the one key dropped for being empty.
  static const api::Field fields[] = {
      {"admin_state_up", &R::AdminStateUp, kOmitAbsent},
      {"dead_peer_detection", &R::DeadPeerDetection, kOmitAbsent},
      {"ike_policy", &R::IkePolicy, kOmitAbsent},
      {"ipsec_policy", &R::IpsecPolicy, kOmitAbsent},
      {"local_cidrs", &R::LocalCidrs, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"peer_address", &R::PeerAddress, kRequired},
      {"peer_cidrs", &R::PeerCidrs, kRequired},
      {"psk", &R::Psk, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayConnectionPrototype", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionPatch::Info() {
  using R = VPNGatewayConnectionPatch;
  // Every key of the patch may be left out: the optionals when unset, and Name, PeerAddress and
  // Psk when empty, so this patch cannot set any of those three to an empty string.
  static const api::Field fields[] = {
      {"admin_state_up", &R::AdminStateUp, kOmitAbsent},
      {"dead_peer_detection", &R::DeadPeerDetection, kOmitAbsent},
      {"ike_policy", &R::IkePolicy, kOmitAbsent},
      {"ipsec_policy", &R::IpsecPolicy, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"peer_address", &R::PeerAddress, kOmitEmpty},
      {"psk", &R::Psk, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPNGatewayConnectionPatch", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionCollection::Info() {
  using R = VPNGatewayConnectionCollection;
  // Only connections is kRequired. limit is a plain api::Limit under kOmitEmpty, so a limit of 0
  // is not written, unlike the gateway page, where limit is kAlways.
  static const api::Field fields[] = {
      {"connections", &R::Connections, kRequired},
      {"first", &R::First, kOmitAbsent},
      {"limit", &R::Limit, kOmitEmpty},
      {"next", &R::Next, kOmitAbsent},
  };
  static const api::RecordInfo info{"VPNGatewayConnectionCollection", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionLocalCIDRs::Info() {
  // The CIDR list record has its one key kRequired, so an unset list is written as null rather
  // than dropped.
  static const api::Field fields[] = {{"local_cidrs", &VPNGatewayConnectionLocalCIDRs::LocalCidrs, kRequired}};
  static const api::RecordInfo info{"VPNGatewayConnectionLocalCIDRs", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionPeerCIDRs::Info() {
  // Mirrors the local CIDR table with the peer_cidrs key and the same kRequired rule.
  static const api::Field fields[] = {{"peer_cidrs", &VPNGatewayConnectionPeerCIDRs::PeerCidrs, kRequired}};
  static const api::RecordInfo info{"VPNGatewayConnectionPeerCIDRs", fields};
  return info;
}

}  // namespace qv::models

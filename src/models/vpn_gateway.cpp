/*
 * Key tables for VPN gateway records, each built once in function-local statics on the first
 * Info() call and returned by reference afterwards. The single address table also serves every
 * type aliased to VPNGatewayPublicIP. A change to it therefore reaches the gateway's public
 * address, a member's public and private addresses and a tunnel's address alike.
 */
#include "models/vpn_gateway.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPNGatewayPublicIP::Info() {
  static const api::Field fields[] = {{"address", &VPNGatewayPublicIP::Address, kRequired}};
  static const api::RecordInfo info{"VPNGatewayPublicIP", fields};
  return info;
}

const api::RecordInfo& VPNGatewayMember::Info() {
  using R = VPNGatewayMember;
  // A member's private_ip may be left out when unset; public_ip, role and status are always
  // written.
  static const api::Field fields[] = {
      {"private_ip", &R::PrivateIP, kOmitAbsent},
      {"public_ip", &R::PublicIP, kRequired},
      {"role", &R::Role, kRequired},
      {"status", &R::Status, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayMember", fields};
  return info;
}

const api::RecordInfo& VPNGatewayConnectionReference::Info() {
  using R = VPNGatewayConnectionReference;
  // Unlike the VPC and volume references, this reference has no crn key but carries resource_type.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayConnectionReference", fields};
  return info;
}

const api::RecordInfo& VPNGateway::Info() {
  using R = VPNGateway;
  // mode is the one kOmitEmpty key here because Mode is a plain string, so an empty Mode is left
  // out while the twelve other keys are always written.
  static const api::Field fields[] = {
      {"connections", &R::Connections, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"members", &R::Members, kRequired},
      {"mode", &R::Mode, kOmitEmpty},
      {"name", &R::Name, kRequired},
      {"public_ip", &R::PublicIP, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"status", &R::Status, kRequired},
      {"subnet", &R::Subnet, kRequired},
  };
  static const api::RecordInfo info{"VPNGateway", fields};
  return info;
}

const api::RecordInfo& VPNGatewayCollection::Info() {
  using R = VPNGatewayCollection;
  // limit and total_count are plain values under kAlways, so both are written even when 0; only
  // next may be missing.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kAlways},
      {"vpn_gateways", &R::VpnGateways, kRequired},
  };
  static const api::RecordInfo info{"VPNGatewayCollection", fields};
  return info;
}

const api::RecordInfo& VPNGatewayPatch::Info() {
  // Name is dropped when empty, so a default patch writes no keys.
  static const api::Field fields[] = {{"name", &VPNGatewayPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"VPNGatewayPatch", fields};
  return info;
}

const api::RecordInfo& VPNGatewayPrototype::Info() {
  using R = VPNGatewayPrototype;
  // Here Mode is optional under kOmitAbsent, so a Mode set to "" is written as "mode": "", whereas
  // the gateway record drops an empty mode. Name is the only key dropped for being empty.
  static const api::Field fields[] = {
      {"mode", &R::Mode, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"subnet", &R::Subnet, kOmitAbsent},
  };
  static const api::RecordInfo info{"VPNGatewayPrototype", fields};
  return info;
}

}  // namespace qv::models

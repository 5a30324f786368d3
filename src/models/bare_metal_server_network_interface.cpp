/*
 * Field tables for the interface records of a bare metal server: the reply, its page, the update
 * body and the two create bodies, each built once as a function static. The reply keeps the
 * kind-specific keys only when present, the patch sends only the members that were set, and the
 * create bodies drop empty lists and strings.
 */
#include "models/bare_metal_server_network_interface.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerNetworkInterface::Info() {
  using R = BareMetalServerNetworkInterface;
  // allow_interface_to_float is kOmitAbsent and vlan kOmitEmpty, so a reply without them is
  // written with neither key, while a VLAN reply with vlan 100 writes "vlan":100.
  static const api::Field fields[] = {
      {"allow_interface_to_float", &R::AllowInterfaceToFloat, kOmitAbsent},
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kRequired},
      {"allowed_vlans", &R::AllowedVlans, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"enable_infrastructure_nat", &R::EnableInfrastructureNat, kRequired},
      {"floating_ips", &R::FloatingIps, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"interface_type", &R::InterfaceType, kRequired},
      {"mac_address", &R::MacAddress, kRequired},
      {"name", &R::Name, kRequired},
      {"port_speed", &R::PortSpeed, kRequired},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"security_groups", &R::SecurityGroups, kRequired},
      {"status", &R::Status, kRequired},
      {"subnet", &R::Subnet, kRequired},
      {"type", &R::Type, kRequired},
      {"vlan", &R::Vlan, kOmitEmpty},
  };
  static const api::RecordInfo info{"BareMetalServerNetworkInterface", fields};
  return info;
}

const api::RecordInfo& BareMetalServerNetworkInterfaceCollection::Info() {
  using R = BareMetalServerNetworkInterfaceCollection;
  // next is dropped on the last page, where Next is unset.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerNetworkInterfaceCollection", fields};
  return info;
}

const api::RecordInfo& BareMetalServerNetworkInterfacePatch::Info() {
  using R = BareMetalServerNetworkInterfacePatch;
  // Every optional member is kOmitAbsent and name kOmitEmpty: setting only EnableInfrastructureNat
  // to false writes {"enable_infrastructure_nat":false}, and setting AllowedVlans to an empty
  // vector writes "allowed_vlans":[].
  static const api::Field fields[] = {
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"allowed_vlans", &R::AllowedVlans, kOmitAbsent},
      {"enable_infrastructure_nat", &R::EnableInfrastructureNat, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"BareMetalServerNetworkInterfacePatch", fields};
  return info;
}

const api::RecordInfo& BareMetalServerNetworkInterfacePrototype::Info() {
  using R = BareMetalServerNetworkInterfacePrototype;
  // Here allowed_vlans is a plain vector under kOmitEmpty, so unlike in the patch an empty list is
  // never sent; interface_type and subnet are the kRequired keys, and a vlan of 0 is left out.
  static const api::Field fields[] = {
      {"allow_interface_to_float", &R::AllowInterfaceToFloat, kOmitAbsent},
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"allowed_vlans", &R::AllowedVlans, kOmitEmpty},
      {"enable_infrastructure_nat", &R::EnableInfrastructureNat, kOmitAbsent},
      {"interface_type", &R::InterfaceType, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kOmitEmpty},
      {"security_groups", &R::SecurityGroups, kOmitEmpty},
      {"subnet", &R::Subnet, kRequired},
      {"vlan", &R::Vlan, kOmitEmpty},
  };
  static const api::RecordInfo info{"BareMetalServerNetworkInterfacePrototype", fields};
  return info;
}

const api::RecordInfo& BareMetalServerPrimaryNetworkInterfacePrototype::Info() {
  using R = BareMetalServerPrimaryNetworkInterfacePrototype;
  // This table has no vlan or allow_interface_to_float entries, and interface_type is kOmitAbsent,
  // so a primary interface body with InterfaceType unset leaves that key out.
  static const api::Field fields[] = {
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"allowed_vlans", &R::AllowedVlans, kOmitEmpty},
      {"enable_infrastructure_nat", &R::EnableInfrastructureNat, kOmitAbsent},
      {"interface_type", &R::InterfaceType, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kOmitEmpty},
      {"security_groups", &R::SecurityGroups, kOmitEmpty},
      {"subnet", &R::Subnet, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerPrimaryNetworkInterfacePrototype", fields};
  return info;
}

}  // namespace qv::models

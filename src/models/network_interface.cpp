/*
 * Describes each network interface record to the api record layer. Every Info() builds a table
 * that pairs a wire key with a member pointer and a holding rule. It returns one RecordInfo, made
 * on the first call and shared by every later call. No method here reads record values, so the
 * tables alone decide which keys appear. Reply records mark almost every key kRequired, while the
 * create and update bodies use kOmitAbsent and kOmitEmpty so that unset values are left out.
 */
#include "models/network_interface.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& NetworkInterfaceIdentity::Info() {
  static const api::Field fields[] = {{"id", &NetworkInterfaceIdentity::ID, kRequired}};
  // Function-local statics are built once and live to program end. That lets the RecordInfo keep
  // pointing at `fields`, and lets callers hold on to the returned reference.
  static const api::RecordInfo info{"NetworkInterfaceIdentity", fields};
  return info;
}

const api::RecordInfo& NetworkInterfaceReference::Info() {
  using R = NetworkInterfaceReference;
  // `deleted` is kAlways because api::Deleted is a plain member, not an optional, so it is written
  // in every case.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterfaceReference", fields};
  return info;
}

const api::RecordInfo& NetworkInterface::Info() {
  using R = NetworkInterface;
  static const api::Field fields[] = {
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"created_at", &R::CreatedAt, kRequired},
      {"floating_ips", &R::FloatingIps, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"ips", &R::Ips, kRequired},
      {"name", &R::Name, kRequired},
      {"port_speed", &R::PortSpeed, kRequired},
      {"primary_ip", &R::PrimaryIP, kOmitAbsent},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"security_groups", &R::SecurityGroups, kRequired},
      {"status", &R::Status, kRequired},
      {"subnet", &R::Subnet, kRequired},
      {"type", &R::Type, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterface", fields};
  return info;
}

const api::RecordInfo& NetworkInterfaceUnpaginatedCollection::Info() {
  static const api::Field fields[] = {
      {"network_interfaces", &NetworkInterfaceUnpaginatedCollection::NetworkInterfaces, kRequired}};
  static const api::RecordInfo info{"NetworkInterfaceUnpaginatedCollection", fields};
  return info;
}

const api::RecordInfo& NetworkInterfaceCollection::Info() {
  using R = NetworkInterfaceCollection;
  // Here `limit` and `total_count` are optional int32_t members marked kRequired, so an absent one
  // is written as null rather than 0. `next` is left out when unset.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterfaceCollection", fields};
  return info;
}

const api::RecordInfo& NetworkInterfaceInstanceContextReference::Info() {
  using R = NetworkInterfaceInstanceContextReference;
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"floating_ips", &R::FloatingIps, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"subnet", &R::Subnet, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterfaceInstanceContextReference", fields};
  return info;
}

const api::RecordInfo& NetworkInterfacePrototype::Info() {
  using R = NetworkInterfacePrototype;
  // Only `subnet` is kRequired, so an unset SubnetIdentity is still written as null. Empty strings
  // and an empty security group list are left out, so a prototype with only Subnet set writes just
  // `subnet`.
  static const api::Field fields[] = {
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"primary_ip", &R::PrimaryIP, kOmitAbsent},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kOmitEmpty},
      {"security_groups", &R::SecurityGroups, kOmitEmpty},
      {"subnet", &R::Subnet, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterfacePrototype", fields};
  return info;
}

const api::RecordInfo& NetworkInterfacePatch::Info() {
  using R = NetworkInterfacePatch;
  // A set false for AllowIPSpoofing is still sent, since kOmitAbsent drops only an unset value. An
  // empty Name is dropped, so this patch cannot clear the name.
  static const api::Field fields[] = {
      {"allow_ip_spoofing", &R::AllowIPSpoofing, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"NetworkInterfacePatch", fields};
  return info;
}

}  // namespace qv::models

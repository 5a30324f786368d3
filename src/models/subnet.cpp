/*
 * Gives the subnet records their field tables, each a static built on the first Info() call.
 * Subnet and its page SubnetCollection describe replies. SubnetPatch and SubnetPrototype describe
 * request bodies that name related resources through identity records.
 */
#include "models/subnet.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& Subnet::Info() {
  using R = Subnet;
  // public_gateway and resource_group are the only kOmitAbsent keys, so a subnet with no gateway
  // or no group lacks them; the other thirteen keys are kRequired.
  static const api::Field fields[] = {
      {"available_ipv4_address_count", &R::AvailableIPV4AddressCount, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"ipv4_cidr_block", &R::IPV4CidrBlock, kRequired},
      {"name", &R::Name, kRequired},
      {"network_acl", &R::NetworkACL, kRequired},
      {"public_gateway", &R::PublicGateway, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"routing_table", &R::RoutingTable, kRequired},
      {"status", &R::Status, kRequired},
      {"total_ipv4_address_count", &R::TotalIPV4AddressCount, kRequired},
      {"vpc", &R::Vpc, kRequired},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"Subnet", fields};
  return info;
}

const api::RecordInfo& SubnetCollection::Info() {
  using R = SubnetCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"SubnetCollection", fields};
  return info;
}

const api::RecordInfo& SubnetPatch::Info() {
  using R = SubnetPatch;
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"network_acl", &R::NetworkACL, kOmitAbsent},
      {"public_gateway", &R::PublicGateway, kOmitAbsent},
      {"routing_table", &R::RoutingTable, kOmitAbsent},
  };
  static const api::RecordInfo info{"SubnetPatch", fields};
  return info;
}

const api::RecordInfo& SubnetPrototype::Info() {
  using R = SubnetPrototype;
  // Only vpc is kRequired. ipv4_cidr_block and total_ipv4_address_count are both kOmitEmpty: a
  // prototype with an empty block and a count of 256 writes only total_ipv4_address_count, and one
  // with both set writes both.
  static const api::Field fields[] = {
      {"ipv4_cidr_block", &R::IPV4CidrBlock, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"network_acl", &R::NetworkACL, kOmitAbsent},
      {"public_gateway", &R::PublicGateway, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"routing_table", &R::RoutingTable, kOmitAbsent},
      {"total_ipv4_address_count", &R::TotalIPV4AddressCount, kOmitEmpty},
      {"vpc", &R::Vpc, kRequired},
      {"zone", &R::Zone, kOmitAbsent},
  };
  static const api::RecordInfo info{"SubnetPrototype", fields};
  return info;
}

}  // namespace qv::models

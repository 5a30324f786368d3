/*
 * Key tables for the VPC records: each Info() fills a static array of key, member and holding rule
 * on its first call, then returns the same RecordInfo on every later call. Across these tables,
 * kRequired and kOmitAbsent sit on optional members and kAlways and kOmitEmpty on plain ones, so
 * the rule in an entry follows the type of its member.
 */
#include "models/vpc.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPC::Info() {
  // Of the twelve keys, only default_routing_table may be left out of the written record; every
  // other key is kRequired.
  static const api::Field fields[] = {
      {"classic_access", &VPC::ClassicAccess, kRequired},
      {"created_at", &VPC::CreatedAt, kRequired},
      {"crn", &VPC::Crn, kRequired},
      {"cse_source_ips", &VPC::CseSourceIps, kRequired},
      {"default_network_acl", &VPC::DefaultNetworkACL, kRequired},
      {"default_routing_table", &VPC::DefaultRoutingTable, kOmitAbsent},
      {"default_security_group", &VPC::DefaultSecurityGroup, kRequired},
      {"href", &VPC::Href, kRequired},
      {"id", &VPC::ID, kRequired},
      {"name", &VPC::Name, kRequired},
      {"resource_group", &VPC::ResourceGroup, kRequired},
      {"status", &VPC::Status, kRequired},
  };
  static const api::RecordInfo info{"VPC", fields};
  return info;
}

const api::RecordInfo& VPCCollection::Info() {
  // limit is a plain api::Limit, so it takes kAlways and is written even when 0; next is left out
  // while Next is unset.
  static const api::Field fields[] = {
      {"first", &VPCCollection::First, kRequired},
      {"limit", &VPCCollection::Limit, kAlways},
      {"next", &VPCCollection::Next, kOmitAbsent},
      {"vpcs", &VPCCollection::Vpcs, kRequired},
  };
  static const api::RecordInfo info{"VPCCollection", fields};
  return info;
}

const api::RecordInfo& VPCPatch::Info() {
  // A patch whose Name is empty writes no keys at all.
  static const api::Field fields[] = {{"name", &VPCPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"VPCPatch", fields};
  return info;
}

const api::RecordInfo& VPCPrototype::Info() {
  // A ClassicAccess of false is dropped like an empty Name, so only true reaches the body.
  // AddressPrefixManagement is optional and is sent whenever it is set, even as an empty string.
  static const api::Field fields[] = {
      {"address_prefix_management", &VPCPrototype::AddressPrefixManagement, kOmitAbsent},
      {"classic_access", &VPCPrototype::ClassicAccess, kOmitEmpty},
      {"name", &VPCPrototype::Name, kOmitEmpty},
      {"resource_group", &VPCPrototype::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"VPCPrototype", fields};
  return info;
}

const api::RecordInfo& VPCReference::Info() {
  static const api::Field fields[] = {
      {"crn", &VPCReference::Crn, kRequired},   {"deleted", &VPCReference::Deleted, kAlways},
      {"href", &VPCReference::Href, kRequired}, {"id", &VPCReference::ID, kRequired},
      {"name", &VPCReference::Name, kRequired},
  };
  static const api::RecordInfo info{"VPCReference", fields};
  return info;
}

const api::RecordInfo& DefaultSecurityGroup::Info() {
  // All six keys are kRequired; rules is a list whose entries are themselves optional, so each
  // entry may be null.
  static const api::Field fields[] = {
      {"created_at", &DefaultSecurityGroup::CreatedAt, kRequired},
      {"href", &DefaultSecurityGroup::Href, kRequired},
      {"id", &DefaultSecurityGroup::ID, kRequired},
      {"name", &DefaultSecurityGroup::Name, kRequired},
      {"rules", &DefaultSecurityGroup::Rules, kRequired},
      {"vpc", &DefaultSecurityGroup::Vpc, kRequired},
  };
  static const api::RecordInfo info{"DefaultSecurityGroup", fields};
  return info;
}

}  // namespace qv::models

/*
 * Defines the key tables for the security group records of security_group.hpp: the group, its list
 * page, and its patch, create and reference bodies. Each Info() builds its Field array and
 * RecordInfo once, in function-local statics, and returns the same reference on every call.
 */
#include "models/security_group.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SecurityGroup::Info() {
  using R = SecurityGroup;
  // All ten keys are kRequired, targets included. Rules embed full SecurityGroupRule records,
  // while network_interfaces and targets hold references.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"rules", &R::Rules, kRequired},
      {"targets", &R::Targets, kRequired},
      {"vpc", &R::Vpc, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroup", fields};
  return info;
}

const api::RecordInfo& SecurityGroupCollection::Info() {
  using R = SecurityGroupCollection;
  // Unlike the route and routing table pages, this page has no total_count key. First is
  // kOmitAbsent, and limit is kOmitEmpty rather than kAlways.
  static const api::Field fields[] = {
      {"first", &R::First, kOmitAbsent},
      {"limit", &R::Limit, kOmitEmpty},
      {"next", &R::Next, kOmitAbsent},
      {"security_groups", &R::SecurityGroups, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroupCollection", fields};
  return info;
}

const api::RecordInfo& SecurityGroupPatch::Info() {
  static const api::Field fields[] = {{"name", &SecurityGroupPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"SecurityGroupPatch", fields};
  return info;
}

const api::RecordInfo& SecurityGroupPrototype::Info() {
  using R = SecurityGroupPrototype;
  // Only vpc is kRequired. Resource_group is an optional identity held kOmitAbsent, and rules is a
  // vector of rule prototypes held kOmitEmpty.
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"rules", &R::Rules, kOmitEmpty},
      {"vpc", &R::Vpc, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroupPrototype", fields};
  return info;
}

const api::RecordInfo& SecurityGroupReference::Info() {
  using R = SecurityGroupReference;
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroupReference", fields};
  return info;
}

}  // namespace qv::models

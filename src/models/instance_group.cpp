/*
 * Field tables for instance groups, the references to their managers, their list page and their
 * create and update bodies. Each Info() builds a static array and RecordInfo once and returns the
 * same reference afterwards.
 */
#include "models/instance_group.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGroupManagerReference::Info() {
  using R = InstanceGroupManagerReference;
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerReference", fields};
  return info;
}

// application_port is kOmitEmpty, so a port of 0 is not written. load_balancer_pool is the only
// member that is dropped when unset.
const api::RecordInfo& InstanceGroup::Info() {
  using R = InstanceGroup;
  static const api::Field fields[] = {
      {"application_port", &R::ApplicationPort, kOmitEmpty},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance_template", &R::InstanceTemplate, kRequired},
      {"load_balancer_pool", &R::LoadBalancerPool, kOmitAbsent},
      {"managers", &R::Managers, kRequired},
      {"membership_count", &R::MembershipCount, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"status", &R::Status, kRequired},
      {"subnets", &R::Subnets, kRequired},
      {"vpc", &R::Vpc, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroup", fields};
  return info;
}

const api::RecordInfo& InstanceGroupCollection::Info() {
  using R = InstanceGroupCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"instance_groups", &R::InstanceGroups, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceGroupCollection", fields};
  return info;
}

// Every key here may be left out. membership_count is kOmitAbsent, so a set 0 is still sent. An
// application_port of 0, an empty name and an empty subnet list are dropped. resource_group has no
// entry in this table.
const api::RecordInfo& InstanceGroupPatch::Info() {
  using R = InstanceGroupPatch;
  static const api::Field fields[] = {
      {"application_port", &R::ApplicationPort, kOmitEmpty},
      {"instance_template", &R::InstanceTemplate, kOmitAbsent},
      {"load_balancer", &R::LoadBalancer, kOmitAbsent},
      {"load_balancer_pool", &R::LoadBalancerPool, kOmitAbsent},
      {"membership_count", &R::MembershipCount, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"subnets", &R::Subnets, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupPatch", fields};
  return info;
}

// instance_template and subnets are the required keys. subnets is an optional list, so when it is
// set but empty it is still written. load_balancer appears in both bodies but has no entry in the
// InstanceGroup reply table.
const api::RecordInfo& InstanceGroupPrototype::Info() {
  using R = InstanceGroupPrototype;
  static const api::Field fields[] = {
      {"application_port", &R::ApplicationPort, kOmitEmpty},  {"instance_template", &R::InstanceTemplate, kRequired},
      {"load_balancer", &R::LoadBalancer, kOmitAbsent},       {"load_balancer_pool", &R::LoadBalancerPool, kOmitAbsent},
      {"membership_count", &R::MembershipCount, kOmitAbsent}, {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},     {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupPrototype", fields};
  return info;
}

}  // namespace qv::models

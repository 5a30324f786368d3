/*
 * Field tables for dedicated host groups: the references by which records name a host or a group,
 * a group, one page of groups, and the group create and update bodies. Each Info() fills its table
 * once in function-local statics and returns that same RecordInfo afterwards, with rows in the
 * order keys are written.
 */
#include "models/dedicated_host_group.hpp"

namespace qv::models {

using enum api::Holding;

// Unlike the group reference below, a host reference carries resource_type, the one key here that
// a plain, empty value leaves out.
const api::RecordInfo& DedicatedHostReference::Info() {
  using R = DedicatedHostReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kOmitEmpty},
  };
  static const api::RecordInfo info{"DedicatedHostReference", fields};
  return info;
}

const api::RecordInfo& DedicatedHostGroupReference::Info() {
  using R = DedicatedHostGroupReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostGroupReference", fields};
  return info;
}

// dedicated_hosts and supported_instance_profiles are optional lists under kRequired, so a reply
// without them writes null rather than dropping the key.
const api::RecordInfo& DedicatedHostGroup::Info() {
  using R = DedicatedHostGroup;
  static const api::Field fields[] = {
      {"class", &R::Class, kOmitEmpty},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"dedicated_hosts", &R::DedicatedHosts, kRequired},
      {"family", &R::Family, kOmitEmpty},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"supported_instance_profiles", &R::SupportedInstanceProfiles, kRequired},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostGroup", fields};
  return info;
}

// Rows follow key order, so first is written before the groups list here.
const api::RecordInfo& DedicatedHostGroupCollection::Info() {
  using R = DedicatedHostGroupCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired}, {"groups", &R::Groups, kRequired},        {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent}, {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"DedicatedHostGroupCollection", fields};
  return info;
}

const api::RecordInfo& DedicatedHostGroupPatch::Info() {
  static const api::Field fields[] = {{"name", &DedicatedHostGroupPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"DedicatedHostGroupPatch", fields};
  return info;
}

// Only zone is always written; class, family and name go out only when not "", and resource_group
// only when set.
const api::RecordInfo& DedicatedHostGroupPrototype::Info() {
  using R = DedicatedHostGroupPrototype;
  static const api::Field fields[] = {
      {"class", &R::Class, kOmitEmpty}, {"family", &R::Family, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},   {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostGroupPrototype", fields};
  return info;
}

}  // namespace qv::models

/*
 * Builds the field tables that map each dedicated host record to its JSON keys: a host, its two
 * processor records, a page of hosts, and the host update and create bodies. Each Info() fills its
 * table once, in function-local statics, and returns that same RecordInfo on every later call, so
 * all encoding and decoding of a type share one description. Each row pairs a key with a member
 * and a holding that decides when the key is written, and rows run in the order keys are written.
 */
#include "models/dedicated_host.hpp"

namespace qv::models {

using enum api::Holding;

// Architecture and count are optional members under kRequired, so both keys are written every
// time, as null when unset.
const api::RecordInfo& DedicatedHostVCPU::Info() {
  using R = DedicatedHostVCPU;
  static const api::Field fields[] = {
      {"architecture", &R::Architecture, kRequired},
      {"count", &R::Count, kRequired},
      {"percentage", &R::Percentage, kOmitEmpty},
  };
  static const api::RecordInfo info{"DedicatedHostVCPU", fields};
  return info;
}

const api::RecordInfo& DedicatedHostVcpu::Info() {
  using R = DedicatedHostVcpu;
  static const api::Field fields[] = {{"architecture", &R::Architecture, kRequired}, {"count", &R::Count, kRequired}};
  static const api::RecordInfo info{"DedicatedHostVcpu", fields};
  return info;
}

// The holdings carry out the header's write rules, so a holding has to change with its member's
// type. Optional members under kRequired go out as null when unset, memory and vcpu under
// kOmitAbsent only when set, and the plain members under kOmitEmpty when not zero, false or empty.
const api::RecordInfo& DedicatedHost::Info() {
  using R = DedicatedHost;
  static const api::Field fields[] = {
      {"admin_state", &R::AdminState, kRequired},
      {"available_memory", &R::AvailableMemory, kRequired},
      {"available_vcpu", &R::AvailableVcpu, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"disks", &R::Disks, kRequired},
      {"group", &R::Group, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance_placement_enabled", &R::InstancePlacementEnabled, kRequired},
      {"instances", &R::Instances, kRequired},
      {"lifecycle_state", &R::LifecycleState, kRequired},
      {"memory", &R::Memory, kOmitAbsent},
      {"name", &R::Name, kRequired},
      {"port_speed", &R::PortSpeed, kOmitEmpty},
      {"profile", &R::Profile, kRequired},
      {"provisionable", &R::Provisionable, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"socket_count", &R::SocketCount, kOmitEmpty},
      {"state", &R::State, kOmitEmpty},
      {"supported_instance_profiles", &R::SupportedInstanceProfiles, kRequired},
      {"vcpu", &R::Vcpu, kOmitAbsent},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHost", fields};
  return info;
}

// limit and total_count are plain counts under kAlways, so a reply without them writes 0; next is
// left out when unset.
const api::RecordInfo& DedicatedHostCollection::Info() {
  using R = DedicatedHostCollection;
  static const api::Field fields[] = {
      {"dedicated_hosts", &R::DedicatedHosts, kRequired},
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"DedicatedHostCollection", fields};
  return info;
}

// The patch sends only what the caller set: name is dropped when "", so this body cannot carry an
// empty name.
const api::RecordInfo& DedicatedHostPatch::Info() {
  using R = DedicatedHostPatch;
  static const api::Field fields[] = {
      {"instance_placement_enabled", &R::InstancePlacementEnabled, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"DedicatedHostPatch", fields};
  return info;
}

// group and profile are written even when unset, as null; resource_group only when set, and name
// only when not "".
const api::RecordInfo& DedicatedHostPrototype::Info() {
  using R = DedicatedHostPrototype;
  static const api::Field fields[] = {
      {"group", &R::Group, kRequired},
      {"instance_placement_enabled", &R::InstancePlacementEnabled, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"profile", &R::Profile, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"DedicatedHostPrototype", fields};
  return info;
}

}  // namespace qv::models

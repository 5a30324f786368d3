/*
 * Field tables for a host's local disk, the unpaged list of a host's disks and the disk update
 * body, each built once on first call and shared after.
 */
#include "models/dedicated_host_disk.hpp"

namespace qv::models {

using enum api::Holding;

// lifecycle_state and interface_type are both plain values, but only interface_type is kAlways; an
// empty lifecycle_state leaves its key out.
const api::RecordInfo& DedicatedHostDisk::Info() {
  using R = DedicatedHostDisk;
  static const api::Field fields[] = {
      {"available", &R::Available, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance_disks", &R::InstanceDisks, kRequired},
      {"interface_type", &R::InterfaceType, kAlways},
      {"lifecycle_state", &R::LifecycleState, kOmitEmpty},
      {"name", &R::Name, kRequired},
      {"provisionable", &R::Provisionable, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"size", &R::Size, kRequired},
      {"supported_instance_interface_types", &R::SupportedInstanceInterfaceTypes, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostDisk", fields};
  return info;
}

const api::RecordInfo& DedicatedHostDiskCollection::Info() {
  static const api::Field fields[] = {{"disks", &DedicatedHostDiskCollection::Disks, kRequired}};
  static const api::RecordInfo info{"DedicatedHostDiskCollection", fields};
  return info;
}

// Only name can be changed, and it is dropped when "".
const api::RecordInfo& DedicatedHostDiskPatch::Info() {
  static const api::Field fields[] = {{"name", &DedicatedHostDiskPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"DedicatedHostDiskPatch", fields};
  return info;
}

}  // namespace qv::models

/*
 * Field tables for instance disks, the disk list of one instance, the rename body and the disk
 * reference. Each table is built as a static on its first call and reused afterwards.
 */
#include "models/instance_disk.hpp"

namespace qv::models {

using enum api::Holding;

// interface_type is kAlways on a plain text, so an unset type is written as the empty text rather
// than left out.
const api::RecordInfo& InstanceDisk::Info() {
  using R = InstanceDisk;
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"interface_type", &R::InterfaceType, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"size", &R::Size, kRequired},
  };
  static const api::RecordInfo info{"InstanceDisk", fields};
  return info;
}

const api::RecordInfo& InstanceDiskCollection::Info() {
  // A single required key, with no paging members to describe.
  static const api::Field fields[] = {{"disks", &InstanceDiskCollection::Disks, kRequired}};
  static const api::RecordInfo info{"InstanceDiskCollection", fields};
  return info;
}

const api::RecordInfo& InstanceDiskPatch::Info() {
  // An empty name is not sent, which leaves the body with no keys.
  static const api::Field fields[] = {{"name", &InstanceDiskPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"InstanceDiskPatch", fields};
  return info;
}

const api::RecordInfo& InstanceDiskReference::Info() {
  using R = InstanceDiskReference;
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"InstanceDiskReference", fields};
  return info;
}

}  // namespace qv::models

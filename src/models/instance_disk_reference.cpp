/*
 * Describes InstanceDiskReference: deleted is always written, and href, id, name and resource_type
 * are required. The table is built once and shared by every call.
 */
#include "models/instance_disk_reference.hpp"

namespace qv::models {

using enum api::Holding;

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

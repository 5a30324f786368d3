/*
 * Builds the field tables for instance profiles, their pages, and the two forms other records use
 * to name a profile. Each figure member is read and written through the figure tables in
 * instance_profile_value.cpp.
 */
#include "models/instance_profile.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceProfile::Info() {
  using R = InstanceProfile;
  // disks and family are plain members held kOmitEmpty, so an empty disk list or an empty family
  // text is not written. The optional figures gpu_count, memory, os_architecture,
  // vcpu_architecture and vcpu_count are written only when set.
  static const api::Field fields[] = {
      {"bandwidth", &R::Bandwidth, kRequired},
      {"crn", &R::Crn, kRequired},
      {"disks", &R::Disks, kOmitEmpty},
      {"family", &R::Family, kOmitEmpty},
      {"gpu_count", &R::GpuCount, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"memory", &R::Memory, kOmitAbsent},
      {"name", &R::Name, kRequired},
      {"os_architecture", &R::OsArchitecture, kOmitAbsent},
      {"port_speed", &R::PortSpeed, kRequired},
      {"vcpu_architecture", &R::VcpuArchitecture, kOmitAbsent},
      {"vcpu_count", &R::VcpuCount, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceProfile", fields};
  return info;
}

const api::RecordInfo& InstanceProfileCollection::Info() {
  using R = InstanceProfileCollection;
  // limit and total_count are written even at 0; next is written only when set.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"profiles", &R::Profiles, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceProfileCollection", fields};
  return info;
}

const api::RecordInfo& InstanceProfileReference::Info() {
  using R = InstanceProfileReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfileReference", fields};
  return info;
}

const api::RecordInfo& InstanceProfileIdentity::Info() {
  // The identity carries the name alone, held kRequired, so a body that names a profile always
  // writes name, as null if unset.
  static const api::Field fields[] = {{"name", &InstanceProfileIdentity::Name, kRequired}};
  static const api::RecordInfo info{"InstanceProfileIdentity", fields};
  return info;
}

}  // namespace qv::models

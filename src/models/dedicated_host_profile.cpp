/*
 * Field tables for dedicated host profiles: the value-range record shared by memory, sockets and
 * virtual CPUs, the disk records, a profile, a page of profiles, and the records that name a
 * profile. Each table is built once on first call in function-local statics and the same
 * RecordInfo is returned after.
 */
#include "models/dedicated_host_profile.hpp"

namespace qv::models {

using enum api::Holding;

// One table serves memory, socket count and vCPU count, since the three are one type; a change
// here changes all three.
const api::RecordInfo& DedicatedHostProfileRange::Info() {
  using R = DedicatedHostProfileRange;
  static const api::Field fields[] = {
      {"default", &R::Default, kRequired}, {"max", &R::Max, kRequired},   {"min", &R::Min, kRequired},
      {"step", &R::Step, kRequired},       {"type", &R::Type, kRequired}, {"value", &R::Value, kRequired},
      {"values", &R::Values, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostProfileRange", fields};
  return info;
}

const api::RecordInfo& DedicatedHostProfileVCPUArchitecture::Info() {
  using R = DedicatedHostProfileVCPUArchitecture;
  static const api::Field fields[] = {{"type", &R::Type, kOmitEmpty}, {"value", &R::Value, kOmitEmpty}};
  static const api::RecordInfo info{"DedicatedHostProfileVCPUArchitecture", fields};
  return info;
}

// Same shape as the fixed quantity below but with a text value; both keys are written every time,
// as null when unset.
const api::RecordInfo& DedicatedHostProfileDiskInterface::Info() {
  using R = DedicatedHostProfileDiskInterface;
  static const api::Field fields[] = {{"type", &R::Type, kRequired}, {"value", &R::Value, kRequired}};
  static const api::RecordInfo info{"DedicatedHostProfileDiskInterface", fields};
  return info;
}

const api::RecordInfo& DedicatedHostProfileDiskQuantityFixed::Info() {
  using R = DedicatedHostProfileDiskQuantityFixed;
  static const api::Field fields[] = {{"type", &R::Type, kRequired}, {"value", &R::Value, kRequired}};
  static const api::RecordInfo info{"DedicatedHostProfileDiskQuantityFixed", fields};
  return info;
}

// No fields of its own: the single part embeds the fixed record, so quantity is encoded and
// decoded through that record's type and value rows only. A disk size uses this same table, as
// DedicatedHostProfileDiskSize names this type.
const api::RecordInfo& DedicatedHostProfileDiskQuantity::Info() {
  static const api::Part parts[] = {
      api::Embed<DedicatedHostProfileDiskQuantity, DedicatedHostProfileDiskQuantityFixed>()};
  static const api::RecordInfo info{"DedicatedHostProfileDiskQuantity", {}, parts};
  return info;
}

// type and value are written every time, as null when unset, alongside values.
const api::RecordInfo& DedicatedHostProfileDiskSupportedInterfaces::Info() {
  using R = DedicatedHostProfileDiskSupportedInterfaces;
  static const api::Field fields[] = {
      {"default", &R::Default, kOmitEmpty},
      {"type", &R::Type, kRequired},
      {"value", &R::Value, kRequired},
      {"values", &R::Values, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostProfileDiskSupportedInterfaces", fields};
  return info;
}

// Every disk key is written each time, as null when its record is unset; quantity and size go
// through the embedded-variant table above.
const api::RecordInfo& DedicatedHostProfileDisk::Info() {
  using R = DedicatedHostProfileDisk;
  static const api::Field fields[] = {
      {"interface_type", &R::InterfaceType, kRequired},
      {"quantity", &R::Quantity, kRequired},
      {"size", &R::Size, kRequired},
      {"supported_instance_interface_types", &R::SupportedInstanceInterfaceTypes, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostProfileDisk", fields};
  return info;
}

// class, family and disks are plain members and cannot be null: class and family under kAlways
// write "" when empty, and disks under kOmitEmpty treats an empty list and a missing one alike,
// leaving the key out.
const api::RecordInfo& DedicatedHostProfile::Info() {
  using R = DedicatedHostProfile;
  static const api::Field fields[] = {
      {"class", &R::Class, kAlways},
      {"disks", &R::Disks, kOmitEmpty},
      {"family", &R::Family, kAlways},
      {"href", &R::Href, kRequired},
      {"memory", &R::Memory, kRequired},
      {"name", &R::Name, kRequired},
      {"socket_count", &R::SocketCount, kRequired},
      {"supported_instance_profiles", &R::SupportedInstanceProfiles, kRequired},
      {"vcpu_architecture", &R::VcpuArchitecture, kRequired},
      {"vcpu_count", &R::VcpuCount, kRequired},
  };
  static const api::RecordInfo info{"DedicatedHostProfile", fields};
  return info;
}

// The profiles list sits after next, in key order; limit and total_count write 0 when the reply
// lacked them.
const api::RecordInfo& DedicatedHostProfileCollection::Info() {
  using R = DedicatedHostProfileCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"profiles", &R::Profiles, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"DedicatedHostProfileCollection", fields};
  return info;
}

// name is written even when unset, as null, so the create body always carries the key.
const api::RecordInfo& DedicatedHostProfileIdentity::Info() {
  static const api::Field fields[] = {{"name", &DedicatedHostProfileIdentity::Name, kRequired}};
  static const api::RecordInfo info{"DedicatedHostProfileIdentity", fields};
  return info;
}

// Both keys are written every time, as null when unset.
const api::RecordInfo& DedicatedHostProfileReference::Info() {
  using R = DedicatedHostProfileReference;
  static const api::Field fields[] = {{"href", &R::Href, kRequired}, {"name", &R::Name, kRequired}};
  static const api::RecordInfo info{"DedicatedHostProfileReference", fields};
  return info;
}

}  // namespace qv::models

// The local disks of a dedicated host: one disk, the (unpaged) list of a host's disks
// and the update body of a disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_disk.hpp"

namespace qv::models {

// "nvme"; other words are kept as they come.
using DedicatedHostDiskInterfaceType = std::string;
// The interface words that instance disks on a host disk may use.
using DedicatedHostDiskSupportedInstanceInterfaceTypes = std::vector<InstanceDiskInterfaceType>;

// interface_type is always written, as "" when the reply had none.
struct DedicatedHostDisk {
  std::optional<int64_t> Available;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::vector<std::optional<InstanceDiskReference>>> InstanceDisks;
  DedicatedHostDiskInterfaceType InterfaceType;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<bool> Provisionable;
  std::optional<std::string> ResourceType;
  std::optional<int64_t> Size;
  std::optional<DedicatedHostDiskSupportedInstanceInterfaceTypes> SupportedInstanceInterfaceTypes;
  static const api::RecordInfo& Info();
};

// Not paged: all the disks of one host.
struct DedicatedHostDiskCollection {
  std::optional<std::vector<std::optional<DedicatedHostDisk>>> Disks;
  static const api::RecordInfo& Info();
};

struct DedicatedHostDiskPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// The disks of an instance: one disk, the disks of one instance, the update body and
// the reference by which dedicated host disks name an instance disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// "virtio_blk" or "nvme"; read and written as a plain text.
using InstanceDiskInterfaceType = std::string;

// `interface_type` is always written, as the empty text when unset.
struct InstanceDisk {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  InstanceDiskInterfaceType InterfaceType;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  std::optional<int64_t> Size;
  static const api::RecordInfo& Info();
};

// All disks of one instance in one reply: no links, limit or count.
struct InstanceDiskCollection {
  std::optional<std::vector<std::optional<InstanceDisk>>> Disks;
  static const api::RecordInfo& Info();
};

struct InstanceDiskPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct InstanceDiskReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

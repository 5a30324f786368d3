// An instance disk as the replies of other resources name it, and the interface
// words of instance disks.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// "virtio_blk" or "nvme"; other words are kept as they come.
using InstanceDiskInterfaceType = std::string;

struct InstanceDiskReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

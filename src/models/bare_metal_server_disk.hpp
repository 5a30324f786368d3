// The local disks of a bare metal server: one disk, all disks of a server, the rename
// body and the short reference that a server's boot target is built on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// "nvme" or "sata"; not restricted to them.
using BareMetalServerDiskInterfaceType = std::string;

// interface_type is always written, as "" when the reply had none.
struct BareMetalServerDisk {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  BareMetalServerDiskInterfaceType InterfaceType;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  std::optional<int64_t> Size;
  static const api::RecordInfo& Info();
};

// Not paged: every disk of the server in one reply.
struct BareMetalServerDiskCollection {
  std::optional<std::vector<std::optional<BareMetalServerDisk>>> Disks;
  static const api::RecordInfo& Info();
};

// A disk can only be renamed.
struct BareMetalServerDiskPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct BareMetalServerDiskReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// The figures of an instance profile. Each is one record for its variants: `type` says
// which members carry the figure ("fixed": value; "range": min, max, step and default;
// "enum": values and default; "dependent": none, the figure follows from others). The
// records do not tie the members to `type`: whatever a reply holds is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"

namespace qv::models {

// A numeric figure whose `type` is always written, null when unset.
struct InstanceProfileTypedFigure {
  int64_t Default = 0;
  int64_t Max = 0;
  int64_t Min = 0;
  int64_t Step = 0;
  std::optional<std::string> Type;
  int64_t Value = 0;
  std::optional<std::vector<int64_t>> Values;
  static const api::RecordInfo& Info();
};

// A numeric figure whose `type` is left out when empty.
struct InstanceProfileFigure {
  int64_t Default = 0;
  int64_t Max = 0;
  int64_t Min = 0;
  int64_t Step = 0;
  std::string Type;
  int64_t Value = 0;
  std::optional<std::vector<int64_t>> Values;
  static const api::RecordInfo& Info();
};

using InstanceProfileBandwidth = InstanceProfileTypedFigure;
using InstanceProfileDiskQuantity = InstanceProfileTypedFigure;
using InstanceProfileDiskSize = InstanceProfileTypedFigure;
using InstanceProfileGPU = InstanceProfileFigure;
using InstanceProfileMemory = InstanceProfileFigure;
using InstanceProfileVCPU = InstanceProfileFigure;

// "fixed" or "dependent"; a value of 0 is kept.
struct InstanceProfilePortSpeed {
  std::optional<std::string> Type;
  std::optional<int64_t> Value;
  static const api::RecordInfo& Info();
};

struct InstanceProfileVCPUArchitecture {
  std::string Default;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static const api::RecordInfo& Info();
};

// A figure of texts, an "enum" with its default: the operating system architectures
// of a profile, and the interface types of one disk entry ("virtio_blk", "nvme").
struct InstanceProfileTextEnum {
  std::optional<std::string> Default;
  std::optional<std::string> Type;
  std::optional<std::vector<std::string>> Values;
  static const api::RecordInfo& Info();
};

using InstanceProfileOSArchitecture = InstanceProfileTextEnum;
using InstanceProfileDiskSupportedInterfaces = InstanceProfileTextEnum;

// One entry of a profile's instance disks.
struct InstanceProfileDisk {
  std::optional<InstanceProfileDiskQuantity> Quantity;
  std::optional<InstanceProfileDiskSize> Size;
  std::optional<InstanceProfileDiskSupportedInterfaces> SupportedInterfaceTypes;
  static const api::RecordInfo& Info();
};

using InstanceProfileDiskCollection = std::vector<std::optional<InstanceProfileDisk>>;

}  // namespace qv::models

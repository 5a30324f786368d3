// Bare metal server profiles: the hardware configurations servers are made from. Each
// property of a profile is a small value-range record: a type word ("fixed", "range",
// "enum", "dependent") and what that word needs of default, bounds, step, value and
// values; the records do not tie their members to the word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "models/composite_page_link.hpp"
#include "models/instance_profile_value.hpp"

namespace qv::models {

// `values` is always written, null when there is none.
struct BareMetalServerProfileBandwidth {
  int64_t Default = 0;
  int64_t Max = 0;
  int64_t Min = 0;
  int64_t Step = 0;
  std::optional<std::string> Type;
  int64_t Value = 0;
  std::optional<std::vector<int64_t>> Values;
  static const api::RecordInfo& Info();
};

// The other integer ranges hold what an instance profile's figures hold, `type` left
// out when empty.
using BareMetalServerProfileCPUCoreCount = InstanceProfileFigure;
using BareMetalServerProfileMemory = InstanceProfileFigure;
using BareMetalServerProfileDiskQuantity = InstanceProfileFigure;
using BareMetalServerProfileDiskSize = InstanceProfileFigure;

struct BareMetalServerProfileCPUArchitecture {
  std::string Default;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static const api::RecordInfo& Info();
};

// An "enum" of texts with its default, as an instance profile's: the operating-system
// architectures and the disk interfaces of a profile.
using BareMetalServerProfileOSArchitecture = InstanceProfileTextEnum;
using BareMetalServerProfileDiskSupportedInterfaces = InstanceProfileTextEnum;

struct BareMetalServerProfileSupportedTrustedPlatformModuleModes {
  std::optional<std::string> Type;
  std::optional<std::vector<std::string>> Values;
  static const api::RecordInfo& Info();
};

struct BareMetalServerProfileDisk {
  std::optional<BareMetalServerProfileDiskQuantity> Quantity;
  std::optional<BareMetalServerProfileDiskSize> Size;
  std::optional<BareMetalServerProfileDiskSupportedInterfaces> SupportedInterfaceTypes;
  static const api::RecordInfo& Info();
};

// A number, or an object whose `value` is a number: kept as decoded.
using BareMetalServerProfileCPUSocketCount = json::Value;
using BareMetalServerProfileDiskCollection = std::vector<std::optional<BareMetalServerProfileDisk>>;
using BareMetalServerProfileSupportedImageFlags = std::vector<std::string>;

struct BareMetalServerProfile {
  std::optional<BareMetalServerProfileBandwidth> Bandwidth;
  std::optional<BareMetalServerProfileCPUArchitecture> CPUArchitecture;
  std::optional<BareMetalServerProfileCPUCoreCount> CPUCoreCount;
  BareMetalServerProfileCPUSocketCount CPUSocketCount;
  std::optional<BareMetalServerProfileDiskCollection> Disks;
  std::optional<std::string> Family;
  std::optional<std::string> Href;
  std::optional<BareMetalServerProfileMemory> Memory;
  std::optional<std::string> Name;
  std::optional<BareMetalServerProfileOSArchitecture> OsArchitecture;
  std::optional<std::string> ResourceType;
  std::optional<BareMetalServerProfileSupportedImageFlags> SupportedImageFlags;
  std::optional<BareMetalServerProfileSupportedTrustedPlatformModuleModes> SupportedTrustedPlatformModuleModes;
  static const api::RecordInfo& Info();
};

using BareMetalServerProfileCollectionFirst = CompositePageLink;
using BareMetalServerProfileCollectionNext = CompositePageLink;

struct BareMetalServerProfileCollection {
  std::optional<BareMetalServerProfileCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<BareMetalServerProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<BareMetalServerProfile>>> Profiles;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

struct BareMetalServerProfileReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

struct BareMetalServerProfileIdentity {
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

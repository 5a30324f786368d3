// The profiles dedicated hosts are made from: a profile with its value-range records and
// local disks, one page of profiles, and the records that name a profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_disk.hpp"
#include "models/instance_profile.hpp"

namespace qv::models {

// Any word; no list of values.
using DedicatedHostProfileClass = std::string;
// "memory", "balanced" or "compute"; other words are kept as they come.
using DedicatedHostProfileFamily = std::string;

// The memory, socket count or virtual CPU count of a profile: every member is written,
// whatever `type` says, as null when the reply had none.
struct DedicatedHostProfileRange {
  std::optional<int64_t> Default;
  std::optional<int64_t> Max;
  std::optional<int64_t> Min;
  std::optional<int64_t> Step;
  std::optional<std::string> Type;
  std::optional<int64_t> Value;
  std::optional<std::vector<int64_t>> Values;
  static const api::RecordInfo& Info();
};
// The three differ only in the type words the API allows them.
using DedicatedHostProfileMemory = DedicatedHostProfileRange;
using DedicatedHostProfileSocket = DedicatedHostProfileRange;
using DedicatedHostProfileVCPU = DedicatedHostProfileRange;

// Both members are left out when empty.
struct DedicatedHostProfileVCPUArchitecture {
  std::string Type;
  std::string Value;
  static const api::RecordInfo& Info();
};

// The interface of a profile's disk: a type word and the interface word.
struct DedicatedHostProfileDiskInterface {
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static const api::RecordInfo& Info();
};

// A fixed number of disks, or a fixed disk size.
struct DedicatedHostProfileDiskQuantityFixed {
  std::optional<std::string> Type;
  std::optional<int64_t> Value;
  static const api::RecordInfo& Info();
};
using DedicatedHostProfileDiskSizeFixed = DedicatedHostProfileDiskQuantityFixed;

// The quantity or size of a profile's disks: one embedded variant, written and read as
// that variant alone.
struct DedicatedHostProfileDiskQuantity : DedicatedHostProfileDiskQuantityFixed {
  static const api::RecordInfo& Info();
};
using DedicatedHostProfileDiskSize = DedicatedHostProfileDiskQuantity;

// values is always written, as null when the reply had none; default only when set.
struct DedicatedHostProfileDiskSupportedInterfaces {
  std::string Default;
  std::optional<std::string> Type;
  std::optional<std::vector<InstanceDiskInterfaceType>> Value;
  std::optional<std::vector<InstanceDiskInterfaceType>> Values;
  static const api::RecordInfo& Info();
};

struct DedicatedHostProfileDisk {
  std::optional<DedicatedHostProfileDiskInterface> InterfaceType;
  std::optional<DedicatedHostProfileDiskQuantity> Quantity;
  std::optional<DedicatedHostProfileDiskSize> Size;
  std::optional<DedicatedHostProfileDiskSupportedInterfaces> SupportedInstanceInterfaceTypes;
  static const api::RecordInfo& Info();
};

// A null item of a reply stays in the list and is written back as null.
using DedicatedHostProfileDiskCollection = std::vector<std::optional<DedicatedHostProfileDisk>>;

// class and family are always written, as "" when the reply had none; disks only when
// the list holds an item.
struct DedicatedHostProfile {
  DedicatedHostProfileClass Class;
  DedicatedHostProfileDiskCollection Disks;
  DedicatedHostProfileFamily Family;
  std::optional<std::string> Href;
  std::optional<DedicatedHostProfileMemory> Memory;
  std::optional<std::string> Name;
  std::optional<DedicatedHostProfileSocket> SocketCount;
  std::optional<std::vector<std::optional<InstanceProfileReference>>> SupportedInstanceProfiles;
  std::optional<DedicatedHostProfileVCPUArchitecture> VcpuArchitecture;
  std::optional<DedicatedHostProfileVCPU> VcpuCount;
  static const api::RecordInfo& Info();
};

// Plain links: "href" is written once.
using DedicatedHostProfileCollectionFirst = api::PageLink;
using DedicatedHostProfileCollectionNext = api::PageLink;

struct DedicatedHostProfileCollection {
  std::optional<DedicatedHostProfileCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<DedicatedHostProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<DedicatedHostProfile>>> Profiles;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// A profile named in the create body of a dedicated host.
struct DedicatedHostProfileIdentity {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// The profile of a dedicated host.
struct DedicatedHostProfileReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

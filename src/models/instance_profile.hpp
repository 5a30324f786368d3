// Instance profiles: the named hardware configurations of instances, a page of them,
// and how other records name one. The figures are in instance_profile_value.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_profile_value.hpp"

namespace qv::models {

// Of the figures only `bandwidth` and `port_speed` are always written.
struct InstanceProfile {
  std::optional<InstanceProfileBandwidth> Bandwidth;
  std::optional<std::string> Crn;
  InstanceProfileDiskCollection Disks;
  std::string Family;
  std::optional<InstanceProfileGPU> GpuCount;
  std::optional<std::string> Href;
  std::optional<InstanceProfileMemory> Memory;
  std::optional<std::string> Name;
  std::optional<InstanceProfileOSArchitecture> OsArchitecture;
  std::optional<InstanceProfilePortSpeed> PortSpeed;
  std::optional<InstanceProfileVCPUArchitecture> VcpuArchitecture;
  std::optional<InstanceProfileVCPU> VcpuCount;
  static const api::RecordInfo& Info();
};

using InstanceProfileCollectionFirst = api::PageLink;
using InstanceProfileCollectionNext = api::PageLink;

struct InstanceProfileCollection {
  std::optional<InstanceProfileCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<InstanceProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<InstanceProfile>>> Profiles;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct InstanceProfileReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// A profile is named by its name alone.
struct InstanceProfileIdentity {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// Dedicated hosts: a host with its two processor records, one page of hosts, and the
// create and update bodies of a host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/dedicated_host_disk.hpp"
#include "models/dedicated_host_group.hpp"
#include "models/dedicated_host_profile.hpp"
#include "models/geography.hpp"
#include "models/instance_profile.hpp"
#include "models/instance_reference.hpp"

namespace qv::models {

// The processors still free on a host (available_vcpu); percentage only when not 0.
struct DedicatedHostVCPU {
  std::optional<std::string> Architecture;
  std::optional<int64_t> Count;
  int64_t Percentage = 0;
  static const api::RecordInfo& Info();
};

// The processors of a host (vcpu): a record apart from DedicatedHostVCPU, without a
// percentage.
struct DedicatedHostVcpu {
  std::optional<std::string> Architecture;
  std::optional<int64_t> Count;
  static const api::RecordInfo& Info();
};

// disks, instances and supported_instance_profiles are always written, as null when the
// reply had none. memory is written whenever the reply had it, 0 included; port_speed,
// provisionable, socket_count and state only when not 0, false or "".
struct DedicatedHost {
  std::optional<std::string> AdminState;
  std::optional<int64_t> AvailableMemory;
  std::optional<DedicatedHostVCPU> AvailableVcpu;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::vector<std::optional<DedicatedHostDisk>>> Disks;
  std::optional<DedicatedHostGroupReference> Group;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<bool> InstancePlacementEnabled;
  std::optional<std::vector<std::optional<InstanceReference>>> Instances;
  std::optional<std::string> LifecycleState;
  std::optional<int64_t> Memory;
  std::optional<std::string> Name;
  int64_t PortSpeed = 0;
  std::optional<DedicatedHostProfileReference> Profile;
  bool Provisionable = false;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  int64_t SocketCount = 0;
  std::string State;
  std::optional<std::vector<std::optional<InstanceProfileReference>>> SupportedInstanceProfiles;
  std::optional<DedicatedHostVcpu> Vcpu;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

// Plain links: "href" is written once.
using DedicatedHostCollectionFirst = api::PageLink;
using DedicatedHostCollectionNext = api::PageLink;

// The list comes before the page link here.
struct DedicatedHostCollection {
  std::optional<std::vector<std::optional<DedicatedHost>>> DedicatedHosts;
  std::optional<DedicatedHostCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<DedicatedHostCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// instance_placement_enabled is sent whenever set, false included.
struct DedicatedHostPatch {
  std::optional<bool> InstancePlacementEnabled;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct DedicatedHostPrototype {
  std::optional<DedicatedHostGroupIdentity> Group;
  std::optional<bool> InstancePlacementEnabled;
  std::string Name;
  std::optional<DedicatedHostProfileIdentity> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// Dedicated host groups: a group, one page of groups, its create and update bodies, and
// the small records by which other records name a group or a host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/instance_profile.hpp"

namespace qv::models {

// A host as a group names it; resource_type only when set.
struct DedicatedHostReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::string ResourceType;
  static const api::RecordInfo& Info();
};

// A group as a host or a placement group names it.
struct DedicatedHostGroupReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// A group named by ID in a request body.
using DedicatedHostGroupIdentity = api::Identity;
// The zone of a group has the members of a zone reference.
using DedicatedHostGroupZone = ZoneReference;

// class and family only when set; supported_instance_profiles always, as null when the
// reply had none.
struct DedicatedHostGroup {
  std::string Class;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::vector<std::optional<DedicatedHostReference>>> DedicatedHosts;
  std::string Family;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::vector<std::optional<InstanceProfileReference>>> SupportedInstanceProfiles;
  std::optional<DedicatedHostGroupZone> Zone;
  static const api::RecordInfo& Info();
};

// Plain links: "href" is written once.
using DedicatedHostGroupCollectionFirst = api::PageLink;
using DedicatedHostGroupCollectionNext = api::PageLink;

// The page link comes before the list here.
struct DedicatedHostGroupCollection {
  std::optional<DedicatedHostGroupCollectionFirst> First;
  std::optional<std::vector<std::optional<DedicatedHostGroup>>> Groups;
  api::Limit Limit = 0;
  std::optional<DedicatedHostGroupCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct DedicatedHostGroupPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct DedicatedHostGroupPrototype {
  std::string Class;
  std::string Family;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

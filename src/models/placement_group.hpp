// Placement groups: a group, one page of groups with its composite page links, and the
// create and update bodies of a group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"
#include "models/dedicated_host_group.hpp"

namespace qv::models {

// lifecycle_state is always written, as "" when the reply had none; the dedicated host
// group only when there is one.
struct PlacementGroup {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<DedicatedHostGroupReference> DedicatedHostGroup;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Strategy;
  static const api::RecordInfo& Info();
};

using PlacementGroupCollectionFirst = CompositePageLink;
using PlacementGroupCollectionNext = CompositePageLink;

struct PlacementGroupCollection {
  std::optional<PlacementGroupCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<PlacementGroupCollectionNext> Next;
  std::optional<std::vector<std::optional<PlacementGroup>>> PlacementGroups;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

struct PlacementGroupPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct PlacementGroupPrototype {
  std::optional<DedicatedHostGroupIdentity> DedicatedHostGroup;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<std::string> Strategy;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

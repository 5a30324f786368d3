// Instance group managers, one flat record for both kinds: an "autoscale" manager with
// its counts, window, cooldown and policies, a "scheduled" one with its actions. Also a
// page of a group's managers and the create and update bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"
#include "models/instance_group_manager_action.hpp"
#include "models/instance_group_manager_policy.hpp"

namespace qv::models {

// management_enabled is a plain flag: a reply without it reads as false, and it is
// always written.
struct InstanceGroupManager {
  std::optional<std::vector<std::optional<InstanceGroupManagerActionReference>>> Actions;
  std::optional<int64_t> AggregationWindow;
  std::optional<int64_t> Cooldown;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  bool ManagementEnabled = false;
  std::optional<std::string> ManagerType;
  std::optional<int64_t> MaxMembershipCount;
  std::optional<int64_t> MinMembershipCount;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<InstanceGroupManagerPolicyReference>>> Policies;
  static const api::RecordInfo& Info();
};

using InstanceGroupManagerCollectionFirst = CompositePageLink;
using InstanceGroupManagerCollectionNext = CompositePageLink;

// The counts are the page's own, null when the reply had none.
struct InstanceGroupManagerCollection {
  std::optional<InstanceGroupManagerCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<std::vector<std::optional<InstanceGroupManager>>> Managers;
  std::optional<InstanceGroupManagerCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// The settings are out of range at 0, so 0 and "" mean not given and are not written;
// management_enabled is sent whenever set, false included.
struct InstanceGroupManagerPrototype {
  int64_t AggregationWindow = 0;
  int64_t Cooldown = 0;
  std::optional<bool> ManagementEnabled;
  std::optional<std::string> ManagerType;
  int64_t MaxMembershipCount = 0;
  int64_t MinMembershipCount = 0;
  std::string Name;
  static const api::RecordInfo& Info();
};

// No manager_type: a change cannot alter a manager's kind.
struct InstanceGroupManagerPatch {
  int64_t AggregationWindow = 0;
  int64_t Cooldown = 0;
  std::optional<bool> ManagementEnabled;
  int64_t MaxMembershipCount = 0;
  int64_t MinMembershipCount = 0;
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// The scheduled actions of an instance group manager: the action, a page of a manager's
// actions, the create and update bodies, how a manager names its actions, and the
// targets an action sets: its group's membership count, or the counts of an autoscale
// manager of the group. The schedule (a cron text or a run time) is kept as given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"

namespace qv::models {

// The group target: the returned and the create forms write membership_count always,
// the update form whenever set (0 included).
struct InstanceGroupManagerScheduledActionGroupGroup {
  std::optional<int64_t> MembershipCount;
  static const api::RecordInfo& Info();
};
using InstanceGroupManagerScheduledActionGroupPrototype = InstanceGroupManagerScheduledActionGroupGroup;
struct InstanceGroupManagerScheduledActionGroupPatch {
  std::optional<int64_t> MembershipCount;
  static const api::RecordInfo& Info();
};

// The manager targets. A manager's counts start at 1, so 0 means no count and is not written.
struct InstanceGroupManagerScheduledActionManagerManager {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  int64_t MaxMembershipCount = 0;
  int64_t MinMembershipCount = 0;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};
// The target manager of a new action, by id or by href.
struct InstanceGroupManagerScheduledActionByManagerManager {
  std::string Href;
  std::string ID;
  int64_t MaxMembershipCount = 0;
  int64_t MinMembershipCount = 0;
  static const api::RecordInfo& Info();
};
struct InstanceGroupManagerScheduledActionByManagerPatchManager {
  int64_t MaxMembershipCount = 0;
  int64_t MinMembershipCount = 0;
  static const api::RecordInfo& Info();
};

// A returned action has no run_at: its schedule shows in cron_spec, next_run_at and
// last_applied_at.
struct InstanceGroupManagerAction {
  std::string ActionType;
  std::optional<bool> AutoDelete;
  std::optional<int64_t> AutoDeleteTimeout;
  std::optional<api::DateTimeValue> CreatedAt;
  std::string CronSpec;
  std::optional<InstanceGroupManagerScheduledActionGroupGroup> Group;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<api::DateTimeValue> LastAppliedAt;
  std::optional<InstanceGroupManagerScheduledActionManagerManager> Manager;
  std::optional<std::string> Name;
  std::optional<api::DateTimeValue> NextRunAt;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Status;
  std::optional<api::DateTimeValue> UpdatedAt;
  static const api::RecordInfo& Info();
};

struct InstanceGroupManagerActionPrototype {
  std::string CronSpec;
  std::optional<InstanceGroupManagerScheduledActionGroupPrototype> Group;
  std::optional<InstanceGroupManagerScheduledActionByManagerManager> Manager;
  std::string Name;
  std::optional<api::DateTimeValue> RunAt;
  static const api::RecordInfo& Info();
};

struct InstanceGroupManagerActionPatch {
  std::string CronSpec;
  std::optional<InstanceGroupManagerScheduledActionGroupPatch> Group;
  std::optional<InstanceGroupManagerScheduledActionByManagerPatchManager> Manager;
  std::string Name;
  std::optional<api::DateTimeValue> RunAt;
  static const api::RecordInfo& Info();
};

// Unlike the other references of the family, the deleted marker is written only when
// the reply had one.
struct InstanceGroupManagerActionReference {
  std::optional<api::Deleted> Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using InstanceGroupManagerActionsCollectionFirst = CompositePageLink;
using InstanceGroupManagerActionsCollectionNext = CompositePageLink;

// The counts are the page's own, null when the reply had none.
struct InstanceGroupManagerActionsCollection {
  std::optional<std::vector<std::optional<InstanceGroupManagerAction>>> Actions;
  std::optional<InstanceGroupManagerActionsCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<InstanceGroupManagerActionsCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

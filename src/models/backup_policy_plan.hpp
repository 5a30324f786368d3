// Backup policy plans: when a policy's backup job runs (the trigger), how long its
// backups are kept (the retention), the tags the backups get, and whether the plan is
// active; the plan as replies give it, the plans of a policy, the create and update
// bodies, and the reference by which a policy names a plan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// A user tag.
using TagItems = std::string;

// start_time is free text whose form follows the frequency; nothing here checks it.
struct PolicyPlanTriggerTrigger {
  std::string Frequency;
  std::string StartTime;
  static const api::RecordInfo& Info();
};

// delete_after_days is sent whenever it is given, 0 too, so that the API judges the
// value the user chose instead of applying its own default to an empty retention.
struct PolicyPlanRetentionRetention {
  std::optional<int64_t> DeleteAfterDays;
  static const api::RecordInfo& Info();
};

struct PolicyPlan {
  std::optional<bool> Active;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<bool> PropagateResourceBackupTags;
  std::optional<std::string> ResourceType;
  std::optional<PolicyPlanRetentionRetention> Retention;
  std::optional<PolicyPlanTriggerTrigger> Trigger;
  static const api::RecordInfo& Info();
};

// Not paged: all the plans of one policy.
struct PolicyPlanCollection {
  std::optional<std::vector<std::optional<PolicyPlan>>> Plans;
  static const api::RecordInfo& Info();
};

struct PolicyPlanPrototype {
  std::optional<bool> Active;
  std::optional<std::vector<TagItems>> BackupTagsToApply;
  std::string Name;
  std::optional<bool> PropagateResourceBackupTags;
  std::optional<PolicyPlanRetentionRetention> Retention;
  std::optional<PolicyPlanTriggerTrigger> Trigger;
  static const api::RecordInfo& Info();
};

// The plans inside a policy's create body.
using PolicyPlanPrototypeArray = std::vector<std::optional<PolicyPlanPrototype>>;

struct PolicyPlanPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct PolicyPlanReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

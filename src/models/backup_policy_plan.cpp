/*
 * Supplies the key tables of the backup-policy plan records: the trigger and retention
 * sub-records, the plan itself, the collection of plans, the create and update bodies, and the
 * reference that Policy keeps to a plan. Each Info() returns a RecordInfo built once from a
 * function-local static field array declared just before it, so the table lasts for the whole run.
 */
#include "models/backup_policy_plan.hpp"

namespace qv::models {

using enum api::Holding;

// Both keys are kOmitEmpty, the mode the other tables give to plain string names, so no key of the
// trigger is kRequired.
const api::RecordInfo& PolicyPlanTriggerTrigger::Info() {
  static const api::Field fields[] = {
      {"frequency", &PolicyPlanTriggerTrigger::Frequency, kOmitEmpty},
      {"start_time", &PolicyPlanTriggerTrigger::StartTime, kOmitEmpty},
  };
  static const api::RecordInfo info{"PolicyPlanTriggerTrigger", fields};
  return info;
}

const api::RecordInfo& PolicyPlanRetentionRetention::Info() {
  static const api::Field fields[] = {
      {"delete_after_days", &PolicyPlanRetentionRetention::DeleteAfterDays, kOmitAbsent},
  };
  static const api::RecordInfo info{"PolicyPlanRetentionRetention", fields};
  return info;
}

// retention is the plan's only kOmitAbsent key and lifecycle_state its only kAlways key; the other
// eight of its ten keys are kRequired.
const api::RecordInfo& PolicyPlan::Info() {
  static const api::Field fields[] = {
      {"active", &PolicyPlan::Active, kRequired},
      {"created_at", &PolicyPlan::CreatedAt, kRequired},
      {"href", &PolicyPlan::Href, kRequired},
      {"id", &PolicyPlan::ID, kRequired},
      {"lifecycle_state", &PolicyPlan::LifecycleState, kAlways},
      {"name", &PolicyPlan::Name, kRequired},
      {"propagate_resource_backup_tags", &PolicyPlan::PropagateResourceBackupTags, kRequired},
      {"resource_type", &PolicyPlan::ResourceType, kRequired},
      {"retention", &PolicyPlan::Retention, kOmitAbsent},
      {"trigger", &PolicyPlan::Trigger, kRequired},
  };
  static const api::RecordInfo info{"PolicyPlan", fields};
  return info;
}

// The plan collection has the single key plans, with none of the first, next, limit or total_count
// keys that the policy collection carries.
const api::RecordInfo& PolicyPlanCollection::Info() {
  static const api::Field fields[] = {{"plans", &PolicyPlanCollection::Plans, kRequired}};
  static const api::RecordInfo info{"PolicyPlanCollection", fields};
  return info;
}

// The prototype asks for backup_tags_to_apply, a key the plan read back from a reply does not
// list, and leaves out created_at, href, id, lifecycle_state and resource_type.
const api::RecordInfo& PolicyPlanPrototype::Info() {
  static const api::Field fields[] = {
      {"active", &PolicyPlanPrototype::Active, kRequired},
      {"backup_tags_to_apply", &PolicyPlanPrototype::BackupTagsToApply, kRequired},
      {"name", &PolicyPlanPrototype::Name, kOmitEmpty},
      {"propagate_resource_backup_tags", &PolicyPlanPrototype::PropagateResourceBackupTags, kRequired},
      {"retention", &PolicyPlanPrototype::Retention, kOmitAbsent},
      {"trigger", &PolicyPlanPrototype::Trigger, kRequired},
  };
  static const api::RecordInfo info{"PolicyPlanPrototype", fields};
  return info;
}

const api::RecordInfo& PolicyPlanPatch::Info() {
  static const api::Field fields[] = {{"name", &PolicyPlanPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"PolicyPlanPatch", fields};
  return info;
}

// deleted is kAlways, the only key of a plan reference that is not kRequired.
const api::RecordInfo& PolicyPlanReference::Info() {
  static const api::Field fields[] = {
      {"deleted", &PolicyPlanReference::Deleted, kAlways},
      {"href", &PolicyPlanReference::Href, kRequired},
      {"id", &PolicyPlanReference::ID, kRequired},
      {"name", &PolicyPlanReference::Name, kRequired},
      {"resource_type", &PolicyPlanReference::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"PolicyPlanReference", fields};
  return info;
}

}  // namespace qv::models

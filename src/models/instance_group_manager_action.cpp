/*
 * Builds the field tables that read and write each scheduled-action record. Each Info() pairs a
 * JSON key with a member and a holding that says when the key is written. Each table and its
 * RecordInfo are function-local statics: they are built on the first call, shared by every later
 * call, and the returned reference stays valid for the life of the program. The group and manager
 * target records nest inside the action and its create and update bodies, and the action in turn
 * nests in the page record at the end.
 */
#include "models/instance_group_manager_action.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGroupManagerScheduledActionGroupGroup::Info() {
  using R = InstanceGroupManagerScheduledActionGroupGroup;
  // kRequired writes membership_count on every write, as null when the optional is unset.
  static const api::Field fields[] = {{"membership_count", &R::MembershipCount, kRequired}};
  static const api::RecordInfo info{"InstanceGroupManagerScheduledActionGroupGroup", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerScheduledActionGroupPatch::Info() {
  using R = InstanceGroupManagerScheduledActionGroupPatch;
  // kOmitAbsent writes the count whenever the optional is set, so a patch can send a count of 0;
  // an unset optional sends no key at all.
  static const api::Field fields[] = {{"membership_count", &R::MembershipCount, kOmitAbsent}};
  static const api::RecordInfo info{"InstanceGroupManagerScheduledActionGroupPatch", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerScheduledActionManagerManager::Info() {
  using R = InstanceGroupManagerScheduledActionManagerManager;
  // deleted is a plain member held kAlways, so the marker is written even when the reply had none.
  // The counts are kOmitEmpty, so a count of 0 is left out.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"max_membership_count", &R::MaxMembershipCount, kOmitEmpty},
      {"min_membership_count", &R::MinMembershipCount, kOmitEmpty},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerScheduledActionManagerManager", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerScheduledActionByManagerManager::Info() {
  using R = InstanceGroupManagerScheduledActionByManagerManager;
  // Every key here is kOmitEmpty. An empty href or id is not written, so a target filled only by
  // ID writes the id key alone. A count of 0 is not sent either.
  static const api::Field fields[] = {
      {"href", &R::Href, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
      {"max_membership_count", &R::MaxMembershipCount, kOmitEmpty},
      {"min_membership_count", &R::MinMembershipCount, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupManagerScheduledActionByManagerManager", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerScheduledActionByManagerPatchManager::Info() {
  using R = InstanceGroupManagerScheduledActionByManagerPatchManager;
  // Only the counts can change in an update, and each is left out at 0: a max of 5 with a min of 0
  // writes only max_membership_count.
  static const api::Field fields[] = {
      {"max_membership_count", &R::MaxMembershipCount, kOmitEmpty},
      {"min_membership_count", &R::MinMembershipCount, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupManagerScheduledActionByManagerPatchManager", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerAction::Info() {
  using R = InstanceGroupManagerAction;
  // action_type and cron_spec are plain texts held kOmitEmpty, so empty ones are not written.
  // group and manager are written only when that target is set. The other keys are kRequired and
  // are written as null when unset.
  static const api::Field fields[] = {
      {"action_type", &R::ActionType, kOmitEmpty},
      {"auto_delete", &R::AutoDelete, kRequired},
      {"auto_delete_timeout", &R::AutoDeleteTimeout, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"cron_spec", &R::CronSpec, kOmitEmpty},
      {"group", &R::Group, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"last_applied_at", &R::LastAppliedAt, kRequired},
      {"manager", &R::Manager, kOmitAbsent},
      {"name", &R::Name, kRequired},
      {"next_run_at", &R::NextRunAt, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"status", &R::Status, kRequired},
      {"updated_at", &R::UpdatedAt, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerAction", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerActionPrototype::Info() {
  using R = InstanceGroupManagerActionPrototype;
  // In a create body the texts are left out when empty, and the targets and run_at are left out
  // when unset. A body holding just a cron_spec and a group therefore writes only those two keys.
  static const api::Field fields[] = {
      {"cron_spec", &R::CronSpec, kOmitEmpty}, {"group", &R::Group, kOmitAbsent},
      {"manager", &R::Manager, kOmitAbsent},   {"name", &R::Name, kOmitEmpty},
      {"run_at", &R::RunAt, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceGroupManagerActionPrototype", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerActionPatch::Info() {
  using R = InstanceGroupManagerActionPatch;
  // Same keys and holdings as the create body. The group and manager here are the patch forms, and
  // their counts follow their own tables.
  static const api::Field fields[] = {
      {"cron_spec", &R::CronSpec, kOmitEmpty}, {"group", &R::Group, kOmitAbsent},
      {"manager", &R::Manager, kOmitAbsent},   {"name", &R::Name, kOmitEmpty},
      {"run_at", &R::RunAt, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceGroupManagerActionPatch", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerActionReference::Info() {
  using R = InstanceGroupManagerActionReference;
  // The four identifying keys are kRequired, so each is written, as null when unset.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerActionReference", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerActionsCollection::Info() {
  using R = InstanceGroupManagerActionsCollection;
  // A page whose Next is unset writes no next key. The list, the first link and both counts are
  // kRequired and are written as null when absent.
  static const api::Field fields[] = {
      {"actions", &R::Actions, kRequired},
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerActionsCollection", fields};
  return info;
}

}  // namespace qv::models

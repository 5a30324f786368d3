/*
 * Field tables for instance group managers: the manager as replies give it, its list page, and its
 * create and update bodies. Each is built once as a function-local static and returned by
 * reference.
 */
#include "models/instance_group_manager.hpp"

namespace qv::models {

using enum api::Holding;

// management_enabled is kAlways, so it is written even when unset or false. Every other key is
// kRequired.
const api::RecordInfo& InstanceGroupManager::Info() {
  using R = InstanceGroupManager;
  static const api::Field fields[] = {
      {"actions", &R::Actions, kRequired},
      {"aggregation_window", &R::AggregationWindow, kRequired},
      {"cooldown", &R::Cooldown, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"management_enabled", &R::ManagementEnabled, kAlways},
      {"manager_type", &R::ManagerType, kRequired},
      {"max_membership_count", &R::MaxMembershipCount, kRequired},
      {"min_membership_count", &R::MinMembershipCount, kRequired},
      {"name", &R::Name, kRequired},
      {"policies", &R::Policies, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManager", fields};
  return info;
}

// Unlike the instance and instance group pages, limit and total_count here are kRequired rather
// than kAlways.
const api::RecordInfo& InstanceGroupManagerCollection::Info() {
  using R = InstanceGroupManagerCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"managers", &R::Managers, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerCollection", fields};
  return info;
}

// manager_type is the one required key. management_enabled uses kOmitAbsent while the other
// members use kOmitEmpty, so management_enabled is dropped only when unset, whereas the others are
// dropped whenever they are empty.
const api::RecordInfo& InstanceGroupManagerPrototype::Info() {
  using R = InstanceGroupManagerPrototype;
  static const api::Field fields[] = {
      {"aggregation_window", &R::AggregationWindow, kOmitEmpty},
      {"cooldown", &R::Cooldown, kOmitEmpty},
      {"management_enabled", &R::ManagementEnabled, kOmitAbsent},
      {"manager_type", &R::ManagerType, kRequired},
      {"max_membership_count", &R::MaxMembershipCount, kOmitEmpty},
      {"min_membership_count", &R::MinMembershipCount, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPrototype", fields};
  return info;
}

// The same keys and holdings as the create body except manager_type, so this body cannot change a
// manager's type.
const api::RecordInfo& InstanceGroupManagerPatch::Info() {
  using R = InstanceGroupManagerPatch;
  static const api::Field fields[] = {
      {"aggregation_window", &R::AggregationWindow, kOmitEmpty},
      {"cooldown", &R::Cooldown, kOmitEmpty},
      {"management_enabled", &R::ManagementEnabled, kOmitAbsent},
      {"max_membership_count", &R::MaxMembershipCount, kOmitEmpty},
      {"min_membership_count", &R::MinMembershipCount, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPatch", fields};
  return info;
}

}  // namespace qv::models

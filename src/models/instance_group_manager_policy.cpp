/*
 * Builds the field tables for a manager's scaling policies, following the same pattern: each
 * Info() builds a static table of key, member and holding once and then returns a reference to it.
 * The collection nests the full policy records. The manager record lists its policies through the
 * reference form, which carries only href, id and name.
 */
#include "models/instance_group_manager_policy.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGroupManagerPolicy::Info() {
  using R = InstanceGroupManagerPolicy;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"metric_type", &R::MetricType, kRequired},
      {"metric_value", &R::MetricValue, kRequired},
      {"name", &R::Name, kRequired},
      {"policy_type", &R::PolicyType, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPolicy", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerPolicyCollection::Info() {
  using R = InstanceGroupManagerPolicyCollection;
  // limit and total_count are plain api::Limit and api::TotalCount members held kAlways, so they
  // are written even at their default of 0. The manager and action pages differ here: their counts
  // are optional and become null instead.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"policies", &R::Policies, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPolicyCollection", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerPolicyPatch::Info() {
  using R = InstanceGroupManagerPolicyPatch;
  // metric_type and name are dropped when their text is empty; metric_value is dropped only when
  // unset.
  static const api::Field fields[] = {
      {"metric_type", &R::MetricType, kOmitEmpty},
      {"metric_value", &R::MetricValue, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPolicyPatch", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerPolicyPrototype::Info() {
  using R = InstanceGroupManagerPolicyPrototype;
  // In a create body only the name may be left out, and only when it is empty. Metric type, metric
  // value and policy type are kRequired and are written as null if unset.
  static const api::Field fields[] = {
      {"metric_type", &R::MetricType, kRequired},
      {"metric_value", &R::MetricValue, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"policy_type", &R::PolicyType, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPolicyPrototype", fields};
  return info;
}

const api::RecordInfo& InstanceGroupManagerPolicyReference::Info() {
  using R = InstanceGroupManagerPolicyReference;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupManagerPolicyReference", fields};
  return info;
}

}  // namespace qv::models

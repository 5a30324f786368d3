// The scaling policies of an instance group manager: the policy, the list of a manager's
// policies, the create and update bodies, and how a manager names its policies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct InstanceGroupManagerPolicy {
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> MetricType;
  std::optional<int64_t> MetricValue;
  std::optional<std::string> Name;
  std::optional<std::string> PolicyType;
  static const api::RecordInfo& Info();
};

using InstanceGroupManagerPolicyCollectionFirst = api::PageLink;
using InstanceGroupManagerPolicyCollectionNext = api::PageLink;

// `policies` is always written, null when the reply had no list.
struct InstanceGroupManagerPolicyCollection {
  std::optional<InstanceGroupManagerPolicyCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<InstanceGroupManagerPolicyCollectionNext> Next;
  std::optional<std::vector<std::optional<InstanceGroupManagerPolicy>>> Policies;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// metric_value is sent whenever set: 0 is a value a metric can be given, and leaving it
// out would keep the old one.
struct InstanceGroupManagerPolicyPatch {
  std::string MetricType;
  std::optional<int64_t> MetricValue;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct InstanceGroupManagerPolicyPrototype {
  std::optional<std::string> MetricType;
  std::optional<int64_t> MetricValue;
  std::string Name;
  std::optional<std::string> PolicyType;
  static const api::RecordInfo& Info();
};

// No deleted marker: one in a reply is dropped.
struct InstanceGroupManagerPolicyReference {
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

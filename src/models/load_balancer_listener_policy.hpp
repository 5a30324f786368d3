// The policies of a listener: what the listener does (forward, redirect, reject) with
// the traffic that the policy's rules pick out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/load_balancer_listener_policy_rule.hpp"

namespace qv::models {

// The target of a policy, one record for every action: the pool of a "forward" policy
// (`id`, `name`), the answer of a "redirect" one (`http_status_code`, `url`).
struct LoadBalancerListenerPolicyTargetReference {
  int64_t HTTPStatusCode = 0;
  std::string ID;
  std::string Name;
  std::string URL;
  static const api::RecordInfo& Info();
};

struct LoadBalancerListenerPolicy {
  std::optional<std::string> Action;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<int64_t> Priority;
  std::optional<std::string> ProvisioningStatus;
  std::optional<std::vector<std::optional<LoadBalancerListenerPolicyRuleReference>>> Rules;
  std::optional<LoadBalancerListenerPolicyTargetReference> Target;
  static const api::RecordInfo& Info();
};

// All policies of one listener; not paged.
struct LoadBalancerListenerPolicyCollection {
  std::optional<std::vector<std::optional<LoadBalancerListenerPolicy>>> Policies;
  static const api::RecordInfo& Info();
};

struct LoadBalancerListenerPolicyPrototype {
  std::optional<std::string> Action;
  std::string Name;
  std::optional<int64_t> Priority;
  LoadBalancerListenerPolicyRules Rules;
  std::optional<LoadBalancerListenerPolicyTargetReference> Target;
  static const api::RecordInfo& Info();
};

// No action and no rules: those are changed by a new policy and by the rule operations.
struct LoadBalancerListenerPolicyPatch {
  std::string Name;
  int64_t Priority = 0;
  std::optional<LoadBalancerListenerPolicyTargetReference> Target;
  static const api::RecordInfo& Info();
};

using LoadBalancerListenerPolicyReference = LoadBalancerItemReference;

}  // namespace qv::models

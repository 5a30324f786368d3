// The rules of a listener policy: what part of an HTTP request a rule inspects, how it
// compares, and with what.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct LoadBalancerListenerPolicyRule {
  std::optional<std::string> Condition;
  std::optional<api::DateTimeValue> CreatedAt;
  std::string Field;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> ProvisioningStatus;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static const api::RecordInfo& Info();
};

// All rules of one policy; not paged.
struct LoadBalancerListenerPolicyRuleCollection {
  std::optional<std::vector<std::optional<LoadBalancerListenerPolicyRule>>> Rules;
  static const api::RecordInfo& Info();
};

// An empty text is left out: an update changes a key but never empties it.
struct LoadBalancerListenerPolicyRulePatch {
  std::string Condition;
  std::string Field;
  std::string Type;
  std::string Value;
  static const api::RecordInfo& Info();
};

struct LoadBalancerListenerPolicyRulePrototype {
  std::optional<std::string> Condition;
  std::string Field;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static const api::RecordInfo& Info();
};

// The rules of a policy create body.
using LoadBalancerListenerPolicyRules = std::vector<std::optional<LoadBalancerListenerPolicyRulePrototype>>;

// How a load balancer names its listeners, a listener its policies and a policy its
// rules: the same three keys each.
struct LoadBalancerItemReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  static const api::RecordInfo& Info();
};

using LoadBalancerListenerPolicyRuleReference = LoadBalancerItemReference;

}  // namespace qv::models

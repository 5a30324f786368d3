/*
 * Builds the key tables for listener policy rules: the rule, its list, its create and update
 * bodies, and the three-key item reference. The same item reference names load balancers,
 * listeners, policies and rules. Each Info() builds its table once in function-local statics on
 * the first call and returns a reference that lives for the program's life.
 */
#include "models/load_balancer_listener_policy_rule.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerListenerPolicyRule::Info() {
  using R = LoadBalancerListenerPolicyRule;
  // Field is a plain string with kOmitEmpty, so a rule without a field writes no field key at all,
  // rather than an empty text.
  static const api::Field fields[] = {
      {"condition", &R::Condition, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"field", &R::Field, kOmitEmpty},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
      {"type", &R::Type, kRequired},
      {"value", &R::Value, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyRule", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyRuleCollection::Info() {
  static const api::Field fields[] = {{"rules", &LoadBalancerListenerPolicyRuleCollection::Rules, kRequired}};
  static const api::RecordInfo info{"LoadBalancerListenerPolicyRuleCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyRulePatch::Info() {
  using R = LoadBalancerListenerPolicyRulePatch;
  // Every key is kOmitEmpty, so only the keys set to non-empty text are sent. A patch with all
  // four keys empty sends none of them.
  static const api::Field fields[] = {
      {"condition", &R::Condition, kOmitEmpty},
      {"field", &R::Field, kOmitEmpty},
      {"type", &R::Type, kOmitEmpty},
      {"value", &R::Value, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyRulePatch", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyRulePrototype::Info() {
  using R = LoadBalancerListenerPolicyRulePrototype;
  // The create body requires condition, type and value, but field stays optional, as it does on
  // the rule itself.
  static const api::Field fields[] = {
      {"condition", &R::Condition, kRequired},
      {"field", &R::Field, kOmitEmpty},
      {"type", &R::Type, kRequired},
      {"value", &R::Value, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyRulePrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerItemReference::Info() {
  using R = LoadBalancerItemReference;
  // Deleted is kAlways and is a plain member, unlike href and id. This one table serves every
  // alias of the item reference, including the policy rule reference and the policy reference.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerItemReference", fields};
  return info;
}

}  // namespace qv::models

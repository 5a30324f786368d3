/*
 * Builds the key table for each listener policy record: the target, the policy as a reply returns
 * it, the list, and the create and update bodies. Each table pairs a JSON key with a pointer to
 * the member that holds it, and with a rule for when that key is written. Each Info() fills its
 * function-local statics once, on the first call. It returns a reference that stays valid for the
 * rest of the program.
 */
#include "models/load_balancer_listener_policy.hpp"

namespace qv::models {

using enum api::Holding;

// One record serves every action, so every key is kOmitEmpty. A forward target writes only id and
// name, and a redirect target writes only http_status_code and url, because a 0 status and empty
// texts are left out.
const api::RecordInfo& LoadBalancerListenerPolicyTargetReference::Info() {
  using R = LoadBalancerListenerPolicyTargetReference;
  static const api::Field fields[] = {
      {"http_status_code", &R::HTTPStatusCode, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"url", &R::URL, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyTargetReference", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicy::Info() {
  using R = LoadBalancerListenerPolicy;
  // Every key is kRequired except target, which is kOmitAbsent and so is written only when the
  // optional holds a value.
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"priority", &R::Priority, kRequired},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
      {"rules", &R::Rules, kRequired},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicy", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyCollection::Info() {
  static const api::Field fields[] = {{"policies", &LoadBalancerListenerPolicyCollection::Policies, kRequired}};
  static const api::RecordInfo info{"LoadBalancerListenerPolicyCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyPrototype::Info() {
  using R = LoadBalancerListenerPolicyPrototype;
  // In the create body, action and priority are kRequired. An empty name and an empty rule list
  // are left out, and target is written only when set.
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired}, {"name", &R::Name, kOmitEmpty},      {"priority", &R::Priority, kRequired},
      {"rules", &R::Rules, kOmitEmpty},  {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPolicyPatch::Info() {
  using R = LoadBalancerListenerPolicyPatch;
  // Priority is a plain int64 with kOmitEmpty, so a priority of 0 is treated like an unset one and
  // never sent; this patch cannot set priority 0.
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"priority", &R::Priority, kOmitEmpty},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPolicyPatch", fields};
  return info;
}

}  // namespace qv::models

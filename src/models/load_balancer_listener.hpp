// The listeners of a load balancer: one port with one protocol each, with an optional
// connection limit, certificate, default pool and policies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/load_balancer_listener_policy.hpp"
#include "models/load_balancer_pool.hpp"

namespace qv::models {

// A connection limit of 0 is no limit and is left out.
struct LoadBalancerListener {
  bool AcceptProxyProtocol = false;
  std::optional<api::CertificateInstanceIdentityByCRN> CertificateInstance;
  int64_t ConnectionLimit = 0;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<LoadBalancerPoolReference> DefaultPool;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::vector<std::optional<LoadBalancerListenerPolicyReference>>> Policies;
  std::optional<int64_t> Port;
  std::optional<std::string> Protocol;
  std::optional<std::string> ProvisioningStatus;
  static const api::RecordInfo& Info();
};

// All listeners of one load balancer; not paged.
struct LoadBalancerListenerCollection {
  std::optional<std::vector<std::optional<LoadBalancerListener>>> Listeners;
  static const api::RecordInfo& Info();
};

// accept_proxy_protocol is sent whenever set, false included; policies always, null
// when absent.
struct LoadBalancerListenerPrototype {
  std::optional<bool> AcceptProxyProtocol;
  std::optional<api::CertificateInstanceIdentityByCRN> CertificateInstance;
  int64_t ConnectionLimit = 0;
  std::optional<LoadBalancerPoolIdentity> DefaultPool;
  std::optional<std::vector<std::optional<LoadBalancerListenerPolicyPrototype>>> Policies;
  std::optional<int64_t> Port;
  std::optional<std::string> Protocol;
  static const api::RecordInfo& Info();
};

struct LoadBalancerListenerPatch {
  std::optional<bool> AcceptProxyProtocol;
  std::optional<api::CertificateInstanceIdentityByCRN> CertificateInstance;
  int64_t ConnectionLimit = 0;
  std::optional<LoadBalancerPoolIdentity> DefaultPool;
  int64_t Port = 0;
  std::string Protocol;
  static const api::RecordInfo& Info();
};

// A listener made with its load balancer: its default pool is a pool of the same
// create body, named by its name; it has no policies and no proxy protocol switch.
struct LoadBalancerListenerPrototypeLoadBalancerContext {
  std::optional<api::CertificateInstanceIdentityByCRN> CertificateInstance;
  int64_t ConnectionLimit = 0;
  std::optional<LoadBalancerPoolIdentityByName> DefaultPool;
  std::optional<int64_t> Port;
  std::optional<std::string> Protocol;
  static const api::RecordInfo& Info();
};

// The listeners of a load balancer create body.
using LoadBalancerListenerArray = std::vector<std::optional<LoadBalancerListenerPrototypeLoadBalancerContext>>;

using LoadBalancerListenerReference = LoadBalancerItemReference;

}  // namespace qv::models

/*
 * Builds the key tables for load balancer pools: the pool, its list, its create and update bodies,
 * its health monitor and session persistence, and its name and reference forms. Each Info() fills
 * function-local statics once on the first call and returns a reference that is valid for the
 * program's life. The health monitor table also serves its patch alias, and the session
 * persistence table serves its prototype alias. A change to either table therefore changes both
 * bodies.
 */
#include "models/load_balancer_pool.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerPoolHealthMonitorTemplate::Info() {
  using R = LoadBalancerPoolHealthMonitorTemplate;
  // Port and url_path are kOmitEmpty, so a port of 0 writes no port key and an empty path writes
  // no url_path key. Delay, max_retries, timeout and type are kRequired, and this holds for the
  // template and for its patch alias alike.
  static const api::Field fields[] = {
      {"delay", &R::Delay, kRequired}, {"max_retries", &R::MaxRetries, kRequired},
      {"port", &R::Port, kOmitEmpty},  {"timeout", &R::Timeout, kRequired},
      {"type", &R::Type, kRequired},   {"url_path", &R::URLPath, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerPoolHealthMonitorTemplate", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolSessionPersistence::Info() {
  using R = LoadBalancerPoolSessionPersistence;
  // This table is shared with the prototype alias: type is kRequired, while an empty cookie_name
  // is left out.
  static const api::Field fields[] = {{"cookie_name", &R::CookieName, kOmitEmpty}, {"type", &R::Type, kRequired}};
  static const api::RecordInfo info{"LoadBalancerPoolSessionPersistence", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolSessionPersistencePatch::Info() {
  using R = LoadBalancerPoolSessionPersistencePatch;
  // Both keys are kOmitEmpty, so a patch can change the type alone and leave cookie_name out.
  static const api::Field fields[] = {{"cookie_name", &R::CookieName, kOmitEmpty}, {"type", &R::Type, kOmitEmpty}};
  static const api::RecordInfo info{"LoadBalancerPoolSessionPersistencePatch", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPool::Info() {
  using R = LoadBalancerPool;
  // Instance_group and session_persistence are written only when set. Proxy_protocol is a plain
  // string that is left out when empty, and every other key is kRequired.
  static const api::Field fields[] = {
      {"algorithm", &R::Algorithm, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"health_monitor", &R::HealthMonitor, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance_group", &R::InstanceGroup, kOmitAbsent},
      {"members", &R::Members, kRequired},
      {"name", &R::Name, kRequired},
      {"protocol", &R::Protocol, kRequired},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
      {"proxy_protocol", &R::ProxyProtocol, kOmitEmpty},
      {"session_persistence", &R::SessionPersistence, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPool", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolCollection::Info() {
  static const api::Field fields[] = {{"pools", &LoadBalancerPoolCollection::Pools, kRequired}};
  static const api::RecordInfo info{"LoadBalancerPoolCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolPrototype::Info() {
  using R = LoadBalancerPoolPrototype;
  static const api::Field fields[] = {
      {"algorithm", &R::Algorithm, kRequired},
      {"health_monitor", &R::HealthMonitor, kRequired},
      {"members", &R::Members, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"protocol", &R::Protocol, kRequired},
      {"proxy_protocol", &R::ProxyProtocol, kOmitEmpty},
      {"session_persistence", &R::SessionPersistence, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolPatch::Info() {
  using R = LoadBalancerPoolPatch;
  // Session_persistence is kOmitAbsent on an optional json::Value. A nullopt leaves the key out, a
  // held null removes the persistence, and a held object replaces it. Health_monitor is likewise
  // written only when set, and every text key is left out when empty.
  static const api::Field fields[] = {
      {"algorithm", &R::Algorithm, kOmitEmpty},
      {"health_monitor", &R::HealthMonitor, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitEmpty},
      {"proxy_protocol", &R::ProxyProtocol, kOmitEmpty},
      {"session_persistence", &R::SessionPersistence, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolPatch", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolIdentityByName::Info() {
  // Name is the only key, and it is kRequired.
  static const api::Field fields[] = {{"name", &LoadBalancerPoolIdentityByName::Name, kRequired}};
  static const api::RecordInfo info{"LoadBalancerPoolIdentityByName", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolReference::Info() {
  using R = LoadBalancerPoolReference;
  // Unlike the shared item reference, a pool reference also requires name.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerPoolReference", fields};
  return info;
}

}  // namespace qv::models

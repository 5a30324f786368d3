/*
 * Builds the key tables of load balancer listeners: the listener in replies, the unpaged list of
 * them, the create and update bodies, and the create form used inside a load balancer's own create
 * body. Each table is built once and then shared.
 */
#include "models/load_balancer_listener.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerListener::Info() {
  using R = LoadBalancerListener;
  // In replies, accept_proxy_protocol false and connection_limit 0 are left out, so a listener
  // with limit 0 shows no connection_limit key.
  static const api::Field fields[] = {
      {"accept_proxy_protocol", &R::AcceptProxyProtocol, kOmitEmpty},
      {"certificate_instance", &R::CertificateInstance, kOmitAbsent},
      {"connection_limit", &R::ConnectionLimit, kOmitEmpty},
      {"created_at", &R::CreatedAt, kRequired},
      {"default_pool", &R::DefaultPool, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"policies", &R::Policies, kRequired},
      {"port", &R::Port, kRequired},
      {"protocol", &R::Protocol, kRequired},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerListener", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerCollection::Info() {
  static const api::Field fields[] = {{"listeners", &LoadBalancerListenerCollection::Listeners, kRequired}};
  static const api::RecordInfo info{"LoadBalancerListenerCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPrototype::Info() {
  using R = LoadBalancerListenerPrototype;
  // accept_proxy_protocol is an optional here, so false is sent once set. connection_limit 0 is
  // dropped, and policies is always sent, as null without a list.
  static const api::Field fields[] = {
      {"accept_proxy_protocol", &R::AcceptProxyProtocol, kOmitAbsent},
      {"certificate_instance", &R::CertificateInstance, kOmitAbsent},
      {"connection_limit", &R::ConnectionLimit, kOmitEmpty},
      {"default_pool", &R::DefaultPool, kOmitAbsent},
      {"policies", &R::Policies, kRequired},
      {"port", &R::Port, kRequired},
      {"protocol", &R::Protocol, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPatch::Info() {
  using R = LoadBalancerListenerPatch;
  // Port 0 and an empty Protocol are left out, so a patch changes only the port or protocol it
  // gives and cannot set either one to 0 or empty.
  static const api::Field fields[] = {
      {"accept_proxy_protocol", &R::AcceptProxyProtocol, kOmitAbsent},
      {"certificate_instance", &R::CertificateInstance, kOmitAbsent},
      {"connection_limit", &R::ConnectionLimit, kOmitEmpty},
      {"default_pool", &R::DefaultPool, kOmitAbsent},
      {"port", &R::Port, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPatch", fields};
  return info;
}

const api::RecordInfo& LoadBalancerListenerPrototypeLoadBalancerContext::Info() {
  using R = LoadBalancerListenerPrototypeLoadBalancerContext;
  // This form has no policies or accept_proxy_protocol entries. port and protocol are required,
  // and the default pool is written only when set.
  static const api::Field fields[] = {
      {"certificate_instance", &R::CertificateInstance, kOmitAbsent},
      {"connection_limit", &R::ConnectionLimit, kOmitEmpty},
      {"default_pool", &R::DefaultPool, kOmitAbsent},
      {"port", &R::Port, kRequired},
      {"protocol", &R::Protocol, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerListenerPrototypeLoadBalancerContext", fields};
  return info;
}

}  // namespace qv::models

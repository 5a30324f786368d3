/*
 * Builds the key tables for pool members: the target, the member as returned, its list, its create
 * body, the template for replacement and update, the replacement set, and the reference. Each
 * Info() builds its table once in function-local statics and returns a reference for the program's
 * life. The template table serves both the entries of the replacement set and the patch alias. Any
 * change to it therefore affects both requests.
 */
#include "models/load_balancer_pool_member.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerPoolMemberTarget::Info() {
  using R = LoadBalancerPoolMemberTarget;
  // Every target key is kOmitEmpty, so an address target writes only address, and an instance
  // target writes only the keys it has set.
  static const api::Field fields[] = {
      {"address", &R::Address, kOmitEmpty}, {"crn", &R::Crn, kOmitEmpty},   {"href", &R::Href, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},           {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerPoolMemberTarget", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMember::Info() {
  using R = LoadBalancerPoolMember;
  // Weight is kOmitAbsent on an optional, so a drained weight of 0 is still written and only an
  // unset weight is left out.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"health", &R::Health, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"port", &R::Port, kRequired},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
      {"target", &R::Target, kRequired},
      {"weight", &R::Weight, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolMember", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMemberCollection::Info() {
  static const api::Field fields[] = {{"members", &LoadBalancerPoolMemberCollection::Members, kRequired}};
  static const api::RecordInfo info{"LoadBalancerPoolMemberCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMemberPrototype::Info() {
  using R = LoadBalancerPoolMemberPrototype;
  static const api::Field fields[] = {
      {"port", &R::Port, kRequired},
      {"target", &R::Target, kRequired},
      {"weight", &R::Weight, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolMemberPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMemberTemplateCommon::Info() {
  using R = LoadBalancerPoolMemberTemplateCommon;
  // Port is kOmitEmpty on a plain int64, so a port of 0 is never written and a patch leaves the
  // member's port out. Target and weight are written only when set, and a weight of 0 counts as
  // set.
  static const api::Field fields[] = {
      {"port", &R::Port, kOmitEmpty},
      {"target", &R::Target, kOmitAbsent},
      {"weight", &R::Weight, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolMemberTemplateCommon", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMemberCollectionPrototype::Info() {
  static const api::Field fields[] = {{"members", &LoadBalancerPoolMemberCollectionPrototype::Members, kRequired}};
  static const api::RecordInfo info{"LoadBalancerPoolMemberCollectionPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPoolMemberReference::Info() {
  using R = LoadBalancerPoolMemberReference;
  // Besides the three shared keys, the reference repeats port, target and weight; deleted is
  // kAlways.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways}, {"href", &R::Href, kRequired},     {"id", &R::ID, kRequired},
      {"port", &R::Port, kRequired},     {"target", &R::Target, kRequired}, {"weight", &R::Weight, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerPoolMemberReference", fields};
  return info;
}

}  // namespace qv::models

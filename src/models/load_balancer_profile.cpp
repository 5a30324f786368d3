/*
 * Builds the key tables for load balancer profiles: the supported logging and security group
 * features, the profile, its paged list, the name form and the reference. Each table is built once
 * in function-local statics on the first call. The returned reference stays valid for the
 * program's life.
 */
#include "models/load_balancer_profile.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerProfileLoggingSupported::Info() {
  using R = LoadBalancerProfileLoggingSupported;
  // Value is a list of texts inside an optional, so an unset list can be told apart from an empty
  // one.
  static const api::Field fields[] = {{"type", &R::Type, kRequired}, {"value", &R::Value, kRequired}};
  static const api::RecordInfo info{"LoadBalancerProfileLoggingSupported", fields};
  return info;
}

const api::RecordInfo& LoadBalancerProfileSecurityGroupSupported::Info() {
  using R = LoadBalancerProfileSecurityGroupSupported;
  // Value is a plain bool with kOmitEmpty, so false is never written. A reader of this record
  // finds no value key wherever support is false.
  static const api::Field fields[] = {{"type", &R::Type, kRequired}, {"value", &R::Value, kOmitEmpty}};
  static const api::RecordInfo info{"LoadBalancerProfileSecurityGroupSupported", fields};
  return info;
}

const api::RecordInfo& LoadBalancerProfile::Info() {
  using R = LoadBalancerProfile;
  // The singular and the plural security group keys share one record type. Like logging_supported,
  // each is written only when set.
  static const api::Field fields[] = {
      {"family", &R::Family, kRequired},
      {"href", &R::Href, kRequired},
      {"logging_supported", &R::LoggingSupported, kOmitAbsent},
      {"name", &R::Name, kRequired},
      {"security_group_supported", &R::SecurityGroupSupported, kOmitAbsent},
      {"security_groups_supported", &R::SecurityGroupsSupported, kOmitAbsent},
  };
  static const api::RecordInfo info{"LoadBalancerProfile", fields};
  return info;
}

const api::RecordInfo& LoadBalancerProfileCollection::Info() {
  using R = LoadBalancerProfileCollection;
  // Limit and total_count are plain counts marked kAlways. Next is written only when set, while
  // first and profiles are kRequired.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"profiles", &R::Profiles, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"LoadBalancerProfileCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerProfileIdentity::Info() {
  // Name is the only key, and it is kRequired.
  static const api::Field fields[] = {{"name", &LoadBalancerProfileIdentity::Name, kRequired}};
  static const api::RecordInfo info{"LoadBalancerProfileIdentity", fields};
  return info;
}

const api::RecordInfo& LoadBalancerProfileReference::Info() {
  using R = LoadBalancerProfileReference;
  static const api::Field fields[] = {
      {"family", &R::Family, kRequired},
      {"href", &R::Href, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerProfileReference", fields};
  return info;
}

}  // namespace qv::models

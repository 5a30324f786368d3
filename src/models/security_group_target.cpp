/*
 * Defines the key tables for a security group's targets and for their list page, each built once
 * in function-local statics on the first call.
 */
#include "models/security_group_target.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SecurityGroupTargetReference::Info() {
  using R = SecurityGroupTargetReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroupTargetReference", fields};
  return info;
}

const api::RecordInfo& SecurityGroupTargetCollection::Info() {
  using R = SecurityGroupTargetCollection;
  // Every key but next is kRequired. Limit and total_count are optional int64_t members rather
  // than the kAlways counters that the route pages use.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"targets", &R::Targets, kRequired},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"SecurityGroupTargetCollection", fields};
  return info;
}

}  // namespace qv::models

/*
 * Defines the key tables for share profiles, their list page and the two records that name a
 * profile, each built once as function-local statics.
 */
#include "models/share_profile.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& ShareProfile::Info() {
  static const api::Field fields[] = {
      {"family", &ShareProfile::Family, kRequired},
      {"href", &ShareProfile::Href, kRequired},
      {"name", &ShareProfile::Name, kRequired},
  };
  static const api::RecordInfo info{"ShareProfile", fields};
  return info;
}

const api::RecordInfo& ShareProfileCollection::Info() {
  // Unlike the share page, limit and total_count are optional int32_t members held kRequired
  // rather than counters held kAlways. The page links here are CompositePageLink values.
  static const api::Field fields[] = {
      {"first", &ShareProfileCollection::First, kRequired},
      {"limit", &ShareProfileCollection::Limit, kRequired},
      {"next", &ShareProfileCollection::Next, kOmitAbsent},
      {"profiles", &ShareProfileCollection::Profiles, kRequired},
      {"total_count", &ShareProfileCollection::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"ShareProfileCollection", fields};
  return info;
}

const api::RecordInfo& ShareProfileIdentity::Info() {
  // The sole key is name, held kRequired.
  static const api::Field fields[] = {{"name", &ShareProfileIdentity::Name, kRequired}};
  static const api::RecordInfo info{"ShareProfileIdentity", fields};
  return info;
}

const api::RecordInfo& ShareProfileReference::Info() {
  // The reference adds href to the name that the identity carries, and both keys are kRequired.
  static const api::Field fields[] = {
      {"href", &ShareProfileReference::Href, kRequired},
      {"name", &ShareProfileReference::Name, kRequired},
  };
  static const api::RecordInfo info{"ShareProfileReference", fields};
  return info;
}

}  // namespace qv::models

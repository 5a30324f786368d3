/*
 * Builds the field table for a profile as other replies name it: crn, href and name, each
 * kRequired and written as null when unset.
 */
#include "models/instance_profile_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceProfileReference::Info() {
  using R = InstanceProfileReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfileReference", fields};
  return info;
}

}  // namespace qv::models

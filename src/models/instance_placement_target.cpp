/*
 * Builds the field table for an instance's placement target as replies report it. The deleted
 * marker is a plain member held kAlways, and the other five keys are kRequired.
 */
#include "models/instance_placement_target.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstancePlacementTarget::Info() {
  using R = InstancePlacementTarget;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired}, {"deleted", &R::Deleted, kAlways}, {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},   {"name", &R::Name, kRequired},     {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"InstancePlacementTarget", fields};
  return info;
}

}  // namespace qv::models

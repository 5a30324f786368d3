/*
 * Builds the field table for a membership as an instance names it. All five keys are kRequired, so
 * each is written, as null when unset. The nested instance_group goes through
 * InstanceGroupReference's own table.
 */
#include "models/instance_group_membership_reference_instance_context.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGroupMembershipReferenceInstanceContext::Info() {
  using R = InstanceGroupMembershipReferenceInstanceContext;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance_group", &R::InstanceGroup, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupMembershipReferenceInstanceContext", fields};
  return info;
}

}  // namespace qv::models

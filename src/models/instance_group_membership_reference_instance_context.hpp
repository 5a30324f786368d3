// An instance's membership in an instance group, as the instance names it.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "models/instance_group_reference.hpp"

namespace qv::models {

// No deleted marker and no crn, unlike the other references of instance groups.
struct InstanceGroupMembershipReferenceInstanceContext {
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceGroupReference> InstanceGroup;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

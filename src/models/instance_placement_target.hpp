// Where an instance is placed: a dedicated host or a dedicated host group as the API
// reports it, and the target named by ID in create and update bodies.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct InstancePlacementTarget {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using InstancePlacementTargetPatch = api::Identity;

}  // namespace qv::models

// A snapshot as other records name it: the snapshot a new volume is restored from.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::models {

// Only `id` is required; there is no deleted marker.
struct SnapshotReference {
  std::string Crn;
  std::string Href;
  std::optional<std::string> ID;
  std::string Name;
  std::string ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

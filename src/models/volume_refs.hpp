// The two small records by which other records name one volume.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// A volume named by ID in a request body.
using VolumeIdentity = api::Identity;

// A volume named in a reply.
struct VolumeReference {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// The records by which other records name one image: in a reply and in a request body.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct ImageReference {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// An image named by ID in a request body.
using ImageIdentity = api::Identity;

}  // namespace qv::models

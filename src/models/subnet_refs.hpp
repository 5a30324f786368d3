// The two small records by which other records name one subnet.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// A subnet named by ID in a request body.
using SubnetIdentity = api::Identity;

// A subnet named in a reply.
struct SubnetReference {
  std::string Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

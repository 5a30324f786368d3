// An instance profile as the replies of other resources name it.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::models {

struct InstanceProfileReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

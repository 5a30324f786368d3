// Actions on an instance ("reboot", "start", "stop", "reset"): the request and the
// action as the API reports it.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::models {

struct InstanceAction {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

// `force` is left out when false, which is what the server takes then.
struct InstanceActionPrototype {
  bool Force = false;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

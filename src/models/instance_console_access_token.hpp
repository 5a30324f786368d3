// Console access tokens of an instance ("vnc" or "serial"). The token and the console
// URL in `href` each open the console: traces mask both.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::models {

// Every member is always written; `force` as false when unset.
struct InstanceConsoleAccessToken {
  std::optional<std::string> AccessToken;
  std::optional<std::string> ConsoleType;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<api::DateTimeValue> ExpiresAt;
  bool Force = false;
  std::optional<std::string> Href;
  static const api::RecordInfo& Info();
};

// `force` is sent whenever it is set, false included.
struct InstanceConsoleAccessTokenPrototype {
  std::optional<std::string> ConsoleType;
  std::optional<bool> Force;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

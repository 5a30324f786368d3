// The console of a bare metal server: the request for an access token and the token.
// The token is a secret: traces mask "access_token".
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::models {

// force, sent whenever set, takes over the serial console from an open session.
struct BareMetalServerConsoleAccessTokenPrototype {
  std::optional<std::string> ConsoleType;
  std::optional<bool> Force;
  static const api::RecordInfo& Info();
};

// href is where the console opens: a WebSocket address for the serial console, the
// VNC address otherwise. force is always written.
struct BareMetalServerConsoleAccessToken {
  std::optional<std::string> AccessToken;
  std::optional<std::string> ConsoleType;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<api::DateTimeValue> ExpiresAt;
  bool Force = false;
  std::optional<std::string> Href;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

/*
 * Field tables for a console access token and the request that asks for one, each built once as a
 * function-local static and returned by reference.
 */
#include "models/instance_console_access_token.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceConsoleAccessToken::Info() {
  using R = InstanceConsoleAccessToken;
  static const api::Field fields[] = {
      {"access_token", &R::AccessToken, kRequired},
      {"console_type", &R::ConsoleType, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"expires_at", &R::ExpiresAt, kRequired},
      {"force", &R::Force, kAlways},
      {"href", &R::Href, kRequired},
  };
  static const api::RecordInfo info{"InstanceConsoleAccessToken", fields};
  return info;
}

// The token's force is kAlways on a plain bool. This force is an optional under kOmitAbsent
// instead: unset sends nothing, while a force set to false is sent.
const api::RecordInfo& InstanceConsoleAccessTokenPrototype::Info() {
  static const api::Field fields[] = {
      {"console_type", &InstanceConsoleAccessTokenPrototype::ConsoleType, kRequired},
      {"force", &InstanceConsoleAccessTokenPrototype::Force, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceConsoleAccessTokenPrototype", fields};
  return info;
}

}  // namespace qv::models

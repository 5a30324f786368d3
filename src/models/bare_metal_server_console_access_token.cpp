/*
 * Field tables for the console access token request and the returned token, each built once as a
 * function static. force is kOmitAbsent in the request, but in the token it is a plain bool
 * defaulting to false and held kAlways.
 */
#include "models/bare_metal_server_console_access_token.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerConsoleAccessTokenPrototype::Info() {
  using R = BareMetalServerConsoleAccessTokenPrototype;
  static const api::Field fields[] = {{"console_type", &R::ConsoleType, kRequired}, {"force", &R::Force, kOmitAbsent}};
  static const api::RecordInfo info{"BareMetalServerConsoleAccessTokenPrototype", fields};
  return info;
}

const api::RecordInfo& BareMetalServerConsoleAccessToken::Info() {
  using R = BareMetalServerConsoleAccessToken;
  static const api::Field fields[] = {
      {"access_token", &R::AccessToken, kRequired},
      {"console_type", &R::ConsoleType, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"expires_at", &R::ExpiresAt, kRequired},
      {"force", &R::Force, kAlways},
      {"href", &R::Href, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerConsoleAccessToken", fields};
  return info;
}

}  // namespace qv::models

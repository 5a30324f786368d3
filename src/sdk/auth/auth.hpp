// What the IAM and UAA token clients share: the token request and the errors into
// which the token services' refusals are turned.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/rest/rest.hpp"
#include "support/error.hpp"

namespace qv::sdk::auth {

// Grant types and response types in use.
inline constexpr const char* kRefreshTokenGrant = "refresh_token";
inline constexpr const char* kIAMTokenGrant = "iam_token";
inline constexpr const char* kCloudIAMResponse = "cloud_iam";
inline constexpr const char* kUAAResponse = "uaa";
// The OAuth client id of the UAA service (its secret is empty).
inline constexpr const char* kUAAClientID = "rf";

// The limit of one token request: the host's HTTP time-out when it is positive, else
// 30 seconds, so that a stalled token service cannot hang a command.
std::chrono::milliseconds TokenTimeout(int host_http_timeout_seconds);

class TokenRequest;
using TokenRequestOption = std::function<void(TokenRequest&)>;

class TokenRequest {
 public:
  explicit TokenRequest(std::string grant_type) : grant_type_(std::move(grant_type)) {}

  const std::string& GrantType() const { return grant_type_; }
  const std::vector<std::string>& ResponseTypes() const { return response_types_; }
  const rest::Values& Params() const { return params_; }

  void SetResponseType(std::vector<std::string> types) { response_types_ = std::move(types); }
  void SetTokenParam(const std::string& key, std::string value) { params_[key] = {std::move(value)}; }
  TokenRequest& WithOption(const TokenRequestOption& option) {
    if (option) option(*this);
    return *this;
  }

  // Writes the request into a form: grant_type, response_type (the types joined with
  // ","; "" when there are none), then each parameter (its last value).
  void SetValue(rest::Values& form) const;

 private:
  std::string grant_type_;
  rest::Values params_;
  std::vector<std::string> response_types_;
};

TokenRequest NewTokenRequest(std::string grant_type);
// Grant type refresh_token with the parameter refresh_token, then the options in order.
TokenRequest RefreshTokenRequest(std::string refresh_token, std::initializer_list<TokenRequestOption> options = {});

// Fails when one of the named texts of a token reply cannot be stored and sent again: a
// control character would split the header it goes into, and a token beyond
// kMaxTokenSize would go with every later request.
Result<void> CheckTokenReply(std::initializer_list<std::pair<std::string_view, const std::string*>> texts);

// The login to store and send from a refreshed token: its type, one blank and the access
// token. A reply without an access token or without a type is refused: "Bearer " alone,
// or a token of no type, would be saved in place of a working login.
Result<std::string> StoredToken(const std::string& token_type, const std::string& access_token);

// "Basic " and the base64 of id:secret.
std::string BasicAuthorization(const std::string& id, const std::string& secret);

struct InvalidTokenError : ErrorBase {
  std::string Description;
  explicit InvalidTokenError(std::string d) : Description(std::move(d)) {}
  std::string Message() const override;
};

struct RefreshTokenExpiryError : ErrorBase {
  std::string Description;
  explicit RefreshTokenExpiryError(std::string d) : Description(std::move(d)) {}
  std::string Message() const override;
};

struct ServerError : ErrorBase {
  int StatusCode = 0;
  std::string ErrorCode;
  std::string Description;
  ServerError(int status, std::string code, std::string d)
      : StatusCode(status), ErrorCode(std::move(code)), Description(std::move(d)) {}
  std::string Message() const override;
};

struct InvalidGrantTypeError : ErrorBase {
  std::string Description;
  explicit InvalidGrantTypeError(std::string d) : Description(std::move(d)) {}
  std::string Message() const override;
};

struct ExternalAuthenticationError : ErrorBase {
  std::string ErrorCode;
  std::string ErrorMessage;
  ExternalAuthenticationError(std::string code, std::string message)
      : ErrorCode(std::move(code)), ErrorMessage(std::move(message)) {}
  std::string Message() const override;
};

}  // namespace qv::sdk::auth

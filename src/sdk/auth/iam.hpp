// The client of the IAM token service: token refresh, the discovery document and the
// start of a second-factor challenge.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "sdk/auth/auth.hpp"
#include "sdk/rest/rest.hpp"
#include "sdk/rest/unix_time.hpp"
#include "support/datetime.hpp"

namespace qv::sdk::auth::iam {

// The SDK's built-in OAuth client credential, used as both client id and secret.
inline constexpr const char* kDefaultClientCredential = "cc";

struct Config {
  std::string IAMEndpoint;
  std::string TokenEndpoint;  // "" means IAMEndpoint + "/identity/token"
  std::string ClientID;
  std::string ClientSecret;
  std::string UAAClientID;
  std::string UAAClientSecret;
  // Limit of each request to the service (see TokenTimeout).
  std::chrono::milliseconds Timeout{std::chrono::seconds(30)};
};

Config DefaultConfig(const std::string& iam_endpoint);

struct Token {
  std::string AccessToken;                  // access_token
  std::string RefreshToken;                 // refresh_token
  std::string TokenType;                    // token_type
  std::string Scope;                        // scope
  DateTime Expiry = rest::UnsetDateTime();  // expiration, whole Unix seconds; unset when absent
  std::string UAAToken;                     // uaa_token
  std::string UAARefreshToken;              // uaa_refresh_token
  int64_t LorqUserID = 0;                   // lorq_user_id
  std::string LorqToken;                    // lorq_token

  static Result<Token> FromJSON(const json::Value& v);
};

struct Endpoint {
  std::string AuthURL;      // authorization_endpoint
  std::string TokenURL;     // token_endpoint
  std::string PasscodeURL;  // passcode_endpoint

  static Result<Endpoint> FromJSON(const json::Value& v);
};

class Interface {
 public:
  virtual ~Interface() = default;
  virtual Result<Endpoint> GetEndpoint() = 0;
  virtual Result<Token> GetToken(const TokenRequest& req) = 0;
  virtual Result<std::string> InitiateLorqPhoneFactor(const TokenRequest& req) = 0;
};

// Refusals of the service become InvalidTokenError (VLMNIM0407E), RefreshTokenExpiryError
// (VLMNIM0408E), ExternalAuthenticationError (VLMNIM0400E) or ServerError (any other
// code); a reply without an error code stays the REST layer's ErrorResponse.
class Client : public Interface {
 public:
  Client(Config config, rest::Client client) : config_(std::move(config)), client_(std::move(client)) {}

  Result<Endpoint> GetEndpoint() override;
  Result<Token> GetToken(const TokenRequest& req) override;
  Result<std::string> InitiateLorqPhoneFactor(const TokenRequest& req) override;

  const Config& config() const { return config_; }

 private:
  Config config_;
  rest::Client client_;
};

Client NewClient(Config config, rest::Client client);

}  // namespace qv::sdk::auth::iam

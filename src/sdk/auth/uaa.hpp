// The client of the UAA token service of a Rorir Foundry environment: token refresh
// and the exchange of an IAM token for a UAA token.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "sdk/auth/auth.hpp"
#include "sdk/rest/rest.hpp"

namespace qv::sdk::auth::uaa {

struct Config {
  std::string UAAEndpoint;
  std::string ClientID;
  std::string ClientSecret;
  // Limit of each request to the service (see TokenTimeout).
  std::chrono::milliseconds Timeout{std::chrono::seconds(30)};
};

// Client id "rf", empty secret.
Config DefaultConfig(const std::string& uaa_endpoint);

struct Token {
  std::string AccessToken;   // access_token
  std::string RefreshToken;  // refresh_token
  std::string TokenType;     // token_type
  int64_t Expiry = 0;        // expires_in: lifetime of the access token in seconds
  std::string Scope;         // scope

  static Result<Token> FromJSON(const json::Value& v);
};

class Interface {
 public:
  virtual ~Interface() = default;
  virtual Result<Token> ConnectToIAM(const std::string& iam_token) = 0;
  virtual Result<void> DisconnectIAM(const std::string& uaa_token) = 0;
  virtual Result<Token> GetToken(const TokenRequest& req) = 0;
};

// Refusals become InvalidTokenError ("invalid-token"), InvalidGrantTypeError
// ("invalid_grant") or ServerError; a reply without an error code stays the REST
// layer's ErrorResponse.
class Client : public Interface {
 public:
  Client(Config config, rest::Client client) : config_(std::move(config)), client_(std::move(client)) {}

  Result<Token> ConnectToIAM(const std::string& iam_token) override;
  Result<void> DisconnectIAM(const std::string& uaa_token) override;
  Result<Token> GetToken(const TokenRequest& req) override;

 private:
  Config config_;
  rest::Client client_;
};

Client NewClient(Config config, rest::Client client);

// The UAA layer's own refresh request; it is the IAM one.
TokenRequest RefreshTokenRequest(std::string refresh_token, std::initializer_list<TokenRequestOption> options = {});

}  // namespace qv::sdk::auth::uaa

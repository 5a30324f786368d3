/*
 * Implements the IAM token client. Each call builds a GET or form POST, sends it through
 * fields::Send with the config's time-out, and reads a success reply into Endpoint, Token or
 * SecondFactor. Send refuses plain HTTP to other hosts before anything is sent. Every failure
 * passes through MapError, which parses the REST layer's error body as APIError and turns the
 * known error codes into the shared auth errors. GetToken and InitiateLorqPhoneFactor both begin
 * with TokenRequest::SetValue, so the request's own fields are written first and the client then
 * adds to or overwrites them.
 */
#include "sdk/auth/iam.hpp"

#include "sdk/auth/fields.hpp"

namespace qv::sdk::auth::iam {

namespace {

// The service's error reply.
struct APIError {
  std::string ErrorCode;     // errorCode
  std::string ErrorMessage;  // errorMessage
  std::string ErrorDetails;  // errorDetails
  // The nested requirements object; only the VLMNIM0400E case reads it, and then in place of the
  // top-level code and message.
  struct {
    std::string ErrorCode;     // code
    std::string ErrorMessage;  // error
  } Requirements;              // requirements

  // Details win over the message when both are present; e.g. errorDetails "" and errorMessage "bad
  // key" give "bad key".
  std::string Description() const { return ErrorDetails.empty() ? ErrorMessage : ErrorDetails; }

  static Result<APIError> FromJSON(const json::Value& v) {
    APIError e;
    // When requirements is absent or null, the reads below run against a default local value
    // instead, so they find nothing and Requirements stays empty.
    const json::Value* req = fields::Member(v, "requirements");
    json::Value none;
    if (!req) req = &none;
    // Every read in the list runs, because the list is built before First sees it; the first
    // failure in list order is returned. A top-level value of the wrong kind fails the whole error
    // parse.
    auto r =
        fields::First({fields::Object(v, "APIError"), fields::Text(v, "errorCode", e.ErrorCode),
                       fields::Text(v, "errorMessage", e.ErrorMessage), fields::Text(v, "errorDetails", e.ErrorDetails),
                       fields::Object(*req, "Requirement"), fields::Text(*req, "code", e.Requirements.ErrorCode),
                       fields::Text(*req, "error", e.Requirements.ErrorMessage)});
    if (!r) return Fail(r.error());
    return e;
  }
};

struct SecondFactor {
  std::string AuthenticationToken;  // authenticationToken
  static Result<SecondFactor> FromJSON(const json::Value& v) {
    SecondFactor f;
    // A reply without authenticationToken leaves it empty, and that empty text is what the caller
    // gets back.
    auto r =
        fields::First({fields::Object(v, "response"), fields::Text(v, "authenticationToken", f.AuthenticationToken)});
    if (!r) return Fail(r.error());
    return f;
  }
};

// The original error comes back unchanged when it is not an ErrorResponse, when its body does not
// parse or does not fit APIError, or when errorCode is empty. Only a parsed, non-empty code is
// turned into one of the auth errors.
Error MapError(const Error& err) {
  auto* resp = err.As<rest::ErrorResponse>();
  if (!resp) return err;
  auto parsed = json::ParseReply(resp->RawMessage, "the error reply");
  if (!parsed) return err;
  auto api = APIError::FromJSON(*parsed);
  if (!api || api->ErrorCode.empty()) return err;
  if (api->ErrorCode == "VLMNIM0400E")
    return ExternalAuthenticationError(api->Requirements.ErrorCode, api->Requirements.ErrorMessage);
  if (api->ErrorCode == "VLMNIM0407E") return InvalidTokenError(api->Description());
  if (api->ErrorCode == "VLMNIM0408E") return RefreshTokenExpiryError(api->Description());
  // Any other code keeps the HTTP status of the reply, so callers can still tell statuses apart.
  return ServerError(resp->StatusCode, api->ErrorCode, api->Description());
}

}  // namespace

// TokenEndpoint is set to the same path that GetToken falls back to when it is empty, so both ways
// reach the same URL.
Config DefaultConfig(const std::string& iam_endpoint) {
  Config c;
  c.IAMEndpoint = iam_endpoint;
  c.TokenEndpoint = iam_endpoint + "/identity/token";
  c.ClientID = kDefaultClientCredential;
  c.ClientSecret = kDefaultClientCredential;
  c.UAAClientID = kUAAClientID;
  c.UAAClientSecret = "";
  return c;
}

Result<Token> Token::FromJSON(const json::Value& v) {
  Token t;
  auto r = fields::First({fields::Object(v, "Token"), fields::Text(v, "access_token", t.AccessToken),
                          fields::Text(v, "refresh_token", t.RefreshToken), fields::Text(v, "token_type", t.TokenType),
                          fields::Text(v, "scope", t.Scope), fields::Text(v, "uaa_token", t.UAAToken),
                          fields::Text(v, "uaa_refresh_token", t.UAARefreshToken),
                          fields::Int64(v, "lorq_user_id", t.LorqUserID), fields::Text(v, "lorq_token", t.LorqToken)});
  if (!r) return Fail(r.error());
  // Only the texts that are stored and sent again are checked; scope and lorq_token are not in the
  // list.
  if (auto bad = CheckTokenReply({{"access_token", &t.AccessToken},
                                  {"refresh_token", &t.RefreshToken},
                                  {"token_type", &t.TokenType},
                                  {"uaa_token", &t.UAAToken},
                                  {"uaa_refresh_token", &t.UAARefreshToken}});
      !bad)
    return Fail(bad.error());
  // A present null reads as the epoch, like any other Unix-seconds value.
  if (const json::Value* exp = json::Find(v, "expiration")) {
    // Absent expiration leaves Expiry at rest::UnsetDateTime(); a value that is not a Unix time
    // fails the whole reply.
    auto u = rest::UnixTime::FromJSON(*exp);
    if (!u) return Fail(u.error());
    t.Expiry = u->Time();
  }
  return t;
}

Result<Endpoint> Endpoint::FromJSON(const json::Value& v) {
  Endpoint e;
  auto r = fields::First({fields::Object(v, "Endpoint"), fields::Text(v, "authorization_endpoint", e.AuthURL),
                          fields::Text(v, "token_endpoint", e.TokenURL),
                          fields::Text(v, "passcode_endpoint", e.PasscodeURL)});
  if (!r) return Fail(r.error());
  return e;
}

Result<Endpoint> Client::GetEndpoint() {
  // The service's discovery document, read into the authorization, token and passcode URLs.
  auto req = rest::GetRequest(config_.IAMEndpoint + "/identity/.well-known/openid-configuration");
  return fields::Send<Endpoint>(client_, config_.Timeout, req, MapError);
}

Result<Token> Client::GetToken(const TokenRequest& tr) {
  rest::Values form;
  tr.SetValue(form);
  // Adds the UAA client credentials once if any response type is "uaa"; break keeps a repeated
  // "uaa" from adding them again.
  for (const auto& t : tr.ResponseTypes()) {
    if (t == kUAAResponse) {
      form["uaa_client_id"] = {config_.UAAClientID};
      form["uaa_client_secret"] = {config_.UAAClientSecret};
      break;
    }
  }
  // SetValue wrote response_type "" for an empty list; this overwrites it. E.g. no types give
  // "cloud_iam", and {"cloud_iam","uaa"} give "cloud_iam,uaa" plus the UAA credentials.
  if (tr.ResponseTypes().empty()) form["response_type"] = {kCloudIAMResponse};

  // Falls back for configs built without DefaultConfig, which leave TokenEndpoint empty.
  std::string url = config_.TokenEndpoint.empty() ? config_.IAMEndpoint + "/identity/token" : config_.TokenEndpoint;
  auto req = fields::FormPost(url, BasicAuthorization(config_.ClientID, config_.ClientSecret), form);
  return fields::Send<Token>(client_, config_.Timeout, req, MapError);
}

// Posts the request as SetValue wrote it, with no default response type, and returns only the
// authentication token of the reply.
Result<std::string> Client::InitiateLorqPhoneFactor(const TokenRequest& tr) {
  rest::Values form;
  tr.SetValue(form);
  auto req = fields::FormPost(config_.IAMEndpoint + "/identity/initiate_lorq_2fa",
                              BasicAuthorization(config_.ClientID, config_.ClientSecret), form);
  auto reply = fields::Send<SecondFactor>(client_, config_.Timeout, req, MapError);
  if (!reply) return Fail(reply.error());
  return reply->AuthenticationToken;
}

Client NewClient(Config config, rest::Client client) { return Client(std::move(config), std::move(client)); }

}  // namespace qv::sdk::auth::iam

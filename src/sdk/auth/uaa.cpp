/*
 * Implements the UAA token client. GetToken posts a form to /oauth/token with Basic credentials
 * built from the config. ConnectToIAM is GetToken with the iam_token grant. DisconnectIAM sends a
 * bare POST and reads no reply body. Failures pass through MapError, which reads the error and
 * error_description members of the reply.
 */
#include "sdk/auth/uaa.hpp"

#include "sdk/auth/fields.hpp"

namespace qv::sdk::auth::uaa {

namespace {

Error MapError(const Error& err) {
  auto* resp = err.As<rest::ErrorResponse>();
  if (!resp) return err;
  auto parsed = json::ParseReply(resp->RawMessage, "the error reply");
  // Unlike the IAM mapping, a body that is not an object is left as the REST error.
  if (!parsed || !parsed->is_object()) return err;
  std::string code, description;
  // An error or error_description of the wrong kind keeps the original error, as does an empty
  // code below.
  if (!fields::Text(*parsed, "error", code) || !fields::Text(*parsed, "error_description", description)) return err;
  if (code.empty()) return err;
  // Codes are compared exactly, case and punctuation included.
  if (code == "invalid-token") return InvalidTokenError(description);
  if (code == "invalid_grant") return InvalidGrantTypeError(description);
  return ServerError(resp->StatusCode, code, description);
}

}  // namespace

Config DefaultConfig(const std::string& uaa_endpoint) {
  Config c;
  c.UAAEndpoint = uaa_endpoint;
  c.ClientID = kUAAClientID;
  c.ClientSecret = "";
  return c;
}

// Expiry holds expires_in, a lifetime in seconds, not a point in time. Scope is not passed to
// CheckTokenReply.
Result<Token> Token::FromJSON(const json::Value& v) {
  Token t;
  auto r = fields::First({fields::Object(v, "Token"), fields::Text(v, "access_token", t.AccessToken),
                          fields::Text(v, "refresh_token", t.RefreshToken), fields::Text(v, "token_type", t.TokenType),
                          fields::Int64(v, "expires_in", t.Expiry), fields::Text(v, "scope", t.Scope)});
  if (!r) return Fail(r.error());
  if (auto bad = CheckTokenReply(
          {{"access_token", &t.AccessToken}, {"refresh_token", &t.RefreshToken}, {"token_type", &t.TokenType}});
      !bad)
    return Fail(bad.error());
  return t;
}

Result<Token> Client::GetToken(const TokenRequest& tr) {
  rest::Values form;
  tr.SetValue(form);
  // Replaces the "" that SetValue writes when the request names no response types.
  if (tr.ResponseTypes().empty()) form["response_type"] = {kUAAResponse};
  // An empty scope always goes first; a scope of the request follows it.
  auto& scope = form["scope"];
  // form["scope"] creates the entry when the request set none, so every request carries a scope.
  // E.g. a request scope "a" gives the values {"", "a"}.
  scope.insert(scope.begin(), "");
  auto req = fields::FormPost(config_.UAAEndpoint + "/oauth/token",
                              BasicAuthorization(config_.ClientID, config_.ClientSecret), form);
  return fields::Send<Token>(client_, config_.Timeout, req, MapError);
}

Result<Token> Client::ConnectToIAM(const std::string& iam_token) {
  // Grant iam_token with the IAM token as its parameter; the response type defaults to "uaa" in
  // GetToken.
  TokenRequest tr(kIAMTokenGrant);
  tr.SetTokenParam("iam_token", iam_token);
  return GetToken(tr);
}

Result<void> Client::DisconnectIAM(const std::string& uaa_token) {
  auto req = rest::PostRequest(config_.UAAEndpoint + "/oauth/token/disconnect");
  // The token goes into the header as given; no type prefix is added.
  req.Set("Authorization", uaa_token);
  auto res = client_.DoWithContext({config_.Timeout}, req);
  // No success body is read; only a failure is mapped.
  if (!res.ok()) return Fail(MapError(*res.error));
  return {};
}

Client NewClient(Config config, rest::Client client) { return Client(std::move(config), std::move(client)); }

TokenRequest RefreshTokenRequest(std::string refresh_token, std::initializer_list<TokenRequestOption> options) {
  // Forwards to the shared auth builder, so both layers build the same request.
  return auth::RefreshTokenRequest(std::move(refresh_token), options);
}

}  // namespace qv::sdk::auth::uaa

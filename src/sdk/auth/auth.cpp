/*
 * Builds token-service requests and checks their replies. TokenRequest collects a grant type,
 * response types and extra parameters and writes them into a form, which FormPost sends as a POST
 * with an Authorization header such as BasicAuthorization's. Reply members are read with the
 * fields helpers, which treat absent or null members as unset. CheckTokenReply and StoredToken
 * check those members, and StoredToken builds the header value. The error types render translated
 * single-line messages from server details.
 */
#include "sdk/auth/auth.hpp"

#include "sdk/auth/fields.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/encoding.hpp"
#include "support/text.hpp"

namespace qv::sdk::auth {

std::chrono::milliseconds TokenTimeout(int host_http_timeout_seconds) {
  // Zero or a negative host timeout falls back to 30 seconds; 15 gives 15 seconds.
  return std::chrono::seconds(host_http_timeout_seconds > 0 ? host_http_timeout_seconds : 30);
}

void TokenRequest::SetValue(rest::Values& form) const {
  form["grant_type"] = {grant_type_};
  std::string joined;
  // Response types are joined with bare commas: {"code","id_token"} gives "code,id_token"; with
  // none, an empty value still goes into the form.
  for (size_t i = 0; i < response_types_.size(); i++) joined += (i ? "," : "") + response_types_[i];
  form["response_type"] = {joined};
  // Only each parameter's last value is written, and a parameter named grant_type or response_type
  // replaces the value set above; parameters with no values are skipped.
  for (const auto& [k, values] : params_)
    if (!values.empty()) form[k] = {values.back()};
}

TokenRequest NewTokenRequest(std::string grant_type) { return TokenRequest(std::move(grant_type)); }

TokenRequest RefreshTokenRequest(std::string refresh_token, std::initializer_list<TokenRequestOption> options) {
  TokenRequest r(kRefreshTokenGrant);
  r.SetTokenParam("refresh_token", std::move(refresh_token));
  for (const auto& o : options) r.WithOption(o);
  return r;
}

Result<void> CheckTokenReply(std::initializer_list<std::pair<std::string_view, const std::string*>> texts) {
  for (const auto& [name, text] : texts)
    if (auto why = RefusedValue(name, *text, kMaxTokenSize))
      return Fail("the token service's reply is refused: its " + *why);
  return {};
}

Result<std::string> StoredToken(const std::string& token_type, const std::string& access_token) {
  for (const auto& [name, text] : {std::pair{"access_token", &access_token}, std::pair{"token_type", &token_type}})
    if (text->empty()) return Fail("the token service's reply is refused: its " + std::string(name) + " is empty");
  // Type "Bearer" and token "abc" give "Bearer abc".
  return token_type + " " + access_token;
}

std::string BasicAuthorization(const std::string& id, const std::string& secret) {
  return "Basic " + encoding::Base64Encode(id + ":" + secret);
}

// Translated prefixes; the details from the server follow on the same line, escaped.
std::string InvalidTokenError::Message() const {
  return SDKTranslateText("Invalid token: ") + terminal::OneLineText(Description);
}

std::string RefreshTokenExpiryError::Message() const { return terminal::OneLineText(Description); }

std::string InvalidGrantTypeError::Message() const {
  return SDKTranslateText("Invalid grant type: ") + terminal::OneLineText(Description);
}

std::string ServerError::Message() const {
  return SDKTranslateText(
      "Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, message: {{.Message}}",
      {{"StatusCode", StatusCode},
       {"ErrorCode", terminal::OneLineText(ErrorCode)},
       {"Message", terminal::OneLineText(Description)}});
}

std::string ExternalAuthenticationError::Message() const {
  return SDKTranslateText(
      "External authentication failed. Error code: {{.ErrorCode}}, message: {{.Message}}",
      {{"ErrorCode", terminal::OneLineText(ErrorCode)}, {"Message", terminal::OneLineText(ErrorMessage)}});
}

namespace fields {

const json::Value* Member(const json::Value& obj, std::string_view key) {
  const json::Value* v = json::Find(obj, key);
  // Null counts as absent, so the readers below leave their output untouched for it, as for a
  // missing key.
  return v && !v->is_null() ? v : nullptr;
}

Result<void> Text(const json::Value& obj, std::string_view key, std::string& out) {
  const json::Value* v = Member(obj, key);
  if (!v) return {};
  if (!v->is_string())
    return Fail("json: cannot unmarshal " + std::string(v->type_name()) + " into field " + std::string(key) +
                " of type string");
  out = v->get<std::string>();
  return {};
}

Result<void> Int64(const json::Value& obj, std::string_view key, int64_t& out) {
  const json::Value* v = Member(obj, key);
  if (!v) return {};
  // Only integers that fit are accepted: any float, even 2.0, and unsigned values above INT64_MAX
  // fail.
  if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX)) {
    out = v->get<int64_t>();
    return {};
  }
  return Fail("json: cannot unmarshal " + std::string(v->type_name()) + " into field " + std::string(key) +
              " of type int64");
}

Result<void> Object(const json::Value& v, std::string_view record) {
  // Null passes as an empty record, consistent with the field readers.
  if (v.is_object() || v.is_null()) return {};
  return Fail("json: cannot unmarshal " + std::string(v.type_name()) + " into value of type " + std::string(record));
}

Result<void> First(std::initializer_list<Result<void>> reads) {
  for (const auto& r : reads)
    if (!r) return r;
  return {};
}

Result<void> CheckPlainHTTP(const std::string& url) {
  auto parsed = encoding::ParseUrl(url);
  // A URL that does not parse passes here; only what IsPlainHTTPToAnotherHost reports is refused.
  if (!parsed || !encoding::IsPlainHTTPToAnotherHost(*parsed)) return {};
  return Fail("refusing to send credentials over plain HTTP to '" + parsed->HostPort() + "'; use an https:// endpoint");
}

rest::Request FormPost(const std::string& url, const std::string& authorization, const rest::Values& form) {
  auto req = rest::PostRequest(url);
  req.Set("Authorization", authorization);
  // Each value of a key becomes its own form field.
  for (const auto& [k, values] : form)
    for (const auto& v : values) req.Field(k, v);
  return req;
}

}  // namespace fields

}  // namespace qv::sdk::auth

/*
 * Implements the regional API client. A verb method calls Call, which stops early when the base
 * URL is empty, builds the full URL, lets the builder fill the placeholders and the request, and
 * adds X-Account-Id on GET. SendRequest then runs Exchange with a sender built on Do. Do finishes
 * the transport request through MakeRequest, serves a page reply fetched ahead of time, and
 * otherwise does the round trip. The API version and the impersonated account are process-wide
 * values kept in function statics.
 */
#include "api/client/api_client.hpp"

#include "api/client/endpoint.hpp"
#include "api/client/paging.hpp"

#include <vector>

#include "platform/platform.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/auth/auth.hpp"
#include "sdk/context/plugin_context.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"
#include "support/text.hpp"

namespace qv::api {

namespace http = sdk::http;
namespace rest = sdk::rest;

namespace {

// A function-local static reads the environment on first use, not at start-up; the setter writes
// into this same slot, so a value set later wins over the environment for every call after it.
std::string& VersionSlot() {
  static std::string v = [] {
    std::string env = platform::GetEnv("CORVANECLOUD_QV_TARVO_VERSION");
    return env.empty() ? std::string("2021-01-19") : env;
  }();
  return v;
}

std::string& AccountSlot() {
  static std::string v = platform::GetEnv("CORVANECLOUD_QV_IMP_ACCT_ID");
  return v;
}

std::string StatusLine(int status) {
  // The status goes into the translated text as its named field, so the status line follows the
  // bound locale.
  return plugin::TranslateText("Response HTTP Status Code: {{.StatusCode}}", {{"StatusCode", status}});
}

Error Relogin(sdk::context::PluginContext& context) {
  return Error(Sprintf("\nYour login state has expired. Use '%s' to relogin and try again.\n", {context.CLIName()}));
}

bool Refused(const Error& e) { return e.Is<sdk::auth::InvalidTokenError>(); }

Error RefreshFailed(const Error& e) {
  return Error(Sprintf("\nAuthentication failed. Unable to refresh auth token: %s. Try again later.\n", {e.Message()}));
}

// The regional client's texts go out untranslated.
constexpr Wording kWording{&Relogin, &Refused, &RefreshFailed, &WrapNetworkErrors, /*token_required=*/true};

}  // namespace

const std::string& DefaultAPIVersion() { return VersionSlot(); }
void SetDefaultAPIVersion(std::string version) { VersionSlot() = std::move(version); }
const std::string& ImpersonatedAccountID() { return AccountSlot(); }
void SetImpersonatedAccountID(std::string id) { AccountSlot() = std::move(id); }

// The body is the server's: an HTML page or a dump may be any size, in any encoding.
std::string ServerError::Message() const { return StatusLine(StatusCode) + "\n" + CutText(RawMessage); }
// Unlike ServerError, which cuts the raw body, this shows the inner error's whole message under
// the status line.
std::string ErrorWrap::Message() const { return StatusLine(StatusCode) + "\n" + RawError.Message(); }
std::string InvalidSSLCert::Message() const {
  std::string text = "Received invalid SSL certificate from " + URL;
  // An empty Reason, as kCertInvalid gives, leaves the text without the dash.
  if (!Reason.empty()) text += " - " + Reason;
  return text;
}

Error WrapNetworkErrors(const std::string& host, const Error& err) {
  using Kind = http::TransportError::Kind;
  // Only transport errors are reworded; for any other base the cast gives null and the error comes
  // back as it is.
  const auto* t = dynamic_cast<const http::TransportError*>(&err.Base());
  if (!t) return err;
  switch (t->kind) {
    case Kind::kDial:
      return Error(
          "TIP: If you are behind a firewall and require an HTTP proxy, verify the https_proxy environment variable is "
          "correctly set. Else, check your network connection.\n" +
          err.Message());
    case Kind::kCertHostMismatch:
      return InvalidSSLCert(host, "not valid for the requested host");
    case Kind::kCertUnknownAuthority:
      return InvalidSSLCert(host, "unknown authority");
    case Kind::kCertInvalid:
      return InvalidSSLCert(host, "");
    case Kind::kTimeout:
      // When TimedOut yields nothing, the original error is returned.
      return TimedOut(host, err).value_or(err);
    default:
      return err;
  }
}

bool IsAbsoluteURL(std::string_view path) { return path.starts_with("http://") || path.starts_with("https://"); }

// Example: "a//b/./../c/" gives segments a, "", b, ".", "..", c, "". The empty ones and "." are
// dropped, ".." removes b, and the result is "/a/c". A ".." with nothing kept is dropped.
std::string CleanPath(std::string_view path) {
  std::vector<std::string_view> kept;
  size_t i = 0;
  // The condition is <= so that the part after the last slash is read too; an empty path gives one
  // empty segment and so "/".
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view seg = path.substr(i, j - i);
    i = j + 1;
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(seg);
  }
  if (kept.empty()) return "/";
  std::string out;
  for (auto seg : kept) {
    out += '/';
    out += seg;
  }
  return out;
}

APIClient::APIClient(sdk::context::PluginContext& context, std::shared_ptr<http::Transport> http_client,
                     std::string base_url)
    : HTTPClient(std::move(http_client)), BaseURL([url = std::move(base_url)] { return url; }), context_(&context) {}

Result<http::Response> APIClient::GET(std::string_view path, const RequestBuilder& b, ResponseReader* r) {
  return Call("GET", path, b, r);
}
Result<http::Response> APIClient::POST(std::string_view path, const RequestBuilder& b, ResponseReader* r) {
  return Call("POST", path, b, r);
}
Result<http::Response> APIClient::PUT(std::string_view path, const RequestBuilder& b, ResponseReader* r) {
  return Call("PUT", path, b, r);
}
Result<http::Response> APIClient::PATCH(std::string_view path, const RequestBuilder& b, ResponseReader* r) {
  return Call("PATCH", path, b, r);
}
Result<http::Response> APIClient::DELETE(std::string_view path, const RequestBuilder& b, ResponseReader* r) {
  return Call("DELETE", path, b, r);
}

Result<http::Response> APIClient::Call(std::string_view method, std::string_view path, const RequestBuilder& b,
                                       ResponseReader* r) {
  // A client made while the endpoint was refused has no base URL; the refusal says why.
  if (!IsAbsoluteURL(path) && BaseURL && BaseURL().empty())
    if (auto endpoint = GetTarvoEndpoint(*context_); !endpoint) return Fail(endpoint.error());
  // The template is joined to the base URL first, so the builder's placeholders are filled in the
  // full URL.
  auto url = b.PopulatePath(FullURL(path));
  if (!url) return Fail(url.error());
  rest::Request req = rest::NewRequest(std::move(*url)).Method(std::string(method));
  if (method == "GET" && !ImpersonatedAccountID().empty()) req.Set("X-Account-Id", ImpersonatedAccountID());
  if (auto filled = b.PopulateRequest(req); !filled) return Fail(filled.error());
  return SendRequest(req, r);
}

std::string APIClient::FullURL(std::string_view path) const {
  // With no BaseURL getter, the path is used exactly as given.
  if (IsAbsoluteURL(path) || !BaseURL) return std::string(path);
  std::string full = BaseURL() + CleanPath(path);
  if (!IsAbsoluteURL(full)) full = "https://" + full;
  return full;
}

Result<http::Response> APIClient::SendRequest(const rest::Request& req, ResponseReader* r) {
  // A URL that does not parse fails here, before any token is fetched or anything is sent.
  if (auto url = encoding::ParseUrl(req.raw_url()); !url) return Fail(url.error());
  std::optional<http::Response> resp;
  // Exchange may call the sender again after a refresh, so resp keeps only the latest reply, and
  // the returned status is what Exchange judges by.
  auto sent = Exchange(context_, kWording, req, Before, [&](const rest::Request& ready) -> Result<int> {
    auto got = Do(ready);
    if (!got) return Fail(got.error());
    resp = std::move(*got);
    return resp->status_code;
  });
  if (!sent) return Fail(sent.error());
  // With no reader, the reply is returned unread.
  if (r) {
    if (auto read = r->Read(*resp); !read) {
      // A ServerError passes through unwrapped; every other reader error gets the status through
      // ErrorWrap, so callers can test for a 404.
      if (dynamic_cast<const ServerError*>(&read.error().Base())) return Fail(read.error());
      return Fail(ErrorWrap(resp->status_code, read.error()));
    }
  }
  return std::move(*resp);
}

Result<http::Response> APIClient::Do(const rest::Request& req) {
  auto built = MakeRequest(req);
  if (!built) return Fail(built.error());
  // A listing's next page may have been asked for already, while the page before it was
  // decoded (EarlyReply): that reply serves, and the fetching call keeps its reply.
  if (auto early = EarlyReply::Take(*built)) return std::move(*early);
  // With no HTTPClient, each request gets a new transport that uses the context's timeout.
  std::shared_ptr<http::Transport> transport = HTTPClient ? HTTPClient : NewTransport(context_->HTTPTimeout());
  Result<http::Response> reply = transport->RoundTrip(*built);
  // When EarlyReply keeps this reply for a later call, this call fails with the KeptAhead error
  // instead of returning it.
  if (EarlyReply::Keep(*built, reply)) return Fail(EarlyReply::KeptAhead());
  return reply;
}

Result<http::Request> APIClient::MakeRequest(const rest::Request& req) const {
  auto built = req.Build();
  if (!built) return Fail(built.error());
  http::Headers& h = built->headers;
  // Default values are added only for names the request lacks, so the request's own headers win;
  // every value of such a name is added.
  for (const auto& [name, values] : DefaultHeader)
    if (!http::HasHeader(h, name))
      for (const auto& v : values) http::AddHeader(h, name, v);
  if (!http::HasHeader(h, "Accept")) http::AddHeader(h, "Accept", "application/json");
  if (!http::HasHeader(h, "User-Agent")) http::AddHeader(h, "User-Agent", UserAgent());
  if (!http::HasHeader(h, "Content-Type")) http::AddHeader(h, "Content-Type", "application/json");
  // Two values are sent, the whole locale and then its first two characters, such as "de_DE" then
  // "de"; a locale shorter than two characters adds the normalized empty string.
  if (!http::HasHeader(h, "Accept-Language")) {
    std::string locale = context_->Locale();
    http::AddHeader(h, "Accept-Language", NormalizeLocale(locale));
    http::AddHeader(h, "Accept-Language", NormalizeLocale(locale.size() < 2 ? std::string() : locale.substr(0, 2)));
  }
  // Unlike the version and the account, this variable is read on every request, and its value
  // replaces any header already set.
  if (std::string host = platform::GetEnv("CORVANECLOUD_QV_X_ORIGINAL_HOST"); !host.empty())
    http::SetHeader(h, "X-Original-Host", host);
  return built;
}

}  // namespace qv::api

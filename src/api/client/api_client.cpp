#include "api/client/api_client.hpp"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "plugin/core/behavior.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/auth/auth.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/env/env.hpp"
#include "sdk/trace/trace_transport.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"

namespace qv::api {

namespace http = sdk::http;
namespace rest = sdk::rest;

namespace {

#if defined(_WIN32)
constexpr std::string_view kOSName = "windows";
#elif defined(__APPLE__)
constexpr std::string_view kOSName = "darwin";
#else
constexpr std::string_view kOSName = "linux";
#endif

std::string GetEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A whole decimal integer, sign allowed.
std::optional<int64_t> ParseInt(std::string_view s) {
  int64_t n = 0;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

std::string& VersionSlot() {
  static std::string v = [] {
    std::string env = GetEnv("CORVANECLOUD_QV_TARVO_VERSION");
    return env.empty() ? std::string("2021-01-19") : env;
  }();
  return v;
}

std::string& AccountSlot() {
  static std::string v = GetEnv("CORVANECLOUD_QV_IMP_ACCT_ID");
  return v;
}

std::string StatusLine(int status) {
  return plugin::TranslateText("Response HTTP Status Code: {{.StatusCode}}", {{"StatusCode", status}});
}

Error Relogin(sdk::context::PluginContext& context) {
  return Error(Sprintf("\nYour login state has expired. Use '%s' to relogin and try again.\n", {context.CLIName()}));
}

// "en_US" -> "en-US".
std::string Normalize(std::string s) {
  for (char& c : s)
    if (c == '_') c = '-';
  return s;
}

bool HasScheme(std::string_view s) { return s.starts_with("http://") || s.starts_with("https://"); }

}  // namespace

const std::string& DefaultAPIVersion() { return VersionSlot(); }
void SetDefaultAPIVersion(std::string version) { VersionSlot() = std::move(version); }
const std::string& ImpersonatedAccountID() { return AccountSlot(); }
void SetImpersonatedAccountID(std::string id) { AccountSlot() = std::move(id); }

std::string ServerError::Message() const { return StatusLine(StatusCode) + "\n" + RawMessage; }
std::string ErrorWrap::Message() const { return StatusLine(StatusCode) + "\n" + RawError.Message(); }
std::string InvalidSSLCert::Message() const {
  std::string text = "Received invalid SSL certificate from " + URL;
  if (!Reason.empty()) text += " - " + Reason;
  return text;
}

Error WrapNetworkErrors(const std::string& host, const Error& err) {
  using Kind = http::TransportError::Kind;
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
    default:
      return err;
  }
}

std::string CleanPath(std::string_view path) {
  std::vector<std::string_view> kept;
  size_t i = 0;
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

std::string_view OSName() { return kOSName; }

std::string UserAgent() {
  return Sprintf("%s %s / %s ", {"strandel", plugin::core::PluginVersion(), std::string(kOSName)});
}

std::chrono::milliseconds RequestTimeout(sdk::context::PluginContext& context) {
  auto seconds = ParseInt(sdk::env::HTTPTimeoutEnv.Get());
  int64_t s = seconds ? *seconds : context.HTTPTimeout();
  return std::chrono::seconds(s > 0 ? s : 0);
}

std::chrono::milliseconds TLSHandshakeTimeout() {
  auto seconds = ParseInt(GetEnv("CORVANECLOUD_QV_TLSHandshakeTimeout"));
  return std::chrono::seconds(seconds ? *seconds : 30);
}

std::shared_ptr<http::Transport> MakeTransport(sdk::context::PluginContext& context) {
  http::Options o;
  o.timeout = RequestTimeout(context);
  o.connect_timeout = std::chrono::seconds(30);
  o.keep_alive = std::chrono::seconds(30);
  o.tls_handshake_timeout = TLSHandshakeTimeout();
  // The curl transport keeps its connections per thread, so a fresh transport per
  // request still reuses the connection of the previous request.
  return sdk::trace::NewTraceLoggingTransport(http::NewCurlTransport(o));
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
  auto url = b.PopulatePath(FullURL(path));
  if (!url) return Fail(url.error());
  rest::Request req = rest::NewRequest(std::move(*url)).Method(std::string(method));
  if (method == "GET" && !ImpersonatedAccountID().empty()) req.Set("X-Account-Id", ImpersonatedAccountID());
  if (auto filled = b.PopulateRequest(req); !filled) return Fail(filled.error());
  return SendRequest(req, r);
}

std::string APIClient::FullURL(std::string_view path) const {
  if (HasScheme(path) || !BaseURL) return std::string(path);
  std::string full = BaseURL() + CleanPath(path);
  if (!HasScheme(full)) full = "https://" + full;
  return full;
}

Result<http::Response> APIClient::SendRequest(const rest::Request& req, ResponseReader* r) {
  auto url = encoding::ParseUrl(req.raw_url());
  if (!url) return Fail(url.error());
  // The token is a password: it travels in the clear only to this machine.
  if (url->scheme == "http" && !encoding::IsLoopbackHost(url->host))
    return Fail(Sprintf("Refusing to send the login token over plain HTTP to %s: use an https:// endpoint.",
                        {url->HostPort()}));

  rest::Request sent = req;
  std::string token = context_->IAMToken();
  if (token.empty()) return Fail(Relogin(*context_));
  sent.Set("Authorization", token);
  if (Before) {
    if (auto ok = Before(sent); !ok) return Fail(ok.error());
  }
  auto resp = Do(sent);
  if (!resp) return Fail(WrapNetworkErrors(url->HostPort(), resp.error()));

  if (resp->status_code == 401) {
    if (auto refreshed = RefreshIAMToken(*context_, token); !refreshed) {
      if (refreshed.error().Is<sdk::auth::InvalidTokenError>()) return Fail(Relogin(*context_));
      return Fail(Sprintf("\nAuthentication failed. Unable to refresh auth token: %s. Try again later.\n",
                          {refreshed.error().Message()}));
    }
    token = context_->IAMToken();
    if (token.empty()) return Fail(Relogin(*context_));
    sent.Set("Authorization", token);
    resp = Do(sent);
    if (!resp) return Fail(WrapNetworkErrors(url->HostPort(), resp.error()));
  }

  if (r) {
    if (auto read = r->Read(*resp); !read) {
      if (dynamic_cast<const ServerError*>(&read.error().Base())) return Fail(read.error());
      return Fail(ErrorWrap(resp->status_code, read.error()));
    }
  }
  return resp;
}

Result<http::Response> APIClient::Do(const rest::Request& req) {
  auto built = MakeRequest(req);
  if (!built) return Fail(built.error());
  std::shared_ptr<http::Transport> transport = HTTPClient ? HTTPClient : MakeTransport(*context_);
  return transport->RoundTrip(*built);
}

Result<http::Request> APIClient::MakeRequest(const rest::Request& req) const {
  auto built = req.Build();
  if (!built) return Fail(built.error());
  http::Headers& h = built->headers;
  for (const auto& [name, values] : DefaultHeader)
    if (!http::HasHeader(h, name))
      for (const auto& v : values) http::AddHeader(h, name, v);
  if (!http::HasHeader(h, "Accept")) http::AddHeader(h, "Accept", "application/json");
  if (!http::HasHeader(h, "User-Agent")) http::AddHeader(h, "User-Agent", UserAgent());
  if (!http::HasHeader(h, "Content-Type")) http::AddHeader(h, "Content-Type", "application/json");
  if (!http::HasHeader(h, "Accept-Language")) {
    std::string locale = context_->Locale();
    http::AddHeader(h, "Accept-Language", Normalize(locale));
    http::AddHeader(h, "Accept-Language", Normalize(locale.size() < 2 ? std::string() : locale.substr(0, 2)));
  }
  if (std::string host = GetEnv("CORVANECLOUD_QV_X_ORIGINAL_HOST"); !host.empty())
    http::SetHeader(h, "X-Original-Host", host);
  return built;
}

}  // namespace qv::api

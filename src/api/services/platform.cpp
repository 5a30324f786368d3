#include "api/services/platform.hpp"

#include <cstdlib>
#include <map>
#include <mutex>

#include "api/client/api_client.hpp"
#include "api/client/refresh.hpp"
#include "platform/platform.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/published.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/auth/auth.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/env/env.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace_transport.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"

namespace qv::api::services {

using plugin::TranslateText;
namespace http = sdk::http;
namespace rest = sdk::rest;


// ---- Errors ----

std::string InvalidSSLCert::Message() const {
  std::string text = TranslateText("Received invalid SSL certificate from ") + URL;
  if (!Reason.empty()) text += " - " + Reason;
  return text;
}

std::string InvalidTokenError::Message() const { return TranslateText("Invalid auth token: ") + Text; }

std::string ServerError::Message() const {
  return TranslateText("Error response from server. Status code: {{.StatusCode}}; description: {{.Message}}.",
                       {{"StatusCode", StatusCode}, {"Message", Text}});
}

Error getApiError(int status, std::string_view body) {
  auto parsed = json::Parse(body);
  if (parsed && parsed->is_object()) {
    const json::Value* m = json::Find(*parsed, "message");
    if (m && m->is_string() && !m->get<std::string>().empty())
      return ServerError(status, Sprintf("%d %s", {status, m->get<std::string>()}));
  }
  return ServerError(status, std::string(body));
}

Error WrapNetworkErrors(const std::string& host, const Error& err) {
  const auto* te = err.As<http::TransportError>();
  if (!te) return err;
  switch (te->kind) {
    case http::TransportError::Kind::kDial:
      return Error(Sprintf("%s\n%s", {err.Message(), TranslateText("TIP: If you are behind a firewall and require an "
                                                                   "HTTP proxy, verify the https_proxy environment "
                                                                   "variable is correctly set. Else, check your "
                                                                   "network connection.")}));
    case http::TransportError::Kind::kCertHostMismatch:
      return InvalidSSLCert(host, TranslateText("not valid for the requested host"));
    case http::TransportError::Kind::kCertUnknownAuthority:
      return InvalidSSLCert(host, TranslateText("unknown authority"));
    case http::TransportError::Kind::kCertInvalid:
      return InvalidSSLCert(host, "");
    default:
      return err;
  }
}

// ---- Endpoints ----

namespace {

class endpointLocator : public EndpointLocator {
 public:
  explicit endpointLocator(sdk::context::PluginContext& context) : context_(context) {}

  std::string ContentManagementEndpoint() override {
    if (auto v = platform::GetEnv("CONTENT_MANAGEMENT_ENDPOINT"); !v.empty()) return v;
    std::string catalog = Lookup("global-catalog");
    auto url = encoding::ParseUrl(catalog);
    // Without a host to put "cm." in front of, the empty URL makes the request fail.
    if (!url || url->host.empty()) return "";
    url->host = Sprintf("cm.%s", {url->host});
    return url->String();
  }
  std::string WisketEndpoint() override { return Override("WKX_API_ENDPOINT", "global-search"); }
  std::string GlobalCatalogEndpoint() override { return Override("GLOBAL_CATALOG_ENDPOINT", "global-catalog"); }
  std::string ResourceControllerEndpoint() override {
    return Override("RESOURCE_CONTROLLER_ENDPOINT", "resource-controller");
  }
  std::string ResourceManagerEndpoint() override {
    return Override("RESOURCE_MANAGER_ENDPOINT", "resource-controller");
  }

 private:
  std::string Override(const char* variable, std::string_view service) {
    if (auto v = platform::GetEnv(variable); !v.empty()) return v;
    return Lookup(service);
  }
  // A failed lookup leaves the URL empty; the send then fails.
  std::string Lookup(std::string_view service) {
    auto r = context_.GetEndpoint(service);
    return r ? *r : std::string();
  }

  sdk::context::PluginContext& context_;
};

}  // namespace

std::unique_ptr<EndpointLocator> NewEndpointLocator(sdk::context::PluginContext& context) {
  return std::make_unique<endpointLocator>(context);
}

// ---- HTTP settings ----

namespace {

std::optional<int64_t> ParseDecimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  int64_t n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    if (n > (INT64_MAX - 9) / 10) return std::nullopt;
    n = n * 10 + (s[i] - '0');
  }
  return s[0] == '-' ? -n : n;
}

std::string Normalize(std::string s) {
  for (char& c : s)
    if (c == '_') c = '-';
  return s;
}

}  // namespace

http::Options HTTPOptions(sdk::config::ReadWriter& config) {
  http::Options o;
  int64_t seconds = 0;
  if (auto env = ParseDecimal(sdk::env::HTTPTimeoutEnv.Get()))
    seconds = *env;
  else
    seconds = config.HTTPTimeout();
  o.timeout = std::chrono::seconds(seconds > 0 ? seconds : 0);
  if (auto tls = ParseDecimal(platform::GetEnv("CORVANECLOUD_QV_TLSHandshakeTimeout")))
    o.tls_handshake_timeout = std::chrono::seconds(*tls > 0 ? *tls : 0);
  return o;
}

std::shared_ptr<http::Transport> NewHTTPClient(sdk::config::ReadWriter& config) {
  return sdk::trace::NewTraceLoggingTransport(http::NewCurlTransport(HTTPOptions(config)));
}

std::vector<std::string> acceptLangs(std::string_view locale) {
  std::map<std::string, std::string> langs;
  for (std::string l : {std::string(locale), std::string("en_US")}) {
    langs[l] = Normalize(l);
    std::string lang = l.size() < 2 ? std::string() : l.substr(0, 2);
    langs[lang] = Normalize(lang);
  }
  std::vector<std::string> out;
  for (auto& [key, value] : langs) out.push_back(value);
  return out;
}

rest::HeaderMap DefaultHeader(sdk::config::ReadWriter& config) {
  rest::HeaderMap h;
  h["User-Agent"] = {Sprintf("%s %s / %s ", {"strandel", plugin::core::PluginVersion(), api::OSName()})};
  std::string locale = plugin::DetermineLocale(config.Locale(), plugin::SystemLocaleDetector());
  h["Accept-Language"] = acceptLangs(locale);
  return h;
}

rest::Client NewServiceRESTClient(sdk::config::ReadWriter& config) {
  rest::Client c;
  c.HTTPClient = NewHTTPClient(config);
  c.DefaultHeader = DefaultHeader(config);
  return c;
}

// ---- Paths and query values ----

std::string cleanPath(std::string_view path) { return CleanPath(path); }

Result<std::string> PathSegment(std::string_view value) {
  if (value.empty() || value == "." || value == "..")
    return Fail(
        TranslateText("The value '{{.Value}}' can not be part of a request path.", {{"Value", std::string(value)}}));
  return encoding::PathEscape(value);
}

std::string QuoteQueryValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// ---- The client ----

APIClient::APIClient(rest::Client rest, std::shared_ptr<sdk::config::ReadWriter> config, URLGetter base_url,
                     ErrHandler on_error)
    : BaseURL(std::move(base_url)), OnError(std::move(on_error)), rest_(std::move(rest)), config_(std::move(config)) {}

namespace {

bool IsAbsolute(std::string_view path) { return path.starts_with("http://") || path.starts_with("https://"); }

// Scheme, host and port of a URL; "" when it does not parse.
std::string Origin(std::string_view url) {
  auto u = encoding::ParseUrl(url);
  if (!u || u->host.empty()) return "";
  return u->scheme + "://" + u->HostPort();
}

std::string HostOf(std::string_view url) {
  auto u = encoding::ParseUrl(url);
  return u ? u->HostPort() : std::string();
}

// The login token goes over plain HTTP to this machine only.
Result<void> CheckPlainHTTP(std::string_view url) {
  auto u = encoding::ParseUrl(url);
  if (!u || u->scheme != "http" || encoding::IsLoopbackHost(u->host)) return {};
  return Fail(
      TranslateText("Refusing to send the login token over plain HTTP to '{{.Host}}'. Use an https:// endpoint.",
                    {{"Host", u->HostPort()}}));
}

Error ReloginError() {
  return Error(TranslateText("\nYour login state has expired. Use '{{.Command}}' to relogin and try again.\n",
                             {{"Command", sdk::terminal::CommandColor("corvanecloud login")}}));
}

}  // namespace

std::string APIClient::url(std::string_view path) const {
  if (IsAbsolute(path)) return std::string(path);
  if (BaseURL) return BaseURL() + cleanPath(path);
  return std::string(path);
}

Result<void> APIClient::Send(std::string method, const std::string& path, std::optional<std::string> body,
                             const rest::Target& result) {
  rest::Request req = rest::NewRequest(url(path));
  req.Method(std::move(method));
  if (body) req.Body(std::move(*body));
  return SendRequest(std::move(req), result);
}

Result<void> APIClient::Get(const std::string& path, const rest::Target& result) {
  return Send("GET", path, std::nullopt, result);
}
Result<void> APIClient::Post(const std::string& path, std::string json_body, const rest::Target& result) {
  return Send("POST", path, std::move(json_body), result);
}
Result<void> APIClient::Put(const std::string& path, std::string json_body, const rest::Target& result) {
  return Send("PUT", path, std::move(json_body), result);
}
Result<void> APIClient::Patch(const std::string& path, std::string json_body, const rest::Target& result) {
  return Send("PATCH", path, std::move(json_body), result);
}
Result<void> APIClient::Delete(const std::string& path) { return Send("DELETE", path, std::nullopt, rest::Target()); }

Result<void> APIClient::SendRequest(rest::Request req, const rest::Target& result) {
  sdk::context::PluginContext* context = plugin::core::PublishedContext();
  std::string sent;
  if (context) {
    sent = context->IAMToken();
    req.Set("Authorization", sent);
  }
  if (Before)
    if (auto r = Before(req); !r) return r;
  if (auto r = CheckPlainHTTP(req.raw_url()); !r) return r;

  const std::string host = HostOf(req.raw_url());
  rest::DoResult done = rest_.DoWithContext(rest::Context(), req, result);
  if (!done.response) return Fail(WrapNetworkErrors(host, *done.error));

  if (done.response->status_code == 401 && context) {
    if (auto refreshed = api::RefreshIAMToken(*context, sent); !refreshed) {
      const Error& e = refreshed.error();
      if (e.Is<sdk::auth::InvalidTokenError>() || e.Is<sdk::auth::RefreshTokenExpiryError>())
        return Fail(ReloginError());
      return Fail(TranslateText("\nAuthentication failed. Unable to refresh auth token: {{.Error}}. Try again later.\n",
                                {{"Error", e.Message()}}));
    }
    req.Set("Authorization", context->IAMToken());
    done = rest_.DoWithContext(rest::Context(), req, result);
  }
  if (!done.error) return {};
  if (const auto* er = done.error->As<rest::ErrorResponse>(); er && OnError)
    return Fail(OnError(er->StatusCode, er->RawMessage));
  if (!done.response) return Fail(WrapNetworkErrors(host, *done.error));
  return Fail(*done.error);
}

Result<void> APIClient::DecodePage(std::string_view body, const api::Codec& codec, void* items, std::string& next) {
  next.clear();
  auto page = json::Parse(body);
  const json::Value* resources = nullptr;
  if (page && page->is_object()) {
    auto text = [&](std::string_view key) {
      const json::Value* v = json::Find(*page, key);
      return v && v->is_string() ? v->get<std::string>() : std::string();
    };
    next = text("next_url");
    if (next.empty()) next = text("next");
    resources = json::Find(*page, "resources");
  }
  if (!resources) return Fail("resources are missing");
  return api::DecodeWith(codec, *resources, items);
}

Result<void> APIClient::WalkPages(const std::string& path, const PageReader& read) {
  const std::string origin = Origin(url(path));
  std::set<std::string> seen;
  std::string current = path;
  while (!current.empty()) {
    std::string full = url(current);
    if (!seen.insert(full).second)
      return Fail(TranslateText("The service returned the page '{{.URL}}' twice; listing stopped.", {{"URL", full}}));
    if (Origin(full) != origin)
      return Fail(
          TranslateText("The next page '{{.URL}}' is not on the service's host; listing stopped.", {{"URL", full}}));
    std::string body;
    auto got = Get(current, rest::Target::Writer([&body](std::string_view b) -> Result<void> {
                     body = b;
                     return {};
                   }));
    if (!got) return got;
    std::string next;
    auto more = read(body, next);
    if (!more) return Fail(Sprintf("%s: %s", {TranslateText("Error parsing JSON"), more.error().Message()}));
    if (!*more) return {};
    current = next;
  }
  return {};
}

// ---- Makers ----

namespace {

APIClient MakeClient(std::shared_ptr<sdk::config::ReadWriter> config, sdk::context::PluginContext& context,
                     rest::Client rest, std::string (EndpointLocator::*endpoint)()) {
  std::shared_ptr<EndpointLocator> locator = NewEndpointLocator(context);
  return APIClient(
      std::move(rest), std::move(config), [locator, endpoint] { return ((*locator).*endpoint)(); }, getApiError);
}

}  // namespace

APIClient NewResourceManagerClient(std::shared_ptr<sdk::config::ReadWriter> config,
                                   sdk::context::PluginContext& context, rest::Client rest) {
  return MakeClient(std::move(config), context, std::move(rest), &EndpointLocator::ResourceManagerEndpoint);
}
APIClient NewGlobalCatalogClient(std::shared_ptr<sdk::config::ReadWriter> config, sdk::context::PluginContext& context,
                                 rest::Client rest) {
  return MakeClient(std::move(config), context, std::move(rest), &EndpointLocator::GlobalCatalogEndpoint);
}
APIClient NewWisketSearchClient(std::shared_ptr<sdk::config::ReadWriter> config, sdk::context::PluginContext& context,
                                rest::Client rest) {
  return MakeClient(std::move(config), context, std::move(rest), &EndpointLocator::WisketEndpoint);
}
APIClient NewContentManagementClient(std::shared_ptr<sdk::config::ReadWriter> config,
                                     sdk::context::PluginContext& context, rest::Client rest) {
  return MakeClient(std::move(config), context, std::move(rest), &EndpointLocator::ContentManagementEndpoint);
}

// ---- The host configuration ----

namespace {

std::mutex core_config_mu;
std::shared_ptr<sdk::config::ReadWriter>& CoreConfigSlot() {
  static std::shared_ptr<sdk::config::ReadWriter> slot;
  return slot;
}

}  // namespace

std::shared_ptr<sdk::config::ReadWriter> GetCoreConfig() {
  std::lock_guard lock(core_config_mu);
  auto& slot = CoreConfigSlot();
  if (!slot)
    slot = sdk::config::NewCoreConfig(
        [](const Error& e) { ExitWithErr(Error(Sprintf("Configuration error: %v", {e.Message()}))); });
  return slot;
}

void SetCoreConfig(std::shared_ptr<sdk::config::ReadWriter> config) {
  std::lock_guard lock(core_config_mu);
  CoreConfigSlot() = std::move(config);
}

void ExitWithErr(const std::optional<Error>& err) {
  if (!err) return;
  if (!err->Message().empty()) {
    auto ui = sdk::terminal::NewStdTerminalUI();
    ui->Failed("%v", {err->Message()});
  }
  const auto* coded = err->As<plugin::cli::ExitCodeError>();
  std::exit(coded ? coded->ExitCode() : 1);
}

}  // namespace qv::api::services

/*
 * Gives the service repositories their shared HTTP client, APIClient, together with its errors,
 * endpoint lookup and request headers. A maker picks one EndpointLocator method, whose result
 * becomes the client's base URL on each request; relative paths are cleaned and joined to it.
 * Every send goes through api::Exchange with the published plugin context and the translated
 * wording, and an error reply is turned into a ServerError by GetApiError. WalkPages follows next
 * links page by page, guarded against repeats, foreign hosts and too many pages, while DecodePage
 * reads one page's resources and next link.
 */
#include "api/services/platform.hpp"

#include <map>

#include "api/client/api_client.hpp"
#include "api/client/exchange.hpp"
#include "api/client/paging.hpp"
#include "platform/platform.hpp"
#include "plugin/core/published.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/auth/auth.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/plugin/plugin.hpp"
#include "sdk/terminal/color.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"
#include "support/text.hpp"

namespace qv::api::services {

using plugin::TranslateText;
namespace http = sdk::http;
namespace rest = sdk::rest;

// ---- Errors ----

std::string InvalidSSLCert::Message() const {
  // The reason is appended after a dash only when one is given; an invalid certificate with no
  // known cause passes none.
  std::string text = TranslateText("Received invalid SSL certificate from ") + URL;
  if (!Reason.empty()) text += " - " + Reason;
  return text;
}

std::string InvalidTokenError::Message() const { return TranslateText("Invalid auth token: ") + Text; }

// The server's text stays on its line, as a regional error's does.
std::string ServerError::Message() const {
  // The server text passes through ShownLinkText before it is placed into the translated template.
  return TranslateText("Error response from server. Status code: {{.StatusCode}}; description: {{.Message}}.",
                       {{"StatusCode", StatusCode}, {"Message", api::ShownLinkText(Text)}});
}

Error GetApiError(int status, std::string_view body) {
  // When the body is a JSON object with a non-empty string "message", the text is the status and
  // that message, so 404 and "not found" give "404 not found"; any other body, JSON or not, is
  // kept whole.
  auto parsed = json::ParseReply(body, "the error reply");
  if (parsed && parsed->is_object()) {
    const json::Value* m = json::Find(*parsed, "message");
    if (m && m->is_string() && !m->get<std::string>().empty())
      return ServerError(status, Sprintf("%d %s", {status, m->get<std::string>()}));
  }
  // Shown as it came, but as text: its ill-formed bytes read as the message's would.
  return ServerError(status, MendUTF8(body));
}

Error WrapNetworkErrors(const std::string& host, const Error& err) {
  // Only transport errors are reworded; every other error comes back unchanged, as do transport
  // kinds not listed below.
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
    case http::TransportError::Kind::kTimeout:
      // TimedOut may give nothing, in which case the original error is kept.
      return api::TimedOut(host, err).value_or(err);
    default:
      return err;
  }
}

// ---- Endpoints ----

namespace {

class ContextEndpointLocator : public EndpointLocator {
 public:
  explicit ContextEndpointLocator(sdk::context::PluginContext& context) : context_(context) {}

  std::string ContentManagementEndpoint() override {
    // An environment value wins; otherwise the host of the global-catalog endpoint gets "cm." in
    // front, so a catalog URL on host h yields the same URL on host cm.h.
    if (auto v = platform::GetEnv("CONTENT_MANAGEMENT_ENDPOINT"); !v.empty()) return v;
    std::string catalog = Lookup("global-catalog");
    auto url = encoding::ParseUrl(catalog);
    // Without a host to put "cm." in front of, the empty URL makes the request fail.
    if (!url || url->host.empty()) return "";
    url->host = Sprintf("cm.%s", {url->host});
    return url->String();
  }
  // Each of these reads its environment variable at each call, falling back to the endpoint the
  // plugin context gives for the named service.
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
  return std::make_unique<ContextEndpointLocator>(context);
}

// ---- HTTP settings ----

std::shared_ptr<http::Transport> NewHTTPClient(sdk::config::ReadWriter& config) {
  return api::NewTransport(config.HTTPTimeout());
}

// Keys are the locale, en_US and the first two characters of each, so duplicates collapse and the
// values come out in key order. For locale fr_FR the keys are en, en_US, fr, fr_FR, and the list
// holds their normalized forms in that order. A locale shorter than two characters adds the empty
// key.
std::vector<std::string> AcceptLangs(std::string_view locale) {
  std::map<std::string, std::string> langs;
  for (std::string l : {std::string(locale), std::string("en_US")}) {
    langs[l] = api::NormalizeLocale(l);
    std::string lang = l.size() < 2 ? std::string() : l.substr(0, 2);
    langs[lang] = api::NormalizeLocale(lang);
  }
  std::vector<std::string> out;
  for (auto& [key, value] : langs) out.push_back(value);
  return out;
}

rest::HeaderMap DefaultHeader(sdk::config::ReadWriter& config) {
  rest::HeaderMap h;
  h["User-Agent"] = {api::UserAgent()};
  // The configured locale and the system detector go to DetermineLocale, whose result feeds
  // Accept-Language.
  std::string locale = plugin::DetermineLocale(config.Locale(), plugin::SystemLocaleDetector());
  h["Accept-Language"] = AcceptLangs(locale);
  return h;
}

rest::Client NewServiceRESTClient(sdk::config::ReadWriter& config) {
  rest::Client c;
  // The timeout comes from the configuration; the headers are fixed when the client is built, so a
  // later locale change needs a new client.
  c.HTTPClient = NewHTTPClient(config);
  c.DefaultHeader = DefaultHeader(config);
  return c;
}

// ---- Paths and query values ----

Result<std::string> PathSegment(std::string_view value) {
  // Empty, "." and ".." would change or drop a path segment once joined, so they are refused;
  // every other value is escaped by encoding::PathEscape.
  if (value.empty() || value == "." || value == "..")
    return Fail(
        TranslateText("The value '{{.Value}}' can not be part of a request path.", {{"Value", std::string(value)}}));
  return encoding::PathEscape(value);
}

std::string QuoteQueryValue(std::string_view value) {
  std::string out;
  // Backslash and double quote get a backslash before them, so a"b becomes a\"b; nothing else is
  // changed.
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// ---- The client ----

APIClient::APIClient(rest::Client rest, std::shared_ptr<sdk::config::ReadWriter> config, URLGetter base_url,
                     ErrHandler on_error)
    : BaseURL(std::move(base_url)),
      OnError(std::move(on_error)),
      MaxPages(api::kMaxPages),
      rest_(std::move(rest)),
      config_(std::move(config)) {}

namespace {

// Scheme, host and port of a URL; "" when it does not parse.
std::string Origin(std::string_view url) {
  auto u = encoding::ParseUrl(url);
  // A URL without a host gives "", so two host-less URLs compare equal in WalkPages.
  if (!u || u->host.empty()) return "";
  return u->scheme + "://" + u->HostPort();
}

Error Relogin(sdk::context::PluginContext&) {
  return Error(TranslateText("\nYour login state has expired. Use '{{.Command}}' to relogin and try again.\n",
                             {{"Command", sdk::terminal::CommandColor("corvanecloud login")}}));
}

bool Refused(const Error& e) {
  return e.Is<sdk::auth::InvalidTokenError>() || e.Is<sdk::auth::RefreshTokenExpiryError>();
}

Error RefreshFailed(const Error& e) {
  return Error(TranslateText("\nAuthentication failed. Unable to refresh auth token: {{.Error}}. Try again later.\n",
                             {{"Error", e.Message()}}));
}

// The platform client's texts are translated; it sends without a token before a
// context is published.
constexpr api::Wording kWording{&Relogin, &Refused, &RefreshFailed, &WrapNetworkErrors, /*token_required=*/false};

}  // namespace

std::string APIClient::URL(std::string_view path) const {
  // Absolute URLs, such as a server's next link, bypass BaseURL; without a BaseURL the path is
  // used as given.
  if (api::IsAbsoluteURL(path)) return std::string(path);
  if (BaseURL) return BaseURL() + api::CleanPath(path);
  return std::string(path);
}

Result<void> APIClient::Send(std::string method, const std::string& path, std::optional<std::string> body,
                             const rest::Target& result) {
  rest::Request req = rest::NewRequest(URL(path));
  req.Method(std::move(method));
  // Only POST, PUT and PATCH pass a body; GET and DELETE send none.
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
  rest::DoResult done;
  auto sent = api::Exchange(plugin::core::PublishedContext(), kWording, std::move(req), Before,
                            [&](const rest::Request& ready) -> Result<int> {
                              done = rest_.DoWithContext(rest::Context(), ready, result);
                              if (!done.response) return Fail(*done.error);
                              return done.response->status_code;
                            });
  if (!sent) return sent;
  // A response with no error is success. Otherwise an ErrorResponse is rebuilt through OnError
  // from its status and raw message, and any other error is passed on as it is.
  if (!done.error) return {};
  if (const auto* er = done.error->As<rest::ErrorResponse>(); er && OnError)
    return Fail(OnError(er->StatusCode, er->RawMessage));
  return Fail(*done.error);
}

namespace {

// A page that is no JSON, said in the user's language; a page too deep as it failed.
Error UnreadablePage(const Error& e) {
  const auto* unreadable = e.As<json::UnreadableReply>();
  if (!unreadable) return e;
  return Error(unreadable->cut_short() ? TranslateText("the page ends before its JSON does")
                                       : TranslateText("the page is not JSON"));
}

}  // namespace

Result<void> APIClient::DecodePage(std::string_view body, const api::Codec& codec, void* items, std::string& next) {
  // next is cleared first so a failed or last page leaves no stale link.
  next.clear();
  auto page = json::ParseReply(body, "the page");
  if (!page) return Fail(UnreadablePage(page.error()));
  const json::Value* resources = nullptr;
  if (page->is_object()) {
    auto text = [&](std::string_view key) {
      const json::Value* v = json::Find(*page, key);
      return v && v->is_string() ? v->get<std::string>() : std::string();
    };
    // next_url is preferred; next is used only when next_url is missing, not a string, or empty.
    next = text("next_url");
    if (next.empty()) next = text("next");
    resources = json::Find(*page, "resources");
  }
  // A page that is not an object, or has no resources key, fails here rather than decoding as
  // empty.
  if (!resources) return Fail(TranslateText("resources are missing"));
  return api::DecodeWith(codec, *resources, items);
}

Result<void> APIClient::WalkPages(const std::string& path, const PageReader& read) {
  // The origin of the first page fixes the host that every later page must share.
  const std::string origin = Origin(URL(path));
  std::set<std::string> seen;
  std::string current = path;
  while (!current.empty()) {
    std::string full = URL(current);
    // The links are the server's: shown cut, escaped, and without a password.
    std::string shown = api::ShownLinkText(encoding::RedactURL(full));
    // The count is checked before the page is added, so at most MaxPages pages are fetched and the
    // next one fails.
    if (seen.size() >= static_cast<size_t>(MaxPages)) return Fail(api::TooManyPages(MaxPages));
    // Pages are told apart by their full URL after joining, so a relative and an absolute link to
    // the same page count as a repeat.
    if (!seen.insert(full).second)
      return Fail(api::PagingError(
          TranslateText("The service returned the page '{{.URL}}' twice; listing stopped.", {{"URL", shown}})));
    if (Origin(full) != origin)
      return Fail(api::PagingError(
          TranslateText("The next page '{{.URL}}' is not on the service's host; listing stopped.", {{"URL", shown}})));
    std::string body;
    auto got = Get(current, rest::Target::Writer([&body](std::string_view b) -> Result<void> {
                     body = b;
                     return {};
                   }));
    if (!got) return got;
    std::string next;
    auto more = read(body, next);
    // The reader's error is prefixed with the translated parsing label; a false result ends the
    // walk after this page, and an empty next link ends it too.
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
  // The locator is shared into the lambda, so the endpoint is looked up again, environment
  // included, on each URL the client builds.
  return APIClient(
      std::move(rest), std::move(config), [locator, endpoint] { return ((*locator).*endpoint)(); }, GetApiError);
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

std::shared_ptr<sdk::config::ReadWriter> GetCoreConfig() { return sdk::plugin::HostConfig(); }

}  // namespace qv::api::services

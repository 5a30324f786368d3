// The client of the provider's global platform services (resource manager, global
// catalog, search and tagging, content management): where each service lives, the
// HTTP settings and default headers, sending with the user's token and one retry
// after a refresh, the errors, and walking paged collections.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/exchange.hpp"
#include "api/records/record.hpp"
#include "sdk/rest/rest.hpp"
#include "support/error.hpp"

namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::sdk::context {
class PluginContext;
}

namespace qv::api::services {

// ---- Errors ----

struct InvalidSSLCert : ErrorBase {
  std::string URL;  // the host of the request
  std::string Reason;
  InvalidSSLCert(std::string url, std::string reason) : URL(std::move(url)), Reason(std::move(reason)) {}
  std::string Message() const override;
};

struct InvalidTokenError : ErrorBase {
  std::string Text;
  explicit InvalidTokenError(std::string text) : Text(std::move(text)) {}
  std::string Message() const override;
};

// A failed reply of a platform service.
struct ServerError : ErrorBase {
  int StatusCode = 0;
  std::string Text;  // "<status> <message>" from a JSON error body, else the body, mended to UTF-8
  ServerError(int status, std::string text) : StatusCode(status), Text(std::move(text)) {}
  std::string Message() const override;
};

// The ServerError of a reply: the body's "message" after the status, else the body; the
// bytes of either that are no UTF-8 read as U+FFFD.
Error GetApiError(int status, std::string_view body);

// A clearer error for a failure that got no reply: the proxy tip after a failed
// connection, InvalidSSLCert for a certificate the host does not pass.
Error WrapNetworkErrors(const std::string& host, const Error& err);

// ---- Where the services are ----

class EndpointLocator {
 public:
  virtual ~EndpointLocator() = default;
  virtual std::string ContentManagementEndpoint() = 0;
  virtual std::string WisketEndpoint() = 0;
  virtual std::string GlobalCatalogEndpoint() = 0;
  virtual std::string ResourceControllerEndpoint() = 0;
  virtual std::string ResourceManagerEndpoint() = 0;
};

// Each endpoint is its environment override when that is set, else the host's
// endpoint table for the context; asked afresh on every call.
std::unique_ptr<EndpointLocator> NewEndpointLocator(sdk::context::PluginContext& context);

// ---- HTTP settings ----

// The transport of the exchange core (api::NewTransport) for the host configuration's
// time-out. Connections are kept per thread, so the requests of one command reuse them.
std::shared_ptr<sdk::http::Transport> NewHTTPClient(sdk::config::ReadWriter& config);
// "User-Agent" and "Accept-Language" for the locale of the host configuration.
sdk::rest::HeaderMap DefaultHeader(sdk::config::ReadWriter& config);
// The Accept-Language values of a locale, and of "en_US" (each with its language).
std::vector<std::string> AcceptLangs(std::string_view locale);

// ---- The client ----

using URLGetter = std::function<std::string()>;
using ErrHandler = std::function<Error(int status, std::string_view body)>;

class APIClient {
 public:
  APIClient(sdk::rest::Client rest, std::shared_ptr<sdk::config::ReadWriter> config, URLGetter base_url,
            ErrHandler on_error);

  URLGetter BaseURL;
  ErrHandler OnError;
  BeforeHandler Before;
  int MaxPages;  // a walk ends with an error rather than fetch more pages (api::kMaxPages)

  Result<void> Get(const std::string& path, const sdk::rest::Target& result);
  Result<void> Post(const std::string& path, std::string json_body, const sdk::rest::Target& result);
  Result<void> Put(const std::string& path, std::string json_body, const sdk::rest::Target& result);
  Result<void> Patch(const std::string& path, std::string json_body, const sdk::rest::Target& result);
  Result<void> Delete(const std::string& path);

  // Sends through the exchange core (api::Exchange) with the published context's token;
  // after a 401 the token is refreshed (once for all who sent the same token) and the
  // request sent once more.
  Result<void> SendRequest(sdk::rest::Request req, const sdk::rest::Target& result);

  // Walks a collection from `path`: each page's "resources" decoded as records of T,
  // given to `callback` one by one until it returns false; the next page is the
  // page's "next_url", else "next". Next links are followed only on the first
  // page's scheme, host and port, and a link seen before ends the walk with an error.
  template <class T>
  Result<void> GetPaginated(const std::string& path, const std::function<bool(const T&)>& callback) {
    return WalkPages(path, [&](std::string_view body, std::string& next) -> Result<bool> {
      std::vector<T> items;
      if (auto r = DecodePage(body, api::CodecFor<std::vector<T>>::Get(), &items, next); !r) return Fail(r.error());
      for (const T& item : items)
        if (!callback(item)) return false;
      return true;
    });
  }

  // The full URL of a path: an absolute http(s) URL as it is, else the base URL and
  // the cleaned path.
  std::string URL(std::string_view path) const;

  // Reads one page: decodes its items and sets `next`; false to stop.
  using PageReader = std::function<Result<bool>(std::string_view body, std::string& next)>;
  Result<void> WalkPages(const std::string& path, const PageReader& read);

 private:
  Result<void> Send(std::string method, const std::string& path, std::optional<std::string> body,
                    const sdk::rest::Target& result);
  static Result<void> DecodePage(std::string_view body, const api::Codec& codec, void* items, std::string& next);

  sdk::rest::Client rest_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

// Where a reply's body goes: decoded into a record.
template <class T>
sdk::rest::Target Into(T& out) {
  return sdk::rest::Target::Decode([&out](const json::Value& v) { return api::Decode(v, out); });
}

// A value put into a path, escaped as one segment; "", "." and ".." are refused.
Result<std::string> PathSegment(std::string_view value);

// A value put between double quotes of a search query, its quotes and backslashes escaped.
std::string QuoteQueryValue(std::string_view value);

// The four clients, each over a fresh endpoint locator of the context.
APIClient NewResourceManagerClient(std::shared_ptr<sdk::config::ReadWriter> config,
                                   sdk::context::PluginContext& context, sdk::rest::Client rest);
APIClient NewGlobalCatalogClient(std::shared_ptr<sdk::config::ReadWriter> config, sdk::context::PluginContext& context,
                                 sdk::rest::Client rest);
APIClient NewWisketSearchClient(std::shared_ptr<sdk::config::ReadWriter> config, sdk::context::PluginContext& context,
                                sdk::rest::Client rest);
APIClient NewContentManagementClient(std::shared_ptr<sdk::config::ReadWriter> config,
                                     sdk::context::PluginContext& context, sdk::rest::Client rest);

// The REST client every service entry point sends with: NewHTTPClient and
// DefaultHeader of the process-wide host configuration.
sdk::rest::Client NewServiceRESTClient(sdk::config::ReadWriter& config);

// ---- The host configuration ----

// The host configuration store of the process (sdk::plugin::HostConfig), the one every
// plug-in context holds.
std::shared_ptr<sdk::config::ReadWriter> GetCoreConfig();

}  // namespace qv::api::services

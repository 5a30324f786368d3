// The client of the regional infrastructure API: every operation of every family goes
// through APIClient, which joins the path to the regional base URL, completes the
// standard headers, attaches the IAM token, refreshes it once after a 401, hands the
// reply to the operation's reader and wraps what goes wrong into the texts users see.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/client/exchange.hpp"
#include "sdk/http/transport.hpp"
#include "sdk/rest/rest.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::api {

// The API version date sent when an operation's Version is empty: "2021-01-19", or the
// value of CORVANECLOUD_QV_TARVO_VERSION when that is set and not empty (read once).
const std::string& DefaultAPIVersion();
void SetDefaultAPIVersion(std::string version);

// The account of CORVANECLOUD_QV_IMP_ACCT_ID (read once), sent as X-Account-Id on GET.
const std::string& ImpersonatedAccountID();
void SetImpersonatedAccountID(std::string id);

// A reply that no reader could interpret: the status and the whole raw body.
struct ServerError : ErrorBase {
  int StatusCode = 0;
  std::string RawMessage;
  ServerError(int status, std::string body) : StatusCode(status), RawMessage(std::move(body)) {}
  std::string Message() const override;
};

// Any other error met while reading a reply, with the reply's status. Callers look at
// StatusCode (a 404 means the resource is absent) and find the inner error with As<>.
struct ErrorWrap : ErrorBase {
  int StatusCode = 0;
  Error RawError;
  ErrorWrap(int status, Error raw) : StatusCode(status), RawError(std::move(raw)) {}
  std::string Message() const override;
  const Error* Cause() const override { return &RawError; }
};

// A server certificate that failed verification. URL is the host (with its port when named).
struct InvalidSSLCert : ErrorBase {
  std::string URL;
  std::string Reason;
  InvalidSSLCert(std::string url, std::string reason) : URL(std::move(url)), Reason(std::move(reason)) {}
  std::string Message() const override;
};

// Turns a failed connection attempt into the proxy hint and a certificate failure into
// InvalidSSLCert for `host`; other errors come back unchanged.
Error WrapNetworkErrors(const std::string& host, const Error& err);

// Fills the request of one operation: the placeholders of the full URL, then the query,
// headers and body.
class RequestBuilder {
 public:
  virtual ~RequestBuilder() = default;
  virtual Result<std::string> PopulatePath(std::string url) const = 0;
  virtual Result<void> PopulateRequest(sdk::rest::Request& req) const = 0;
};

// Reads the reply of one operation, keeping the result for the operation to return.
class ResponseReader {
 public:
  virtual ~ResponseReader() = default;
  virtual Result<void> Read(const sdk::http::Response& resp) = 0;
};

using URLGetter = std::function<std::string()>;

class APIClient {
 public:
  // NewAPIClient: the context, an HTTP transport (absent: one is made for every request
  // from the context's settings) and the base URL, normally the regional endpoint and "/v1".
  APIClient(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  sdk::context::PluginContext& Context() const { return *context_; }

  std::shared_ptr<sdk::http::Transport> HTTPClient;
  sdk::rest::HeaderMap DefaultHeader;  // added where the request has no value of the name
  URLGetter BaseURL;
  BeforeHandler Before;  // run on the request before it is sent; its error ends the call

  // The verbs. Only GET adds X-Account-Id.
  Result<sdk::http::Response> GET(std::string_view path, const RequestBuilder& b, ResponseReader* r);
  Result<sdk::http::Response> POST(std::string_view path, const RequestBuilder& b, ResponseReader* r);
  Result<sdk::http::Response> PUT(std::string_view path, const RequestBuilder& b, ResponseReader* r);
  Result<sdk::http::Response> PATCH(std::string_view path, const RequestBuilder& b, ResponseReader* r);
  Result<sdk::http::Response> DELETE(std::string_view path, const RequestBuilder& b, ResponseReader* r);
  // The verb named by `method` ("GET", ...).
  Result<sdk::http::Response> Call(std::string_view method, std::string_view path, const RequestBuilder& b,
                                   ResponseReader* r);

  // The base URL joined with the cleaned template; an absolute template stays as it is.
  std::string FullURL(std::string_view path) const;
  // The exchange (api::Exchange: token, send, one refresh and resend after a 401), then
  // the reading and the wrapping of its errors.
  Result<sdk::http::Response> SendRequest(const sdk::rest::Request& req, ResponseReader* r);
  // Builds the transport request with the standard headers and sends it.
  Result<sdk::http::Response> Do(const sdk::rest::Request& req);
  Result<sdk::http::Request> MakeRequest(const sdk::rest::Request& req) const;

 private:
  sdk::context::PluginContext* context_;
};

// "/" for "", a leading "/" added, then lexical cleaning (doubled slashes, "." and ".."
// segments, a trailing slash).
std::string CleanPath(std::string_view path);
// A path that begins with "http://" or "https://", sent as it stands.
bool IsAbsoluteURL(std::string_view path);

}  // namespace qv::api

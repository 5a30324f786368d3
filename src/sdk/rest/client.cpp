/*
 * Sends a built request through the client's transport and sorts the reply. A status outside
 * 200–299 is first offered to the caller's error decoder and otherwise becomes an ErrorResponse. A
 * successful body goes to the target's writer if there is one, or else to its decoder as the first
 * JSON value. The response is returned together with any error, so callers can inspect status and
 * body either way.
 */
#include "sdk/rest/rest.hpp"
#include "sdk/terminal/color.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"
#include "support/text.hpp"

namespace qv::sdk::rest {

namespace {

bool OnlyBlanks(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The first JSON value of the body; what follows it is not examined. Its strings are
// read as every server's reply is (json::ParseReply).
Result<json::Value> FirstValue(const std::string& body, const std::string& url) {
  if (OnlyBlanks(body)) return Fail(EmptyResponseBodyError());
  auto parsed = encoding::ParseUrl(url);
  // Error texts name the server by host and port, or by "the server" when the URL does not parse
  // or has no host.
  const std::string host = parsed && !parsed->host.empty() ? parsed->HostPort() : std::string("the server");
  return json::ParseReply(body, "the reply from " + host, true);
}

}  // namespace

std::string ErrorResponse::Message() const {
  return Sprintf("Error response from server. Status code: %v; message: %v",
                 {StatusCode, terminal::OneLineText(RawMessage)});
}

DoResult Client::DoWithContext(const Context& ctx, const Request& req, const Target& result,
                               const Decoder& error_value) const {
  auto built = req.Build();
  if (!built) return {std::nullopt, built.error()};
  http::Request& hr = *built;
  hr.timeout = ctx.Timeout;
  // Defaults fill only keys the request left unset; a key the request set keeps its own values and
  // gets none of the defaults.
  for (const auto& [key, values] : DefaultHeader) {
    if (http::HasHeader(hr.headers, key)) continue;
    for (const auto& v : values) http::AddHeader(hr.headers, http::CanonicalHeaderKey(key), v);
  }
  if (!http::HasHeader(hr.headers, "Accept")) http::AddHeader(hr.headers, "Accept", "application/json");
  if (!http::HasHeader(hr.headers, "Content-Type")) http::AddHeader(hr.headers, "Content-Type", "application/json");

  auto transport = HTTPClient ? HTTPClient : http::DefaultTransport();
  auto sent = transport->RoundTrip(hr);
  if (!sent) return {std::nullopt, sent.error()};
  DoResult out{std::move(*sent), std::nullopt};
  const http::Response& resp = *out.response;

  if (resp.status_code < 200 || resp.status_code > 299) {
    if (!resp.body.empty() && error_value) {
      auto parsed = json::ParseReply(resp.body, "the error reply");
      // When error_value accepts the parsed body, no ErrorResponse is set; an empty or unparsable
      // body falls through to the generic error.
      if (parsed && error_value(*parsed)) return out;
    }
    out.error = ErrorResponse(resp.status_code, resp.body);
    return out;
  }
  // A writer takes the raw body and takes precedence over a decoder; a target with neither leaves
  // a successful body unread.
  if (result.writer()) {
    if (auto w = result.writer()(resp.body); !w) out.error = w.error();
    return out;
  }
  if (result.decoder()) {
    auto v = FirstValue(resp.body, req.raw_url());
    if (!v) {
      out.error = v.error();
    } else if (auto d = result.decoder()(*v); !d) {
      out.error = d.error();
    }
  }
  return out;
}

Client NewClient() { return Client(); }

}  // namespace qv::sdk::rest

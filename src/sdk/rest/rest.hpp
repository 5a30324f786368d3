// The SDK's REST layer: `Request` collects what one HTTP call needs and turns it into
// a transport request with Build; `Client` sends it and reads the reply into a value
// of the caller, or into an error.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/http/transport.hpp"
#include "support/error.hpp"
#include "support/io.hpp"
#include "support/json.hpp"

namespace qv::sdk::rest {

// Canonical header key -> values in order.
using HeaderMap = std::map<std::string, std::vector<std::string>>;
// Key -> values in order (query parameters and form fields).
using Values = std::map<std::string, std::vector<std::string>>;

// A file of a multipart form.
struct File {
  std::string Name;                       // file name sent in the part header
  std::shared_ptr<io::Reader> Content;    // read to its end, then closed (a file is let go)
  std::string Type;                       // content type of the part; "" is application/octet-stream
};

// Encodes a body value as JSON text (a record's encoder).
using BodyEncoder = std::function<Result<std::string>()>;

class Request {
 public:
  explicit Request(std::string raw_url);

  Request& Method(std::string method);
  // Appends a value under the canonical form of the key.
  Request& Add(std::string_view key, std::string value);
  // Replaces all values of the canonical key by this one.
  Request& Set(std::string_view key, std::string value);
  // Appends a query parameter (key used as given).
  Request& Query(const std::string& key, std::string value);
  Request& Field(const std::string& key, std::string value);
  Request& File(const std::string& field, rest::File file);
  // The body: a text or bytes as they are, a JSON value in compact form, or what an
  // encoder gives. Ignored when form fields or files were added.
  Request& Body(std::string text);
  Request& Body(const char* text) { return Body(std::string(text)); }
  Request& Body(json::Value value);
  Request& Body(json::OrderedValue value);
  Request& Body(BodyEncoder encoder);

  // The transport request: the URL with the added query (kept and added values, keys
  // ascending), the body (multipart, form, or the body value), the headers.
  Result<http::Request> Build() const;

  const std::string& method() const { return method_; }
  const std::string& raw_url() const { return raw_url_; }
  const HeaderMap& header() const { return header_; }
  const Values& query_params() const { return query_; }
  const Values& form_params() const { return form_; }

 private:
  Result<std::string> BuildURL() const;
  Result<std::string> BuildMultipart(std::string& content_type) const;

  std::string method_;
  std::string raw_url_;
  HeaderMap header_;
  Values query_;
  Values form_;
  std::map<std::string, std::vector<rest::File>> files_;
  std::variant<std::monostate, std::string, json::Value, json::OrderedValue, BodyEncoder> body_;
};

Request NewRequest(std::string url);
Request GetRequest(std::string url);
Request PostRequest(std::string url);
Request PutRequest(std::string url);
Request PatchRequest(std::string url);
Request DeleteRequest(std::string url);

// A reply outside 200-299 that was not read into the caller's error value.
struct ErrorResponse : ErrorBase {
  int StatusCode = 0;
  std::string RawMessage;  // the whole reply body as received
  ErrorResponse(int status, std::string body) : StatusCode(status), RawMessage(std::move(body)) {}
  std::string Message() const override;
};

// A success reply without a body where a value was expected.
struct EmptyResponseBodyError : ErrorBase {
  std::string Message() const override { return "empty response body"; }
};

// Reads a parsed JSON value into the caller's value.
using Decoder = std::function<Result<void>(const json::Value&)>;

// Where the body of a success reply goes: nowhere (it is not read), a decoder of its
// first JSON value, or a writer of its bytes.
class Target {
 public:
  Target() = default;
  static Target Decode(Decoder d) {
    Target t;
    t.decode_ = std::move(d);
    return t;
  }
  static Target Writer(std::function<Result<void>(std::string_view)> w) {
    Target t;
    t.write_ = std::move(w);
    return t;
  }
  // Decodes into a record with `static Result<T> FromJSON(const json::Value&)`.
  template <class T>
  static Target Into(T& out) {
    return Decode([&out](const json::Value& v) -> Result<void> {
      auto r = T::FromJSON(v);
      if (!r) return Fail(r.error());
      out = std::move(*r);
      return {};
    });
  }
  static Target Into(json::Value& out) {
    return Decode([&out](const json::Value& v) -> Result<void> {
      out = v;
      return {};
    });
  }

  const Decoder& decoder() const { return decode_; }
  const std::function<Result<void>(std::string_view)>& writer() const { return write_; }

 private:
  Decoder decode_;
  std::function<Result<void>(std::string_view)> write_;
};

// What a call is bound to; a zero time-out means no deadline.
struct Context {
  std::chrono::milliseconds Timeout{0};
};

// The response (absent when nothing was received) and the error (absent on success).
struct DoResult {
  std::optional<http::Response> response;
  std::optional<Error> error;
  bool ok() const { return !error.has_value(); }
};

class Client {
 public:
  // The transport to send with; when absent, the process's default transport.
  std::shared_ptr<http::Transport> HTTPClient;
  // Added to every request that lacks the key.
  HeaderMap DefaultHeader;

  // Sends the request. A 2xx reply goes to `result`; another status is read into
  // `error_value` when given and the body decodes (no error is returned then: the status
  // tells), else it becomes an ErrorResponse.
  DoResult DoWithContext(const Context& ctx, const Request& req, const Target& result = Target(),
                         const Decoder& error_value = nullptr) const;
  DoResult Do(const Request& req, const Target& result = Target(), const Decoder& error_value = nullptr) const {
    return DoWithContext(Context(), req, result, error_value);
  }
};

// A client over the default transport with no default headers.
Client NewClient();

}  // namespace qv::sdk::rest

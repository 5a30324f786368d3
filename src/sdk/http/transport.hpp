// The HTTP exchange behind every client of the program: a request goes in, a whole
// response (or an error) comes out. The real transport speaks HTTP/1.1 over TCP and
// OpenSSL (http/transport.cpp); decorators such as the trace wrap another transport;
// tests put fakes in its place.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error.hpp"

namespace qv::sdk::http {

// Headers in the order they are sent or were received; a name may repeat.
using Headers = std::vector<std::pair<std::string, std::string>>;

// "content-type" -> "Content-Type": first letter and each letter after '-' upper case,
// the rest lower case. A name with a blank or a control character is returned as it is.
std::string CanonicalHeaderKey(std::string_view name);

// Whether the text is an HTTP token, as header names and methods must be: not empty, and
// only ASCII letters, digits and !#$%&'*+-.^_`|~.
bool IsHTTPToken(std::string_view text);

// Header lookups ignore letter case.
bool HasHeader(const Headers& h, std::string_view name);
// The first value of the name, or "" when there is none.
std::string GetHeader(const Headers& h, std::string_view name);
std::vector<std::string> HeaderValues(const Headers& h, std::string_view name);
// Replaces every value of the name by one value (at the place of the first one).
void SetHeader(Headers& h, std::string_view name, std::string value);
void AddHeader(Headers& h, std::string_view name, std::string value);

struct Request {
  std::string method = "GET";
  std::string url;  // absolute http or https URL
  Headers headers;
  std::string body;
  // Limit for the whole exchange set by the caller (a context deadline); zero means none.
  // The transport keeps to the smaller of this and its own request time-out.
  std::chrono::milliseconds timeout{0};
};

struct Response {
  int status_code = 0;
  std::string status_text;  // reason phrase, "OK"; may be empty
  std::string protocol;     // "HTTP/1.1", "HTTP/2"
  Headers headers;
  std::string body;  // read whole
};

// Limits of one transport. Zero means no limit.
struct Options {
  std::chrono::milliseconds timeout{0};  // the whole exchange, the body included
  std::chrono::milliseconds connect_timeout{std::chrono::seconds(30)};
  std::chrono::milliseconds tls_handshake_timeout{std::chrono::seconds(30)};
  std::chrono::seconds keep_alive{30};  // TCP keep-alive probe period
};

// What went wrong when no response came back. Message() reads like
// `Get "https://host/path": <reason>`.
struct TransportError : ErrorBase {
  enum class Kind {
    kDial,                  // could not resolve or connect to the host or the proxy
    kTimeout,               // a time-out of the Options or of the request ran out
    kCertHostMismatch,      // the server certificate is not valid for the host
    kCertUnknownAuthority,  // the server certificate is signed by an unknown authority
    kCertInvalid,           // any other certificate failure
    kCancelled,             // the thread's work was given up (qv::Cancellation)
    kOther,
  };
  Kind kind = Kind::kOther;
  std::string method;
  std::string url;
  std::string reason;
  // kTimeout: the limit that ran out (the whole request's, or the handshake's); zero when
  // it is not known.
  std::chrono::milliseconds limit{0};

  std::string Message() const override;
  bool Timeout() const { return kind == Kind::kTimeout; }
  bool Certificate() const {
    return kind == Kind::kCertHostMismatch || kind == Kind::kCertUnknownAuthority || kind == Kind::kCertInvalid;
  }
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Sends the request and reads the whole response. Safe to call from several threads.
  // A request made while the thread's work can be given up (qv::Cancellation::Current)
  // ends at once with kCancelled when it is, its connection closed.
  virtual Result<Response> RoundTrip(const Request& req) = 0;
};

// The HTTP/1.1 transport. Server certificates are always verified against the system's
// roots and the host name; proxies come from the environment (http_proxy, https_proxy,
// no_proxy; see http/proxy.hpp); no compressed encoding is asked for; redirects are not
// followed. Connections are kept for the process and reused by later requests to the same
// server, from any thread and any transport. libssl and libcrypto are loaded by the first
// https request.
std::shared_ptr<Transport> NewTransport(const Options& options = Options());

// The process's shared default: the transport with the default Options
// (no overall time-out).
std::shared_ptr<Transport> DefaultTransport();

}  // namespace qv::sdk::http

/*
 * Turns a request URL into a Target holding the scheme, the unbracketed host, the port or the
 * scheme's default, the Host header value, the request-line path and the proxy taken from the
 * environment. Key joins the scheme, host, port and proxy key into one string. InvalidHeader
 * checks header names and values and returns the first problem it finds.
 */
#include "sdk/http/target.hpp"

namespace qv::sdk::http {

namespace {

// The message writer holds a header name or value of at most this many bytes; servers
// take far less.
constexpr size_t kMaxHeaderPart = 65533;

bool ValidPort(const std::string& port) {
  // At most five digits keeps stoi in range, and the check below rejects 0 and anything over
  // 65535.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  int n = std::stoi(port);
  return n > 0 && n <= 65535;
}

// The path and query of the URL as a request line writes them.
std::string OriginForm(const encoding::Url& url) {
  encoding::Url origin;
  origin.path = url.path;
  origin.raw_path = url.raw_path;
  origin.raw_query = url.raw_query;
  std::string path = origin.String();
  // A path that does not start with a slash gets one, so an empty path becomes "/".
  if (path.empty() || path.front() != '/') path.insert(0, "/");
  return path;
}

}  // namespace

std::string Target::Key() const {
  return (https ? "https://" : "http://") + host + "|" + port + "|" + (proxy ? proxy->Key() : "");
}

std::expected<Target, std::string> MakeTarget(const std::string& text) {
  auto url = encoding::ParseUrl(text);
  if (!url) return std::unexpected(url.error().Message());
  if (url->scheme != "http" && url->scheme != "https")
    return std::unexpected("unsupported protocol scheme \"" + url->scheme + "\"");
  if (url->host.empty()) return std::unexpected("http: no Host in request URL");
  Target t;
  t.https = url->scheme == "https";
  // The brackets of an IPv6 host are stripped: "[::1]" becomes "::1".
  t.host = url->host.front() == '[' ? url->host.substr(1, url->host.size() - 2) : url->host;
  t.port = url->port.empty() ? (t.https ? "443" : "80") : url->port;
  t.host_header = url->HostPort();
  t.path = OriginForm(*url);
  auto proxy = ProxyFor(ProxySettings::FromEnvironment(), *url);
  if (!proxy) return std::unexpected(proxy.error().Message());
  t.proxy = *proxy;
  // Checks the target's port and, when there is a proxy, the proxy's port. Without a proxy, the
  // target's port is checked twice.
  for (const std::string* port : {&t.port, t.proxy ? &t.proxy->port : &t.port})
    if (!ValidPort(*port)) return std::unexpected("invalid port \"" + *port + "\"");
  // Plain http through a proxy puts the absolute URL in the request line; https keeps the origin
  // form.
  if (t.proxy && !t.https) t.path = "http://" + t.host_header + t.path;
  return t;
}

std::optional<std::string> InvalidHeader(const Headers& headers) {
  for (const auto& [name, value] : headers) {
    if (!IsHTTPToken(name)) return "net/http: invalid header field name \"" + name + "\"";
    for (char c : value)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
        return "net/http: invalid header field value for \"" + name + "\"";
    // For each header the name is checked first, then the characters of the value, then the
    // lengths.
    if (name.size() > kMaxHeaderPart || value.size() > kMaxHeaderPart)
      return "net/http: header field value for \"" + name + "\" is too long";
  }
  return std::nullopt;
}

}  // namespace qv::sdk::http

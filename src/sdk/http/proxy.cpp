/*
 * Decides which proxy a request goes through, if any, from the three environment settings.
 * ProxyFor picks the setting for the URL's scheme and asks GoesDirect whether the host is loopback
 * or covered by a no_proxy entry. It then parses the setting as a URL and turns its user and
 * password into a Basic authorization value. Address entries and CIDR ranges are parsed into a
 * 16-byte form so that they compare byte by byte, while other entries match host names by suffix,
 * with an optional port.
 */
#include "sdk/http/proxy.hpp"

#include <arpa/inet.h>

#include <array>
#include <cstring>

#include "platform/platform.hpp"
#include "support/ascii.hpp"

namespace qv::sdk::http {

namespace {

// An IPv4 address is held as its IPv4-mapped IPv6 form, so that both kinds compare alike.
using IPBytes = std::array<unsigned char, 16>;

std::optional<IPBytes> ParseAddress(const std::string& text) {
  IPBytes a{};
  if (inet_pton(AF_INET6, text.c_str(), a.data()) == 1) return a;
  unsigned char v4[4];
  if (inet_pton(AF_INET, text.c_str(), v4) != 1) return std::nullopt;
  a[10] = a[11] = 0xff;
  std::memcpy(a.data() + 12, v4, 4);
  return a;
}

bool IsMappedV4(const IPBytes& a) {
  static const unsigned char kPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  return std::memcmp(a.data(), kPrefix, 12) == 0;
}

bool SamePrefix(const IPBytes& a, const IPBytes& b, int bits) {
  for (int i = 0; i < 16 && bits > 0; i++, bits -= 8) {
    // Compares whole bytes while eight or more bits remain, then masks the leading bits of the
    // last byte: with 20 bits, bytes 0 and 1 are compared fully and only the top 4 bits of byte 2.
    unsigned mask = bits >= 8 ? 0xffu : (0xffu << (8 - bits)) & 0xffu;
    if ((a[i] & mask) != (b[i] & mask)) return false;
  }
  return true;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

std::string Unbracket(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return std::string(host);
}

// "a/n" with an address a and a prefix length n within the address's size.
bool MatchesRange(const std::string& entry, const IPBytes& ip) {
  // Matches calls this only for entries that contain a slash.
  size_t slash = entry.find('/');
  auto net = ParseAddress(entry.substr(0, slash));
  std::string len = entry.substr(slash + 1);
  // The length must be one to three digits, so stoi can neither overflow nor throw.
  if (!net || len.empty() || len.size() > 3 || len.find_first_not_of("0123456789") != std::string::npos) return false;
  int bits = std::stoi(len);
  bool v4 = IsMappedV4(*net);
  if (bits > (v4 ? 32 : 128) || v4 != IsMappedV4(ip)) return false;
  return SamePrefix(*net, ip, v4 ? bits + 96 : bits);
}

// Splits "host:port" and "[v6]:port"; a bare IPv6 address or a name has no port.
void SplitEntry(const std::string& entry, std::string& host, std::string& port) {
  host = entry;
  port.clear();
  size_t colon = entry.rfind(':');
  if (colon == std::string::npos) return;
  bool bracketed = entry.front() == '[' && colon > 0 && entry[colon - 1] == ']';
  // More than one colon, without "]:" before the last one, means a bare IPv6 address such as ::1,
  // which has no port.
  if (!bracketed && entry.find(':') != colon) return;  // an IPv6 address without a port
  host = Unbracket(entry.substr(0, colon));
  port = entry.substr(colon + 1);
}

// Whether one entry of no_proxy covers the host (lower case) and port.
bool Matches(const std::string& entry, const std::string& host, const std::string& port,
             const std::optional<IPBytes>& ip) {
  if (entry.find('/') != std::string::npos) return ip && MatchesRange(entry, *ip);
  std::string ehost, eport;
  SplitEntry(entry, ehost, eport);
  // An entry with a port matches only that port; the request's port is the URL's own or the
  // scheme's default.
  if (ehost.empty() || (!eport.empty() && eport != port)) return false;
  // An address entry matches only a host that is the same address, never a name.
  if (auto eip = ParseAddress(ehost)) return ip && *eip == *ip;
  if (ehost.starts_with("*.")) ehost.erase(0, 1);
  // A leading dot stays in the suffix, so ".example.com" and "*.example.com" match "a.example.com"
  // but not "example.com".
  if (ehost.front() == '.') return host.ends_with(ehost);
  // A bare name matches itself or a subdomain: "example.com" covers "a.example.com" but not
  // "badexample.com".
  return host == ehost || host.ends_with("." + ehost);
}

bool GoesDirect(const std::string& no_proxy, const encoding::Url& url) {
  std::string host = AsciiLower(Unbracket(url.host));
  if (encoding::IsLoopbackHost(host)) return true;
  std::string port = url.port.empty() ? (url.scheme == "https" ? "443" : "80") : url.port;
  auto ip = ParseAddress(host);
  size_t start = 0;
  // The <= lets the entry after the last comma, or a lone entry, be read. An empty entry from ",,"
  // or a trailing comma is skipped.
  while (start <= no_proxy.size()) {
    size_t comma = no_proxy.find(',', start);
    if (comma == std::string::npos) comma = no_proxy.size();
    std::string entry = AsciiLower(Trim(std::string_view(no_proxy).substr(start, comma - start)));
    start = comma + 1;
    if (entry == "*") return true;
    if (!entry.empty() && Matches(entry, host, port, ip)) return true;
  }
  return false;
}

// A proxy setting is a URL, or a bare "host:port" taken as an http URL.
std::optional<encoding::Url> ParseProxyURL(const std::string& setting) {
  auto u = encoding::ParseUrl(setting);
  if (!u || u->scheme.empty() || u->host.empty()) u = encoding::ParseUrl("http://" + setting);
  if (!u || u->host.empty()) return std::nullopt;
  return *u;
}

std::string Authorization(const std::string& userinfo) {
  if (userinfo.empty()) return "";
  size_t colon = userinfo.find(':');
  auto user = encoding::PathUnescape(userinfo.substr(0, colon));
  // The user and the password are percent-decoded; if either fails to decode, no authorization is
  // sent.
  auto password = encoding::PathUnescape(colon == std::string::npos ? "" : userinfo.substr(colon + 1));
  if (!user || !password) return "";
  return "Basic " + encoding::Base64Encode(*user + ":" + *password);
}

std::string FirstSet(const char* upper, const char* lower) {
  std::string v = platform::GetEnv(upper);
  // The upper-case variable wins unless it is unset or empty.
  return v.empty() ? platform::GetEnv(lower) : v;
}

}  // namespace

std::string Proxy::Key() const { return host + "|" + port + "|" + authorization; }

ProxySettings ProxySettings::FromEnvironment() {
  return {FirstSet("HTTP_PROXY", "http_proxy"), FirstSet("HTTPS_PROXY", "https_proxy"),
          FirstSet("NO_PROXY", "no_proxy")};
}

Result<std::optional<Proxy>> ProxyFor(const ProxySettings& settings, const encoding::Url& url) {
  const std::string& setting = url.scheme == "https" ? settings.https_proxy : settings.http_proxy;
  if (setting.empty() || GoesDirect(settings.no_proxy, url)) return std::nullopt;
  auto proxy = ParseProxyURL(setting);
  if (!proxy) return std::nullopt;
  if (proxy->scheme != "http") return Fail("proxyconnect tcp: unsupported proxy scheme \"" + proxy->scheme + "\"");
  // A proxy URL without a port uses 80.
  return Proxy{Unbracket(proxy->host), proxy->port.empty() ? "80" : proxy->port, Authorization(proxy->userinfo)};
}

}  // namespace qv::sdk::http

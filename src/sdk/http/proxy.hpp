// The HTTP proxy of a request, from the environment as command-line tools read it:
// HTTPS_PROXY or https_proxy for https URLs, HTTP_PROXY or http_proxy for http URLs
// (the upper-case name first), and NO_PROXY or no_proxy for the hosts that go direct.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/encoding.hpp"
#include "support/error.hpp"

namespace qv::sdk::http {

struct Proxy {
  std::string host;  // name or address, an IPv6 address without brackets
  std::string port;
  std::string authorization;  // "Basic ..." from the user and password of the proxy URL, or ""

  // Tells connections through different proxies (or credentials) apart.
  std::string Key() const;
};

// The three settings, as read from the environment or given by a test.
struct ProxySettings {
  std::string http_proxy;
  std::string https_proxy;
  std::string no_proxy;

  static ProxySettings FromEnvironment();
};

// The proxy for a request to `url`, or nullopt when it goes direct: when no proxy is set
// for its scheme, when the setting does not parse as a proxy address, or when the host is
// loopback or matches no_proxy. no_proxy is a comma-separated list of "*" (every host),
// IP addresses, CIDR ranges and host names, each optionally with ":port"; a name matches
// itself and its subdomains, ".name" and "*.name" only its subdomains.
// An http proxy URL is the only kind supported; another scheme is an error.
Result<std::optional<Proxy>> ProxyFor(const ProxySettings& settings, const encoding::Url& url);

}  // namespace qv::sdk::http

// Where a request goes and what its request line and headers say, worked out before any
// connection is made; the transport's checks of what the caller gave it.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sdk/http/proxy.hpp"
#include "sdk/http/transport.hpp"

namespace qv::sdk::http {

struct Target {
  bool https = false;
  std::string host;         // name or address, an IPv6 address without brackets
  std::string port;         // never empty
  std::string host_header;  // the URL's host and port as written
  std::string path;         // request target: origin form, or absolute form to an HTTP proxy
  std::optional<Proxy> proxy;

  // Connections with the same key are interchangeable.
  std::string Key() const;
};

// The target of an http or https URL, with the proxy the environment names for it, or
// why the URL cannot be sent.
std::expected<Target, std::string> MakeTarget(const std::string& url);

// Why the headers cannot be sent, or nullopt: names must be tokens and values must hold no
// control characters, as a line break in a value would end the header and let the rest
// pass as headers of their own; neither may exceed 65533 bytes.
std::optional<std::string> InvalidHeader(const Headers& headers);

}  // namespace qv::sdk::http

// Base64, percent and form encoding, and URL parsing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error.hpp"

namespace qv::encoding {

std::string Base64Encode(std::string_view data);  // standard alphabet, padded
std::optional<std::string> Base64Decode(std::string_view text);
std::string Base64URLEncodeRaw(std::string_view data);                 // URL-safe alphabet, no padding
std::optional<std::string> Base64URLDecodeRaw(std::string_view text);  // refuses padding

// Escapes a text so that it is one path segment (Go url.PathEscape).
std::string PathEscape(std::string_view s);
// Escapes a text for a query value (Go url.QueryEscape: space becomes '+').
std::string QueryEscape(std::string_view s);
std::optional<std::string> QueryUnescape(std::string_view s);
std::optional<std::string> PathUnescape(std::string_view s);

using Pairs = std::vector<std::pair<std::string, std::string>>;
// "k=v&k2=v2" with keys in ascending order (stable for repeated keys), as Go url.Values.Encode.
std::string FormEncode(Pairs values);
// Parses a query or form text into pairs, in order.
Result<Pairs> ParseQuery(std::string_view query);

struct Url {
  std::string scheme;     // lower case, no "://"
  std::string userinfo;   // without the '@'
  std::string host;       // host name or [v6] address, without the port
  std::string port;       // "" when not given
  std::string path;       // decoded
  std::string raw_path;   // as written ("" when it equals path)
  std::string raw_query;  // without the '?'
  std::string fragment;

  std::string HostPort() const;  // host, plus ":port" when given
  std::string String() const;    // the URL written back
};

Result<Url> ParseUrl(std::string_view text);

// The URL text with the password of its user part replaced by "xxxxx", for error texts
// and traces; a text without one comes back unchanged.
std::string RedactURL(std::string_view text);

// True for "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);

// Whether the text is an IP address: IPv4 in dotted decimal or IPv6, as inet_pton reads
// them.
bool IsIPAddress(std::string_view text);
// True for a plain-HTTP URL to another machine: what goes there may be read on the way.
bool IsPlainHTTPToAnotherHost(const Url& url);

}  // namespace qv::encoding

/*
 * Provides Base64 in the standard and URL-safe alphabets, percent-escaping for URL parts and
 * forms, a URL parser and printer, and host checks. ParseUrl splits a URL into fragment, scheme,
 * query, authority and path, in that order. It unescapes the path and keeps raw_path only when
 * re-escaping would not give the input back. Url::String rebuilds the text from those fields.
 * Escape and Unescape serve every mode, with ShouldEscape deciding per mode which bytes are
 * escaped.
 */
#include "support/encoding.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

#include "support/ascii.hpp"

namespace qv::encoding {

namespace {

const char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kURL[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Encodes each three bytes as four characters. A final one or two bytes give two or three
// characters, padded with '=' to four when pad is set, so "Ma" becomes "TWE=".
std::string Encode64(std::string_view data, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(data[k])); };
  for (; i + 3 <= data.size(); i += 3) {
    uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += alphabet[(v >> s) & 0x3F];
  }
  size_t rest = data.size() - i;
  if (rest > 0) {
    uint32_t v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += alphabet[(v >> 18) & 0x3F];
    out += alphabet[(v >> 12) & 0x3F];
    if (rest == 2) out += alphabet[(v >> 6) & 0x3F];
    if (pad) out.append(3 - rest, '=');
  }
  return out;
}

// Line breaks are skipped; padding is required when `padded` and refused otherwise.
std::optional<std::string> Decode64(std::string_view text, const char* alphabet, bool padded) {
  std::string in;
  for (char c : text)
    if (c != '\r' && c != '\n') in += c;
  // Padded text must come in whole groups of four, and at most two trailing '=' are removed before
  // decoding.
  if (padded) {
    if (in.size() % 4 != 0) return std::nullopt;
    size_t pads = 0;
    while (pads < 2 && pads < in.size() && in[in.size() - 1 - pads] == '=') pads++;
    in.resize(in.size() - pads);
  }
  // A single leftover character carries only 6 bits, not a whole byte, so such lengths are
  // refused.
  if (in.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // strchr would match the string's terminator for a NUL character, so NUL is refused here.
    const char* p = c ? std::strchr(alphabet, c) : nullptr;
    if (p == nullptr) return std::nullopt;
    acc = acc << 6 | static_cast<uint32_t>(p - alphabet);
    bits += 6;
    // Each full byte is taken from the top of the collected bits; the leftover bits of the last
    // character are dropped.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

enum class Mode { kPath, kPathSegment, kQueryComponent, kFragment };

// Letters, digits and -_.~ are never escaped. The reserved characters below depend on the mode:
// only '?' in a path; '/', ';', ',' and '?' in a segment; all of them in a query component; none
// in a fragment. Every other byte is escaped, including space and every byte from 0x80 up, except
// !()* in a fragment.
bool ShouldEscape(unsigned char c, Mode mode) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return false;
  switch (c) {
    case '-':
    case '_':
    case '.':
    case '~':
      return false;
    case '$':
    case '&':
    case '+':
    case ',':
    case '/':
    case ':':
    case ';':
    case '=':
    case '?':
    case '@':
      switch (mode) {
        case Mode::kPath:
          return c == '?';
        case Mode::kPathSegment:
          return c == '/' || c == ';' || c == ',' || c == '?';
        case Mode::kQueryComponent:
          return true;
        case Mode::kFragment:
          return false;
      }
  }
  if (mode == Mode::kFragment) {
    switch (c) {
      case '!':
      case '(':
      case ')':
      case '*':
        return false;
    }
  }
  return true;
}

std::string Escape(std::string_view s, Mode mode) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!ShouldEscape(c, mode)) {
      out += ch;
    } else if (c == ' ' && mode == Mode::kQueryComponent) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

int Unhex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view s, Mode mode) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '%') {
      // A '%' needs two hex digits after it, so "%4" or "%zz" makes the whole text fail.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = Unhex(s[i + 1]), lo = Unhex(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi << 4 | lo);
      i += 2;
    } else if (s[i] == '+' && mode == Mode::kQueryComponent) {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view data) { return Encode64(data, kStd, true); }
std::optional<std::string> Base64Decode(std::string_view text) { return Decode64(text, kStd, true); }
std::string Base64URLEncodeRaw(std::string_view data) { return Encode64(data, kURL, false); }
std::optional<std::string> Base64URLDecodeRaw(std::string_view text) { return Decode64(text, kURL, false); }

std::string PathEscape(std::string_view s) { return Escape(s, Mode::kPathSegment); }
std::string QueryEscape(std::string_view s) { return Escape(s, Mode::kQueryComponent); }
std::optional<std::string> QueryUnescape(std::string_view s) { return Unescape(s, Mode::kQueryComponent); }
std::optional<std::string> PathUnescape(std::string_view s) { return Unescape(s, Mode::kPathSegment); }

std::string FormEncode(Pairs values) {
  // Pairs are sorted by key. The stable sort keeps the order of values that share a key, so a=2,
  // b=1, a=1 encode as "a=2&a=1&b=1".
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [k, v] : values) {
    if (!out.empty()) out += '&';
    out += QueryEscape(k) + "=" + QueryEscape(v);
  }
  return out;
}

Result<Pairs> ParseQuery(std::string_view query) {
  Pairs out;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Empty parts from "&&" or a trailing '&' are skipped. A part without '=' is a key with an
    // empty value.
    if (part.empty()) continue;
    if (part.find(';') != std::string_view::npos) return Fail("invalid semicolon separator in query");
    size_t eq = part.find('=');
    std::string_view k = part.substr(0, eq);
    std::string_view v = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
    auto key = QueryUnescape(k);
    if (!key) return Fail("invalid URL escape in query key \"" + std::string(k) + "\"");
    auto value = QueryUnescape(v);
    if (!value) return Fail("invalid URL escape in query value \"" + std::string(v) + "\"");
    out.emplace_back(std::move(*key), std::move(*value));
  }
  return out;
}

std::string Url::HostPort() const { return port.empty() ? host : host + ":" + port; }

std::string Url::String() const {
  std::string out;
  if (!scheme.empty()) out += scheme + ":";
  if (!host.empty() || !userinfo.empty()) {
    out += "//";
    if (!userinfo.empty()) out += userinfo + "@";
    out += HostPort();
  }
  // The path as written when that is a valid encoding of it, else escaped afresh.
  bool valid = std::all_of(raw_path.begin(), raw_path.end(), [](char c) {
    // The c != 0 test keeps strchr from matching the terminator of its set.
    return (c != 0 && std::strchr("!$&'()*+,;=:@[]%", c) != nullptr) ||
           !ShouldEscape(static_cast<unsigned char>(c), Mode::kPath);
  });
  std::string p = raw_path.empty() || !valid ? Escape(path, Mode::kPath) : raw_path;
  // A path without a leading slash gets one after a host, so it does not run into the host or
  // port.
  if (!p.empty() && p[0] != '/' && !host.empty()) out += '/';
  out += p;
  if (!raw_query.empty()) out += "?" + raw_query;
  if (!fragment.empty()) out += "#" + Escape(fragment, Mode::kFragment);
  return out;
}

Result<Url> ParseUrl(std::string_view text) {
  auto bad = [&](const std::string& why) { return Fail("parse \"" + std::string(text) + "\": " + why); };
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return bad("net/url: invalid control character in URL");
  Url u;
  std::string_view rest = text;
  // The fragment is split off first, so a '?' or "//" inside it is never taken for a query or an
  // authority.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    auto f = Unescape(rest.substr(hash + 1), Mode::kFragment);
    if (!f) return bad("invalid URL escape");
    u.fragment = *f;
    rest = rest.substr(0, hash);
  }
  // scheme: a letter, then letters, digits, '+', '-', '.', ended by ':'
  for (size_t i = 0; i < rest.size(); i++) {
    char c = rest[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter) continue;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      // A leading digit, '+', '-' or '.' means there is no scheme. Any character outside the
      // scheme set also ends the search, so "a/b:c" has no scheme.
      if (i == 0) break;
      continue;
    }
    if (c == ':') {
      if (i == 0) return bad("missing protocol scheme");
      // The scheme is lowercased, so "HTTP:" gives "http".
      u.scheme = AsciiLower(rest.substr(0, i));
      rest = rest.substr(i + 1);
    }
    break;
  }
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    u.raw_query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // The last '@' splits off userinfo, so an '@' inside the user part stays in userinfo.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
      u.userinfo = std::string(authority.substr(0, at));
      authority = authority.substr(at + 1);
    }
    std::string_view host = authority, port;
    // A bracketed host keeps its brackets, and the port is looked for only after the ']'.
    if (authority.starts_with('[')) {
      size_t close = authority.find(']');
      if (close == std::string_view::npos) return bad("missing ']' in host");
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after[0] != ':') return bad("invalid port \"" + std::string(after) + "\" after host");
        port = after.substr(1);
      }
    } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    // An empty port is accepted; any non-digit is refused.
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return bad("invalid port \":" + std::string(port) + "\" after host");
    for (char c : host)
      if (c == ' ' || c == '<' || c == '>' || c == '"' || c == '{' || c == '}' || c == '|' || c == '\\' || c == '^' ||
          c == '`')
        return bad(std::string("invalid character \"") + c + "\" in host name");
    u.host = std::string(host);
    u.port = std::string(port);
  }
  auto path = Unescape(rest, Mode::kPath);
  if (!path) return bad("invalid URL escape");
  u.path = *path;
  // For example, "/a%2Fb" decodes to "/a/b", which escapes back to "/a/b", so raw_path keeps
  // "/a%2Fb". For "/a/b" itself, raw_path stays empty.
  if (Escape(u.path, Mode::kPath) != rest) u.raw_path = std::string(rest);
  return u;
}

std::string RedactURL(std::string_view text) {
  size_t start = text.find("://");
  if (start == std::string_view::npos) return std::string(text);
  start += 3;
  size_t end = std::min(text.find_first_of("/?#", start), text.size());
  // Only an '@' inside the authority counts, that is, between "://" and the first '/', '?' or '#'.
  size_t at = text.rfind('@', end - 1);
  if (end == start || at == std::string_view::npos || at < start) return std::string(text);
  size_t colon = text.find(':', start);
  if (colon > at) return std::string(text);
  return std::string(text.substr(0, colon + 1)) + "xxxxx" + std::string(text.substr(at));
}

bool IsIPAddress(std::string_view text) {
  const std::string s(text);
  unsigned char buf[16];
  return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

bool IsLoopbackHost(std::string_view host) {
  // Brackets are stripped so that a bracketed IPv6 host taken from a URL can be parsed.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string h = AsciiLower(host);
  if (h == "localhost") return true;
  unsigned char buf[16];
  // Any IPv4 address whose first byte is 127 counts as loopback.
  if (inet_pton(AF_INET, h.c_str(), buf) == 1) return buf[0] == 127;
  if (inet_pton(AF_INET6, h.c_str(), buf) == 1) {
    static const unsigned char kLoop[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(buf, kLoop, 16) == 0 || (std::memcmp(buf, kMapped, 12) == 0 && buf[12] == 127);
  }
  return false;
}

// The scheme comparison relies on ParseUrl having lowercased the scheme.
bool IsPlainHTTPToAnotherHost(const Url& url) { return url.scheme == "http" && !IsLoopbackHost(url.host); }

}  // namespace qv::encoding

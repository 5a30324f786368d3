/*
 * Case-insensitive helpers over Headers, an ordered list of name and value pairs that may hold one
 * name more than once. Look-ups compare names with ASCII case folding and return the first match.
 * SetHeader keeps the first entry's place and drops later duplicates, while AddHeader always
 * appends.
 */
#include <algorithm>

#include "sdk/http/transport.hpp"
#include "support/ascii.hpp"
#include "support/text.hpp"

namespace qv::sdk::http {

std::string CanonicalHeaderKey(std::string_view name) {
  // A name with a space or a control character is returned unchanged rather than recased.
  if (name.find(' ') != std::string_view::npos || HasControlCharacter(name)) return std::string(name);
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    c = upper ? AsciiUpper(c) : AsciiLower(c);
    // Upper-cases the first letter and each letter after a hyphen, and lower-cases the rest:
    // "content-TYPE" becomes "Content-Type".
    upper = c == '-';
  }
  return out;
}

bool IsHTTPToken(std::string_view text) {
  static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
  });
}

bool HasHeader(const Headers& h, std::string_view name) {
  return std::any_of(h.begin(), h.end(), [&](const auto& kv) { return AsciiEqualFold(kv.first, name); });
}

std::string GetHeader(const Headers& h, std::string_view name) {
  for (const auto& [k, v] : h)
    if (AsciiEqualFold(k, name)) return v;
  // An absent header and one with an empty value both give ""; HasHeader tells them apart.
  return "";
}

std::vector<std::string> HeaderValues(const Headers& h, std::string_view name) {
  std::vector<std::string> out;
  for (const auto& [k, v] : h)
    if (AsciiEqualFold(k, name)) out.push_back(v);
  return out;
}

void SetHeader(Headers& h, std::string_view name, std::string value) {
  auto first = std::find_if(h.begin(), h.end(), [&](const auto& kv) { return AsciiEqualFold(kv.first, name); });
  if (first == h.end()) {
    h.emplace_back(std::string(name), std::move(value));
    return;
  }
  first->second = std::move(value);
  // Removes only the entries after the first, so the kept one stays in place with its own
  // spelling: [A:1, a:2, B:3] set to 9 becomes [A:9, B:3].
  h.erase(std::remove_if(first + 1, h.end(), [&](const auto& kv) { return AsciiEqualFold(kv.first, name); }), h.end());
}

void AddHeader(Headers& h, std::string_view name, std::string value) {
  h.emplace_back(std::string(name), std::move(value));
}

}  // namespace qv::sdk::http

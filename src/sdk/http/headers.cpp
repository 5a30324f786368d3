#include <algorithm>

#include "sdk/http/transport.hpp"
#include "support/ascii.hpp"

namespace qv::sdk::http {

std::string CanonicalHeaderKey(std::string_view name) {
  for (char c : name)
    if (c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::string(name);
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    c = upper ? AsciiUpper(c) : AsciiLower(c);
    upper = c == '-';
  }
  return out;
}

bool HasHeader(const Headers& h, std::string_view name) {
  return std::any_of(h.begin(), h.end(), [&](const auto& kv) { return AsciiEqualFold(kv.first, name); });
}

std::string GetHeader(const Headers& h, std::string_view name) {
  for (const auto& [k, v] : h)
    if (AsciiEqualFold(k, name)) return v;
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
  h.erase(std::remove_if(first + 1, h.end(), [&](const auto& kv) { return AsciiEqualFold(kv.first, name); }), h.end());
}

void AddHeader(Headers& h, std::string_view name, std::string value) {
  h.emplace_back(std::string(name), std::move(value));
}

}  // namespace qv::sdk::http

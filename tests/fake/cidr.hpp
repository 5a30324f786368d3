// IPv4 blocks as the fake's network routes check them: "a.b.c.d/n", each part a plain
// decimal number, the address its block's first (no host bits set).
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::fake::cidr {

struct Block {
  uint32_t base = 0;
  int prefix = 0;
  uint64_t Size() const { return uint64_t{1} << (32 - prefix); }
  uint64_t End() const { return uint64_t{base} + Size(); }  // one past the last address
  bool Contains(const Block& inner) const {
    return inner.prefix >= prefix && inner.base >= base && inner.End() <= End();
  }
  bool Overlaps(const Block& other) const { return base < other.End() && other.base < End(); }
};

// A decimal number of at most `max`, the whole of `text`.
inline std::optional<uint32_t> Number(std::string_view text, uint32_t max) {
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > max) return std::nullopt;
  return v;
}

// The address "a.b.c.d", or nothing when it is not one.
inline std::optional<uint32_t> Address(std::string_view text) {
  uint32_t address = 0;
  for (int i = 0; i < 4; i++) {
    size_t dot = text.find('.');
    if ((i < 3) != (dot != std::string_view::npos)) return std::nullopt;
    auto part = Number(text.substr(0, dot), 255);
    if (!part) return std::nullopt;
    address = (address << 8) | *part;
    text = i < 3 ? text.substr(dot + 1) : std::string_view();
  }
  return address;
}

inline std::optional<Block> Parse(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  auto address = Address(text.substr(0, slash));
  auto prefix = Number(text.substr(slash + 1), 32);
  if (!address || !prefix) return std::nullopt;
  Block b{*address, static_cast<int>(*prefix)};
  if (b.prefix < 32 && (b.base & static_cast<uint32_t>(b.Size() - 1)) != 0) return std::nullopt;
  return b;
}

inline std::string Text(uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}
inline std::string Text(const Block& b) { return Text(b.base) + "/" + std::to_string(b.prefix); }

}  // namespace qv::fake::cidr

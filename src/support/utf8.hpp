// UTF-8 decoding and Go-style float digits shared by the JSON writer, the formatter
// and the templates. Internal to the support kit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::detail {

// Decodes the rune at s[i]. Returns its length; an invalid or truncated sequence
// (overlong, surrogate, beyond U+10FFFF) counts as one byte with *r = U+FFFD.
size_t DecodeRune(std::string_view s, size_t i, char32_t* r);
void AppendRune(std::string& out, char32_t r);

// Shortest decimal digits that read back as the same value of the given width
// (64 or 32 bits): value = 0.digits * 10^dp. Zero has no digits. Sign ignored.
struct Decimal {
  std::string digits;
  int dp = 0;
};
Decimal ShortestDecimal(double v, int bits);

// Go's %e and %f over such digits with the precision they need (strconv 'e'/'f' with -1).
std::string ShortestE(const Decimal& d, char e = 'e');
std::string ShortestF(const Decimal& d);

}  // namespace qv::detail

/*
 * Decodes and encodes single UTF-8 characters, and turns doubles into shortest round-trip digits.
 * ShortestE and ShortestF lay those digits out as Go's %e and %f, reading the Decimal that
 * ShortestDecimal fills.
 */
#include "support/utf8.hpp"

#include <charconv>
#include <cstdlib>

namespace qv::detail {

size_t DecodeRune(std::string_view s, size_t i, char32_t* r) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  *r = 0xFFFD;
  if (c < 0x80) {
    *r = c;
    return 1;
  }
  size_t n;
  char32_t v, min;
  // C0 and C1 are left out because they could only start overlong two-byte forms, and F5 and above
  // would lead past U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, v = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, v = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, v = c & 0x07, min = 0x10000;
  } else {
    return 1;
  }
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; k++) {
    if ((b(i + k) & 0xC0) != 0x80) return 1;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // E2 82 AC builds 2, then 0x82, then 0x20AC, which is at least 0x800, so 3 is returned; E0 80 80
  // builds 0 and is refused as overlong.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 1;
  *r = v;
  return n;
}

void AppendRune(std::string& out, char32_t r) {
  // Surrogates and values past U+10FFFF are encoded as U+FFFD, so every branch below writes
  // well-formed UTF-8.
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
  if (r < 0x80) {
    out += static_cast<char>(r);
  } else if (r < 0x800) {
    out += static_cast<char>(0xC0 | (r >> 6));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += static_cast<char>(0xE0 | (r >> 12));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (r >> 18));
    out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  }
}

Decimal ShortestDecimal(double v, int bits) {
  Decimal d;
  if (v == 0) return d;
  char buf[64];
  // Without a precision, to_chars gives the shortest form that reads back exactly; the 32-bit
  // width converts to float first, so the digits are the float's.
  std::to_chars_result res = bits == 32
      ? std::to_chars(buf, buf + sizeof buf, std::abs(static_cast<float>(v)), std::chars_format::scientific)
      : std::to_chars(buf, buf + sizeof buf, std::abs(v), std::chars_format::scientific);
  std::string_view t(buf, res.ptr - buf);  // "d.ddde+XX"
  size_t e = t.find('e');
  for (char c : t.substr(0, e))
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // 1234.5 prints as 1.2345e+03, giving digits 12345 and dp 3 + 1 = 4, that is 0.12345 times 10^4.
  d.dp = std::atoi(std::string(t.substr(e + 1)).c_str()) + 1;
  return d;
}

std::string ShortestE(const Decimal& d, char e) {
  std::string out(1, d.digits.empty() ? '0' : d.digits[0]);
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  int exp = d.digits.empty() ? 0 : d.dp - 1;
  out += e;
  out += exp < 0 ? '-' : '+';
  if (exp < 0) exp = -exp;
  if (exp < 10) out += '0';
  out += std::to_string(exp);
  return out;
}

std::string ShortestF(const Decimal& d) {
  int nd = static_cast<int>(d.digits.size());
  std::string out;
  if (d.dp > 0) {
    for (int i = 0; i < d.dp; i++) out += i < nd ? d.digits[i] : '0';
  } else {
    out += '0';
  }
  if (nd > d.dp) {
    out += '.';
    // Digits 1 with dp -2 give 0, a point, then 0, 0, 1, which reads 0.001.
    for (int i = d.dp; i < nd; i++) out += i < 0 ? '0' : d.digits[i];
  }
  return out;
}

}  // namespace qv::detail

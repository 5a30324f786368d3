/*
 * Implements a Go-style Sprintf. Printer::Run walks the format, copies literal text, and at each
 * '%' reads flags, width and precision (possibly from '*' arguments). It then decodes the verb and
 * hands the next argument to PrintArg, which dispatches on the argument's held type to Integer,
 * Float, Str or the rune cases. The verb's flags live in Printer fields that ClearFlags resets
 * before each verb; several methods briefly change zero_ or sharp_ and then restore them. Most
 * output ends in Pad, which widens by rune count. Quote and CanBackquote supply the %q escaping,
 * also exposed as GoQuote.
 */
#include "support/gofmt.hpp"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cwctype>

#include <locale.h>

#include "support/utf8.hpp"

namespace qv {

namespace {

// Digit tables indexed by digit value; index 16 holds the 'x' or 'X' that Integer and HexString
// use for the "0x" prefix.
const char kLower[] = "0123456789abcdefx";
const char kUpper[] = "0123456789ABCDEFX";

// Counts code points rather than bytes, so width padding treats a multi-byte character as one
// unit.
size_t RuneCount(std::string_view s) {
  size_t n = 0;
  char32_t r;
  for (size_t i = 0; i < s.size(); n++) i += detail::DecodeRune(s, i, &r);
  return n;
}

// Other spaces, separators, format characters, private use and non-characters,
// which a terminal does not show as themselves.
bool Hidden(char32_t r) {
  // Inclusive ranges, searched linearly.
  static const std::pair<char32_t, char32_t> kRanges[] = {
      {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},
      {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},   {0xD800, 0xF8FF},   {0xFDD0, 0xFDEF},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE007F}, {0xF0000, 0x10FFFF},
  };
  // Masking the low bit catches U+xFFFE and U+xFFFF in every plane, e.g. 0x1FFFE and 0x1FFFF.
  if ((r & 0xFFFE) == 0xFFFE) return true;
  for (auto [lo, hi] : kRanges)
    if (r >= lo && r <= hi) return true;
  return false;
}

// ASCII is printable from 0x20 to 0x7E, and 0x80 to 0x9F is never printable. Beyond that the
// C.UTF-8 locale decides; it is created once and kept. If it cannot be created, every rune that is
// not Hidden counts as printable.
bool IsPrint(char32_t r) {
  if (r < 0x80) return r >= 0x20 && r < 0x7F;
  if (r < 0xA0 || Hidden(r)) return false;
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8 == static_cast<locale_t>(0) || iswprint_l(static_cast<wint_t>(r), utf8);
}

// Writes a backslash, the prefix letter and exactly `digits` lowercase hex digits, most
// significant first: v=7, digits=2, 'x' gives "\x07".
void AppendHex(std::string& out, uint32_t v, int digits, char prefix) {
  out += '\\';
  out += prefix;
  for (int s = (digits - 1) * 4; s >= 0; s -= 4) out += kLower[(v >> s) & 0xF];
}

// strconv's escaping of one rune for a literal delimited by `quote`.
void AppendEscapedRune(std::string& out, char32_t r, char quote, bool ascii_only) {
  // The delimiter and the backslash are the only runes escaped by a plain backslash.
  if (r == static_cast<char32_t>(quote) || r == '\\') {
    out += '\\';
    out += static_cast<char>(r);
    return;
  }
  if (ascii_only ? (r < 0x80 && IsPrint(r)) : IsPrint(r)) {
    detail::AppendRune(out, r);
    return;
  }
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
  }
  if (r < ' ' || r == 0x7F) {
    AppendHex(out, r, 2, 'x');
  } else if (r < 0x10000) {
    AppendHex(out, r, 4, 'u');
  } else {
    AppendHex(out, r, 8, 'U');
  }
}

std::string Quote(std::string_view s, char quote, bool ascii_only) {
  std::string out(1, quote);
  for (size_t i = 0; i < s.size();) {
    char32_t r;
    size_t n = detail::DecodeRune(s, i, &r);
    // A one-byte decode to U+FFFD marks an invalid byte, which is written as \x of that raw byte.
    // A genuinely encoded U+FFFD is three bytes and goes through normal escaping.
    if (n == 1 && r == 0xFFFD) {
      AppendHex(out, static_cast<unsigned char>(s[i]), 2, 'x');
    } else {
      AppendEscapedRune(out, r, quote, ascii_only);
    }
    i += n;
  }
  out += quote;
  return out;
}

// A raw backquoted literal cannot hold invalid bytes, a backquote, BOM, DEL or any control except
// tab, so any of these rules it out.
bool CanBackquote(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t r;
    size_t n = detail::DecodeRune(s, i, &r);
    if (n == 1 && r == 0xFFFD) return false;
    if (r == '`' || r == 0xFEFF || (r < ' ' && r != '\t') || r == 0x7F) return false;
    i += n;
  }
  return true;
}

// One run of Sprintf: the output and the flags of the verb being printed.
class Printer {
 public:
  // The argument array is borrowed and must outlive Run. Run moves out_ away, so a Printer serves
  // a single Run.
  Printer(const FmtArg* args, size_t n) : args_(args), nargs_(n) {}
  std::string Run(std::string_view format);

 private:
  void ClearFlags() {
    minus_ = plus_ = sharp_ = space_ = zero_ = sharp_v_ = false;
    wid_present_ = prec_present_ = false;
    wid_ = prec_ = 0;
  }
  void Padding(int n);
  void Pad(std::string_view s);
  void PrintArg(const FmtArg& a, char32_t verb);
  void BadVerb(const FmtArg& a, char32_t verb);
  void Integer(uint64_t u, bool is_signed, int base, char32_t verb, const char* digits);
  void Float(double v, char32_t verb, int prec);
  void Str(const std::string& s, char32_t verb);
  void HexString(std::string_view s, const char* digits);
  std::string Truncate(std::string_view s) const;
  // The integer argument of '*', advancing past it; nullopt when it is none.
  std::optional<int> IntArg(size_t& argn);

  const FmtArg* args_;
  size_t nargs_;
  std::string out_;
  bool minus_ = false, plus_ = false, sharp_ = false, space_ = false, zero_ = false, sharp_v_ = false;
  bool wid_present_ = false, prec_present_ = false;
  int wid_ = 0, prec_ = 0;
};

// Pads with '0' whenever zero_ is set, so callers that have already added zeros clear zero_ around
// Pad.
void Printer::Padding(int n) {
  if (n > 0) out_.append(static_cast<size_t>(n), zero_ ? '0' : ' ');
}

void Printer::Pad(std::string_view s) {
  if (!wid_present_ || wid_ == 0) {
    out_ += s;
    return;
  }
  // Negative when the text is wider than the width; Padding then adds nothing. Width 5 with
  // "héllo" (5 runes, 6 bytes) pads nothing.
  int width = wid_ - static_cast<int>(RuneCount(s));
  if (!minus_) Padding(width);
  out_ += s;
  if (minus_) Padding(width);
}

std::string Printer::Truncate(std::string_view s) const {
  // Precision counts runes: "%.2s" of "héllo" keeps "hé", which is 3 bytes.
  if (!prec_present_) return std::string(s);
  size_t i = 0;
  char32_t r;
  for (int n = 0; n < prec_ && i < s.size(); n++) i += detail::DecodeRune(s, i, &r);
  return std::string(s.substr(0, i));
}

void Printer::Integer(uint64_t u, bool is_signed, int base, char32_t verb, const char* digits) {
  // A signed value arrives as its two's-complement bits; the unsigned 0 - u turns INT64_MIN into
  // 2^63 without overflow.
  bool negative = is_signed && static_cast<int64_t>(u) < 0;
  if (negative) u = 0 - u;
  int prec = 0;
  if (prec_present_) {
    prec = prec_;
    // Precision 0 and value 0 print nothing but the padding.
    if (prec == 0 && u == 0) {
      bool z = zero_;
      zero_ = false;
      Padding(wid_);
      zero_ = z;
      return;
    }
  } else if (zero_ && wid_present_) {
    // A '0' flag with a width acts as a precision, less one for a sign: "%05d" of -42 gives prec
    // 4, so "0042" plus '-' makes "-0042".
    prec = wid_;
    if (negative || plus_ || space_) prec--;
  }
  std::string buf;  // built right to left
  do {
    buf += digits[u % base];
    u /= base;
  } while (u != 0);
  while (static_cast<int>(buf.size()) < prec) buf += '0';
  // The buffer is reversed later, so the prefix is appended backwards: 'x' then '0' becomes "0x".
  // Octal adds a leading 0 only when the number does not already start with one.
  if (sharp_) {
    if (base == 8 && buf.back() != '0') buf += '0';
    if (base == 16) buf += digits[16], buf += '0';
    if (base == 2) buf += 'b', buf += '0';
  }
  (void)verb;
  if (negative) {
    buf += '-';
  } else if (plus_) {
    buf += '+';
  } else if (space_) {
    buf += ' ';
  }
  std::reverse(buf.begin(), buf.end());
  bool z = zero_;
  zero_ = false;  // zeros were added as precision above
  Pad(buf);
  zero_ = z;
}

// A prec of -1 asks for the shortest form; an explicit precision overrides it. The sign is always
// written first, '+' included, and signbit keeps -0 as "-0".
void Printer::Float(double v, char32_t verb, int prec) {
  if (prec_present_) prec = prec_;
  std::string num;
  if (std::isnan(v)) {
    num = "+NaN";
  } else if (std::isinf(v)) {
    num = v < 0 ? "-Inf" : "+Inf";
  } else {
    num = std::signbit(v) ? "-" : "+";
    char lower = static_cast<char>(verb == 'E' || verb == 'G' ? 'E' : 'e');
    // Shortest form: the exponent is dp-1, and %g switches to e-form when it is below -4 or at
    // least 6. 1234567.0 has dp 7, giving exp 6, so it prints in e-form. Zero has no digits and
    // takes exp -1, staying in f-form.
    if (prec < 0) {
      detail::Decimal d = detail::ShortestDecimal(v, 64);
      int exp = d.digits.empty() ? -1 : d.dp - 1;
      bool e = verb == 'e' || verb == 'E' || ((verb == 'g' || verb == 'G') && (exp < -4 || exp >= 6));
      num += e ? detail::ShortestE(d, lower) : detail::ShortestF(d);
    } else {
      char conv = static_cast<char>(verb == 'F' ? 'f' : verb);
      char fmt[] = {'%', '.', '*', conv, 0};
      char buf[512];
      // Formats the magnitude, since the sign is already in num. When the output would not fit the
      // 512-byte buffer, it formats again into one of the exact size.
      int n = std::snprintf(buf, sizeof buf, fmt, prec, std::fabs(v));
      if (n < 0 || n >= static_cast<int>(sizeof buf)) {
        std::vector<char> big(static_cast<size_t>(n < 0 ? 0 : n) + 1);
        std::snprintf(big.data(), big.size(), fmt, prec, std::fabs(v));
        num += big.data();
      } else {
        num.append(buf, static_cast<size_t>(n));
      }
    }
  }
  // The space flag turns a '+' sign into ' ' unless '+' was also given.
  if (space_ && num[0] == '+' && !plus_) num[0] = ' ';
  // Inf and NaN are never zero-padded. NaN drops its sign unless space or '+' is given, so "+NaN"
  // prints as "NaN".
  if (num[1] == 'I' || num[1] == 'N') {
    bool z = zero_;
    zero_ = false;
    if (num[1] == 'N' && !space_ && !plus_) num.erase(0, 1);
    Pad(num);
    zero_ = z;
    return;
  }
  if (sharp_) {
    // '#' keeps the decimal point, and for %g the trailing zeros.
    int digits = 0;
    // digits counts the significant digits still owed: 6, or the precision, for %g and %v, less
    // each digit from the first nonzero one on. "%#g" of 1.0: num "+1" leaves 5 owed, so it prints
    // "1.00000".
    if (verb == 'g' || verb == 'G' || verb == 'v') digits = prec < 0 ? 6 : prec;
    std::string tail;
    bool point = false, nonzero = false;
    for (size_t i = 1; i < num.size(); i++) {
      char c = num[i];
      if (c == '.') {
        point = true;
      } else if (c == 'e' || c == 'E') {
        tail = num.substr(i);
        num.resize(i);
        break;
      } else {
        if (c != '0') nonzero = true;
        if (nonzero) digits--;
      }
    }
    if (!point) {
      // A lone "0" has no nonzero digit but still counts as one.
      if (num.size() == 2 && num[1] == '0') digits--;
      num += '.';
    }
    for (; digits > 0; digits--) num += '0';
    num += tail;
  }
  // A sign is written only for '+' or a non-'+' sign. Zero padding goes between the sign and the
  // digits: "%08.2f" of -3.5 gives "-0003.50".
  if (plus_ || num[0] != '+') {
    if (zero_ && wid_present_ && wid_ > static_cast<int>(num.size())) {
      out_ += num[0];
      Padding(wid_ - static_cast<int>(num.size()));
      out_.append(num, 1);
      return;
    }
    Pad(num);
    return;
  }
  // A positive number without the '+' flag drops its sign.
  Pad(std::string_view(num).substr(1));
}

// length is the byte count, capped by precision. width is the output size before padding: two per
// byte, plus separators under the space flag, and "0x" once or per byte with '#'. "% #x" of "ab"
// is 9 wide: "0x61 0x62".
void Printer::HexString(std::string_view s, const char* digits) {
  int length = static_cast<int>(s.size());
  if (prec_present_ && prec_ < length) length = prec_;
  int width = 2 * length;
  // Empty text prints only the width's padding.
  if (width == 0) {
    if (wid_present_) Padding(wid_);
    return;
  }
  if (space_) {
    if (sharp_) width *= 2;
    width += length - 1;
  } else if (sharp_) {
    width += 2;
  }
  if (wid_present_ && wid_ > width && !minus_) Padding(wid_ - width);
  if (sharp_) out_ += '0', out_ += digits[16];
  for (int i = 0; i < length; i++) {
    if (space_ && i > 0) {
      out_ += ' ';
      if (sharp_) out_ += '0', out_ += digits[16];
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    out_ += digits[c >> 4];
    out_ += digits[c & 0xF];
  }
  if (wid_present_ && wid_ > width && minus_) Padding(wid_ - width);
}

// %v prints plain text unless given as "%#v", which falls through to quoting. %q with '#' uses
// backquotes when CanBackquote allows, and '+' makes the quoting ASCII-only.
void Printer::Str(const std::string& s, char32_t verb) {
  switch (verb) {
    case 'v':
      if (!sharp_v_) return Pad(Truncate(s));
      [[fallthrough]];
    case 'q': {
      std::string t = Truncate(s);
      if (sharp_ && CanBackquote(t)) return Pad("`" + t + "`");
      return Pad(Quote(t, '"', plus_));
    }
    case 's': return Pad(Truncate(s));
    case 'x': return HexString(s, kLower);
    case 'X': return HexString(s, kUpper);
  }
  BadVerb(FmtArg(s), verb);
}

// Produces "%!d(string=x)", or "%!d(<nil>)" for nil. The value is printed as %v under the current
// verb's flags.
void Printer::BadVerb(const FmtArg& a, char32_t verb) {
  out_ += "%!";
  detail::AppendRune(out_, verb);
  out_ += '(';
  if (std::holds_alternative<std::monostate>(a.value())) {
    out_ += "<nil>";
  } else {
    out_ += a.type_name();
    out_ += '=';
    PrintArg(a, 'v');
  }
  out_ += ')';
}

// %T prints the type name, subject to width and precision, for any argument.
void Printer::PrintArg(const FmtArg& a, char32_t verb) {
  if (verb == 'T') return Pad(Truncate(a.type_name()));
  const FmtArg::Holder& v = a.value();
  if (std::holds_alternative<std::monostate>(v)) {
    if (verb == 'v') return Pad("<nil>");
    return BadVerb(a, verb);
  }
  if (auto* b = std::get_if<bool>(&v)) {
    if (verb == 't' || verb == 'v') return Pad(*b ? "true" : "false");
    return BadVerb(a, verb);
  }
  if (auto* s = std::get_if<std::string>(&v)) {
    if (verb == 'v' || verb == 's' || verb == 'q' || verb == 'x' || verb == 'X') return Str(*s, verb);
    return BadVerb(a, verb);
  }
  if (auto* d = std::get_if<double>(&v)) {
    switch (verb) {
      case 'v': return Float(*d, 'g', -1);
      case 'g': case 'G': return Float(*d, verb, -1);
      case 'f': case 'F': case 'e': case 'E': return Float(*d, verb, 6);
    }
    return BadVerb(a, verb);
  }
  // Only the int64 and uint64 alternatives remain at this point.
  bool is_signed = std::holds_alternative<int64_t>(v);
  uint64_t u = is_signed ? static_cast<uint64_t>(std::get<int64_t>(v)) : std::get<uint64_t>(v);
  switch (verb) {
    case 'v':
      // "%#v" of an unsigned value prints hex with a "0x" prefix; signed values stay decimal.
      if (sharp_v_ && !is_signed) {
        sharp_ = true;
        Integer(u, false, 16, verb, kLower);
        sharp_ = false;
        return;
      }
      return Integer(u, is_signed, 10, verb, kLower);
    case 'd': return Integer(u, is_signed, 10, verb, kLower);
    case 'b': return Integer(u, is_signed, 2, verb, kLower);
    case 'o': return Integer(u, is_signed, 8, verb, kLower);
    case 'x': return Integer(u, is_signed, 16, verb, kLower);
    case 'X': return Integer(u, is_signed, 16, verb, kUpper);
    case 'c':
    case 'q': {
      // Values above U+10FFFF become U+FFFD. %q wraps the rune in single quotes with rune
      // escaping, and '+' forces ASCII.
      char32_t r = u > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(u);
      std::string s;
      if (verb == 'c') {
        detail::AppendRune(s, r);
      } else {
        s = "'";
        AppendEscapedRune(s, r, '\'', plus_);
        s += '\'';
      }
      return Pad(s);
    }
  }
  BadVerb(a, verb);
}

// Only integers within ±1,000,000 are accepted. Text, floats or larger values give nullopt but
// still use up the argument.
std::optional<int> Printer::IntArg(size_t& argn) {
  if (argn >= nargs_) return std::nullopt;
  const FmtArg::Holder& v = args_[argn++].value();
  int64_t n;
  if (auto* i = std::get_if<int64_t>(&v)) {
    n = *i;
  } else if (auto* u = std::get_if<uint64_t>(&v)) {
    if (*u > 1000000) return std::nullopt;
    n = static_cast<int64_t>(*u);
  } else {
    return std::nullopt;
  }
  if (n > 1000000 || n < -1000000) return std::nullopt;
  return static_cast<int>(n);
}

// Reads a decimal number at format[i]; returns whether there was one.
bool ParseNum(std::string_view format, size_t& i, int& num) {
  size_t start = i;
  num = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    if (num > 1000000) return false;  // absurd widths stay unparsed, as in Go
    num = num * 10 + (format[i] - '0');
    i++;
  }
  return i > start;
}

std::string Printer::Run(std::string_view format) {
  size_t argn = 0, end = format.size();
  for (size_t i = 0; i < end;) {
    size_t last = i;
    while (i < end && format[i] != '%') i++;
    out_.append(format.substr(last, i - last));
    if (i >= end) break;
    i++;
    ClearFlags();
    for (; i < end; i++) {
      char c = format[i];
      if (c == '#') {
        sharp_ = true;
      } else if (c == '0') {
        zero_ = !minus_;  // zeros pad on the left only
      } else if (c == '+') {
        plus_ = true;
      } else if (c == '-') {
        minus_ = true, zero_ = false;
      } else if (c == ' ') {
        space_ = true;
      } else {
        break;
      }
    }
    // A '*' takes the width from the next argument; a negative one means left-align, so "%*d" with
    // -5 acts as "%-5d".
    if (i < end && format[i] == '*') {
      i++;
      auto w = IntArg(argn);
      wid_present_ = w.has_value();
      wid_ = w.value_or(0);
      if (!wid_present_) out_ += "%!(BADWIDTH)";
      if (wid_ < 0) wid_ = -wid_, minus_ = true, zero_ = false;
    } else {
      wid_present_ = ParseNum(format, i, wid_);
    }
    // A '.' counts only when something follows it. With no digits after it the precision is 0, so
    // "%.s" prints nothing.
    if (i + 1 < end && format[i] == '.') {
      i++;
      if (format[i] == '*') {
        i++;
        auto p = IntArg(argn);
        prec_present_ = p.has_value();
        prec_ = p.value_or(0);
        // A negative precision from '*' means no precision at all.
        if (prec_ < 0) prec_ = 0, prec_present_ = false;
        if (!p.has_value()) out_ += "%!(BADPREC)";
      } else {
        ParseNum(format, i, prec_);
        prec_present_ = true;
      }
    }
    // A format ending after '%' and its flags yields NOVERB and stops.
    if (i >= end) {
      out_ += "%!(NOVERB)";
      break;
    }
    char32_t verb;
    i += detail::DecodeRune(format, i, &verb);
    if (verb == '%') {
      out_ += '%';
    } else if (argn >= nargs_) {
      out_ += "%!";
      detail::AppendRune(out_, verb);
      out_ += "(MISSING)";
    } else {
      // Under %v, '#' is kept as sharp_v_ for the Go-syntax form, and '+' is dropped.
      if (verb == 'v') {
        sharp_v_ = sharp_, sharp_ = false;
        plus_ = false;
      }
      PrintArg(args_[argn++], verb);
    }
  }
  // Leftover arguments are listed with their type names and printed as %v with cleared flags.
  if (argn < nargs_) {
    ClearFlags();
    out_ += "%!(EXTRA ";
    for (size_t k = argn; k < nargs_; k++) {
      if (k > argn) out_ += ", ";
      if (std::holds_alternative<std::monostate>(args_[k].value())) {
        out_ += "<nil>";
      } else {
        out_ += args_[k].type_name();
        out_ += '=';
        PrintArg(args_[k], 'v');
      }
    }
    out_ += ')';
  }
  return std::move(out_);
}

}  // namespace

// Both entry points run one Printer over a borrowed argument array.
std::string Sprintf(std::string_view format, std::initializer_list<FmtArg> args) {
  return Printer(args.begin(), args.size()).Run(format);
}

std::string SprintfList(std::string_view format, std::span<const FmtArg> args) {
  return Printer(args.data(), args.size()).Run(format);
}

// Double-quoted, with printable non-ASCII characters kept as they are.
std::string GoQuote(std::string_view s) { return Quote(s, '"', false); }

}  // namespace qv

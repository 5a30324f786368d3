#include "support/json.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/append.hpp"
#include "support/ascii.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace qv::json {

namespace {

const char kHex[] = "0123456789abcdef";

void AppendEscapedByte(std::string& out, unsigned char c) {
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// The length of each ASCII byte as JSON writes it inside a string: 1, 2 (\n, \r, \t,
// \", \\) or 6 (\u00XX); with HTML escaped, <, > and & take 6. 0 for non-ASCII bytes.
struct EscapeLengths {
  std::array<unsigned char, 256> plain{}, html{};
  constexpr EscapeLengths() {
    for (int c = 0; c < 0x80; ++c) plain[c] = c < 0x20 ? 6 : 1;
    for (int c : {'\n', '\r', '\t', '"', '\\'}) plain[c] = 2;
    html = plain;
    for (int c : {'<', '>', '&'}) html[c] = 6;
  }
};
constexpr EscapeLengths kEscapeLengths;

// Up to eight bytes at `in` (n from 1 to 8) as one word, in memory order, zeros after
// them: from two overlapping loads, which the bytes they share make no difference to.
[[gnu::always_inline]] inline uint64_t LoadShort(const char* in, size_t n) {
  auto byte = [&](size_t k) { return uint64_t{static_cast<unsigned char>(in[k])} << (8 * k); };
  if (n >= 8) {
    uint64_t w;
    std::memcpy(&w, in, 8);
    return w;
  }
  if (n >= 4) {
    uint32_t lo, hi;
    std::memcpy(&lo, in, 4);
    std::memcpy(&hi, in + n - 4, 4);
    return lo | uint64_t{hi} << (8 * (n - 4));
  }
  return byte(0) | byte(n / 2) | byte(n - 1);
}

// Bit k set where byte k of the block needs more than itself inside a JSON string: a
// control byte, a byte from 0x80 up, '"' or '\\'; with HTML escaped also '<', '>' or '&'.
#if defined(__SSE2__)
[[gnu::always_inline]] inline unsigned EscapeMask(__m128i v, bool escape_html) {
  // Bytes from 0x80 up are negative as signed bytes: one comparison finds them and the
  // control bytes.
  __m128i m = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
  m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
  m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  if (escape_html) {
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}
[[gnu::always_inline]] inline unsigned EscapeMask16(const char* in, bool escape_html) {
  return EscapeMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), escape_html);
}
[[gnu::always_inline]] inline unsigned EscapeMask8(uint64_t w, bool escape_html) {
  return EscapeMask(_mm_cvtsi64_si128(static_cast<long long>(w)), escape_html) & 0xFF;
}
#else
unsigned EscapeMask8(uint64_t w, bool escape_html) {
  const auto& len = escape_html ? kEscapeLengths.html : kEscapeLengths.plain;
  unsigned mask = 0;
  for (int k = 0; k < 8; ++k) mask |= static_cast<unsigned>(len[(w >> (8 * k)) & 0xFF] != 1) << k;
  return mask;
}
unsigned EscapeMask16(const char* in, bool escape_html) {
  return EscapeMask8(LoadShort(in, 8), escape_html) | EscapeMask8(LoadShort(in + 8, 8), escape_html) << 8;
}
#endif

// Writes s at p, escaped, as far as its bytes are ASCII, and sets *done to the number of
// bytes of s written; returns the end of what it wrote. p needs room for 6 * s.size() + 16
// bytes. The texts are nearly always ASCII with nothing to escape: they go in blocks of
// sixteen bytes, or of eight and fewer, up to the first byte that needs escaping; the last
// few of a long text as the end of its last sixteen when those came out as they are.
[[gnu::always_inline]] inline char* EscapeAscii(char* p, std::string_view s, bool escape_html, size_t* done) {
  const char* in = s.data();
  const size_t n = s.size();
  size_t i = 0;
  size_t as_is = 0;  // the bytes from here to i came out as they are
  while (i < n) {
    const size_t rest = n - i;
    unsigned mask;  // of the bytes from i on in the block
    size_t block;
    if (rest >= 16) {
      std::memcpy(p, in + i, 16);
      mask = EscapeMask16(in + i, escape_html);
      block = 16;
    } else if (n >= 16 && n - 16 >= as_is) {
      std::memcpy(p + rest - 16, in + n - 16, 16);
      mask = EscapeMask16(in + n - 16, escape_html) >> (16 - rest);
      block = rest;
    } else {
      block = rest < 8 ? rest : 8;
      const uint64_t w = LoadShort(in + i, block);
      std::memcpy(p, &w, 8);
      mask = EscapeMask8(w, escape_html) & ((1U << block) - 1);
    }
    if (mask == 0) {
      p += block;
      i += block;
      continue;
    }
    const size_t plain = static_cast<size_t>(std::countr_zero(mask));
    p += plain;
    i += plain;
    const unsigned char c = static_cast<unsigned char>(in[i]);
    const unsigned char len = (escape_html ? kEscapeLengths.html : kEscapeLengths.plain)[c];
    if (len == 2) {
      p[0] = '\\';
      p[1] = c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : static_cast<char>(c);
      p += 2;
    } else if (len == 6) {
      std::memcpy(p, "\\u00", 4);
      p[4] = kHex[c >> 4];
      p[5] = kHex[c & 0xF];
      p += 6;
    } else {
      break;  // not ASCII: the rest goes the long way
    }
    as_is = ++i;
  }
  *done = i;
  return p;
}

// The room that QuoteAscii needs.
size_t QuotedRoom(std::string_view s) { return 6 * s.size() + 18; }

// Writes the opening quote and s, escaped, as far as its bytes are ASCII; the closing
// quote too when *done (the bytes of s written) is all of s.
[[gnu::always_inline]] inline char* QuoteAscii(char* p, std::string_view s, bool escape_html, size_t* done) {
  *p++ = '"';
  p = EscapeAscii(p, s, escape_html, done);
  if (*done == s.size()) *p++ = '"';
  return p;
}

// Appends s escaped, with UTF-8 checked, and the closing quote.
void AppendEscaped(std::string& out, std::string_view s, bool escape_html) {
  // Bytes that stand as they are: bit 1 always, bit 2 also when HTML is escaped.
  static constexpr auto kPlain = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
      if (c != '"' && c != '\\') t[c] = (c == '<' || c == '>' || c == '&') ? 1 : 3;
    return t;
  }();
  const unsigned char need = escape_html ? 2 : 1;
  auto plain = [need](unsigned char c) { return (kPlain[c] & need) != 0; };
  for (size_t i = 0; i < s.size();) {
    // Runs of bytes that stand as they are go in at once.
    size_t run = i;
    while (run < s.size() && plain(static_cast<unsigned char>(s[run]))) run++;
    if (run > i) {
      out.append(s.substr(i, run - i));
      i = run;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      i++;
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20 || (escape_html && (c == '<' || c == '>' || c == '&')))
            AppendEscapedByte(out, c);
          else
            out += static_cast<char>(c);
      }
      continue;
    }
    char32_t r;
    size_t n = detail::DecodeRune(s, i, &r);
    if (r == 0xFFFD && n == 1) {
      out += "\\ufffd";
    } else if (r == 0x2028 || r == 0x2029) {
      out += r == 0x2028 ? "\\u2028" : "\\u2029";
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  out += '"';
}

void AppendQuoted(std::string& out, std::string_view s, bool escape_html) {
  size_t done = 0;
  AppendInPlace(out, QuotedRoom(s), [&](char* p) { return QuoteAscii(p, s, escape_html, &done); });
  if (done < s.size()) AppendEscaped(out, s.substr(done), escape_html);
}

void Newline(std::string& out, int indent, size_t depth) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * depth, ' ');
}

// A line break and `blanks` blanks at p, which has room for blanks + 9 bytes.
[[gnu::always_inline]] inline char* Newline(char* p, size_t blanks) {
  *p++ = '\n';
  for (size_t k = 0; k < blanks; k += 8) std::memcpy(p + k, "        ", 8);
  return p + blanks;
}

bool IsOpen(char c) { return c == '{' || c == '['; }

// Text handed to a sink goes in pieces of about this size: well below the size at which
// the C library maps fresh memory for a block, so that one buffer serves throughout.
constexpr size_t kPiece = 32 * 1024;

}  // namespace

std::string FormatFloat(double v, int bits) {
  // Not representable in JSON; null is the nearest valid text.
  if (!std::isfinite(v)) return "null";
  double a = std::fabs(v);
  bool exp = false;
  if (a != 0) {
    if (bits == 32) {
      float f = static_cast<float>(a);
      exp = f < 1e-6f || f >= 1e21f;
    } else {
      exp = a < 1e-6 || a >= 1e21;
    }
  }
  detail::Decimal d = detail::ShortestDecimal(v, bits);
  std::string out = std::signbit(v) ? "-" : "";
  if (!exp) return out + detail::ShortestF(d);
  out += detail::ShortestE(d);
  // "e-07" becomes "e-7"
  size_t n = out.size();
  if (n >= 4 && out[n - 4] == 'e' && out[n - 3] == '-' && out[n - 2] == '0') out.erase(n - 2, 1);
  return out;
}

std::string Quote(std::string_view s, bool escape_html) {
  std::string out;
  AppendQuoted(out, s, escape_html);
  return out;
}

Writer::Writer(int indent, bool escape_html) : indent_(indent < 0 ? 0 : indent), escape_html_(escape_html) {}

Writer::Writer(int indent, bool escape_html, io::Writer& sink) : Writer(indent, escape_html) {
  sink_ = &sink;
  out_.reserve(2 * kPiece);
}

void Writer::Flush() {
  if (sink_ == nullptr || out_.empty()) return;
  sink_->Write(out_);
  out_.clear();
}

// The most that Separate writes, with the slack that Newline asks for.
size_t Writer::SeparatorRoom() const { return static_cast<size_t>(indent_) * levels_.size() + 10; }

// What goes before a value: nothing after a key or at the top; else a comma after the
// level's first member, and the line break and indentation of an indented writer.
// levels_ holds '{' or '[' for an open level with no member yet, '}' or ']' after the first.
[[gnu::always_inline]] inline char* Writer::Separate(char* p) {
  if (after_key_) {
    after_key_ = false;
    return p;
  }
  if (levels_.empty()) return p;
  char& top = levels_.back();
  if (IsOpen(top)) {
    top = top == '{' ? '}' : ']';
  } else {
    *p++ = ',';
  }
  return indent_ > 0 ? Newline(p, static_cast<size_t>(indent_) * levels_.size()) : p;
}

// A string, or a key with its colon, after its separator, in one go while it is ASCII.
void Writer::Quoted(std::string_view s, bool key) {
  size_t done = 0;
  AppendInPlace(out_, SeparatorRoom() + QuotedRoom(s) + 2, [&](char* p) {
    // Each setting of escape_html_ gets its own copy of the inlined loop.
    p = escape_html_ ? QuoteAscii(Separate(p), s, true, &done) : QuoteAscii(Separate(p), s, false, &done);
    if (key && done == s.size()) {
      std::memcpy(p, ": ", 2);
      p += indent_ > 0 ? 2 : 1;
    }
    return p;
  });
  if (done < s.size()) {
    AppendEscaped(out_, s.substr(done), escape_html_);
    if (key) out_ += indent_ > 0 ? ": " : ":";
  }
  after_key_ = key;
}

// A value whose text needs no escaping.
void Writer::Scalar(std::string_view text) {
  AppendInPlace(out_, SeparatorRoom() + text.size(), [&](char* p) {
    p = Separate(p);
    if (text.empty()) return p;  // an empty view may hold no pointer to copy from
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
  });
}

Writer& Writer::BeginObject() {
  Scalar("{");
  levels_ += '{';
  return *this;
}

Writer& Writer::BeginArray() {
  Scalar("[");
  levels_ += '[';
  return *this;
}

Writer& Writer::EndObject() { return EndArray(); }

Writer& Writer::EndArray() {
  if (levels_.empty()) return *this;
  const char top = levels_.back();
  levels_.pop_back();
  after_key_ = false;
  const char close = top == '{' || top == '}' ? '}' : ']';
  AppendInPlace(out_, SeparatorRoom(), [&](char* p) {
    if (!IsOpen(top) && indent_ > 0) p = Newline(p, static_cast<size_t>(indent_) * levels_.size());
    *p++ = close;
    return p;
  });
  if (sink_ != nullptr && out_.size() >= kPiece) Flush();
  return *this;
}

Writer& Writer::Key(std::string_view key) {
  Quoted(key, true);
  return *this;
}

Writer& Writer::Encoded(std::string_view json_text) {
  Scalar(json_text);
  return *this;
}

Writer& Writer::String(std::string_view s) {
  Quoted(s, false);
  return *this;
}

Writer& Writer::Int(int64_t v) {
  AppendInPlace(out_, SeparatorRoom() + 20, [&](char* p) {
    p = Separate(p);
    return std::to_chars(p, p + 20, v).ptr;
  });
  return *this;
}

Writer& Writer::Uint(uint64_t v) {
  AppendInPlace(out_, SeparatorRoom() + 20, [&](char* p) {
    p = Separate(p);
    return std::to_chars(p, p + 20, v).ptr;
  });
  return *this;
}

Writer& Writer::Float(double v, int bits) {
  Scalar(FormatFloat(v, bits));
  return *this;
}

Writer& Writer::Bool(bool v) {
  Scalar(v ? "true" : "false");
  return *this;
}

Writer& Writer::Null() {
  Scalar("null");
  return *this;
}

Result<void> Writer::Raw(std::string_view text) {
  if (!Value::accept(text)) return Fail("invalid JSON: " + std::string(text.substr(0, 64)));
  AppendInPlace(out_, SeparatorRoom(), [&](char* p) { return Separate(p); });
  // Copies the tokens as written (number text and duplicate keys kept), laid out
  // like the rest of the output.
  size_t depth = levels_.size();
  auto next_token = [&](size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) i++;
    return i;
  };
  for (size_t i = next_token(0); i < text.size(); i = next_token(i)) {
    char c = text[i];
    if (c == '"') {
      size_t j = i + 1;
      while (text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      for (size_t k = i; k <= j; k++) {
        char s = text[k];
        if (escape_html_ && (s == '<' || s == '>' || s == '&')) {
          AppendEscapedByte(out_, static_cast<unsigned char>(s));
        } else if (escape_html_ && text.substr(k).starts_with("\xE2\x80") && k + 2 <= j &&
                   (text[k + 2] == '\xA8' || text[k + 2] == '\xA9')) {
          out_ += text[k + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          k += 2;
        } else
          out_ += s;
      }
      i = j + 1;
    } else if (c == '{' || c == '[') {
      size_t j = next_token(i + 1);
      char close = c == '{' ? '}' : ']';
      out_ += c;
      if (text[j] == close) {
        out_ += close;
        i = j + 1;
        continue;
      }
      depth++;
      if (indent_ > 0) Newline(out_, indent_, depth);
      i++;
    } else if (c == '}' || c == ']') {
      depth--;
      if (indent_ > 0) Newline(out_, indent_, depth);
      out_ += c;
      i++;
    } else if (c == ',') {
      out_ += ',';
      if (indent_ > 0) Newline(out_, indent_, depth);
      i++;
    } else if (c == ':') {
      out_ += indent_ > 0 ? ": " : ":";
      i++;
    } else {
      size_t j = i;
      while (j < text.size() && !std::strchr(" \t\r\n,:]}", text[j])) j++;
      out_.append(text.substr(i, j - i));
      i = j;
    }
  }
  return {};
}

namespace {

template <class V>
void WriteValue(Writer& w, const V& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object:
      w.BeginObject();
      for (auto it = v.begin(); it != v.end(); ++it) {
        w.Key(it.key());
        WriteValue(w, it.value());
      }
      w.EndObject();
      break;
    case nlohmann::json::value_t::array:
      w.BeginArray();
      for (const auto& e : v) WriteValue(w, e);
      w.EndArray();
      break;
    case nlohmann::json::value_t::string:
      w.String(v.template get_ref<const std::string&>());
      break;
    case nlohmann::json::value_t::boolean:
      w.Bool(v.template get<bool>());
      break;
    case nlohmann::json::value_t::number_integer:
      w.Int(v.template get<int64_t>());
      break;
    case nlohmann::json::value_t::number_unsigned:
      w.Uint(v.template get<uint64_t>());
      break;
    case nlohmann::json::value_t::number_float:
      w.Float(v.template get<double>());
      break;
    default:
      w.Null();
      break;
  }
}

}  // namespace

Writer& Writer::Write(const Value& v) {
  WriteValue(*this, v);
  return *this;
}

Writer& Writer::Write(const OrderedValue& v) {
  WriteValue(*this, v);
  return *this;
}

std::string Encode(const Value& v, int indent, bool escape_html) {
  Writer w(indent, escape_html);
  w.Write(v);
  return w.Take();
}

std::string Encode(const OrderedValue& v, int indent, bool escape_html) {
  Writer w(indent, escape_html);
  w.Write(v);
  return w.Take();
}

Result<void> CheckDepth(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (in_string) {
      if (c == '\\')
        i++;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return Fail("invalid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else if (c == ']' || c == '}') {
      depth--;
    }
  }
  return {};
}

namespace {

// The text of a parse error of the library, without its tag.
std::string ParseErrorText(const std::exception& e) {
  // Drop the library's "[json.exception.parse_error.101] " tag.
  std::string_view what = e.what();
  if (size_t p = what.find("] "); what.starts_with("[json.exception") && p != std::string_view::npos)
    what.remove_prefix(p + 2);
  // The library quotes the token it stopped at, which may be a whole megabyte of digits.
  return CutText(what);
}

}  // namespace

Result<Value> Parse(std::string_view text) {
  if (auto deep = CheckDepth(text); !deep) return Fail(deep.error());
  try {
    return Value::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return Fail("invalid JSON: " + ParseErrorText(e));
  }
}

const Value* Find(const Value& v, std::string_view key) {
  if (!v.is_object()) return nullptr;
  if (auto it = v.find(key); it != v.end()) return &*it;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (AsciiEqualFold(it.key(), key)) return &*it;
  return nullptr;
}

}  // namespace qv::json

#include "support/json.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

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
  m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  if (escape_html) {
    // '"' and '&' differ in one bit only, as do '<' and '>': with it set, one comparison
    // finds both.
    m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8('"' ^ '&')), _mm_set1_epi8('&')));
    m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8('<' ^ '>')), _mm_set1_epi8('>')));
  } else {
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}
[[gnu::always_inline]] inline unsigned EscapeMask16(const char* in, bool escape_html) {
  return EscapeMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), escape_html);
}
[[gnu::always_inline]] inline unsigned EscapeMask8(uint64_t w, bool escape_html) {
  return EscapeMask(_mm_cvtsi64_si128(static_cast<long long>(w)), escape_html) & 0xFF;
}
// Of two words as one block: lo the first eight bytes, hi the next.
[[gnu::always_inline]] inline unsigned EscapeMask2x8(uint64_t lo, uint64_t hi, bool escape_html) {
  return EscapeMask(_mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo)), escape_html);
}
#else
unsigned EscapeMask8(uint64_t w, bool escape_html) {
  const auto& len = escape_html ? kEscapeLengths.html : kEscapeLengths.plain;
  unsigned mask = 0;
  for (int k = 0; k < 8; ++k) mask |= static_cast<unsigned>(len[(w >> (8 * k)) & 0xFF] != 1) << k;
  return mask;
}
unsigned EscapeMask2x8(uint64_t lo, uint64_t hi, bool escape_html) {
  return EscapeMask8(lo, escape_html) | EscapeMask8(hi, escape_html) << 8;
}
unsigned EscapeMask16(const char* in, bool escape_html) {
  return EscapeMask2x8(LoadShort(in, 8), LoadShort(in + 8, 8), escape_html);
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

// Copies n bytes from `from` to p in blocks of sixteen, at least two: p needs room, and
// `from` bytes to read, up to the end of the last block.
[[gnu::always_inline]] inline char* CopyBlocks(char* p, const char* from, size_t n) {
  std::memcpy(p, from, 16);
  std::memcpy(p + 16, from + 16, 16);
  for (size_t k = 32; k < n; k += 16) std::memcpy(p + k, from + k, 16);
  return p + n;
}

// Copies the n bytes at `in` to p in blocks that overlap rather than reach past the end of
// `in` (p needs room for 8 bytes past them), and returns the escape masks of the blocks
// or'ed: 0 when the text stands as it is between quotes.
[[gnu::always_inline]] inline unsigned CopyChecked(char* p, const char* in, size_t n, bool escape_html) {
  unsigned mask = 0;
  if (n > 16) {
    mask = EscapeMask16(in, escape_html);
    std::memcpy(p, in, 16);
    for (size_t k = 16; k + 16 < n; k += 16) {
      mask |= EscapeMask16(in + k, escape_html);
      std::memcpy(p + k, in + k, 16);
    }
    mask |= EscapeMask16(in + n - 16, escape_html);
    std::memcpy(p + n - 16, in + n - 16, 16);
  } else if (n > 8) {
    uint64_t lo, hi;
    std::memcpy(&lo, in, 8);
    std::memcpy(&hi, in + n - 8, 8);
    mask = EscapeMask2x8(lo, hi, escape_html);
    std::memcpy(p, &lo, 8);
    std::memcpy(p + n - 8, &hi, 8);
  } else if (n > 0) {
    const uint64_t w = LoadShort(in, n);
    mask = EscapeMask8(w, escape_html) & ((1U << n) - 1);
    std::memcpy(p, &w, 8);
  }
  return mask;
}

// Writes s between quotes at p unless it needs escaping, and returns the end; else
// nullptr, having written some of it. p needs room for s.size() + 10 bytes.
[[gnu::always_inline]] inline char* QuotePlain(char* p, std::string_view s, bool escape_html) {
  *p++ = '"';
  if (CopyChecked(p, s.data(), s.size(), escape_html) != 0) return nullptr;
  p[s.size()] = '"';
  return p + s.size() + 1;
}

// Text handed to a sink goes in pieces of about this size: well below the size at which
// the C library maps fresh memory for a block, so that one buffer serves throughout.
constexpr size_t kPiece = 32 * 1024;

// Blanks to spare at the end of the separator, so that it goes out in blocks (CopyBlocks).
constexpr size_t kSpare = 32;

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

KeyText KeyText::Of(std::string_view key) {
  const bool plain = std::all_of(key.begin(), key.end(),
                                 [](char c) { return kEscapeLengths.html[static_cast<unsigned char>(c)] == 1; });
  if (!plain) return {};
  // Made while the tables are, which may be on several threads at once; never freed, as
  // the tables that point at them live until the program ends.
  static std::mutex mutex;
  static auto& texts = *new std::map<std::string, std::unique_ptr<char[]>, std::less<>>;
  std::lock_guard lock(mutex);
  auto it = texts.find(key);
  if (it == texts.end()) {
    auto text = std::make_unique_for_overwrite<char[]>(key.size() + 3 + kSpare);
    text[0] = '"';
    std::memcpy(text.get() + 1, key.data(), key.size());
    std::memcpy(text.get() + 1 + key.size(), "\":", 2);
    std::memset(text.get() + key.size() + 3, ' ', kSpare);
    it = texts.emplace(std::string(key), std::move(text)).first;
  }
  KeyText made;
  made.text_ = it->second.get();
  made.size_ = key.size() + 3;
  return made;
}

std::string Quote(std::string_view s, bool escape_html) {
  std::string out;
  AppendQuoted(out, s, escape_html);
  return out;
}

Writer::Writer(int indent, bool escape_html)
    : indent_(indent < 0 ? 0 : indent),
      escape_html_(escape_html),
      separator_(indent_ > 0 ? ",\n" : ","),
      colon_(indent_ > 0 ? 2 : 1) {
  separator_.append(kSpare, ' ');
}

Writer::Writer(int indent, bool escape_html, io::Writer& sink) : Writer(indent, escape_html) {
  sink_ = &sink;
  out_.reserve(2 * kPiece);
}

std::string& Writer::Text() const {
  out_.resize(used_);
  return out_;
}

std::string Writer::Take() {
  std::string text = std::move(Text());
  out_.clear();
  used_ = 0;
  return text;
}

void Writer::Flush() {
  if (sink_ == nullptr || used_ == 0) return;
  sink_->Write(std::string_view(out_.data(), used_));
  used_ = 0;
}

// Where to write at most `most` bytes: past the text, with that much room.
[[gnu::always_inline]] inline char* Writer::Room(size_t most) {
  if (out_.size() - used_ < most) Grow(most);
  return out_.data() + used_;
}

// Room as far as the capacity goes, else twice as much; the bytes of the room are not
// filled first, as they are written before they count as text.
void Writer::Grow(size_t most) {
  const size_t need = used_ + most, capacity = out_.capacity();
  out_.resize_and_overwrite(need <= capacity ? capacity : std::max(need, 2 * capacity),
                            [](char*, size_t n) { return n; });
}

// Where the text of a value goes, with room for `most` bytes: after what goes before it.
// That is nothing after a key or at the top; else a comma after the level's first member,
// and the line break and indentation of an indented writer; then a KeyText that waits.
// What goes before the value after it is the same, until a key or a level says otherwise.
[[gnu::always_inline]] inline char* Writer::Start(size_t most) {
  char* p = Room(next_length_ + kSpare + key_.size_ + kSpare + most);
  p = CopyBlocks(p, separator_.data() + next_from_, next_length_);
  next_from_ = 0;
  next_length_ = between_;
  if (key_) {
    // The blank after the colon is the first of the text's spare ones.
    p = CopyBlocks(p, key_.text_, key_.size_ + colon_ - 1);
    key_ = {};
  }
  return p;
}

// A key that waits goes out on its own, as Key would have written it.
void Writer::SettleKey() {
  Wrote(Start(0));
  next_length_ = 0;
}

// Appends s quoted, escaped where it needs it, after what is written.
void Writer::Escaped(std::string_view s) {
  AppendQuoted(Text(), s, escape_html_);
  used_ = out_.size();
}

// A value whose text needs no escaping.
void Writer::Scalar(std::string_view text) {
  char* p = Start(text.size());
  // An empty view may hold no pointer to copy from.
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  Wrote(p + text.size());
}

[[gnu::always_inline]] inline void Writer::Open(char open, char close) {
  char* p = Start(1);
  *p++ = open;
  Wrote(p);
  Enter(close);
}

// A level opens, with no member yet.
void Writer::Enter(char close) {
  if (depth_ == levels_.size()) levels_.resize(2 * depth_ + 8);
  levels_[depth_++] = close;
  between_ = indent_ > 0 ? 2 + static_cast<size_t>(indent_) * depth_ : 1;
  if (separator_.size() < between_ + kSpare) separator_.resize(between_ + kSpare, ' ');
  next_from_ = 1;
  next_length_ = between_ - 1;
}

Writer& Writer::ContinueArray(bool after_items) {
  if (key_) SettleKey();
  Enter(']');
  if (after_items) {  // as after a member
    next_from_ = 0;
    next_length_ = between_;
  }
  return *this;
}

Writer& Writer::BeginObject() {
  Open('{', '}');
  return *this;
}

Writer& Writer::BeginArray() {
  Open('[', ']');
  return *this;
}

Writer& Writer::EndArray() {
  if (key_) SettleKey();
  if (depth_ == 0) return *this;
  const size_t depth = --depth_;
  const char close = levels_[depth];
  const bool had_members = next_from_ == 0;
  between_ = depth == 0 ? 0 : indent_ > 0 ? 2 + static_cast<size_t>(indent_) * depth : 1;
  char* p = Room(between_ + kSpare + 1);
  // The line break and the blanks of the level it goes back to.
  if (had_members && indent_ > 0) p = CopyBlocks(p, separator_.data() + 1, 1 + static_cast<size_t>(indent_) * depth);
  *p++ = close;
  Wrote(p);
  next_from_ = 0;
  next_length_ = between_;
  if (sink_ != nullptr && used_ >= kPiece) Flush();
  return *this;
}

// s quoted, looked at as it is copied and escaped if need be; then `colon` bytes of ": ".
[[gnu::always_inline]] inline void Writer::Quoted(std::string_view s, size_t colon) {
  char* p = Start(s.size() + 16);
  // Each setting of escape_html_ gets its own copy of the inlined code.
  char* end = escape_html_ ? QuotePlain(p, s, true) : QuotePlain(p, s, false);
  if (end == nullptr) {
    Wrote(p);
    Escaped(s);
    end = Room(2);
  }
  if (colon > 0) std::memcpy(end, ": ", 2);
  Wrote(end + colon);
}

Writer& Writer::Key(std::string_view key) {
  Quoted(key, colon_);
  next_length_ = 0;  // nothing between a key and its value
  return *this;
}

Writer& Writer::Encoded(std::string_view json_text) {
  Scalar(json_text);
  return *this;
}

Writer& Writer::String(std::string_view s) {
  Quoted(s, 0);
  return *this;
}

Writer& Writer::Int(int64_t v) {
  char* p = Start(20);
  Wrote(std::to_chars(p, p + 20, v).ptr);
  return *this;
}

Writer& Writer::Uint(uint64_t v) {
  char* p = Start(20);
  Wrote(std::to_chars(p, p + 20, v).ptr);
  return *this;
}

Writer& Writer::Float(double v, int bits) {
  Scalar(FormatFloat(v, bits));
  return *this;
}

Writer& Writer::Bool(bool v) {
  char* p = Start(5);
  std::memcpy(p, v ? "true" : "false", 5);
  Wrote(p + (v ? 4 : 5));
  return *this;
}

Writer& Writer::Null() {
  char* p = Start(4);
  std::memcpy(p, "null", 4);
  Wrote(p + 4);
  return *this;
}

Result<void> Writer::Raw(std::string_view text) {
  if (!Value::accept(text)) return Fail("invalid JSON: " + std::string(text.substr(0, 64)));
  Wrote(Start(0));
  std::string& out = Text();
  // Copies the tokens as written (number text and duplicate keys kept), laid out
  // like the rest of the output.
  size_t depth = depth_;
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
          AppendEscapedByte(out, static_cast<unsigned char>(s));
        } else if (escape_html_ && text.substr(k).starts_with("\xE2\x80") && k + 2 <= j &&
                   (text[k + 2] == '\xA8' || text[k + 2] == '\xA9')) {
          out += text[k + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          k += 2;
        } else
          out += s;
      }
      i = j + 1;
    } else if (c == '{' || c == '[') {
      size_t j = next_token(i + 1);
      char close = c == '{' ? '}' : ']';
      out += c;
      if (text[j] == close) {
        out += close;
        i = j + 1;
        continue;
      }
      depth++;
      if (indent_ > 0) Newline(out, indent_, depth);
      i++;
    } else if (c == '}' || c == ']') {
      depth--;
      if (indent_ > 0) Newline(out, indent_, depth);
      out += c;
      i++;
    } else if (c == ',') {
      out += ',';
      if (indent_ > 0) Newline(out, indent_, depth);
      i++;
    } else if (c == ':') {
      out += indent_ > 0 ? ": " : ":";
      i++;
    } else {
      size_t j = i;
      while (j < text.size() && !std::strchr(" \t\r\n,:]}", text[j])) j++;
      out.append(text.substr(i, j - i));
      i = j;
    }
  }
  used_ = out.size();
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

namespace {

// The four hex digits at p as a code unit, or -1.
long Hex4At(const char* p, const char* end) {
  if (end - p < 4) return -1;
  long v = 0;
  for (int i = 0; i < 4; i++) {
    const char c = p[i];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return -1;
    v = v << 4 | d;
  }
  return v;
}

}  // namespace

std::optional<std::string> MendStrings(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  std::string out;
  const char* kept = p;  // what is not yet in `out`
  auto mend = [&](const char* from, const char* to, std::string_view with) {
    out.append(kept, from).append(with);
    kept = to;
  };
  for (;;) {
    // Between strings only a quote matters: it opens one.
    p = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
    if (p == nullptr) break;
    p++;
    while (p < end) {
      while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
             static_cast<unsigned char>(*p) < 0x80)
        p++;
      if (p == end) break;
      const auto c = static_cast<unsigned char>(*p);
      if (c == '"') {
        p++;
        break;
      }
      if (c >= 0x80) {
        char32_t r;
        const size_t n = detail::DecodeRune(text, static_cast<size_t>(p - text.data()), &r);
        if (n == 1) mend(p, p + 1, "\xEF\xBF\xBD");  // a well-formed sequence above ASCII is longer
        p += n;
      } else if (c == '\\' && end - p >= 6 && p[1] == 'u') {
        const long unit = Hex4At(p + 2, end);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && end - p >= 12 && p[6] == '\\' && p[7] == 'u') {
          const long next = Hex4At(p + 8, end);
          if (next >= 0xDC00 && next <= 0xDFFF) {
            p += 12;  // a pair
            continue;
          }
        }
        // Alone; an escape after it is read on its own, whatever it is.
        if (high || low) mend(p, p + 6, "\\ufffd");
        p += unit >= 0 ? 6 : 2;
      } else {
        p += c == '\\' ? 2 : 1;  // any other escape; a control character is left to the parser
      }
    }
    if (p >= end) break;
  }
  if (kept == text.data()) return std::nullopt;
  out.append(kept, end);
  return out;
}

Result<Value> Parse(std::string_view text) {
  if (auto deep = CheckDepth(text); !deep) return Fail(deep.error());
  try {
    return Value::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return Fail("invalid JSON: " + ParseErrorText(e));
  }
}

Result<Value> ParseReply(std::string_view text, std::string_view what, bool first_value_only) {
  if (auto deep = CheckDepth(text); !deep) return Fail(deep.error());
  std::optional<std::string> mended;
  for (;;) {
    const std::string_view read = mended ? std::string_view(*mended) : text;
    try {
      if (!first_value_only) return Value::parse(read);
      // A lenient parse (strict = false) stops after the first value. The library offers
      // it publicly only through C++ streams, so its parser is used directly, as its
      // stream operator does.
      Value v;
      auto input = nlohmann::detail::input_adapter(read);
      nlohmann::detail::parser<Value, decltype(input)>(std::move(input)).parse(false, v);
      return v;
    } catch (const nlohmann::json::parse_error& e) {
      if (!mended && (mended = MendStrings(text))) continue;
      return Fail(UnreadableReply(what, e.byte > read.size()));
    } catch (const nlohmann::json::exception&) {
      return Fail(UnreadableReply(what, false));
    }
  }
}

std::string UnreadableReply::Message() const {
  return what_ + (cut_short_ ? " ends before its JSON does" : " is not JSON");
}

const Value* Find(const Value& v, std::string_view key) {
  if (!v.is_object()) return nullptr;
  if (auto it = v.find(key); it != v.end()) return &*it;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (AsciiEqualFold(it.key(), key)) return &*it;
  return nullptr;
}

}  // namespace qv::json

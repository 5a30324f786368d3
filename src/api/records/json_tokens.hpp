// A small strict JSON reader that hands a SAX handler the events nlohmann-json's own
// SAX parser gives for the same text, in the same order, quickly: strings are scanned
// for their end 32 bytes at a time and handed over as views of the text (copied only
// when they hold an escape), numbers are read with std::from_chars. The handler takes
// keys and strings as std::string_view, valid until it returns. It reads only what it
// is sure of (the common case of replies); at anything else (a syntax error, a BOM, a
// number out of range, a bad escape, invalid UTF-8, very deep nesting) it gives up,
// and the caller parses the text the usual way, which then says exactly what is wrong.
// Its tokens (tokens::Lexer) serve stream_decode.cpp's typed reader too. Included by
// stream_decode.cpp and its checks only.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::api::detail {

enum class Tokenized : uint8_t {
  kDone,     // every event handed over, and the text ended there
  kStopped,  // the handler returned false (it says why)
  kGaveUp,   // the text is not read here: events may have been handed over, start again
};

namespace tokens {

#if defined(__SSE2__)
// A bit for each of the sixteen bytes at p that a string cannot simply copy (see
// PlainRunEnd); as signed bytes, control characters and UTF-8 are below 0x20.
[[gnu::always_inline]] inline unsigned StopBits16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hits =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                   _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// The first byte of [p, end) that a string cannot simply copy: '"', '\\', a control
// character or a byte of a UTF-8 sequence; `end` when there is none.
inline const char* PlainRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned mask = StopBits16(p)) return p + std::countr_zero(mask);
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t quote = w ^ (kOnes * '"');
      const uint64_t slash = w ^ (kOnes * '\\');
      // A byte's high bit is set where it is zero (quote, slash), below 0x20, or non-ASCII.
      // A borrow may set bits above the first such byte only, so the lowest is exact.
      const uint64_t hits =
          (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | ((w - kOnes * 0x20) & ~w) | w) & kHigh;
      if (hits) return p + (std::countr_zero(hits) >> 3);
      p += 8;
    }
  }
  for (; p < end; p++) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
  }
  return p;
}

// The length of the well-formed UTF-8 sequence at p (its first byte >= 0x80), or 0.
inline size_t Utf8Length(const char* p, const char* end) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  const size_t left = static_cast<size_t>(end - p);
  auto in = [&](size_t i, unsigned lo, unsigned hi) { return i < left && u[i] >= lo && u[i] <= hi; };
  const unsigned c = u[0];
  if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
    const unsigned hi = c == 0xED ? 0x9F : 0xBF;
    return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
    return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as read: an integer that fits 64 bits as such (signed when it has a sign, as
// the usual parser reads it, so "-0" is a signed zero integer), anything else a double.
struct Number {
  enum Kind : uint8_t { kUnsigned, kSigned, kFloat } kind = kUnsigned;
  uint64_t u = 0;
  int64_t i = 0;
  double d = 0;
};

// JSON's tokens read one at a time from p: each reading takes one token and moves p
// behind it, or says false at anything it is not sure of (then p is anywhere).
class Lexer {
 public:
  explicit Lexer(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

  const char* p;
  const char* end;

  // Replies seldom hold blanks: one test for the common case, in line.
  [[gnu::always_inline]] void Space() {
    while (p < end && static_cast<unsigned char>(*p) <= ' ' && IsSpace(*p)) p++;
  }

  // The colon after a key; then p is at the value.
  [[gnu::always_inline]] bool Colon() {
    Space();
    if (p == end || *p != ':') return false;
    p++;
    Space();
    return true;
  }

  // What follows a value in an object or array, read: a comma (kMore) or the `close`
  // that ends it (kEnd); blanks may come before either.
  enum class Then : uint8_t { kMore, kEnd, kBad };
  [[gnu::always_inline]] Then Next(char close) {
    if (p < end && *p == ',') {
      p++;
      return Then::kMore;
    }
    Space();
    if (p == end) return Then::kBad;
    const char c = *p++;
    return c == ',' ? Then::kMore : c == close ? Then::kEnd : Then::kBad;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end - p) < word.size() || std::memcmp(p, word.data(), word.size()) != 0) return false;
    p += word.size();
    return true;
  }

  // The rest of a string whose opening quote is behind p: `out` views it in the text,
  // or in a buffer of the lexer's (valid till the next string) when it holds an escape.
  [[gnu::always_inline]] bool String(std::string_view& out) {
#if defined(__SSE2__)
    // Most strings are plain text, found in line, 32 bytes at a time.
    for (const char* q = p; end - q >= 32; q += 32) {
      const unsigned mask = StopBits16(q) | StopBits16(q + 16) << 16;
      if (mask == 0) continue;
      q += std::countr_zero(mask);
      if (*q != '"') break;
      out = std::string_view(p, static_cast<size_t>(q - p));
      p = q + 1;
      return true;
    }
#endif
    const std::string_view any = AnyString();
    if (any.data() == nullptr) return false;
    out = any;
    return true;
  }

  // A number at p (false for one out of a double's range).
  bool ReadNumber(Number& out) {
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) p++;
    if (p == end) return false;
    if (*p == '0') {
      p++;
    } else if (*p >= '1' && *p <= '9') {
      while (p < end && IsDigit(*p)) p++;
    } else {
      return false;
    }
    bool integer = true;
    if (p < end && *p == '.') {
      p++;
      if (p == end || !IsDigit(*p)) return false;
      while (p < end && IsDigit(*p)) p++;
      integer = false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      p++;
      if (p < end && (*p == '+' || *p == '-')) p++;
      if (p == end || !IsDigit(*p)) return false;
      while (p < end && IsDigit(*p)) p++;
      integer = false;
    }
    if (integer && negative) {
      const auto r = std::from_chars(start, p, out.i);
      if (r.ec == std::errc() && r.ptr == p) {
        out.kind = Number::kSigned;
        return true;
      }
    } else if (integer) {
      const auto r = std::from_chars(start, p, out.u);
      if (r.ec == std::errc() && r.ptr == p) {
        out.kind = Number::kUnsigned;
        return true;
      }
    }
    const auto r = std::from_chars(start, p, out.d);
    out.kind = Number::kFloat;
    return r.ec == std::errc() && r.ptr == p && std::isfinite(out.d);
  }

 private:
  // String, for any string; a view of no data when it is not read.
  std::string_view AnyString() {
    const char* run = p;
    const char* q = PlainRunEnd(p, end);
    // No escape: the text itself, once its UTF-8 is checked.
    for (;;) {
      if (q == end) return {};
      const auto c = static_cast<unsigned char>(*q);
      if (c == '"') {
        p = q + 1;
        return std::string_view(run, static_cast<size_t>(q - run));
      }
      if (c == '\\') break;
      if (c < 0x80) return {};  // a control character
      const size_t n = Utf8Length(q, end);
      if (n == 0) return {};
      q = PlainRunEnd(q + n, end);
    }
    // An escape: the text up to it, then the rest unescaped.
    unescaped_.clear();
    for (;;) {
      if (q == end) return {};
      const auto c = static_cast<unsigned char>(*q);
      if (c == '"') {
        unescaped_.append(run, q);
        p = q + 1;
        return unescaped_;
      }
      if (c >= 0x80) {
        const size_t n = Utf8Length(q, end);
        if (n == 0) return {};
        q += n;
      } else if (c == '\\') {
        unescaped_.append(run, q);
        p = q + 1;
        if (!Escape(unescaped_)) return {};
        run = q = p;
      } else {
        return {};  // a control character
      }
      q = PlainRunEnd(q, end);
    }
  }

  // One escape, its backslash behind p.
  bool Escape(std::string& out) {
    if (p == end) return false;
    const char c = *p++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out.push_back(c);
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t cp = 0;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
      p += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return true;
  }

  bool Hex4(uint32_t& cp) {
    if (end - p < 4) return false;
    for (int i = 0; i < 4; i++) {
      const char c = *p++;
      uint32_t d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return false;
      cp = cp << 4 | d;
    }
    return true;
  }

  std::string unescaped_;  // the last string that held an escape
};

}  // namespace tokens

template <class Sax>
class JsonTokenizer {
 public:
  JsonTokenizer(std::string_view text, Sax& sax) : lex_(text), sax_(sax) {
    // A handler may follow the place in the text that the reader has come to.
    if constexpr (requires { sax_.follow(&lex_.p, lex_.end); }) sax_.follow(&lex_.p, lex_.end);
  }

  Tokenized Run() {
    // Nesting is kept as a bit per level: set for an object.
    lex_.Space();
    for (;;) {
      // A value starts at p.
      if (lex_.p == lex_.end) return Tokenized::kGaveUp;
      switch (*lex_.p) {
        case '{':
          lex_.p++;
          if (depth_ == kMaxLevels) return Tokenized::kGaveUp;
          if (!sax_.start_object(size_t(-1))) return Tokenized::kStopped;
          Push(true);
          lex_.Space();
          if (lex_.p < lex_.end && *lex_.p == '}') {
            lex_.p++;
            if (!Close()) return Tokenized::kStopped;
            break;
          }
          if (!Key()) return result_;
          continue;
        case '[':
          lex_.p++;
          if (depth_ == kMaxLevels) return Tokenized::kGaveUp;
          if (!sax_.start_array(size_t(-1))) return Tokenized::kStopped;
          Push(false);
          lex_.Space();
          if (lex_.p < lex_.end && *lex_.p == ']') {
            lex_.p++;
            if (!Close()) return Tokenized::kStopped;
            break;
          }
          continue;
        case '"': {
          lex_.p++;
          std::string_view text;
          if (!lex_.String(text)) return Tokenized::kGaveUp;
          if (!sax_.string(text)) return Tokenized::kStopped;
          break;
        }
        case 't':
          if (!lex_.Literal("true")) return Tokenized::kGaveUp;
          if (!sax_.boolean(true)) return Tokenized::kStopped;
          break;
        case 'f':
          if (!lex_.Literal("false")) return Tokenized::kGaveUp;
          if (!sax_.boolean(false)) return Tokenized::kStopped;
          break;
        case 'n':
          if (!lex_.Literal("null")) return Tokenized::kGaveUp;
          if (!sax_.null()) return Tokenized::kStopped;
          break;
        default:
          if (!Number()) return result_;
          break;
      }
      // A value ended: what follows it in the open object or array, if any.
      for (;;) {
        lex_.Space();
        if (depth_ == 0) return lex_.p == lex_.end ? Tokenized::kDone : Tokenized::kGaveUp;
        if (lex_.p == lex_.end) return Tokenized::kGaveUp;
        const char c = *lex_.p++;
        const bool object = InObject();
        if (c == ',') {
          lex_.Space();
          if (object && !Key()) return result_;
          break;
        }
        if (c != (object ? '}' : ']')) return Tokenized::kGaveUp;
        if (!Close()) return Tokenized::kStopped;
      }
    }
  }

 private:
  static constexpr int kMaxLevels = 1024;

  void Push(bool object) {
    uint64_t& word = levels_[depth_ >> 6];
    const uint64_t bit = uint64_t{1} << (depth_ & 63);
    word = object ? word | bit : word & ~bit;
    depth_++;
  }
  bool InObject() const { return (levels_[(depth_ - 1) >> 6] >> ((depth_ - 1) & 63)) & 1; }
  bool Close() {
    const bool object = InObject();
    depth_--;
    return object ? sax_.end_object() : sax_.end_array();
  }

  // An object's key at p and its colon; then p is at the value. On false, result_ says why.
  bool Key() {
    result_ = Tokenized::kGaveUp;
    if (lex_.p == lex_.end || *lex_.p != '"') return false;
    lex_.p++;
    if constexpr (requires { sax_.expected_key(); }) {
      // A handler may name the key it expects next (one with no byte that JSON
      // escapes): when the text holds it, it is taken without a scan or a lookup.
      if (Ahead(sax_.expected_key())) {
        if (!Handed(sax_.expected_key_read())) return false;
        return lex_.Colon();
      }
    }
    std::string_view key;
    if (!lex_.String(key)) return false;
    if (!Handed(sax_.key(key))) return false;
    return lex_.Colon();
  }

  // Whether `key` and its closing quote are at p (never for an empty key); if so, p
  // is moved behind them.
  bool Ahead(std::string_view key) {
    const size_t n = key.size();
    if (n == 0 || static_cast<size_t>(lex_.end - lex_.p) <= n || lex_.p[n] != '"' ||
        std::memcmp(lex_.p, key.data(), n) != 0)
      return false;
    lex_.p += n + 1;
    return true;
  }

  // A number at p. On false, result_ says why.
  bool Number() {
    result_ = Tokenized::kGaveUp;
    tokens::Number n;
    if (!lex_.ReadNumber(n)) return false;
    switch (n.kind) {
      case tokens::Number::kSigned:
        return Handed(sax_.number_integer(n.i));
      case tokens::Number::kUnsigned:
        return Handed(sax_.number_unsigned(n.u));
      case tokens::Number::kFloat:
        break;
    }
    return Handed(sax_.number_float(n.d, no_text_));
  }

  bool Handed(bool ok) {
    if (!ok) result_ = Tokenized::kStopped;
    return ok;
  }

  tokens::Lexer lex_;
  Sax& sax_;
  int depth_ = 0;
  uint64_t levels_[kMaxLevels / 64] = {};
  Tokenized result_ = Tokenized::kGaveUp;
  const std::string no_text_;
};

// The events a reader hands over, as text: for the checks that compare this reader with
// the library's own (it accepts nothing, binary or an error, from either).
struct EventLog {
  std::string text;
  bool null() { return Add("n"); }
  bool boolean(bool v) { return Add(v ? "t" : "f"); }
  bool number_integer(int64_t v) { return Add("i" + std::to_string(v)); }
  bool number_unsigned(uint64_t v) { return Add("u" + std::to_string(v)); }
  bool number_float(double v, const std::string&) { return Add("d" + std::to_string(std::bit_cast<uint64_t>(v))); }
  bool string(std::string_view v) { return Add("s" + std::to_string(v.size()) + ":" + std::string(v)); }
  bool key(std::string_view v) { return Add("k" + std::to_string(v.size()) + ":" + std::string(v)); }
  bool start_object(size_t) { return Add("{"); }
  bool end_object() { return Add("}"); }
  bool start_array(size_t) { return Add("["); }
  bool end_array() { return Add("]"); }
  template <class Binary>
  bool binary(Binary&) {
    return false;
  }
  template <class Exception>
  bool parse_error(size_t, const std::string&, const Exception&) {
    return false;
  }

 private:
  bool Add(const std::string& event) {
    text += event;
    text += ';';
    return true;
  }
};

// Hands `sax` the events of `text`; see JsonTokenizer.
template <class Sax>
Tokenized Tokenize(std::string_view text, Sax& sax) {
  return JsonTokenizer<Sax>(text, sax).Run();
}

}  // namespace qv::api::detail

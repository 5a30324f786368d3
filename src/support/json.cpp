#include "support/json.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Whether any of the eight bytes of w needs more than itself inside a JSON string: a
// control byte, a byte from 0x80 up, '"' or '\\'; with HTML escaped also '<', '>' or '&'.
// (The tests for a zero byte and for a byte below a bound are exact about whether one
// exists, which is all that is asked.)
constexpr bool NeedsEscape(uint64_t w, bool escape_html) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  auto has_zero = [](uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
  auto has_byte = [&](uint64_t v, unsigned char c) { return has_zero(v ^ (kOnes * c)); };
  if ((w & kHigh) != 0 || (((w - kOnes * 0x20) & ~w & kHigh) != 0)) return true;
  if (has_byte(w, '"') || has_byte(w, '\\')) return true;
  return escape_html && (has_byte(w, '<') || has_byte(w, '>') || has_byte(w, '&'));
}

// Writes the opening quote and then s, escaped, as far as its bytes are ASCII, straight
// into the string's room; the closing quote too when s is all ASCII. Returns the number
// of bytes of s written. The texts of help and metadata records are long and full of
// line breaks and tabs, and nearly always ASCII: runs of eight bytes that need no
// escaping are copied whole.
size_t AppendQuotedAscii(std::string& out, std::string_view s, bool escape_html) {
  const auto& len = escape_html ? kEscapeLengths.html : kEscapeLengths.plain;
  const auto* in = reinterpret_cast<const unsigned char*>(s.data());
  size_t done = 0;
  const size_t at = out.size();
  out.resize_and_overwrite(at + 6 * s.size() + 2, [&](char* buf, size_t) {
    char* p = buf + at;
    *p++ = '"';
    const size_t n_in = s.size();
    size_t i = 0;
    bool ascii = true;
    while (ascii && i < n_in) {
      if (i + 8 <= n_in) {
        uint64_t w;
        std::memcpy(&w, in + i, 8);
        if (!NeedsEscape(w, escape_html)) {
          std::memcpy(p, in + i, 8);
          p += 8;
          i += 8;
          continue;
        }
      }
      // A run with a byte to escape goes a byte at a time.
      for (const size_t stop = std::min(n_in, i + 8); i < stop; ++i) {
        const unsigned char c = in[i];
        const unsigned char n = len[c];
        if (n == 1) {
          *p++ = static_cast<char>(c);
        } else if (n == 2) {
          p[0] = '\\';
          p[1] = c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : static_cast<char>(c);
          p += 2;
        } else if (n == 6) {
          std::memcpy(p, "\\u00", 4);
          p[4] = kHex[c >> 4];
          p[5] = kHex[c & 0xF];
          p += 6;
        } else {
          ascii = false;  // not ASCII: the rest goes the long way
          break;
        }
      }
    }
    if (i == n_in) *p++ = '"';
    done = i;
    return static_cast<size_t>(p - buf);
  });
  return done;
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
  const size_t done = AppendQuotedAscii(out, s, escape_html);
  if (done < s.size()) AppendEscaped(out, s.substr(done), escape_html);
}

void Newline(std::string& out, int indent, size_t depth) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * depth, ' ');
}

bool IsOpen(char c) { return c == '{' || c == '['; }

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
  out.reserve(s.size() + 2);
  AppendQuoted(out, s, escape_html);
  return out;
}

Writer::Writer(int indent, bool escape_html) : indent_(indent < 0 ? 0 : indent), escape_html_(escape_html) {}

// levels_ holds '{' or '[' for an open level with no member yet, '}' or ']' after the first.
void Writer::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  char& top = levels_.back();
  if (IsOpen(top)) {
    top = top == '{' ? '}' : ']';
  } else {
    out_ += ',';
  }
  if (indent_ > 0) Newline(out_, indent_, levels_.size());
}

Writer& Writer::BeginObject() {
  BeforeValue();
  out_ += '{';
  levels_ += '{';
  return *this;
}

Writer& Writer::BeginArray() {
  BeforeValue();
  out_ += '[';
  levels_ += '[';
  return *this;
}

Writer& Writer::EndObject() { return EndArray(); }

Writer& Writer::EndArray() {
  if (levels_.empty()) return *this;
  char top = levels_.back();
  levels_.pop_back();
  after_key_ = false;
  bool object = top == '{' || top == '}';
  if (!IsOpen(top) && indent_ > 0) Newline(out_, indent_, levels_.size());
  out_ += object ? '}' : ']';
  return *this;
}

Writer& Writer::Key(std::string_view key) {
  BeforeValue();
  AppendQuoted(out_, key, escape_html_);
  out_ += ':';
  if (indent_ > 0) out_ += ' ';
  after_key_ = true;
  return *this;
}

Writer& Writer::Encoded(std::string_view json_text) {
  BeforeValue();
  out_ += json_text;
  return *this;
}

Writer& Writer::String(std::string_view s) {
  BeforeValue();
  AppendQuoted(out_, s, escape_html_);
  return *this;
}

Writer& Writer::Int(int64_t v) {
  BeforeValue();
  out_ += std::to_string(v);
  return *this;
}

Writer& Writer::Uint(uint64_t v) {
  BeforeValue();
  out_ += std::to_string(v);
  return *this;
}

Writer& Writer::Float(double v, int bits) {
  BeforeValue();
  out_ += FormatFloat(v, bits);
  return *this;
}

Writer& Writer::Bool(bool v) {
  BeforeValue();
  out_ += v ? "true" : "false";
  return *this;
}

Writer& Writer::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

Result<void> Writer::Raw(std::string_view text) {
  if (!Value::accept(text)) return Fail("invalid JSON: " + std::string(text.substr(0, 64)));
  BeforeValue();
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

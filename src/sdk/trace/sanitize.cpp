// Masking of secrets in trace dumps. Three passes over the whole text, each a small
// scanner rather than a regular expression, so that large bodies cost one pass and no
// stack: header lines, then form and query values, then JSON string members.
#include <array>
#include <cctype>

#include "sdk/http/transport.hpp"
#include "sdk/trace/trace.hpp"
#include "support/ascii.hpp"

namespace qv::sdk::trace {

namespace {

constexpr size_t npos = std::string_view::npos;

// Key words whose values are masked wherever they appear in a form, query or JSON key.
constexpr std::array<std::string_view, 8> kSecretWords = {"secret",       "psk",     "passphrase", "private_key",
                                                          "access_token", "api_key", "api-key",    "authorization"};
// Words of header names whose value is masked, besides the names beginning with X-Auth.
constexpr std::array<std::string_view, 9> kSecretHeaderWords = {
    "authorization", "authenticate", "cookie", "token", "api-key", "apikey", "secret", "password", "passcode"};

bool ContainsSecretWord(const std::string& lower_key) {
  for (auto w : kSecretWords)
    if (lower_key.find(w) != npos) return true;
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Length of the header name whose value the line hides, or npos. A header line is a
// token, a colon and the value, so quoted JSON keys of a body are never taken for one.
size_t HiddenHeaderName(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == npos || !http::IsHTTPToken(line.substr(0, colon))) return npos;
  std::string name = AsciiLower(line.substr(0, colon));
  if (name.starts_with("x-auth")) return colon;
  for (auto w : kSecretHeaderWords)
    if (name.find(w) != npos) return colon;
  return npos;
}

// The value of a hidden header runs to the end of its line, a carriage return included.
std::string MaskHeaderLines(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    size_t eol = in.find('\n', i);
    if (eol == npos) eol = in.size();
    std::string_view line = in.substr(i, eol - i);
    size_t name = HiddenHeaderName(line);
    if (name != npos) {
      out.append(line.substr(0, name)).append(": ").append(kPrivateDataHidden);
    } else {
      out.append(line);
    }
    if (eol < in.size()) out += '\n';
    i = eol + 1;
  }
  return out;
}

bool IsKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '[' || c == ']' ||
         c == '%';
}

bool FormKeyHidden(std::string_view key) {
  std::string k = AsciiLower(key);
  for (std::string_view w : {"password", "token", "apikey", "passcode"})
    if (k.ends_with(w)) return true;
  return ContainsSecretWord(k);
}

// A hidden value runs to the next '&', or to the end of the whole text when none follows.
std::string MaskFormValues(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t copied = 0;
  size_t eq = in.find('=');
  while (eq != npos) {
    size_t k = eq;
    while (k > 0 && IsKeyChar(in[k - 1])) k--;
    if (!FormKeyHidden(in.substr(k, eq - k))) {
      eq = in.find('=', eq + 1);
      continue;
    }
    out.append(in.substr(copied, eq + 1 - copied)).append(kPrivateDataHidden);
    size_t amp = in.find('&', eq + 1);
    if (amp == npos) return out;
    copied = amp;
    eq = in.find('=', amp + 1);
  }
  out.append(in.substr(copied));
  return out;
}

bool JsonKeyHidden(std::string_view key) {
  std::string k = AsciiLower(key);
  if (ContainsSecretWord(k)) return true;
  // The word must stand after the key's last '_': "refresh_token" is hidden, "token_type" is not.
  size_t underscore = k.rfind('_');
  std::string_view tail = underscore == npos ? std::string_view(k) : std::string_view(k).substr(underscore + 1);
  for (std::string_view w : {"password", "token", "apikey", "passcode"})
    if (tail.find(w) != npos) return true;
  return false;
}

// A console address (the href of a console access token) opens the console by itself:
// any JSON string that is a web socket URL is hidden, whatever its key.
bool IsWebSocketURL(std::string_view in, size_t open) {
  std::string_view rest = in.substr(open + 1);
  return rest.starts_with("wss://") || rest.starts_with("ws://");
}

// Index of the quote that closes the JSON string opened at `open`, or npos.
size_t StringEnd(std::string_view in, size_t open) {
  for (size_t i = open + 1; i < in.size(); i++) {
    if (in[i] == '\\') {
      i++;
    } else if (in[i] == '"') {
      return i;
    }
  }
  return npos;
}

// "key": "value" (blanks allowed around the colon) becomes "key":"[PRIVATE DATA HIDDEN]";
// values that are not strings stay.
std::string MaskJsonMembers(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t copied = 0;
  size_t s = in.find('"');
  while (s != npos) {
    size_t q = in.find('"', s + 1);
    if (q == npos) break;
    std::string_view key = in.substr(s + 1, q - s - 1);
    size_t end = npos;
    size_t colon = q + 1;
    while (colon < in.size() && IsBlank(in[colon])) colon++;
    if (colon < in.size() && in[colon] == ':') {
      size_t v = colon + 1;
      while (v < in.size() && IsBlank(in[v])) v++;
      if (v < in.size() && in[v] == '"' && (JsonKeyHidden(key) || IsWebSocketURL(in, v))) end = StringEnd(in, v);
    }
    if (end == npos) {
      s = q;  // the next string may start at this quote
      continue;
    }
    out.append(in.substr(copied, s - copied)).append("\"").append(key).append("\":\"");
    out.append(kPrivateDataHidden).append("\"");
    copied = end + 1;
    s = in.find('"', copied);
  }
  out.append(in.substr(copied));
  return out;
}

}  // namespace

std::string Sanitize(std::string_view text) { return MaskJsonMembers(MaskFormValues(MaskHeaderLines(text))); }

}  // namespace qv::sdk::trace

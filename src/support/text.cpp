/*
 * Checks and repairs text from outside the program. It can flag control characters or a size over
 * a limit in a header value, and it finds ill-formed UTF-8 through DecodeRune. MendUTF8 repairs
 * bad bytes one at a time, and CutText mends the text before cutting it to a readable length that
 * keeps characters whole.
 */
#include "support/text.hpp"

#include "support/utf8.hpp"

namespace qv {

bool HasControlCharacter(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

std::optional<std::string> RefusedValue(std::string_view name, std::string_view value, size_t max) {
  if (value.size() > max)
    return std::string(name) + " is longer than " + std::to_string(max) + " bytes (" + std::to_string(value.size()) +
           ")";
  if (HasControlCharacter(value)) return std::string(name) + " holds a control character";
  return std::nullopt;
}

std::optional<size_t> FirstIllFormedUTF8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t r;
    const size_t n = detail::DecodeRune(s, i, &r);
    if (n == 1) return i;  // a well-formed sequence above ASCII is longer
    i += n;
  }
  return std::nullopt;
}

std::string MendUTF8(std::string_view s) {
  std::string out;
  // Each pass replaces exactly one bad byte and resumes after it, so a, byte 0xFF, b becomes a,
  // the three bytes of U+FFFD, then b.
  while (std::optional<size_t> at = FirstIllFormedUTF8(s)) {
    out.append(s.substr(0, *at)).append("\xEF\xBF\xBD");
    s.remove_prefix(*at + 1);
  }
  return out.append(s);
}

std::string CutText(std::string_view s, size_t limit) {
  std::string text = MendUTF8(s);
  if (text.size() <= limit) return text;
  const size_t whole = text.size();
  // The size exceeds limit here, so text[end] is always inside the text; if every byte back to the
  // start is a continuation byte, the cut leaves nothing.
  size_t end = limit;
  // Back over continuation bytes, so that no character is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end--;
  text.resize(end);
  return text + " ... [" + std::to_string(whole) + " bytes in all]";
}

}  // namespace qv

#include "sdk/terminal/color.hpp"

#include <unistd.h>

#include <algorithm>

#include "platform/platform.hpp"
#include "sdk/env/env.hpp"
#include "support/text.hpp"

namespace qv::sdk::terminal {

namespace {

// Set during start-up (before any other thread exists), read afterwards.
std::string& SettingRef() {
  static std::string setting;
  return setting;
}

int& OffState() {  // -1 until first decided
  static int state = -1;
  return state;
}

std::string Wrap(std::string_view text, std::string_view attrs) {
  if (ColorsOff()) return std::string(text);
  std::string out = "\x1b[";
  out.append(attrs).append("m").append(text).append("\x1b[0m");
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The colour codes Wrap writes, and no others: a server's text that holds one of
// another kind (conceal, background, cursor moves) is shown, not obeyed.
size_t OwnColorCodeAt(std::string_view s, size_t i) {
  for (std::string_view code : {"\x1b[0m", "\x1b[1m", "\x1b[31;1m", "\x1b[32;1m", "\x1b[33;1m", "\x1b[35;1m",
                                "\x1b[36;1m"})
    if (s.compare(i, code.size(), code) == 0) return code.size();
  return 0;
}

// Length of the colour code at s[i], or 0 when none starts there.
size_t ColorCodeAt(std::string_view s, size_t i) {
  if (s.compare(i, 2, "\x1b[") != 0) return 0;
  size_t j = i + 2;
  auto digits = [&] {
    size_t n = 0;
    while (n < 2 && j < s.size() && IsDigit(s[j])) ++j, ++n;
    return n;
  };
  if (digits() > 0 && j + 1 < s.size() && s[j] == ';' && IsDigit(s[j + 1])) {
    ++j;
    digits();
  }
  if (j < s.size() && (s[j] == 'm' || s[j] == '|' || s[j] == 'K')) return j + 1 - i;
  return 0;
}

// Decodes one UTF-8 character; a broken sequence counts as one byte of width one.
size_t DecodeAt(std::string_view s, size_t i, char32_t* r) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    *r = 0xFFFD;
    return 1;
  }
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb >> 6) != 2) {
      *r = 0xFFFD;
      return 1;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  *r = c;
  return n;
}

struct Range {
  char32_t lo, hi;
};

bool InRanges(char32_t c, const Range* begin, const Range* end) {
  auto it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.lo; });
  return it != begin && c <= (it - 1)->hi;
}

// Combining marks and zero-width characters.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},   {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902}, {0x093A, 0x093A}, {0x093C, 0x093C},   {0x0941, 0x0948},
    {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF},   {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x3029},   {0x302E, 0x303E},   {0x3041, 0x3098},   {0x309B, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// The marks and controls of bidirectional text (embeddings, overrides, isolates, the
// left-to-right, right-to-left and Arabic letter marks), which can make a row read as
// another, and the line and paragraph separators, which break it as a line feed would.
bool ReordersText(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

int RuneWidth(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
  if (c < 0x7F) return 1;
  if (InRanges(c, std::begin(kZeroWidth), std::end(kZeroWidth))) return 0;
  if (InRanges(c, std::begin(kWide), std::end(kWide))) return 2;
  return 1;
}

}  // namespace

io::Writer& ConsoleOut() { return platform::StdOut(); }
io::Writer& ConsoleErrOut() { return platform::StdErr(); }

bool StdoutIsConsole() {
  static const bool console = platform::IsTerminal(STDOUT_FILENO);
  return console;
}

bool DecideColors(std::string_view env, std::string_view setting, bool stdout_console) {
  if (env == "false") return false;
  if (setting == "false" && env != "true") return false;
  if (setting == "true" || env == "true") return true;
  return stdout_console;
}

bool ColorsEnabled() { return DecideColors(env::ColorEnv.Get(), ColorSetting(), StdoutIsConsole()); }

const std::string& ColorSetting() { return SettingRef(); }

void SetColorSetting(std::string_view setting) {
  SettingRef() = std::string(setting);
  SetColorsOff(!ColorsEnabled());
}

bool ColorsOff() {
  int& state = OffState();
  if (state < 0) state = ColorsEnabled() ? 0 : 1;
  return state == 1;
}

void SetColorsOff(bool off) { OffState() = off ? 1 : 0; }

std::string HeaderColor(std::string_view text) { return Wrap(text, "1"); }
std::string CommandColor(std::string_view text) { return Wrap(text, "33;1"); }
std::string FailureColor(std::string_view text) { return Wrap(text, "31;1"); }
std::string SuccessColor(std::string_view text) { return Wrap(text, "32;1"); }
std::string EntityNameColor(std::string_view text) { return Wrap(text, "36;1"); }
std::string PromptColor(std::string_view text) { return Wrap(text, "36;1"); }
std::string TableContentHeaderColor(std::string_view text) { return Wrap(text, "36;1"); }
std::string WarningColor(std::string_view text) { return Wrap(text, "35;1"); }

std::string VisibleText(std::string_view text, bool keep_layout) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto hex = [](std::string& out, const char* prefix, unsigned v, int digits) {
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += kHex[(v >> (4 * d)) & 0xF];
  };
  const bool colors = !ColorsOff();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // Printable ASCII stands as it is: a run of it goes in at once.
    size_t run = i;
    while (run < text.size() && text[run] >= 0x20 && text[run] < 0x7F) run++;
    if (run > i) {
      out.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    auto b = static_cast<unsigned char>(text[i]);
    if (b == 0x1b && colors)
      if (size_t n = OwnColorCodeAt(text, i); n > 0) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
    if ((b == '\n' || b == '\t') && keep_layout) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t c = 0;
    size_t n = b < 0x80 ? 1 : DecodeAt(text, i, &c);
    if (b < 0x20 || b == 0x7F || (n == 1 && b >= 0x80 && b < 0xA0))
      hex(out, "\\x", b, 2);  // a control character, or a stray byte that is one in 8-bit mode
    else if (n > 1 && ((c >= 0x80 && c < 0xA0) || ReordersText(c)))
      hex(out, "\\u", c, 4);  // C1 in UTF-8, or a character that reorders or breaks the line
    else
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string OneLineText(std::string_view text) { return VisibleText(CutText(text), false); }

std::string Decolorize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t n = ColorCodeAt(text, i)) {
      i += n;
      continue;
    }
    out += text[i++];
  }
  return out;
}

int DisplayWidth(std::string_view text) {
  // Plain ASCII, the usual cell, is measured in one pass: a column for each printable byte.
  int ascii = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80 || b == 0x1b) break;
    ascii += b >= 0x20 && b != 0x7F;
  }
  if (i == text.size()) return ascii;
  std::string plain = Decolorize(text);
  int width = 0;
  for (size_t i = 0; i < plain.size();) {
    char32_t c;
    i += DecodeAt(plain, i, &c);
    width += RuneWidth(c);
  }
  return width;
}

}  // namespace qv::sdk::terminal

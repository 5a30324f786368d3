/*
 * Checks how the terminal colour module decides whether to colour output and how it wraps, strips,
 * escapes and measures text. DecideColors is exercised as a pure function of the environment
 * value, the setting and whether output is a console. The other tests drive process-wide state
 * through the environment, SetColorSetting and SetColorsOff; those that change it switch colours
 * off at the end so later tests start from plain output. VisibleText, Decolorize and DisplayWidth
 * are checked against escape sequences, control characters, and wide or combining characters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdk/terminal/color.hpp"

namespace qv::sdk::terminal {
namespace {

// The cases set the precedence. An environment value of exactly true or false decides alone;
// failing that, a setting of exactly true or false decides; failing both, colours follow the
// console flag. Any other spelling counts as unset, so TRUE without a console gives false and
// False with a console gives true.
TEST(Colors, Decision) {
  struct Case {
    const char* env;
    const char* setting;
    bool console;
    bool want;
  };
  const Case cases[] = {
      {"false", "true", true, false},  // the variable's "false" beats everything
      {"true", "false", false, true},  // the variable's "true" beats the setting's "false"
      {"", "false", true, false},     {"", "true", false, true},  {"", "", false, false},  // redirected to a file
      {"", "", true, true},                                                                // a console
      {"true", "", false, true},      {"TRUE", "", false, false},                          // only the exact words count
      {"FALSE", "", true, true},      {"", "False", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideColors(c.env, c.setting, c.console), c.want)
        << "env=" << c.env << " setting=" << c.setting << " console=" << c.console;
}

// The current variable is set but empty, so the legacy variable's false applies and beats the
// setting's true; ColorsOff reads as the inverse of ColorsEnabled.
TEST(Colors, EnvironmentAndSetting) {
  ::setenv("CORVANECLOUD_COLOR", "", 1);
  ::setenv("VELMORA_COLOR", "false", 1);  // an empty current name lets the legacy one through
  SetColorSetting("true");
  EXPECT_FALSE(ColorsEnabled());
  EXPECT_TRUE(ColorsOff());
  ::setenv("CORVANECLOUD_COLOR", "true", 1);
  // Now that the current variable is true, it wins over both the legacy false and the setting's
  // false.
  SetColorSetting("false");
  EXPECT_TRUE(ColorsEnabled());
  EXPECT_FALSE(ColorsOff());
  ::unsetenv("CORVANECLOUD_COLOR");
  ::unsetenv("VELMORA_COLOR");
  // Clearing the setting and switching colours off undoes the process-wide state for the tests
  // that follow.
  SetColorSetting("");
  SetColorsOff(true);
}

// Each role function wraps its text in its own escape code and a reset, and several roles share
// one code. Decolorize removes the wrapping again, and once colours are off a role function
// returns its text unchanged.
TEST(Colors, WrapByRole) {
  SetColorsOff(false);
  struct Case {
    std::string (*fn)(std::string_view);
    const char* want;
  };
  const Case cases[] = {
      {HeaderColor, "\x1b[1mx\x1b[0m"},
      {CommandColor, "\x1b[33;1mx\x1b[0m"},
      {FailureColor, "\x1b[31;1mx\x1b[0m"},
      {SuccessColor, "\x1b[32;1mx\x1b[0m"},
      {EntityNameColor, "\x1b[36;1mx\x1b[0m"},
      {PromptColor, "\x1b[36;1mx\x1b[0m"},
      {TableContentHeaderColor, "\x1b[36;1mx\x1b[0m"},
      {WarningColor, "\x1b[35;1mx\x1b[0m"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn("x"), c.want);
  EXPECT_EQ(Decolorize(EntityNameColor("abc")), "abc");
  SetColorsOff(true);
  EXPECT_EQ(FailureColor("FAILED"), "FAILED");
}

// What a server sends is shown, not obeyed: a title change, a screen clear, a carriage
// return that hides what precedes it, C1 controls raw or in UTF-8.
TEST(Colors, VisibleText) {
  struct Case {
    const char* name;
    std::string text;
    bool colors, keep_layout;
    const char* want;
  };
  // Other bytes come out as backslash-x with two hex digits, and a C1 control encoded in UTF-8 as
  // backslash-u with four. Only the exact colour sequences the program writes itself survive, and
  // only while colours are on. keep_layout lets line feed and tab through for messages, but
  // bidirectional controls are still escaped. Characters next to the escaped ranges pass
  // unchanged.
  const Case cases[] = {
      {"window title", "a\x1b]0;pwned\x07" "b", false, false, "a\\x1b]0;pwned\\x07b"},
      {"screen clear", "\x1b[2Jx", true, false, "\\x1b[2Jx"},
      {"erase line is no colour", "\x1b[2Kx", true, false, "\\x1b[2Kx"},
      {"colour kept while colours are on", "\x1b[36;1mx\x1b[0m", true, false, "\x1b[36;1mx\x1b[0m"},
      {"colour shown while colours are off", "\x1b[31mx", false, false, "\\x1b[31mx"},
      {"conceal shown while colours are on", "prod-db\x1b[8m-DELETE-ME", true, false, "prod-db\\x1b[8m-DELETE-ME"},
      {"a colour the program never writes is shown", "\x1b[30;40mx", true, false, "\\x1b[30;40mx"},
      {"every colour of the program kept", "\x1b[1m\x1b[31;1m\x1b[32;1m\x1b[33;1m\x1b[35;1m\x1b[0m", true, false,
       "\x1b[1m\x1b[31;1m\x1b[32;1m\x1b[33;1m\x1b[35;1m\x1b[0m"},
      {"carriage return, DEL, NUL", std::string("a\rb\x7f\0c", 6), false, false, "a\\x0db\\x7f\\x00c"},
      {"line break and tab in a cell", "a\nb\tc", false, false, "a\\x0ab\\x09c"},
      {"line break and tab in a message", "a\nb\tc", false, true, "a\nb\tc"},
      {"C1 in UTF-8",
       "a\xc2\x9b"
       "2Jb",
       false, false, "a\\u009b2Jb"},
      {"stray C1 byte",
       "a\x9b"
       "2J",
       false, false, "a\\x9b2J"},
      {"text beyond ASCII unchanged", "名前 é \xc2\xa0 \xe2\x80\x8b", false, false, "名前 é \xc2\xa0 \xe2\x80\x8b"},
      // Marks and controls that reorder what follows, and separators that break the line.
      {"bidirectional controls and separators in a cell",
       "\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u2028\u2029", false, false,
       "\\u061c\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d\\u202e\\u2066\\u2067\\u2068\\u2069\\u2028\\u2029"},
      {"a right-to-left override in a message", "evil\u202egpj.exe\nnext", false, true,
       "evil\\u202egpj.exe\nnext"},
      {"their neighbours unchanged", "\u061b\u200d\u2027\u202f\u2065\u206a", false, false,
       "\u061b\u200d\u2027\u202f\u2065\u206a"},
  };
  for (const Case& c : cases) {
    // Each case sets the colour switch itself, because VisibleText keeps colour codes only while
    // colours are on.
    SetColorsOff(!c.colors);
    EXPECT_EQ(VisibleText(c.text, c.keep_layout), c.want) << c.name;
  }
  SetColorsOff(true);
}

// DisplayWidth counts columns after escape codes are removed. Wide and full-width characters take
// two, half-width katakana one, a combining accent zero and an invalid byte one. A sequence with
// three digits or a trailing semicolon is kept by Decolorize: its printable bytes count, while ESC
// counts zero, so the first gives five.
TEST(Colors, DecolorizeAndWidth) {
  struct Case {
    const char* text;
    const char* plain;
    int width;
  };
  const Case cases[] = {
      {"\x1b[36;1mabc\x1b[0m", "abc", 3},
      {"\x1b[mA\x1b[K", "A", 1},
      {"a\x1b[1|b", "ab", 2},
      {"\x1b[123m", "\x1b[123m", 5},  // three digits are no colour code (ESC counts zero)
      {"\x1b[1;m", "\x1b[1;m", 4},
      {"日本語", "日本語", 6},
      {"ｱｲ", "ｱｲ", 2},  // half-width katakana
      {"Ｆ", "Ｆ", 2},  // full-width Latin
      {"한글", "한글", 4},
      {"cafe\u0301", "cafe\u0301", 4},
      {"\x1b[31;1m失败\x1b[0m", "失败", 4},
      {"\xff", "\xff", 1},  // a broken byte still takes a column
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decolorize(c.text), c.plain) << c.text;
    EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
  }
}

}  // namespace
}  // namespace qv::sdk::terminal

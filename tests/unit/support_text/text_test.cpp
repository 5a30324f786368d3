#include "support/text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

TEST(HasControlCharacter, BytesBelowBlankAndDelete) {
  EXPECT_FALSE(HasControlCharacter(""));
  EXPECT_FALSE(HasControlCharacter("Bearer a.b-c_d ~ \xC3\xA9"));
  for (const std::string& bad : {std::string("a\r\nb"), std::string("\t"), std::string("a\0b", 3), std::string("x\x7f"),
                                 std::string("\x1b[31m")})
    EXPECT_TRUE(HasControlCharacter(bad)) << bad;
}

TEST(CutText, KeepsShortTextsAndCutsOnACharacter) {
  EXPECT_EQ(CutText("short"), "short");
  EXPECT_EQ(CutText(std::string(kReadableLength, 'x')), std::string(kReadableLength, 'x'));
  EXPECT_EQ(CutText("abcdef", 4), "abcd ... [6 bytes in all]");
  // "é" is two bytes; a cut inside it keeps the whole characters before it.
  EXPECT_EQ(CutText("abc\xC3\xA9z", 4), "abc ... [6 bytes in all]");
  // What is no UTF-8 is mended first, so that no byte of it is shown and no U+FFFD split.
  EXPECT_EQ(CutText("caf\xE9"), "caf\xEF\xBF\xBD");
  EXPECT_EQ(CutText("\xFF\xFE", 4), "\xEF\xBF\xBD ... [6 bytes in all]");
}

TEST(FirstIllFormedUTF8, TheOffsetOfTheFirstByteOutsideAWellFormedSequence) {
  struct Row {
    const char* name;
    std::string text;
    std::optional<size_t> at;
  };
  const Row rows[] = {
      {"empty", "", std::nullopt},
      {"two, three and four bytes, and U+FFFD itself", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD",
       std::nullopt},
      {"a NUL is well-formed", std::string("a\0b", 3), std::nullopt},
      {"a Latin-1 byte", "caf\xE9!", 3},
      {"a lone continuation byte", "ab\x80", 2},
      {"a sequence cut at the end", "ok\xE2\x82", 2},
      {"an overlong slash", "\xC0\xAF", 0},
      {"a surrogate", "x\xED\xA0\x80", 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"the first of two", "\xC3\xA9\xFF\xFE", 2},
  };
  for (const Row& row : rows) EXPECT_EQ(FirstIllFormedUTF8(row.text), row.at) << row.name;
}

// One U+FFFD for each byte that FirstIllFormedUTF8 would stop at; what is well-formed,
// U+FFFD itself included, is kept.
TEST(MendUTF8, EachByteOutsideAWellFormedSequenceReadsAsTheReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Row {
    const char* name;
    std::string text, want;
  };
  const Row rows[] = {
      {"empty", "", ""},
      {"well-formed, U+FFFD among it", "caf\xC3\xA9 \xF0\x9F\x98\x80 " + fffd, "caf\xC3\xA9 \xF0\x9F\x98\x80 " + fffd},
      {"a stray byte and an overlong NUL", std::string("st\xFF") + "ag\xC0\x80x",
       "st" + fffd + "ag" + fffd + fffd + "x"},
      {"a sequence cut at the end", "ok\xE2\x82", "ok" + fffd + fffd},
      {"a surrogate, first", "\xED\xA0\x80z", fffd + fffd + fffd + "z"},
  };
  for (const Row& row : rows) EXPECT_EQ(MendUTF8(row.text), row.want) << row.name;
}

}  // namespace
}  // namespace qv

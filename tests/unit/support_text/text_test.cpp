#include "support/text.hpp"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace qv

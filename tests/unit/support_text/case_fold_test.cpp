/*
 * Checks FoldCase against code points with known simple case foldings, and EqualFold on whole
 * UTF-8 texts. Folding both sides makes KELVIN SIGN equal k, long s equal s, and final sigma equal
 * sigma. Sharp s stays unequal to ss because only one-to-one folding is used.
 */
#include "support/case_fold.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A few code points checked by hand against the Unicode character names, apart from the
// table the build makes from the same data.
TEST(FoldCase, SimpleFoldingOfTheUnicodeData) {
  // Each row gives a code point, the value FoldCase must map it to, and a label printed on
  // failure. Rows where both values match check that a point with no simple fold is left as it is.
  struct Case {
    char32_t from, to;
    const char* what;
  } cases[] = {
      {U'A', U'a', "ASCII"},
      {U'z', U'z', "already folded"},
      {0x212A, U'k', "KELVIN SIGN"},
      {0x017F, U's', "LATIN SMALL LETTER LONG S"},
      {0x03C2, 0x03C3, "GREEK SMALL LETTER FINAL SIGMA"},
      {0x03A3, 0x03C3, "GREEK CAPITAL LETTER SIGMA"},
      {0x0531, 0x0561, "ARMENIAN CAPITAL LETTER AYB"},
      {0xAB70, 0x13A0, "CHEROKEE SMALL LETTER A (folds to the capital)"},
      {0x10400, 0x10428, "DESERET CAPITAL LETTER LONG I"},
      {0x0102, 0x0103, "LATIN CAPITAL LETTER A WITH BREVE (a run of every other code point)"},
      {0x0103, 0x0103, "LATIN SMALL LETTER A WITH BREVE (between the rows of that run)"},
      {0x1E9E, 0x00DF, "LATIN CAPITAL LETTER SHARP S (its simple row, not ss)"},
      {0x00DF, 0x00DF, "LATIN SMALL LETTER SHARP S (a full folding only)"},
      {0x0130, 0x0130, "LATIN CAPITAL LETTER I WITH DOT ABOVE (Turkic and full only)"},
      {0x00D7, 0x00D7, "MULTIPLICATION SIGN"},
      {U'7', U'7', "a digit"},
      {0x10FFFF, 0x10FFFF, "the last code point"},
  };
  // The casts make a failure print numbers, where char32_t values would be hard to read.
  for (const auto& c : cases) EXPECT_EQ(static_cast<uint32_t>(FoldCase(c.from)), static_cast<uint32_t>(c.to)) << c.what;
}

TEST(EqualFold, WholeTexts) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"weekly", "wee\u212Aly", true},
      {"weekly", "WEEKLY", true},
      {"session", "\u017Fe\u017F\u017Fion", true},
      {"\u03A3\u039F\u03A6\u039F\u03A3", "\u03C3\u03BF\u03C6\u03BF\u03C2", true},
      {"\u0531", "\u0561", true},
      {"weekly", "week", false},
      {"weekly", "weekl\u00FD", false},
      {"\u00DF", "ss", false},
      {"", "", true},
  };
  // The last row checks that two empty texts compare equal.
  for (const auto& c : cases) EXPECT_EQ(EqualFold(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace qv

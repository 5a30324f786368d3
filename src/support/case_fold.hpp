// Simple Unicode case folding: each code point folded to one code point by the common
// and simple rows of the Unicode data's CaseFolding.txt, so that "weeKly" with a Kelvin
// sign, a long s or a final sigma match as the same letters in another case do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

// The simple case folding of `r`; `r` itself when it has none.
char32_t FoldCase(char32_t r);

// Whether the two texts are equal once every code point is folded (a byte that is no
// UTF-8 counts as U+FFFD).
bool EqualFold(std::string_view a, std::string_view b);

namespace detail {

// A run of the folding table: `length` code points from `first` on, `stride` apart
// (1 or 2), each folding to itself plus `delta`. Runs are sorted and do not overlap.
struct FoldRun {
  char32_t first;
  uint16_t length;
  uint8_t stride;
  int32_t delta;
};

// Made at build time from CaseFolding.txt (scripts/case_folding.py).
extern const FoldRun kFoldRuns[];
extern const size_t kFoldRunCount;

}  // namespace detail

}  // namespace qv

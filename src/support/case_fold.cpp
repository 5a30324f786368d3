/*
 * Folds code points by binary search over a sorted table of runs, with a quick path for ASCII.
 * EqualFold decodes both texts rune by rune and compares the folded code points.
 */
#include "support/case_fold.hpp"

#include <algorithm>

#include "support/utf8.hpp"

namespace qv {

char32_t FoldCase(char32_t r) {
  if (r < 0x80) return r >= U'A' && r <= U'Z' ? r + 0x20 : r;
  const detail::FoldRun* const begin = detail::kFoldRuns;
  const detail::FoldRun* const end = begin + detail::kFoldRunCount;
  // The last run that starts at or before r.
  const detail::FoldRun* run =
      std::upper_bound(begin, end, r, [](char32_t v, const detail::FoldRun& run) { return v < run.first; });
  if (run == begin) return r;
  --run;
  const char32_t offset = r - run->first;
  // For example, a run with first 0x100, stride 2 and length 3 folds 0x100, 0x102 and 0x104. 0x101
  // has an odd offset and 0x106 lies past the run, so both are returned unchanged.
  if (offset % run->stride != 0 || offset / run->stride >= run->length) return r;
  return static_cast<char32_t>(static_cast<int32_t>(r) + run->delta);
}

bool EqualFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x, y;
    i += detail::DecodeRune(a, i, &x);
    j += detail::DecodeRune(b, j, &y);
    if (x != y && FoldCase(x) != FoldCase(y)) return false;
  }
  // Texts of different byte lengths can still match, but both must be used up.
  return i == a.size() && j == b.size();
}

}  // namespace qv

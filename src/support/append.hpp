// Writing at the end of a string in place.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// Appends what `write(p)` writes at p, at most `most` bytes; `write` returns the end of
// what it wrote. The string's room is grown once and not filled first.
template <class F>
void AppendInPlace(std::string& out, size_t most, F write) {
  const size_t at = out.size();
  // The size handed to the callback may be the grown capacity rather than the size
  // asked for, so the place and the new size are counted from the old size.
  out.resize_and_overwrite(at + most, [&](char* buf, size_t) { return static_cast<size_t>(write(buf + at) - buf); });
}

}  // namespace qv

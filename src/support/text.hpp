// Texts that come from outside (servers, files, the environment), as the program sends
// them on or shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Whether the text holds a control character (a byte below 0x20, or DEL), which a
// header value, a token or a setting never does.
bool HasControlCharacter(std::string_view s);

// What an error shows of a server's text: all of it up to `limit` bytes; beyond that
// the first bytes (ending on a whole UTF-8 character) and the size of the whole.
inline constexpr size_t kReadableLength = 2048;
std::string CutText(std::string_view s, size_t limit = kReadableLength);

}  // namespace qv

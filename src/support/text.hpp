// Texts that come from outside (servers, files, the environment), as the program sends
// them on or shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Whether the text holds a control character (a byte below 0x20, or DEL), which a
// header value, a token or a setting never does.
bool HasControlCharacter(std::string_view s);

// Tokens travel in headers and forms and are stored in the host configuration. Real ones
// are a few kilobytes; a longer one is refused rather than sent with every request.
inline constexpr size_t kMaxTokenSize = 64 * 1024;

// Why `value`, named `name`, cannot go into a request header or a stored setting: it
// holds a control character, or it is longer than `max` bytes. nullopt when it can.
std::optional<std::string> RefusedValue(std::string_view name, std::string_view value, size_t max = SIZE_MAX);

// The offset of the first byte that is no part of well-formed UTF-8 (an overlong or
// truncated sequence, a surrogate, beyond U+10FFFF); nullopt when the text is all UTF-8.
std::optional<size_t> FirstIllFormedUTF8(std::string_view s);

// `s` with each byte that is no part of well-formed UTF-8 written as U+FFFD, as a
// reply's strings read (json::MendStrings): for a server's text that is shown as it came.
std::string MendUTF8(std::string_view s);

// What an error shows of a server's text: the text as MendUTF8 mends it, all of it up to
// `limit` bytes; beyond that its first bytes (ending on a whole character) and the size
// of the whole. Escaping what a terminal would obey is left to the one who shows it.
inline constexpr size_t kReadableLength = 2048;
std::string CutText(std::string_view s, size_t limit = kReadableLength);

}  // namespace qv

// Options whose value is JSON text, or "@" and the path of a file that holds it (read as
// data, never run): the text, then the records decoded from it. Failures are reported
// here (FAILED and the message, status 1) and returned.
#pragma once

#include <string>
#include <string_view>

#include "api/records/record.hpp"
#include "plugin/utils/utils.hpp"
#include "support/error.hpp"
#include "support/gofmt.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::common {

// The value itself, or the content of the file it names after "@"; an unreadable file
// fails with "failed reading file <value as typed>: <error>".
Result<std::string> ReadJSONOrFile(std::string value, sdk::terminal::UI& ui);

// The same, with white space around a file's content trimmed (a value as typed is kept).
Result<std::string> ReadTrimmedTextOrFile(std::string value, sdk::terminal::UI& ui);

// User data: the value itself, or the content of the file it names after "@", which must
// be UTF-8 text (the API takes a JSON string; other bytes would reach it altered). Either
// fails at the first bad byte's offset; a file as an unreadable one.
Result<std::string> ReadUserData(std::string value, sdk::terminal::UI& ui);

// The records of `text`; a decoding error fails with `unmarshal_format` (translated, one
// %s for the decoder's message).
template <class T>
Result<T> DecodeJSONInput(std::string_view text, const std::string& unmarshal_format, sdk::terminal::UI& ui) {
  T out;
  if (auto decoded = api::DecodeJSON(text, out); !decoded)
    return Fail(plugin::FailWithError(Sprintf(unmarshal_format, {decoded.error().Message()}), ui));
  return out;
}

// DecodeJSONInput of the text ReadJSONOrFile gives for `value`: an empty text is no JSON
// and fails to decode like any other.
template <class T>
Result<T> DecodeJSONOrFile(std::string value, const std::string& unmarshal_format, sdk::terminal::UI& ui) {
  auto text = ReadJSONOrFile(std::move(value), ui);
  if (!text) return Fail(text.error());
  return DecodeJSONInput<T>(*text, unmarshal_format, ui);
}

}  // namespace qv::commands::common

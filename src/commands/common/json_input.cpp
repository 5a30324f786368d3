/*
 * Reads option values that are given either inline or, after a leading @, from a file. User data
 * is also checked for UTF-8, and file text can be trimmed. Every failure is reported through the
 * UI before it is returned.
 */
#include "commands/common/json_input.hpp"

#include "plugin/i18n/i18n.hpp"
#include "support/text.hpp"

namespace qv::commands::common {

namespace {

Error FileFailure(const std::string& value, const std::string& why, sdk::terminal::UI& ui) {
  return plugin::FailWithError(Sprintf("%s %s: %s", {plugin::TranslateText("failed reading file"), value, why}), ui);
}

}  // namespace

Result<std::string> ReadJSONOrFile(std::string value, sdk::terminal::UI& ui) {
  if (!value.starts_with("@")) return value;
  // The whole value, @ included, goes to ReadFileFromArg, and the error message repeats it as
  // typed.
  auto content = plugin::ReadFileFromArg(value);
  if (!content) return Fail(FileFailure(value, content.error().Message(), ui));
  return content;
}

Result<std::string> ReadUserData(std::string value, sdk::terminal::UI& ui) {
  auto text = ReadJSONOrFile(value, ui);
  if (!text) return text;
  std::optional<size_t> at = FirstIllFormedUTF8(*text);
  if (!at) return text;
  std::string why = plugin::TranslateText("invalid UTF-8 at byte {{.Offset}}", {{"Offset", *at}});
  // A value typed inline is not shown back: its bytes are what is wrong with it.
  if (!value.starts_with("@")) return Fail(plugin::FailWithError(why, ui));
  return Fail(FileFailure(value, why, ui));
}

Result<std::string> ReadTrimmedTextOrFile(std::string value, sdk::terminal::UI& ui) {
  const bool from_file = value.starts_with("@");
  auto text = ReadJSONOrFile(std::move(value), ui);
  // Inline values are returned untouched; only file content is trimmed.
  if (!text || !from_file) return text;
  constexpr const char* kBlanks = " \t\r\n\v\f";
  const size_t first = text->find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  // For example, the content "  {}\n" gives first 2 and last 3, so substr(2, 2) yields "{}".
  // All-blank content has already returned empty.
  return text->substr(first, text->find_last_not_of(kBlanks) + 1 - first);
}

}  // namespace qv::commands::common

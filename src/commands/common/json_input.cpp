#include "commands/common/json_input.hpp"

#include "plugin/i18n/i18n.hpp"

namespace qv::commands::common {

Result<std::string> ReadJSONOrFile(std::string value, sdk::terminal::UI& ui) {
  if (!value.starts_with("@")) return value;
  auto content = plugin::ReadFileFromArg(value);
  if (!content)
    return Fail(plugin::FailWithError(
        Sprintf("%s %s: %s", {plugin::TranslateText("failed reading file"), value, content.error().Message()}), ui));
  return content;
}

}  // namespace qv::commands::common

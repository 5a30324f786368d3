#include "sdk/i18n/sdk_i18n.hpp"

namespace qv::sdk {

namespace {

// Fills "{{.Name}}" fields from a JSON object; other text is copied as it is.
std::string FillFields(std::string_view text, const nlohmann::json& fields) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find("{{.", i);
    if (open == std::string_view::npos) break;
    size_t close = text.find("}}", open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    std::string key(text.substr(open + 3, close - open - 3));
    if (fields.is_object() && fields.contains(key)) {
      const auto& v = fields[key];
      out += v.is_string() ? v.get<std::string>() : v.dump();
    } else {
      out += "<no value>";
    }
    i = close + 2;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace

std::string SDKTranslateText(std::string_view id, const nlohmann::json& fields) {
  return FillFields(id, fields);
}

}  // namespace qv::sdk

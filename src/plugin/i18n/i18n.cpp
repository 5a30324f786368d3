#include "plugin/i18n/i18n.hpp"

#include <string>

namespace qv::plugin {

namespace {

// Fills "{{.Name}}" with the text of fields[Name].
std::string FillFields(std::string_view text, const Fields& fields) {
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

std::string TranslateText(std::string_view id, const Fields& fields) { return FillFields(id, fields); }

}  // namespace qv::plugin

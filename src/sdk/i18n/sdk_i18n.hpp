// The SDK's own translations: its few texts ("OK", "FAILED", prompt complaints, ...)
// in the host's locale. Ids are the English texts.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv::sdk {

// Translates `id`, filling named template fields ("{{.Name}}") from `fields`
// (a JSON object); an id without a translation comes back as it is, filled.
std::string SDKTranslateText(std::string_view id, const nlohmann::json& fields = nlohmann::json());

}  // namespace qv::sdk

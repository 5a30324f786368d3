// The plug-in's translations. Every text shown to the user passes through
// TranslateText; the id is the English text itself.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv::plugin {

using Fields = nlohmann::json;

// Translates `id` in the locale bound at start-up, filling named template fields
// ("{{.VPCID}}") from `fields`, a JSON object: TranslateText("...", {{"VPCID", id}}).
std::string TranslateText(std::string_view id, const Fields& fields = Fields());

}  // namespace qv::plugin

// The SDK's own translations: its few texts ("OK", "FAILED", prompt complaints, ...)
// in the host's locale. Ids are the English texts. The tables are embedded in the
// program, gzip-compressed for Asset and laid out for lookup in place for translation.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/error.hpp"

namespace qv::sdk {

// A translation function: id and named fields (a JSON object) to text.
using TranslateFunc = std::function<std::string(std::string_view id, const nlohmann::json& fields)>;

// Translates `id` in the bound locale (English until BindSDKTranslations runs),
// filling named template fields ("{{.Name}}") from `fields`. An id the table does
// not hold comes back unchanged, its fields not filled.
std::string SDKTranslateText(std::string_view id, const nlohmann::json& fields = nlohmann::json());

// Rebinds SDKTranslateText to the table of `locale` (the host's locale, e.g. "de_DE",
// "de-de", "zh_TW", "fr_CA.UTF-8"); an empty or unknown locale gives English.
void BindSDKTranslations(std::string_view locale);

// The translation function of the first locale text that finds a table; English
// when none does. The function reads the table where it lies in the program.
TranslateFunc Tfunc(std::initializer_list<std::string_view> locales);

// An embedded SDK table by asset name ("i18n/resources/de_DE.all.json"; "\" counts
// as "/"), decompressed.
Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();

}  // namespace qv::sdk

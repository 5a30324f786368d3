// The plug-in's translations. Every text shown to the user passes through
// TranslateText; the id is the English text itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/error.hpp"

namespace qv::plugin {

using Fields = nlohmann::json;

// Translates `id` in the locale bound at start-up, filling named template fields
// ("{{.VPCID}}") from `fields`, a JSON object: TranslateText("...", {{"VPCID", id}}).
// An id the bound table lacks, like every id until BindTranslations runs, is its own
// (English) text, with its fields filled.
std::string TranslateText(std::string_view id, const Fields& fields = Fields());

// Marks a literal as a translation id where the text reaches TranslateText later, through
// a constant, a helper's parameter or a choice (the id collector finds literals only in
// TranslateText calls, in the definition tables and in TextId).
constexpr const char* TextId(const char* id) { return id; }

// The locales that have a table, in this order.
inline constexpr std::array<std::string_view, 10> kSupportedLocales = {"de_DE", "en_US", "es_ES", "fr_FR",   "it_IT",
                                                                       "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};

// What the operating system says about the user's locale; "" when it does not tell.
class Detector {
 public:
  virtual ~Detector() = default;
  virtual std::string DetectLanguage() const = 0;  // "de" for de-DE
  virtual std::string DetectLocale() const = 0;    // "de-DE", "de_DE.UTF-8", ...
};

// Asks the operating system's locale settings.
class SystemLocaleDetector : public Detector {
 public:
  std::string DetectLanguage() const override;
  std::string DetectLocale() const override;
};

// The supported locale that `text` names, compared without regard to case and to
// "-" versus "_" (de-de gives "de_DE"; zh-TW and zh-HK give "zh_Hant", zh-CN and
// zh-SG "zh_Hans"); "" when it names none.
std::string SupportedLocale(std::string_view text);

// The first supported locale of a two-letter language ("pt" gives "pt_BR"); "" for none.
std::string DefaultLocaleForLang(std::string_view lang);

// The locale whose table the plug-in uses: the host locale when it names a table,
// else the detected locale when it has one, else the default locale of the detected
// language, else "en_US".
std::string ChooseLocale(std::string_view host_locale, const Detector& detector);

// The locale text for the language header of the platform services: the host locale
// as it is when set, else the same choice as ChooseLocale.
std::string DetermineLocale(std::string_view host_locale, const Detector& detector);

// Loads the table of `locale` and makes it the one TranslateText uses. Fails when
// the locale has no table or its table is damaged.
Result<void> BindLocale(std::string_view locale);

// The locale whose table BindLocale bound last: "en_US" until then; "" once BindTable
// has bound another table.
const std::string& BoundLocale();

// Makes `table_json` (a list of {"id", "translation"} records) the bound table;
// `name` only labels errors. Tests bind small tables with it; BindLocale binds the
// embedded tables, which the build checked and laid out, without parsing one.
Result<void> BindTable(std::string_view name, std::string_view table_json);

// The start-up binding: ChooseLocale, then BindLocale. A damaged embedded table
// raises FatalError. Call it once, before any other thread runs.
void BindTranslations(std::string_view host_locale, const Detector& detector);

// BindTranslations with the host configuration's locale and the system's locale
// settings: what the program runs once at start-up.
void BindTranslationsFromHost();

}  // namespace qv::plugin

#include "plugin/i18n/i18n.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "i18n/table_checks.hpp"
#include "platform/embedded.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "support/json.hpp"

namespace qv::plugin {
namespace {

struct FakeDetector : Detector {
  std::string locale, language;
  FakeDetector(std::string l, std::string g) : locale(std::move(l)), language(std::move(g)) {}
  std::string DetectLanguage() const override { return language; }
  std::string DetectLocale() const override { return locale; }
};

TEST(Locale, Choice) {
  struct Case {
    std::string host, os_locale, os_language, chosen, determined;
  } cases[] = {
      {"fr_FR", "de-DE", "de", "fr_FR", "fr_FR"},  // the host wins
      {"", "de-DE", "de", "de_DE", "de_DE"},
      {"", "de_DE.UTF-8", "de", "de_DE", "de_DE"},
      {"", "zh-TW", "zh", "zh_Hant", "zh_Hant"},
      {"", "zh-HK", "zh", "zh_Hant", "zh_Hant"},
      {"", "zh-CN", "zh", "zh_Hans", "zh_Hans"},
      {"", "zh_SG", "zh", "zh_Hans", "zh_Hans"},
      {"", "zh-Hant", "zh", "zh_Hant", "zh_Hant"},
      {"", "de-AT", "de", "de_DE", "de_DE"},  // by language
      {"", "pt-PT", "pt", "pt_BR", "pt_BR"},
      {"", "nl-NL", "nl", "en_US", "en_US"},
      {"", "", "", "en_US", "en_US"},  // detection failed
      // A host locale that names no table exactly is normalised, else English;
      // the language header still gets it as it is.
      {"de-de", "", "", "de_DE", "de-de"},
      {"JA_jp", "", "", "ja_JP", "JA_jp"},
      {"zh_TW", "", "", "zh_Hant", "zh_TW"},
      {"nl_NL", "de-DE", "de", "en_US", "nl_NL"},
  };
  for (const auto& c : cases) {
    FakeDetector d(c.os_locale, c.os_language);
    EXPECT_EQ(ChooseLocale(c.host, d), c.chosen) << c.host << " / " << c.os_locale;
    EXPECT_EQ(DetermineLocale(c.host, d), c.determined) << c.host << " / " << c.os_locale;
  }
}

TEST(Locale, DefaultForLanguageNeedsTwoLetters) {
  EXPECT_EQ(DefaultLocaleForLang("ZH"), "zh_Hans");
  EXPECT_EQ(DefaultLocaleForLang("deu"), "");
  EXPECT_EQ(DefaultLocaleForLang(""), "");
}

TEST(Locale, SystemDetectorTakesTheLanguagePart) {
  // The platform gives "ll_CC"; LC_ALL is the first place it looks.
  const char* old = getenv("LC_ALL");
  std::string saved = old ? old : "";
  setenv("LC_ALL", "fr_CA.UTF-8", 1);
  SystemLocaleDetector d;
  EXPECT_EQ(d.DetectLanguage(), "fr");
  EXPECT_EQ(ChooseLocale("", d), "fr_FR");
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

class Translate : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(BindLocale("en_US").has_value()); }
};

TEST_F(Translate, FillsFields) {
  struct Case {
    std::string id;
    Fields fields;
    std::string want;
  } cases[] = {
      {"VPC {{.VPCID}} is deleted.", {{"VPCID", "r006-1"}}, "VPC r006-1 is deleted."},
      {"VPC {{.VPCID}} is deleted.", Fields::object(), "VPC <no value> is deleted."},
      {"VPC {{.VPCID}} is deleted.", Fields(), "VPC <no value> is deleted."},
      {"{{.Count}} of {{.All}}, {{.On}}, {{.Ratio}}",
       {{"Count", 3}, {"All", -4}, {"On", true}, {"Ratio", 0.5}},
       "3 of -4, true, 0.5"},
      {"{{ .Name }} spaced", {{"Name", "web"}}, "web spaced"},
      {"Plain text", {{"Name", "web"}}, "Plain text"},
      {"unclosed {{.Name", {{"Name", "web"}}, "unclosed {{.Name"},
  };
  for (const auto& c : cases) {
    // Unbound tables are not at stake here: bind one that holds each id as itself.
    nlohmann::json table = nlohmann::json::array({{{"id", c.id}, {"translation", c.id}}});
    ASSERT_TRUE(BindTable("t.all.json", table.dump()).has_value());
    EXPECT_EQ(TranslateText(c.id, c.fields), c.want) << c.id;
  }
}

TEST_F(Translate, UsesTheBoundTable) {
  nlohmann::json table = nlohmann::json::array({
      {{"id", "VPC {{.VPCID}} is deleted."}, {"translation", "VPC {{.VPCID}} wurde gelöscht."}},
      {{"id", "Empty"}, {"translation", ""}},
  });
  ASSERT_TRUE(BindTable("de_DE.all.json", table.dump()).has_value());
  EXPECT_EQ(TranslateText("VPC {{.VPCID}} is deleted.", {{"VPCID", "r1"}}), "VPC r1 wurde gelöscht.");
  // Missing ids are shown in English with their fields; an empty text counts as missing.
  EXPECT_EQ(TranslateText("No such {{.ID}}", {{"ID", "x"}}), "No such x");
  EXPECT_EQ(TranslateText("Empty"), "Empty");
}

TEST_F(Translate, EveryLocaleBinds) {
  for (std::string_view loc : kSupportedLocales) {
    ASSERT_TRUE(BindLocale(loc).has_value()) << loc;
    EXPECT_EQ(TranslateText("More information: {{.MoreInfo}}", {{"MoreInfo", "x"}}).find("{{"), std::string::npos)
        << loc;
  }
  EXPECT_FALSE(BindLocale("nl_NL").has_value());
  EXPECT_FALSE(BindLocale("en_us").has_value());
}

// The bound locale names the table only where BindLocale bound it.
TEST_F(Translate, NamesTheBoundLocale) {
  ASSERT_TRUE(BindLocale("ja_JP").has_value());
  EXPECT_EQ(BoundLocale(), "ja_JP");
  EXPECT_FALSE(BindLocale("nl_NL").has_value());
  EXPECT_EQ(BoundLocale(), "ja_JP");  // still bound
  EXPECT_FALSE(BindTable("x.all.json", "{").has_value());
  EXPECT_EQ(BoundLocale(), "ja_JP");
  ASSERT_TRUE(BindTable("ja_JP.all.json", "[]").has_value());
  EXPECT_EQ(BoundLocale(), "");  // a table of its own, whatever its name
  ASSERT_TRUE(BindLocale("en_US").has_value());
  EXPECT_EQ(BoundLocale(), "en_US");
}

TEST_F(Translate, DamagedTablesFail) {
  for (std::string_view bad : {"{", "{}", "[1]", R"([{"translation": "x"}])", R"([{"id": "a", "translation": 3}])"})
    EXPECT_FALSE(BindTable("x.all.json", bad).has_value()) << bad;
}

TEST_F(Translate, StartUpBindingFallsBackToEnglish) {
  FakeDetector d("nl-NL", "nl");
  BindTranslations("xx_XX", d);  // must not stop the program
  EXPECT_EQ(TranslateText("More information: {{.MoreInfo}}", {{"MoreInfo", "x"}}), "More information: x");
}

// --- The tables ------------------------------------------------------------------
// scripts/collect_translation_ids.py --check (a test of its own) holds them to the code.

std::vector<std::pair<std::string, std::string>> LoadTable(std::string_view locale) {
  auto text = qv::platform::embedded::Load("plugin/" + std::string(locale) + ".all.json");
  EXPECT_TRUE(text.has_value()) << locale;
  std::vector<std::pair<std::string, std::string>> out;
  if (!text) return out;
  for (const auto& r : nlohmann::json::parse(*text)) out.emplace_back(r.at("id"), r.at("translation"));
  return out;
}

TEST(Tables, AllTablesHoldTheSameIdsAndFields) {
  auto english = LoadTable("en_US");
  for (size_t k = 0; k < english.size(); ++k) {
    EXPECT_EQ(english[k].first, english[k].second);  // why English binds without a table
    if (k > 0) {
      EXPECT_LT(english[k - 1].first, english[k].first) << "sorted, no repeats";
    }
  }
  for (std::string_view loc : kSupportedLocales) {
    auto table = LoadTable(loc);
    ASSERT_EQ(table.size(), english.size()) << loc;
    for (size_t k = 0; k < table.size(); ++k) {
      EXPECT_EQ(table[k].first, english[k].first) << loc;
      EXPECT_EQ(i18ncheck::Fields(table[k].second), i18ncheck::Fields(table[k].first)) << loc << ": " << table[k].first;
    }
  }
}

// Every id of every table, looked up as the program does (the bound locale's table, read
// where it lies in the program), gives the text that the table's JSON file holds, for the
// plug-in's tables and the SDK's; an id that no table holds is shown as it is.
TEST(Tables, EveryIdGivesTheTextOfItsJsonFile) {
  using Translate = std::function<std::string(std::string_view, const Fields&)>;
  struct Owner {
    std::string dir;   // under src/
    std::string name;  // of the catalog, before the file name
    std::function<Translate(std::string_view locale)> bind;
  };
  const Owner owners[] = {
      {"plugin", "plugin/",
       [](std::string_view locale) -> Translate {
         EXPECT_TRUE(BindLocale(locale).has_value()) << locale;
         return [](std::string_view id, const Fields& f) { return TranslateText(id, f); };
       }},
      {"sdk", "sdk/", [](std::string_view locale) -> Translate { return sdk::Tfunc({locale}); }},
  };
  for (const Owner& owner : owners) {
    for (std::string_view loc : kSupportedLocales) {
      const std::string file = std::string(loc) + ".all.json";
      const auto records = i18ncheck::ParseTable(i18ncheck::ReadSource("src/" + owner.dir + "/i18n/resources/" + file));
      const auto* catalog = platform::embedded::FindCatalog(owner.name + file);
      ASSERT_NE(catalog, nullptr) << owner.name << file;
      EXPECT_EQ(catalog->count, records.size()) << owner.name << file;
      const Translate translate = owner.bind(loc);
      for (const auto& r : records) {
        EXPECT_EQ(catalog->Find(r.id), r.translation) << owner.name << file << ": " << r.id;
        Fields fields = Fields::object();
        std::vector<std::pair<std::string, std::string>> filled;
        for (const std::string& name : i18ncheck::Fields(r.id)) {
          fields[name] = "x";
          filled.emplace_back(name, "x");
        }
        EXPECT_EQ(translate(r.id, fields), i18ncheck::Fill(r.translation.empty() ? r.id : r.translation, filled))
            << owner.name << file << ": " << r.id;
      }
      EXPECT_EQ(translate("In no table", Fields::object()), "In no table") << owner.name << file;
    }
  }
  ASSERT_TRUE(BindLocale("en_US").has_value());
}

// Every translation keeps what the code fills in and relies on: the named fields, the
// verbs in their order, the blanks and line breaks at its edges; filled in, it leaves
// no template behind.
TEST(Tables, EveryTranslationKeepsItsIdsFieldsVerbsAndEdges) {
  for (std::string_view loc : kSupportedLocales) {
    auto table = LoadTable(loc);
    ASSERT_TRUE(BindTable(loc, *qv::platform::embedded::Load("plugin/" + std::string(loc) + ".all.json")).has_value());
    for (const auto& [id, tr] : table) {
      for (const std::string& problem : i18ncheck::Problems(id, tr)) ADD_FAILURE() << loc << ": " << problem << ": " << id;
      Fields fields = Fields::object();
      for (const std::string& name : i18ncheck::Fields(id)) fields[name] = "x";
      std::string shown = TranslateText(id, fields);
      EXPECT_EQ(shown.find("{{"), std::string::npos) << loc << ": " << shown;
      EXPECT_EQ(shown.find("<no value>"), std::string::npos) << loc << ": " << shown;
    }
  }
  ASSERT_TRUE(BindTable("none", "[]").has_value());
}

// In every other language a text with words reads differently from the English one,
// unless the locale's glossary lists it as rightly the same; the glossary lists nothing
// else.
TEST(Tables, EveryTextWithWordsIsTranslated) {
  for (std::string_view loc : kSupportedLocales) {
    if (loc == "en_US") continue;
    const auto same = i18ncheck::SameAsEnglish(std::string(loc));
    std::set<std::string> ids;
    size_t untranslated = 0;
    for (const auto& [id, tr] : LoadTable(loc)) {
      ids.insert(id);
      if (same.contains(id)) {
        EXPECT_EQ(tr, id) << loc << ": listed as the same as English but translated: " << id;
      } else if (tr == id && i18ncheck::HasWords(id) && ++untranslated <= 5) {
        ADD_FAILURE() << loc << ": reads as English: " << id;
      }
    }
    EXPECT_EQ(untranslated, 0u) << loc << ": texts that read as English";
    // The glossary serves the SDK's table of the locale too.
    for (const auto& r : i18ncheck::ParseTable(i18ncheck::ReadSource("src/sdk/i18n/resources/" + std::string(loc) + ".all.json")))
      ids.insert(r.id);
    for (const std::string& id : same)
      EXPECT_TRUE(ids.contains(id)) << loc << ": the glossary names an id no table holds: " << id;
  }
}

}  // namespace
}  // namespace qv::plugin

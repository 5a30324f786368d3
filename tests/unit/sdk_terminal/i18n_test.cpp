/*
 * Checks the SDK's translation tables: how a list of locales picks a table, how Tfunc fills
 * {{.Name}} fields, and how BindSDKTranslations replaces the process-wide translation function.
 * Tfunc tries locales in order and uses the first with a table, falling back to English text, and
 * an id no table holds is returned as given. The last two tests read every bundled asset through
 * AssetNames and Asset. They hold each table to the English ids, to those ids' fields, and to the
 * shared checks from table_checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "i18n/table_checks.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "support/json.hpp"

namespace qv::sdk {
namespace {

// Locale names match regardless of case, with - or _ and with any suffix after a dot. A language
// lacking a table for its region falls to another of its tables, Chinese splits into two tables by
// region, and anything unmatched gives the English text.
TEST(SDKTranslations, LocaleChoosesTable) {
  struct Case {
    const char* locale;
    const char* failed;  // the table's text for "FAILED"
  };
  const Case cases[] = {
      {"", "FAILED"},
      {"en_US", "FAILED"},
      {"de_DE", "FEHLGESCHLAGEN"},
      {"de_DE.UTF-8", "FEHLGESCHLAGEN"},
      {"de-de", "FEHLGESCHLAGEN"},
      {"pt_PT", "COM FALHA"},  // no pt-pt table: pt finds pt-br
      {"zh_TW", "失敗"},
      {"zh_HK", "失敗"},
      {"zh_CN", "失败"},
      {"zh_SG", "失败"},
      {"fr_CA", "ECHEC"},
      {"nl_NL", "FAILED"},  // no Dutch table
      {"ja_JP", "失敗"},
      {"ko_KR", "실패"},
      {"x", "FAILED"},
      {"not a locale;;,.", "FAILED"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tfunc({c.locale})("FAILED", {}), c.failed) << c.locale;
}

// Empty and table-less locales are skipped, so the Italian table wins though German comes later.
TEST(SDKTranslations, FirstLocaleWithATableWins) {
  EXPECT_EQ(Tfunc({"", "nl_NL", "it_IT", "de_DE"})("FAILED", {}), "NON RIUSCITO");
}

// A field value is substituted once, so a value that looks like a field, such as {{.x}}, stays as
// text, and a number is written in decimal.
TEST(SDKTranslations, FieldsFilledAndUnknownIdUnchanged) {
  auto de = Tfunc({"de_DE"});
  EXPECT_EQ(de("Please enter a number between 1 to {{.Count}}.", {{"Count", 3}}),
            "Geben Sie eine Zahl zwischen 1 und 3 ein.");
  EXPECT_EQ(de("Not in any table {{.Name}}", {{"Name", "x"}}), "Not in any table {{.Name}}");
  auto en = Tfunc({"en_US"});
  EXPECT_EQ(en("Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, message: {{.Message}}",
               {{"StatusCode", 500}, {"ErrorCode", "BXN"}, {"Message", "50% {{.x}}"}}),
            "Remote server error. Status code: 500, error code: BXN, message: 50% {{.x}}");
}

// BindSDKTranslations changes state shared by the process, so the test binds the empty locale at
// the end to return to English.
TEST(SDKTranslations, BindRebindsTheProcessFunction) {
  EXPECT_EQ(SDKTranslateText("OK"), "OK");
  BindSDKTranslations("es_ES");
  EXPECT_EQ(SDKTranslateText("OK"), "Correcto");
  BindSDKTranslations("");
  EXPECT_EQ(SDKTranslateText("OK"), "OK");
}

// Asset names are accepted with backslashes as well as slashes, and a missing name fails with a
// message naming the path as given.
TEST(SDKTranslations, AssetsByName) {
  auto ja = Asset("i18n\\resources\\ja_JP.all.json");
  ASSERT_TRUE(ja.has_value());
  EXPECT_NE(ja->find("失敗"), std::string::npos);
  auto missing = Asset("i18n/resources/nl_NL.all.json");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().Message(), "Asset i18n/resources/nl_NL.all.json not found");
  EXPECT_EQ(AssetNames().size(), 10u);
}

// Every table holds the same ids as the English one, each with the same fields.
TEST(SDKTranslations, TablesAgreeWithEnglish) {
  // Maps each record's id to its translation; a repeated id keeps only the last, which the size
  // checks below would then catch.
  auto ids = [](const std::string& text) {
    std::map<std::string, std::string> out;
    auto doc = json::Parse(text);
    for (const auto& rec : *doc) out[rec["id"]] = rec["translation"];
    return out;
  };
  // Collects each {{...}} field up to but not including its closing braces, counting repeats, so a
  // translation must use each field as often as its id does.
  auto fields = [](const std::string& s) {
    std::multiset<std::string> out;
    for (size_t i = s.find("{{"); i != std::string::npos; i = s.find("{{", i + 2))
      out.insert(s.substr(i, s.find("}}", i) - i));
    return out;
  };
  auto en = ids(*Asset("i18n/resources/en_US.all.json"));
  ASSERT_EQ(en.size(), 20u);
  // In the English table every translation equals its id.
  for (const auto& [id, tr] : en) EXPECT_EQ(id, tr);
  for (const std::string& name : AssetNames()) {
    auto table = ids(*Asset(name));
    ASSERT_EQ(table.size(), en.size()) << name;
    for (const auto& [id, tr] : table) {
      EXPECT_TRUE(en.contains(id)) << name << ": " << id;
      EXPECT_EQ(fields(tr), fields(id)) << name << ": " << id;
      EXPECT_FALSE(tr.empty()) << name << ": " << id;
    }
  }
}

// The SDK's texts keep their fields, verbs and edges in every language and are
// translated, but for those the locale's glossary lists as reading as the English.
TEST(SDKTranslations, EveryTextKeepsItsShapeAndIsTranslated) {
  for (const std::string& name : AssetNames()) {
    // The locale is the file name between the last slash and .all.json, as in en_US.
    const std::string locale = name.substr(name.rfind('/') + 1, name.find(".all.json") - name.rfind('/') - 1);
    const auto same = i18ncheck::SameAsEnglish(locale);
    for (const auto& r : i18ncheck::ParseTable(*Asset(name))) {
      for (const std::string& problem : i18ncheck::Problems(r.id, r.translation))
        ADD_FAILURE() << name << ": " << problem << ": " << r.id;
      // A translation equal to its id counts as untranslated unless the locale's SameAsEnglish
      // list names that id; English itself is exempt.
      if (locale != "en_US" && r.translation == r.id && !same.contains(r.id))
        ADD_FAILURE() << name << ": reads as English: " << r.id;
    }
  }
}

}  // namespace
}  // namespace qv::sdk

// Checks of a translation table against its English ids, shared by the tests of the
// plug-in's and the SDK's tables and by the end-to-end cases under other locales.
// The rules are those scripts/translations.py applies when a translation goes in.
#pragma once

#include <algorithm>
#include <fstream>
#include <cctype>
#include <set>
#include <sstream>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.hpp"

namespace qv::i18ncheck {

struct Record {
  std::string id;
  std::string translation;
};

inline std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(qv::testing::SourceDir()) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<Record> ParseTable(const std::string& text) {
  std::vector<Record> out;
  for (const auto& r : nlohmann::json::parse(text)) out.push_back({r.at("id"), r.at("translation")});
  return out;
}

// The plug-in's table of a locale, as the repository holds it.
inline std::vector<Record> PluginTable(const std::string& locale) {
  return ParseTable(ReadSource("src/plugin/i18n/resources/" + locale + ".all.json"));
}

// The ids of a locale's tables that rightly read as the English text.
inline std::set<std::string> SameAsEnglish(const std::string& locale) {
  std::set<std::string> out;
  std::string text = ReadSource("src/plugin/i18n/glossary/" + locale + ".json");
  if (text.empty()) return out;
  const nlohmann::json glossary = nlohmann::json::parse(text);  // kept alive for the loop
  for (const auto& [id, why] : glossary.at("same_as_english").items()) out.insert(id);
  return out;
}

// A piece of a text: a named field "{{.Name}}" (`name` set), a printf verb ("%s",
// "%-5d", "%%"), or plain text.
struct Piece {
  enum Kind { kText, kField, kVerb } kind;
  std::string text;
  std::string name;
};

inline bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits a text into its fields, verbs and the plain text between them.
inline std::vector<Piece> Pieces(const std::string& s) {
  std::vector<Piece> out;
  auto text = [&out](const std::string& t) {
    if (t.empty()) return;
    if (!out.empty() && out.back().kind == Piece::kText)
      out.back().text += t;
    else
      out.push_back({Piece::kText, t, ""});
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "{{") == 0) {
      size_t j = i + 2;
      while (j < s.size() && s[j] == ' ') ++j;
      if (j < s.size() && s[j] == '.') {
        size_t n = ++j;
        while (j < s.size() && IsWordChar(s[j])) ++j;
        std::string name = s.substr(n, j - n);
        while (j < s.size() && s[j] == ' ') ++j;
        if (!name.empty() && s.compare(j, 2, "}}") == 0) {
          out.push_back({Piece::kField, s.substr(i, j + 2 - i), name});
          i = j + 2;
          continue;
        }
      }
    } else if (s[i] == '%') {
      size_t j = i + 1;
      while (j < s.size() && std::string_view("-+#0").find(s[j]) != std::string_view::npos) ++j;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
        ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      if (j < s.size() && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '%')) {
        out.push_back({Piece::kVerb, s.substr(i, j + 1 - i), ""});
        i = j + 1;
        continue;
      }
    }
    text(std::string(1, s[i]));
    ++i;
  }
  return out;
}

inline std::multiset<std::string> Fields(const std::string& text) {
  std::multiset<std::string> out;
  for (const Piece& p : Pieces(text))
    if (p.kind == Piece::kField) out.insert(p.name);
  return out;
}

// Printf verbs in order ("%s", "%d", "%v", "%q", "%%", ...).
inline std::vector<std::string> Verbs(const std::string& text) {
  std::vector<std::string> out;
  for (const Piece& p : Pieces(text))
    if (p.kind == Piece::kVerb) out.push_back(p.text);
  return out;
}

// Whether a text has words to translate once its fields and verbs are taken out: two
// ASCII letters in a row in its plain text.
inline bool HasWords(const std::string& text) {
  for (const Piece& p : Pieces(text)) {
    if (p.kind != Piece::kText) continue;
    for (size_t i = 0; i + 1 < p.text.size(); ++i)
      if (std::isalpha(static_cast<unsigned char>(p.text[i])) && std::isalpha(static_cast<unsigned char>(p.text[i + 1])))
        return true;
  }
  return false;
}

// The white space before and after a text's first and last visible character.
inline std::pair<std::string, std::string> Edges(const std::string& text) {
  const char* blank = " \t\r\n";
  size_t b = text.find_first_not_of(blank);
  if (b == std::string::npos) return {text, ""};
  size_t e = text.find_last_not_of(blank);
  return {text.substr(0, b), text.substr(e + 1)};
}

// What is wrong with `tr` as a translation of `id`; empty when nothing is.
inline std::vector<std::string> Problems(const std::string& id, const std::string& tr) {
  std::vector<std::string> out;
  if (tr.empty()) return {"empty"};
  if (Fields(tr) != Fields(id)) out.push_back("named fields differ");
  for (const Piece& p : Pieces(tr))
    if (p.kind == Piece::kText && (p.text.find("{{") != std::string::npos || p.text.find("}}") != std::string::npos))
      out.push_back("braces that are not a named field");
  if (Verbs(tr) != Verbs(id)) out.push_back("format verbs differ");
  // A full-width colon carries its own space: "：" may close a text whose id ends ": ".
  const bool wide_colon = id.ends_with(": ") && tr.ends_with("\uff1a") && Edges(tr).first == Edges(id).first;
  if (Edges(tr) != Edges(id) && !wide_colon) out.push_back("leading or trailing white space differs");
  if (std::count(tr.begin(), tr.end(), '\n') != std::count(id.begin(), id.end(), '\n'))
    out.push_back("line breaks differ");
  // The code follows such a text with an option's name.
  if (id.ends_with("--") && !tr.ends_with("--")) out.push_back("the id's closing '--' is gone");
  return out;
}

// `text` with every "{{.Name}}" filled from `fields` (name, value pairs).
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& fields) {
  for (const auto& [name, value] : fields) {
    const std::string key = "{{." + name + "}}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

}  // namespace qv::i18ncheck

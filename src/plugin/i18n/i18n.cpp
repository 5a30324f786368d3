#include "plugin/i18n/i18n.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/embedded.hpp"
#include "support/ascii.hpp"
#include "support/json.hpp"
#include "support/template.hpp"

namespace qv::plugin {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// The bound table: an embedded catalog (BindLocale), read in place, or a table that
// BindTable parsed; neither until then, which means "the id is the text". Bound once at
// start-up before other threads exist, then only read.
struct Binding {
  const platform::embedded::Catalog* catalog = nullptr;
  std::shared_ptr<const Table> table;
};

Binding& Bound() {
  static Binding bound;
  return bound;
}

std::string& BoundName() {
  static std::string name = "en_US";
  return name;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// Replaces each "{{.Name}}" with fields[Name]; a missing one prints "<no value>".
std::string FillFields(std::string_view text, const Fields& fields) {
  if (text.find("{{") == std::string_view::npos) return std::string(text);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find("{{", i);
    if (open == std::string_view::npos) break;
    size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos) break;
    std::string inner = Trim(text.substr(open + 2, close - open - 2));
    out.append(text.substr(i, open - i));
    if (inner.size() > 1 && inner[0] == '.') {
      auto it = fields.is_object() ? fields.find(inner.substr(1)) : fields.end();
      out += fields.is_object() && it != fields.end() ? tmpl::PrintValue(*it) : "<no value>";
    } else {
      out.append(text.substr(open, close + 2 - open));  // not a field: keep it
    }
    i = close + 2;
  }
  out.append(text.substr(i));
  return out;
}

// Parses a table: a list of {"id": ..., "translation": ...}.
Result<Table> ParseTable(std::string_view name, std::string_view text) {
  auto doc = json::Parse(text);
  if (!doc) return Fail("Could not load translations '" + std::string(name) + "': " + doc.error().Message());
  if (!doc->is_array()) return Fail("Could not load translations '" + std::string(name) + "': not a list");
  Table table;
  table.reserve(doc->size());
  for (const auto& rec : *doc) {
    const auto id = rec.find("id");
    const auto tr = rec.find("translation");
    if (!rec.is_object() || id == rec.end() || !id->is_string() || (tr != rec.end() && !tr->is_string()))
      return Fail("Could not load translations '" + std::string(name) + "': bad record " + rec.dump());
    // An empty translation counts as none, so the id is shown.
    if (tr != rec.end() && !tr->get_ref<const std::string&>().empty())
      table[id->get<std::string>()] = tr->get<std::string>();
  }
  return table;
}

}  // namespace

std::string TranslateText(std::string_view id, const Fields& fields) {
  // An id the table lacks is shown in English, its fields filled all the same; so is one
  // whose translation is empty.
  const Binding& bound = Bound();
  std::string_view text = id;
  if (bound.catalog != nullptr) {
    if (std::string_view found = bound.catalog->Find(id); !found.empty()) text = found;
  } else if (bound.table) {
    if (auto it = bound.table->find(std::string(id)); it != bound.table->end()) text = it->second;
  }
  return FillFields(text, fields);
}

std::string SupportedLocale(std::string_view text) {
  std::string norm(text);
  if (size_t dash = norm.find('-'); dash != std::string::npos) norm[dash] = '_';
  norm = AsciiLower(norm);
  for (std::string_view loc : kSupportedLocales)
    if (AsciiLower(loc) == norm) return std::string(loc);
  if (norm == "zh_cn" || norm == "zh_sg") return "zh_Hans";
  if (norm == "zh_hk" || norm == "zh_tw") return "zh_Hant";
  return "";
}

std::string DefaultLocaleForLang(std::string_view lang) {
  std::string l = AsciiLower(lang);
  if (l.size() != 2) return "";
  for (std::string_view loc : kSupportedLocales)
    if (AsciiLower(loc.substr(0, 2)) == l) return std::string(loc);
  return "";
}

namespace {

std::string DetectedChoice(const Detector& detector) {
  std::string loc = SupportedLocale(detector.DetectLocale());
  if (loc.empty()) loc = DefaultLocaleForLang(detector.DetectLanguage());
  return loc.empty() ? "en_US" : loc;
}

}  // namespace

std::string ChooseLocale(std::string_view host_locale, const Detector& detector) {
  // A host locale spelled differently from the tables ("de-de", "FR_fr") still finds
  // its table; one that names none gives English rather than a failed start-up.
  if (!host_locale.empty()) {
    std::string loc = SupportedLocale(host_locale);
    return loc.empty() ? "en_US" : loc;
  }
  return DetectedChoice(detector);
}

std::string DetermineLocale(std::string_view host_locale, const Detector& detector) {
  if (!host_locale.empty()) return std::string(host_locale);
  return DetectedChoice(detector);
}

Result<void> BindLocale(std::string_view locale) {
  // The English table maps every id to itself (the ids are the English texts), so
  // English needs no table.
  if (locale == "en_US") {
    Bound() = {};
    BoundName() = locale;
    return {};
  }
  std::string file = std::string(locale) + ".all.json";
  if (std::find(kSupportedLocales.begin(), kSupportedLocales.end(), locale) == kSupportedLocales.end())
    return Fail("Asset plugin/" + file + " not found");
  // The build checked the table and laid it out for lookup in place: nothing to parse.
  const platform::embedded::Catalog* catalog = platform::embedded::FindCatalog("plugin/" + file);
  if (catalog == nullptr) return Fail("Asset plugin/" + file + " can't be read");
  Bound() = {catalog, nullptr};
  BoundName() = locale;
  return {};
}

const std::string& BoundLocale() { return BoundName(); }

Result<void> BindTable(std::string_view name, std::string_view table_json) {
  auto table = ParseTable(name, table_json);
  if (!table) return std::unexpected(table.error());
  Bound() = {nullptr, std::make_shared<const Table>(std::move(*table))};
  BoundName().clear();
  return {};
}

void BindTranslations(std::string_view host_locale, const Detector& detector) {
  auto bound = BindLocale(ChooseLocale(host_locale, detector));
  if (!bound) throw FatalError(bound.error().Message());
}

}  // namespace qv::plugin

#include "sdk/i18n/sdk_i18n.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/embedded.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"
#include "support/template.hpp"

namespace qv::sdk {

namespace {

constexpr std::string_view kAssetPrefix = "i18n/resources/";
constexpr std::string_view kEmbeddedPrefix = "sdk/";
constexpr std::string_view kSuffix = ".all.json";

using platform::embedded::Catalog;

// The translation store: the bound function. The tables themselves are embedded catalogs,
// read in place; the lock keeps a late bind safe anyway.
struct Store {
  std::mutex mu;
  TranslateFunc bound;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string NormalizeLocale(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = c == '_' ? '-' : AsciiLower(c);
  return out;
}

// Fills the named fields ("{{.Name}}") of a table text from a JSON object.
std::string FillFields(const std::string& text, const nlohmann::json& fields) {
  if (text.find("{{") == std::string::npos) return text;
  auto tmpl = tmpl::Template::Parse("sdk", text);
  if (!tmpl) return text;  // the tables are ours; a broken one shows as written
  auto filled = tmpl->Execute(fields.is_object() ? fields : nlohmann::json::object());
  return filled ? *filled : text;
}

// The embedded name of an asset, or "" when it is none of the SDK's tables.
std::string EmbeddedName(std::string_view asset) {
  if (!asset.starts_with(kAssetPrefix)) return "";
  return std::string(kEmbeddedPrefix) + std::string(asset.substr(kAssetPrefix.size()));
}

// The catalog of an asset that SupportedLocales names; a missing one is fatal: the
// program itself is broken.
const Catalog& CatalogOf(const std::string& asset) {
  const Catalog* catalog = platform::embedded::FindCatalog(EmbeddedName(asset));
  if (catalog == nullptr)
    throw FatalError(Sprintf("Could not load asset '%s': %s", {asset, Sprintf("Asset %s not found", {asset})}));
  return *catalog;
}

// An id without a text (none, or an empty one) comes back unchanged, its fields not filled.
TranslateFunc FuncFor(const Catalog& catalog) {
  return [&catalog](std::string_view id, const nlohmann::json& fields) {
    std::string_view text = catalog.Find(id);
    if (text.empty()) return std::string(id);
    return FillFields(std::string(text), fields);
  };
}

// Normalised locale ("zh-hans") to asset name.
std::map<std::string, std::string> SupportedLocales() {
  std::map<std::string, std::string> out;
  for (const std::string& name : AssetNames()) {
    std::string base = name.substr(name.rfind('/') + 1);
    if (base.ends_with(kSuffix)) base.resize(base.size() - kSuffix.size());
    out[NormalizeLocale(base)] = name;
  }
  return out;
}

// Whether a piece of a locale text reads as a language tag: a language of 2 or 3
// (or 5 to 8) letters, then subtags of 1 to 8 letters or digits.
bool IsLanguageTag(std::string_view tag) {
  size_t pos = 0;
  for (int n = 0;; ++n) {
    size_t end = std::min(tag.find('-', pos), tag.size());
    std::string_view sub = tag.substr(pos, end - pos);
    if (sub.empty() || sub.size() > 8) return false;
    for (char c : sub)
      if (!std::isalnum(static_cast<unsigned char>(c)) || (n == 0 && !std::isalpha(static_cast<unsigned char>(c))))
        return false;
    if (n == 0 && sub.size() == 4) return false;
    if (end == tag.size()) return n > 0 || sub.size() >= 2;
    pos = end + 1;
  }
}

// The language tags of a locale text, split at ",", ";" and ".", in order, once each.
std::vector<std::string> LanguageTags(std::string_view text) {
  std::vector<std::string> tags;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = std::min(text.find_first_of(",;.", pos), text.size());
    std::string_view piece = text.substr(pos, end - pos);
    size_t b = piece.find_first_not_of(" \t");
    size_t e = piece.find_last_not_of(" \t");
    std::string tag = b == std::string_view::npos ? "" : NormalizeLocale(piece.substr(b, e - b + 1));
    if (IsLanguageTag(tag) && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    pos = end + 1;
  }
  return tags;
}

// The English table maps every id to itself (the ids are the English texts), so English
// needs no table.
TranslateFunc English() {
  return [](std::string_view id, const nlohmann::json& fields) { return FillFields(std::string(id), fields); };
}

}  // namespace

TranslateFunc Tfunc(std::initializer_list<std::string_view> locales) {
  auto supported = SupportedLocales();
  for (std::string_view text : locales) {
    if (text.empty()) continue;
    if (text == "en_US") break;
    for (std::string tag : LanguageTags(text)) {
      if (tag == "zh-cn" || tag == "zh-sg") tag = "zh-hans";
      if (tag == "zh-hk" || tag == "zh-tw") tag = "zh-hant";
      // The tag, then its shorter forms: "pt-pt" falls back to "pt", which finds pt-br.
      for (std::string cand = tag; !cand.empty();) {
        auto hit = std::find_if(supported.begin(), supported.end(),
                                [&](const auto& kv) { return kv.first.starts_with(cand); });
        if (hit != supported.end()) return FuncFor(CatalogOf(hit->second));
        size_t dash = cand.rfind('-');
        cand = dash == std::string::npos ? "" : cand.substr(0, dash);
      }
    }
  }
  return English();
}

Result<std::string> Asset(std::string_view name) {
  std::string key(name);
  std::replace(key.begin(), key.end(), '\\', '/');
  std::string embedded = EmbeddedName(key);
  for (const platform::embedded::Table& t : platform::embedded::Tables()) {
    if (embedded.empty() || t.name != embedded) continue;
    auto bytes = platform::embedded::Gunzip(t.gzip);
    if (!bytes)
      return Fail(
          Sprintf("Asset %s can't read by error: %v", {name, Sprintf("Read %q: %v", {name, "gzip: invalid header"})}));
    return *bytes;
  }
  return Fail(Sprintf("Asset %s not found", {name}));
}

std::vector<std::string> AssetNames() {
  std::vector<std::string> names;
  for (const platform::embedded::Table& t : platform::embedded::Tables())
    if (t.name.starts_with(kEmbeddedPrefix))
      names.push_back(std::string(kAssetPrefix) + std::string(t.name.substr(kEmbeddedPrefix.size())));
  return names;
}

void BindSDKTranslations(std::string_view locale) {
  TranslateFunc f = Tfunc({locale});
  Store& s = TheStore();
  std::lock_guard lock(s.mu);
  s.bound = std::move(f);
}

std::string SDKTranslateText(std::string_view id, const nlohmann::json& fields) {
  Store& s = TheStore();
  TranslateFunc f;
  {
    std::lock_guard lock(s.mu);
    if (!s.bound) s.bound = English();  // English from the first use on
    f = s.bound;
  }
  return f(id, fields);
}

}  // namespace qv::sdk

// Build-time tool: embeds the translation tables into a C++ source file, in two forms.
// Usage: qv_embed OUTPUT.cpp TABLE.all.json...
// Each table is keyed "<dir>/<file>", where <dir> is "plugin" or "sdk" (the folder above
// resources/), and becomes
// - one entry of qv::platform::embedded::Tables(): the file's bytes, gzip-compressed;
// - one entry of qv::platform::embedded::Catalogs(): its ids, sorted, and their texts,
//   read in place by binary search (no decompression, parse or allocation at start-up).
// The texts of all catalogs share one blob, each distinct text once, so a translation
// that reads as its id costs no bytes of its own.
//
// Before it writes anything, the tool checks the tables and fails, naming the file and
// the id, when one is broken: a record that is not an id and a text, an id listed twice,
// an id that the English table of the same owner holds and this table lacks or the other
// way round, a text whose named fields, verbs or braces are not those of its id, and an
// id that the SDK's and the plug-in's tables of one locale word differently.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "i18n/table_checks.hpp"

namespace {

std::string Gzip(const std::string& in) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&zs, in.size()) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

struct Input {
  std::string path;
  std::string owner;  // "plugin" or "sdk"
  std::string file;   // "de_DE.all.json"
  std::string bytes;
  std::map<std::string, std::string> texts;  // id to translation ("" for none)
};

Input Read(const std::string& path) {
  // .../src/<owner>/i18n/resources/<file>
  Input in{
      path, path.find("/sdk/i18n/") != std::string::npos ? "sdk" : "plugin", path.substr(path.rfind('/') + 1), {}, {}};
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read the file");
  in.bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return in;
}

// The problems of one table on its own, as "id "...": what" lines (the id as JSON).
std::vector<std::string> Parse(Input& in) {
  std::vector<std::string> out;
  nlohmann::json doc = nlohmann::json::parse(in.bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return {"not a JSON list of records"};
  for (const nlohmann::json& rec : doc) {
    const bool ok = rec.is_object() && rec.contains("id") && rec["id"].is_string() &&
                    (!rec.contains("translation") || rec["translation"].is_string());
    if (!ok) {
      out.push_back("a record that is not an id and a translation: " + rec.dump());
      continue;
    }
    const std::string id = rec["id"];
    const std::string tr = rec.value("translation", "");
    const std::string named = "id " + nlohmann::json(id).dump() + ": ";
    if (!in.texts.emplace(id, tr).second) out.push_back(named + "listed twice");
    if (tr.empty()) continue;  // no translation: the id is shown
    using qv::i18ncheck::Piece;
    if (qv::i18ncheck::Fields(tr) != qv::i18ncheck::Fields(id)) out.push_back(named + "named fields differ");
    if (qv::i18ncheck::Verbs(tr) != qv::i18ncheck::Verbs(id)) out.push_back(named + "format verbs differ");
    for (const Piece& p : qv::i18ncheck::Pieces(tr))
      if (p.kind == Piece::kText && (p.text.find("{{") != std::string::npos || p.text.find("}}") != std::string::npos))
        out.push_back(named + "braces that are not a named field");
  }
  return out;
}

// The problems between tables: ids that differ from the owner's English table,
// and the wordings of an id that the SDK's and the plug-in's tables of a locale
// both hold.
std::vector<std::pair<const Input*, std::string>> Compare(const std::vector<Input>& ins) {
  std::vector<std::pair<const Input*, std::string>> out;
  auto named = [](const std::string& id) { return "id " + nlohmann::json(id).dump() + ": "; };
  for (const Input& in : ins) {
    for (const Input& other : ins) {
      if (&other == &in) continue;
      if (other.owner == in.owner && other.file == "en_US.all.json") {
        for (const auto& [id, _] : other.texts)
          if (!in.texts.contains(id)) out.emplace_back(&in, named(id) + "missing (the English table holds it)");
        for (const auto& [id, _] : in.texts)
          if (!other.texts.contains(id)) out.emplace_back(&in, named(id) + "not in the English table");
      }
      if (in.owner == "plugin" && other.owner == "sdk" && other.file == in.file) {
        for (const auto& [id, tr] : in.texts) {
          auto it = other.texts.find(id);
          if (it != other.texts.end() && it->second != tr)
            out.emplace_back(&in, named(id) + "worded differently in " + other.path + " (one text per language)");
        }
      }
    }
  }
  return out;
}

// A byte string as the body of a C++ string literal: control characters, quotes
// and backslashes as three-digit octal escapes, and the bytes above ASCII too
// unless `utf8` (the text is whole UTF-8, which the compiler reads as it is).
void Literal(std::ostream& os, std::string_view s, bool utf8 = false) {
  for (char c : s) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\' || c == '?' || (byte >= 0x80 && !utf8))
      os << '\\' << static_cast<char>('0' + (byte >> 6)) << static_cast<char>('0' + ((byte >> 3) & 7))
         << static_cast<char>('0' + (byte & 7));
    else
      os << c;
  }
}

void WriteGzipTables(std::ostream& os, const std::vector<Input>& ins) {
  for (size_t i = 0; i < ins.size(); ++i) {
    std::string gz = Gzip(ins[i].bytes);
    os << "constexpr char kData" << i << "[] =";
    for (size_t j = 0; j < gz.size(); j += 32)
      os << "\n  \"", Literal(os, std::string_view(gz).substr(j, 32)), os << '"';
    os << (gz.empty() ? " \"\";\n" : ";\n");
    os << "constexpr std::string_view kGzip" << i << "(kData" << i << ", " << gz.size() << ");\n";
  }
  os << "constexpr Table kTables[] = {\n";
  for (size_t i = 0; i < ins.size(); ++i)
    os << "  {\"" << ins[i].owner << "/" << ins[i].file << "\", kGzip" << i << "},\n";
  if (ins.empty()) os << "  {\"\", {}},\n";
  os << "};\n";
}

// The blob of every distinct text, the offset and size pairs of each catalog's
// ids and texts, and the catalogs.
void WriteCatalogs(std::ostream& os, const std::vector<Input>& ins) {
  std::string blob;
  std::map<std::string, uint32_t> at;
  std::vector<std::pair<uint32_t, uint32_t>> spans;
  auto intern = [&](const std::string& s) {
    auto [it, fresh] = at.emplace(s, static_cast<uint32_t>(blob.size()));
    if (fresh) blob += s;
    spans.emplace_back(it->second, static_cast<uint32_t>(s.size()));
  };
  std::vector<std::pair<size_t, size_t>> starts;  // of each catalog's ids and texts in spans
  for (size_t i = 0; i < ins.size(); ++i) {
    const Input& in = ins[i];
    // The ids first, so that a text that equals its id points there; tables of
    // the same ids share their spans.
    size_t ids = spans.size();
    auto same_ids = [&](const Input& o) {
      return std::equal(o.texts.begin(), o.texts.end(), in.texts.begin(), in.texts.end(),
                        [](const auto& a, const auto& b) { return a.first == b.first; });
    };
    auto earlier = std::find_if(ins.begin(), ins.begin() + static_cast<std::ptrdiff_t>(i), same_ids);
    if (earlier != ins.begin() + static_cast<std::ptrdiff_t>(i))
      ids = starts[static_cast<size_t>(earlier - ins.begin())].first;
    else
      for (const auto& [id, _] : in.texts) intern(id);
    size_t texts = spans.size();
    for (const auto& [_, tr] : in.texts) intern(tr);
    starts.emplace_back(ids, texts);
  }
  os << "constexpr char kBlob[] =";
  // In blob order, one literal a text, so that no line splits a UTF-8 sequence.
  std::vector<std::pair<uint32_t, const std::string*>> order;
  for (const auto& [text, offset] : at) order.emplace_back(offset, &text);
  std::sort(order.begin(), order.end());
  for (const auto& [_, text] : order) os << "\n  \"", Literal(os, *text, true), os << '"';
  os << (order.empty() ? " \"\";\n" : ";\n");
  os << "constexpr std::uint32_t kSpans[] = {";
  for (size_t k = 0; k < spans.size(); ++k)
    os << (k % 8 ? " " : "\n  ") << spans[k].first << ',' << spans[k].second << ',';
  os << (spans.empty() ? "0};\n" : "\n};\n");
  os << "constexpr Catalog kCatalogs[] = {\n";
  for (size_t i = 0; i < ins.size(); ++i)
    os << "  {\"" << ins[i].owner << "/" << ins[i].file << "\", kBlob, kSpans + " << 2 * starts[i].first
       << ", kSpans + " << 2 * starts[i].second << ", " << ins[i].texts.size() << "},\n";
  if (ins.empty()) os << "  {\"\", kBlob, kSpans, kSpans, 0},\n";
  os << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qv_embed OUTPUT.cpp TABLE...\n");
    return 2;
  }
  std::vector<Input> ins;
  int problems = 0;
  for (int i = 2; i < argc; ++i) {
    try {
      ins.push_back(Read(argv[i]));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "qv_embed: %s: %s\n", argv[i], e.what());
      return 1;
    }
    for (const std::string& p : Parse(ins.back())) {
      std::fprintf(stderr, "qv_embed: %s: %s\n", argv[i], p.c_str());
      ++problems;
    }
  }
  for (const auto& [in, p] : Compare(ins)) {
    std::fprintf(stderr, "qv_embed: %s: %s\n", in->path.c_str(), p.c_str());
    ++problems;
  }
  if (problems > 0) {
    std::fprintf(stderr, "qv_embed: %d problems in the translation tables; nothing written\n", problems);
    return 1;
  }
  std::ostringstream os;
  os << "// Generated by qv_embed; do not edit.\n#include <cstdint>\n#include "
        "<span>\n#include <string_view>\n"
        "#include \"platform/embedded.hpp\"\nnamespace qv::platform::embedded "
        "{\nnamespace {\n";
  WriteGzipTables(os, ins);
  WriteCatalogs(os, ins);
  os << "}  // namespace\n\nstd::span<const Table> Tables() { return {kTables, " << ins.size()
     << "}; }\nstd::span<const Catalog> Catalogs() { return {kCatalogs, " << ins.size()
     << "}; }\n}  // namespace qv::platform::embedded\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << os.str();
  return out ? 0 : 1;
}

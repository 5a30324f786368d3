// Files embedded into the binary at build time: the translation tables, gzip-compressed
// as their files are, and laid out for lookup in place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv::platform::embedded {

struct Table {
  std::string_view name;  // "plugin/<file>" or "sdk/<file>", e.g. "plugin/en_US.all.json"
  std::string_view gzip;  // the compressed bytes
};

// All embedded tables (generated code).
std::span<const Table> Tables();

// A translation table as the build lays it out: its ids sorted, each with its text, in
// constant data that is read where it lies. Ids and texts are offset and size pairs into
// the blob of all texts.
struct Catalog {
  std::string_view name;       // as Table::name: "plugin/de_DE.all.json"
  const char* blob;            // every text of every catalog
  const std::uint32_t* ids;    // `count` pairs, sorted by id
  const std::uint32_t* texts;  // `count` pairs: the text of each id, empty for none
  std::uint32_t count;

  std::string_view Id(std::uint32_t k) const { return {blob + ids[2 * k], ids[2 * k + 1]}; }
  std::string_view Text(std::uint32_t k) const { return {blob + texts[2 * k], texts[2 * k + 1]}; }
  // The text of `id`; empty when the table has none for it.
  std::string_view Find(std::string_view id) const;
};

// All catalogs, one per embedded table under the same name (generated code).
std::span<const Catalog> Catalogs();

// The catalog of the named table; null when there is none.
const Catalog* FindCatalog(std::string_view name);

// The decompressed contents of the named table, or nullopt when there is none
// or it does not decompress.
std::optional<std::string> Load(std::string_view name);

// Decompresses a gzip stream; nullopt when it is not one. zlib is loaded on the first
// call, so a command that reads no table never maps it.
std::optional<std::string> Gunzip(std::string_view gz);

}  // namespace qv::platform::embedded

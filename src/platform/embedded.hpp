// Files embedded into the binary at build time (gzip-compressed).
#pragma once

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

// The decompressed contents of the named table, or nullopt when there is none
// or it does not decompress.
std::optional<std::string> Load(std::string_view name);

// Decompresses a gzip stream; nullopt when it is not one. zlib is loaded on the first
// call, so a command that reads no table never maps it.
std::optional<std::string> Gunzip(std::string_view gz);

}  // namespace qv::platform::embedded

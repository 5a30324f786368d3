/*
 * Decompresses named gzip tables built into the program. Load finds a table by name and inflates
 * it whole into a string.
 */
#include "support/embedded.hpp"

#include <zlib.h>

namespace qv::embedded {

std::optional<std::string> Gunzip(std::string_view gz) {
  z_stream zs{};
  // A window value of 15 plus 32 lets zlib detect a gzip or zlib header by itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  zs.avail_in = static_cast<uInt>(gz.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  // Output is taken 16 KiB at a time until inflate stops returning Z_OK. Only Z_STREAM_END counts
  // as success, so truncated or corrupt data gives no result.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::string> Load(std::string_view name) {
  // An unknown name and data that fails to inflate both give no result.
  for (const Table& t : Tables())
    if (t.name == name) return Gunzip(t.gzip);
  return std::nullopt;
}

}  // namespace qv::embedded

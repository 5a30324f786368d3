/*
 * Decompresses embedded tables through zlib loaded at run time, and looks up a catalog's texts by
 * binary search over its sorted ids. Load and FindCatalog each take the first entry whose name
 * matches.
 */
#include "platform/embedded.hpp"

#include <zlib.h>

#include "platform/platform.hpp"

namespace qv::platform::embedded {

namespace {

struct Zlib {
  decltype(&::inflateInit2_) init;
  decltype(&::inflate) inflate;
  decltype(&::inflateEnd) end;
};

const Zlib& Lib() {
  static const Zlib lib = [] {
    const platform::Library so("libz.so.1");
    Zlib z{};
    so.Bind("inflateInit2_", z.init);
    so.Bind("inflate", z.inflate);
    so.Bind("inflateEnd", z.end);
    return z;
  }();
  return lib;
}

}  // namespace

std::optional<std::string> Gunzip(std::string_view gz) {
  const Zlib& z = Lib();
  z_stream zs{};
  // 15 window bits, +32: accept a gzip or zlib header.
  if (z.init(&zs, 15 + 32, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  zs.avail_in = static_cast<uInt>(gz.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  // Inflates 16 KiB at a time and appends what each call produced. An error, or input that ends
  // before the stream does, leaves rc short of Z_STREAM_END, and the result is nullopt. Input
  // after the stream's end is ignored.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = z.inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - zs.avail_out);
  }
  z.end(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

// With 5 ids and the wanted one at index 3, mid goes 2, then 4, then 3. A missing id and an empty
// text both give an empty view.
std::string_view Catalog::Find(std::string_view id) const {
  std::uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    const int order = Id(mid).compare(id);
    if (order == 0) return Text(mid);
    if (order < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return {};
}

const Catalog* FindCatalog(std::string_view name) {
  for (const Catalog& c : Catalogs())
    if (c.name == name) return &c;
  return nullptr;
}

std::optional<std::string> Load(std::string_view name) {
  for (const Table& t : Tables())
    if (t.name == name) return Gunzip(t.gzip);
  return std::nullopt;
}

}  // namespace qv::platform::embedded

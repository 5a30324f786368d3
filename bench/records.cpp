// The cost of a listing's records inside one process, without the network: decodes
// saved reply pages of instances (or of VPCs) as a listing decodes them, then writes
// every record as `--output JSON` does (indented by four, HTML escaped) into a sink
// that only counts. Prints the fastest decoding and writing of the rounds; the first
// round meets fresh memory, as a listing does, the later ones memory the heap had.
//
//   qv_bench_records [--vpcs] [--threads N] [--out FILE] ROUNDS PAGE.json...
//
// --threads N writes the list as a long listing does on N processors (in blocks, by N
// threads); --out writes the JSON text of the first round to FILE, to compare builds
// byte for byte.
// Under callgrind, one round counts the instructions of both steps.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/record.hpp"
#include "commands/common/display.hpp"
#include "models/instance.hpp"
#include "models/vpc.hpp"
#include "support/io.hpp"
#include "support/json.hpp"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

struct Counted final : io::Writer {
  size_t bytes = 0;
  std::string* keep = nullptr;
  void Write(std::string_view text) override {
    bytes += text.size();
    if (keep) keep->append(text);
  }
};

std::optional<std::string> ReadFile(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return std::nullopt;
  std::string text;
  char block[1 << 16];
  for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
  std::fclose(f);
  return text;
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Figures {
  double decode = 1e30, write = 1e30;
  size_t bytes = 0;
};

// One round over the pages: decode each into its collection, then write the items of
// all of them as one list of pointers, as the listings do.
template <class Collection, class Item>
bool Round(const std::vector<std::string>& pages, std::optional<std::vector<std::optional<Item>>> Collection::*items,
           size_t threads, Figures& figures, std::string* keep) {
  std::vector<Collection> decoded(pages.size());
  const auto t0 = Clock::now();
  for (size_t i = 0; i < pages.size(); i++)
    if (auto r = api::DecodeReply(pages[i], decoded[i]); !r) {
      std::fprintf(stderr, "page %zu: %s\n", i + 1, r.error().Message().c_str());
      return false;
    }
  const auto t1 = Clock::now();
  std::vector<const std::optional<Item>*> refs;
  for (const Collection& page : decoded)
    if (page.*items)
      for (const std::optional<Item>& item : *(page.*items)) refs.push_back(&item);
  Counted sink;
  sink.keep = keep;
  const auto t2 = Clock::now();
  if (threads > 0) {
    commands::common::WriteListJSON(api::CodecFor<decltype(refs)>::Get(), &refs, sink, threads,
                                    commands::common::kListBlockItems);
  } else {
    json::Writer w(4, true, sink);
    api::Encode(refs, w);
    w.Flush();
  }
  const auto t3 = Clock::now();
  figures.decode = std::min(figures.decode, Ms(t0, t1));
  figures.write = std::min(figures.write, Ms(t2, t3));
  figures.bytes = sink.bytes;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // As qv does: one heap for every thread.
  (void)mallopt(M_ARENA_MAX, 1);
  bool vpcs = false;
  size_t threads = 0;
  const char* out = nullptr;
  int arg = 1;
  for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; arg++) {
    if (std::strcmp(argv[arg], "--vpcs") == 0) {
      vpcs = true;
    } else if (std::strcmp(argv[arg], "--threads") == 0 && arg + 1 < argc) {
      threads = static_cast<size_t>(std::atoi(argv[++arg]));
    } else if (std::strcmp(argv[arg], "--out") == 0 && arg + 1 < argc) {
      out = argv[++arg];
    } else {
      break;
    }
  }
  if (argc - arg < 2) {
    std::fprintf(stderr, "usage: qv_bench_records [--vpcs] [--threads N] [--out FILE] ROUNDS PAGE.json...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[arg++]);
  std::vector<std::string> pages;
  size_t reply_bytes = 0;
  for (; arg < argc; arg++) {
    auto text = ReadFile(argv[arg]);
    if (!text) {
      std::fprintf(stderr, "cannot read %s\n", argv[arg]);
      return 1;
    }
    reply_bytes += text->size();
    pages.push_back(std::move(*text));
  }
  Figures figures;
  std::string kept;
  for (int r = 0; r < rounds; r++) {
    std::string* keep = out && r == 0 ? &kept : nullptr;
    const bool ok = vpcs ? Round(pages, &models::VPCCollection::Vpcs, threads, figures, keep)
                         : Round(pages, &models::InstanceCollection::Instances, threads, figures, keep);
    if (!ok) return 1;
  }
  if (out) {
    std::FILE* f = std::fopen(out, "wb");
    if (!f || std::fwrite(kept.data(), 1, kept.size(), f) != kept.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "cannot write %s\n", out);
      return 1;
    }
  }
  std::printf("%zu pages, %zu reply bytes: decode %.2f ms; JSON %zu bytes: write %.2f ms\n", pages.size(), reply_bytes,
              figures.decode, figures.bytes, figures.write);
  return 0;
}

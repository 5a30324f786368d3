/*
 * Holds the table of fuzz targets and the helpers every target shares: FindTarget walks the table
 * in order, Prepare runs a target's optional preparation, Check aborts on a broken invariant, and
 * Choose spends one input byte to pick a case.
 */
#include "fuzz.hpp"

#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

namespace {

// Only command_line has a preparation; every other entry leaves prepare null, so Prepare does
// nothing for it.
constexpr Target kTargets[] = {
    {"records", Records},
    {"file_options", FileOptions},
    {"http_response", HTTPResponse},
    {"configuration", Configuration},
    {"token_reply", TokenReply},
    {"command_line", CommandLine, PrepareCommandLine},
    {"templates", Templates},
    {"openssh_key", OpenSSHKey},
};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (name == t.name) return &t;
  return nullptr;
}

void Prepare(const Target& target) {
  if (target.prepare != nullptr) target.prepare();
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

size_t Choose(std::string_view& input, size_t count) {
  if (input.empty() || count == 0) return 0;
  // The byte's remainder picks: with count 4, byte 0x07 gives 3; empty input or zero count picks 0
  // and consumes nothing.
  size_t pick = static_cast<unsigned char>(input.front()) % count;
  input.remove_prefix(1);
  return pick;
}

}  // namespace qv::fuzz

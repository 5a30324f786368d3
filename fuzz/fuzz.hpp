// Fuzz targets: each feeds one input to one reader of outside input (replies, files,
// command lines, templates). A target returns for any input; a crash, a sanitizer
// report, a hang or a broken invariant (Check) is a finding.
#pragma once

#include <span>
#include <string_view>

namespace qv::fuzz {

using Run = void (*)(std::string_view input);

struct Target {
  const char* name;
  Run run;
  // Called once before the first input, or null: builds what the runs share, so that
  // the first run does not reach more code than the same input does later.
  void (*prepare)() = nullptr;
};

// The target's preparation, if it has one.
void Prepare(const Target& target);

// Every target, by name.
std::span<const Target> Targets();
// The target of that name; null when there is none.
const Target* FindTarget(std::string_view name);

// Ends the process with `what` when `condition` does not hold: an invariant the input broke.
void Check(bool condition, const char* what);

// The first byte of `input` chooses among `count` cases; the rest is the case's input.
size_t Choose(std::string_view& input, size_t count);

// One target each (targets/*.cpp).
void Records(std::string_view input);
void FileOptions(std::string_view input);
void HTTPResponse(std::string_view input);
void Configuration(std::string_view input);
void TokenReply(std::string_view input);
void CommandLine(std::string_view input);
void PrepareCommandLine();
void Templates(std::string_view input);
void OpenSSHKey(std::string_view input);

}  // namespace qv::fuzz

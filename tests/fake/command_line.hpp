// The command line of `qv-fake`:
//   qv-fake [--port N] [--refresh-token TOKEN]... [--seed FILE]
// read apart from the process, so that its refusals can be tested.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv::fake {

struct FakeOptions {
  int port = 0;  // 0: a free port
  std::vector<std::string> refresh_tokens;
  std::string seed_file;  // "" for none
};

inline constexpr const char* kFakeUsage = "usage: qv-fake [--port N] [--refresh-token TOKEN]... [--seed FILE]";

// Reads the words after the program's name into `options`; "" when they are sound,
// else what is wrong: an unknown word, an option without its value, a port that is not
// a whole number from 0 to 65535.
std::string ParseFakeCommandLine(const std::vector<std::string>& args, FakeOptions& options);

// Reads the seed file at `path` into `seed`; "" when it holds a JSON object, else what is
// wrong: "cannot read PATH" or "PATH is not a JSON object".
std::string ReadSeedFile(const std::string& path, nlohmann::json& seed);

}  // namespace qv::fake

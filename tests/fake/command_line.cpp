/*
 * Turns qv-fake's argument words into FakeOptions and reads a seed file into JSON; both report a
 * problem as a message and success as an empty string.
 */
#include "fake/command_line.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace qv::fake {

std::string ParseFakeCommandLine(const std::vector<std::string>& args, FakeOptions& options) {
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& arg = args[i];
    // Any other word, a value-like one included, answers with the usage text alone.
    if (arg != "--port" && arg != "--refresh-token" && arg != "--seed") return kFakeUsage;
    if (i + 1 >= args.size()) return arg + " needs a value\n" + kFakeUsage;
    // The next word is always taken as the value, even one that starts with "--".
    const std::string& value = args[++i];
    if (arg == "--port") {
      int port = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      // The end check turns away "80x"; "-1" parses but fails the range.
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
        return "the port " + value + " is not a number from 0 to 65535";
      options.port = port;
    } else if (arg == "--refresh-token") {
      options.refresh_tokens.push_back(value);
    } else {
      // A repeated --port or --seed keeps the last one given.
      options.seed_file = value;
    }
  }
  return "";
}

std::string ReadSeedFile(const std::string& path, nlohmann::json& seed) {
  // A directory opens as a stream, and reading it fails only later.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return path + " is a directory, not a seed file";
  std::ifstream in(path);
  if (!in) return "cannot read " + path;
  // The stream buffer that the parser reads throws on an error of the read itself.
  try {
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // ends in "is not a JSON object".
    seed = nlohmann::json::parse(in, nullptr, false);
  } catch (const std::ios_base::failure&) {
    return "cannot read " + path;
  }
  if (in.bad()) return "cannot read " + path;
  if (!seed.is_object()) return path + " is not a JSON object";
  return "";
}

}  // namespace qv::fake

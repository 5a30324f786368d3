/*
 * Reads files named by option values: ReadFileFromArg drops a leading "@" and trailing blanks,
 * then ReadFile expands a leading "~" against the home directory and reads through the platform
 * layer, capped at kMaxOptionFileSize bytes.
 */
#include "platform/platform.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::plugin {

namespace {

// HOME, else USERPROFILE, else HOMEDRIVE and HOMEPATH; looked up once per process.
const Result<std::string>& HomeDir() {
  // The lambda runs once, during static initialisation, so a missing home directory is cached too
  // and every later call returns the same failure.
  static const Result<std::string> home = []() -> Result<std::string> {
    for (const char* var : {"HOME", "USERPROFILE"})
      if (std::string v = platform::GetEnv(var); !v.empty()) return v;
    std::string drive = platform::GetEnv("HOMEDRIVE"), path = platform::GetEnv("HOMEPATH");
    if (!drive.empty() && !path.empty()) return drive + path;
    return Fail("HOMEDRIVE, HOMEPATH, or USERPROFILE are blank");
  }();
  return home;
}

}  // namespace

Result<std::string> ReadFile(std::string_view path) {
  std::string full(path);
  if (!path.empty() && path[0] == '~') {
    // Forms like "~name/x" are refused; "~/x" and "~\x" join the home directory with the rest of
    // the path.
    if (path.size() > 1 && path[1] != '/' && path[1] != '\\') return Fail("cannot expand user-specific home dir");
    const auto& home = HomeDir();
    if (!home) return std::unexpected(home.error());
    full = platform::JoinPath(*home, path.substr(1));
  }
  return platform::ReadFile(full, kMaxOptionFileSize);
}

Result<std::string> ReadFileFromArg(std::string_view value) {
  if (!value.empty() && value[0] == '@') value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return ReadFile(value);
}

}  // namespace qv::plugin

#include "sdk/config/paths.hpp"

#include "platform/platform.hpp"
#include "sdk/env/env.hpp"

namespace qv::sdk::config {

namespace {

std::string HomeDir() {
  std::string home = env::HomeEnv.Get();
  return home.empty() ? UserHomeDir() : home;
}

}  // namespace

std::string UserHomeDir() {
  // The system's own idea first: on POSIX systems the Windows variables are only
  // left-overs of a shared environment.
  std::string home = platform::SystemHomeDir();
  if (home.empty()) home = platform::GetEnv("HOMEDRIVE") + platform::GetEnv("HOMEPATH");
  if (home.empty()) home = platform::GetEnv("USERPROFILE");
  // Last resort: an absolute path rather than one under the working directory.
  return home.empty() ? "/" : home;
}

std::string ConfigDir() {
  std::string dir = env::ConfigHomeEnv.Get();
  if (!dir.empty()) return dir;
  std::string home = HomeDir();
  std::string current = platform::JoinPath(home, ".corvanecloud");
  if (FileExists(current)) return current;
  return platform::JoinPath(home, ".velmora");
}

std::string ConfigFilePath() { return platform::JoinPath(ConfigDir(), "config.json"); }
std::string PluginRepoDir() { return platform::JoinPath(ConfigDir(), "plugins"); }
std::string PluginDir(std::string_view plugin_name) { return platform::JoinPath(PluginRepoDir(), plugin_name); }
std::string RFConfigDir() { return platform::JoinPath(ConfigDir(), ".rf"); }
std::string RFConfigFilePath() { return platform::JoinPath(RFConfigDir(), "config.json"); }
bool FileExists(const std::string& path) { return platform::FileExists(path); }

}  // namespace qv::sdk::config

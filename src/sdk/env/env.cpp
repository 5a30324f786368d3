/*
 * Reads and writes a setting under each of its variable names in precedence order. It also formats
 * the SDK version, which gives "" when all parts are 0 and "0.5.0" for SDKCurrentVersion.
 */
#include "sdk/env/env.hpp"

#include "platform/platform.hpp"

namespace qv::sdk::env {

std::string Env::Get() const {
  for (std::string_view name : Names()) {
    std::string v = platform::GetEnv(std::string(name));
    if (!v.empty()) return v;
  }
  return "";
}

Result<void> Env::Set(const std::string& value) const {
  for (std::string_view name : Names())
    if (auto r = platform::SetEnv(std::string(name), value); !r) return r;
  return {};
}

std::string VersionType::String() const {
  if (Major == 0 && Minor == 0 && Build == 0) return "";
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

}  // namespace qv::sdk::env

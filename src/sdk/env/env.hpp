// Settings the host passes to its plug-ins through environment variables, each read
// under the current prefix first and the legacy one second; and the SDK's version.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace qv::sdk::env {

// One setting: the variable names in order of precedence. Constant-initialised, so the
// settings below are usable from any static initialiser.
class Env {
 public:
  constexpr explicit Env(std::string_view name) : names_{name, {}}, count_(1) {}
  constexpr Env(std::string_view name, std::string_view legacy) : names_{name, legacy}, count_(2) {}

  std::span<const std::string_view> Names() const { return {names_.data(), count_}; }
  // The first non-empty value in order; "" when none is. An empty variable counts as unset.
  std::string Get() const;
  // Sets every variable in order; stops at the first failure, leaving the earlier ones set.
  Result<void> Set(const std::string& value) const;

 private:
  std::array<std::string_view, 2> names_;
  size_t count_;
};

inline constexpr Env TraceEnv{"CORVANECLOUD_TRACE", "VELMORA_TRACE"};
inline constexpr Env ColorEnv{"CORVANECLOUD_COLOR", "VELMORA_COLOR"};
inline constexpr Env VersionCheckEnv{"CORVANECLOUD_VERSION_CHECK", "VELMORA_VERSION_CHECK"};
inline constexpr Env AnalyticsEnv{"CORVANECLOUD_ANALYTICS", "VELMORA_ANALYTICS"};
inline constexpr Env HTTPTimeoutEnv{"CORVANECLOUD_HTTP_TIMEOUT", "VELMORA_HTTP_TIMEOUT"};
inline constexpr Env APIKeyEnv{"CORVANECLOUD_API_KEY", "VELMORA_API_KEY"};
inline constexpr Env HomeEnv{"CORVANECLOUD_HOME", "VELMORA_HOME"};
inline constexpr Env ConfigHomeEnv{"CORVANECLOUD_CONFIG_HOME"};
inline constexpr Env QuietEnv{"CORVANECLOUD_QUIET"};
inline constexpr Env CLINameEnv{"CORVANECLOUD_CLI", "VELMORA_CLI"};
inline constexpr Env PluginNamespaceEnv{"CORVANECLOUD_PLUGIN_NAMESPACE", "VELMORA_PLUGIN_NAMESPACE"};

struct VersionType {
  int Major = 0;
  int Minor = 0;
  int Build = 0;
  // "Major.Minor.Build", or "" when all three are 0.
  std::string String() const;
};

inline constexpr VersionType SDKCurrentVersion{0, 5, 0};

}  // namespace qv::sdk::env

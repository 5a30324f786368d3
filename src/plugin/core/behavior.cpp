/*
 * Keeps the process-wide values of the plug-in core in file-local storage behind setters and
 * getters, and maps version texts to command behaviours and back.
 */
#include "plugin/core/behavior.hpp"

#include <algorithm>

#include "platform/platform.hpp"
#include "support/error.hpp"

namespace qv::plugin::core {

namespace {

// Exact match or prefix, so "1.0.3" matches "1.0." but "1.01" matches neither.
bool Is(std::string_view text, std::string_view exact, std::string_view prefix) {
  return text == exact || text.starts_with(prefix);
}

// A function-local static is built on first use.
std::string& Version() {
  static std::string v;
  return v;
}
CommandBehavior g_version_behavior;
std::vector<std::string>& Args() {
  static std::vector<std::string> a;
  return a;
}
bool g_implied_get_by_args = false;

}  // namespace

CommandBehavior CommandBehavior::New(std::string_view text) {
  // The single digits 1 and 2 do not count, 3 and 4 do: kept as the host has always read it.
  if (Is(text, "1.0", "1.0.")) return {1};
  if (Is(text, "2.0", "2.0.")) return {2};
  // Here the prefix has no trailing dot: "3.05" gives 3 while "1.05" gives 0.
  if (Is(text, "3", "3.0")) return {3};
  if (Is(text, "4", "4.0")) return {4};
  return {0};
}

std::string CommandBehavior::String() const {
  static constexpr std::array<std::string_view, 5> kTexts = {"0.6", "1.0", "2.0", "3.0", "4.0"};
  // Any value outside 0 to 4, such as 5, throws FatalError.
  if (value < 0 || value > 4) throw FatalError("invalid command behavior");
  return std::string(kTexts[static_cast<size_t>(value)]);
}

const std::string& PluginVersion() { return Version(); }
void SetPluginVersion(std::string version) { Version() = std::move(version); }

CommandBehavior VersionCommandBehavior() { return g_version_behavior; }
void SetVersionCommandBehavior(CommandBehavior b) { g_version_behavior = b; }

CommandBehavior PluginCommandBehavior() {
  CommandBehavior env = CommandBehavior::New(platform::GetEnv("CORVANECLOUD_QV_VERSION"));
  // With CORVANECLOUD_QV_VERSION "3" and version behaviour 2 the result is 3; an unknown text
  // gives 0 and leaves the version behaviour.
  return env.value > g_version_behavior.value ? env : g_version_behavior;
}

const std::vector<std::string>& PluginArgs() { return Args(); }
void SetPluginArgs(std::vector<std::string> args) { Args() = std::move(args); }

bool ImpliedGetByArgs() { return g_implied_get_by_args; }
void SetImpliedGetByArgs(bool on) { g_implied_get_by_args = on; }

bool IsTopLevelResource(std::string_view name) {
  return std::find(kTopLevelResources.begin(), kTopLevelResources.end(), name) != kTopLevelResources.end();
}

}  // namespace qv::plugin::core

// Feature flags: switches for command families, options and columns, each with a
// built-in default, the generations it exists in, and an environment override
// CORVANECLOUD_QV_FEATURE_<NAME> ("true" or "false").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/generation/generation.hpp"

namespace qv::plugin {

using FeatureFlagName = std::string;
using APIName = std::string;

struct FeatureFlagSetting {
  std::vector<GenerationType> Generations;  // empty: every generation
  bool Enabled = false;                     // the default, possibly changed by the region refresh
  APIName AllowListAPI;                     // when set, the region refresh decides the flag
  std::vector<std::string> Regions;         // regions where the region refresh switches it on
};

using FeatureFlagTable = std::map<FeatureFlagName, FeatureFlagSetting, std::less<>>;

// The process-wide table, filled with the defaults at first use. The region refresh
// changes Enabled of entries in place; entries are never added or removed, so
// references to them stay valid.
FeatureFlagTable& FeatureFlags();

// A fresh table with the built-in defaults.
FeatureFlagTable DefaultFeatureFlags();

// Whether the flag exists in CurrentGeneration; false for unknown names.
bool IsFeatureGenerationMatch(std::string_view name);

// Off for unknown names and outside the flag's generations; else the environment
// override when it is exactly "true" or "false"; else the table's value. The
// environment is read at every call, except while a HeldFeatureFlags lives.
bool IsFeatureEnabled(std::string_view name);

// While one lives (in this thread), IsFeatureEnabled reads each flag once and then
// gives the same answer: a walk over every command asks for the same few flags
// hundreds of times. Nothing may change a flag's override or table entry meanwhile.
class HeldFeatureFlags {
 public:
  HeldFeatureFlags();
  ~HeldFeatureFlags();
  HeldFeatureFlags(const HeldFeatureFlags&) = delete;
  HeldFeatureFlags& operator=(const HeldFeatureFlags&) = delete;
};

// Every known flag's answer, one '0' or '1' each, in a fixed order: what IsFeatureEnabled
// gives for any name while nothing changes. nullopt while any override variable
// (CORVANECLOUD_QV_FEATURE_...) is set, whatever its name or value.
std::optional<std::string> FeatureFlagAnswers();

// The flags decided by each allow-list API.
std::map<APIName, std::vector<FeatureFlagName>> GetAllowListAPIs();

}  // namespace qv::plugin

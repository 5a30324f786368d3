// What the plug-in core asks of the command helpers at start-up and before each
// command: the generation setting, the regions cache and the volume capacity limits.
// The command layer installs them (commands/common/core_services.hpp); an empty
// member means there is nothing to do, and no regions cache (every region passes).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::plugin::core {

// The two things the region check reads of the regions cache.
struct RegionCacheView {
  std::vector<std::optional<std::string>> names;  // one per cached region; a region may lack a name
  bool IsDefaultFallback = false;                 // the list holds the built-in default regions
};

struct CoreServices {
  // The current generation from the plug-in configuration.
  std::function<void(sdk::context::PluginContext&)> SetupGeneration;
  // Refreshes the regions cache and the per-region feature switches; saves it when asked.
  std::function<Result<void>(sdk::context::PluginContext&, bool save)> RefreshRegionData;
  // Applies the feature switches the regions cache records, with no request.
  std::function<void(sdk::context::PluginContext&)> ApplyCachedFeatures;
  // Rebuilds the regions cache from the API.
  std::function<void(sdk::context::PluginContext&)> ResetCache;
  std::function<RegionCacheView()> RegionCache;
  // Raises the volume capacity limits where the features allow.
  std::function<void()> SetVolumeCapacityMax;
};

// The process-wide services, empty until the command layer installs them.
CoreServices& Services();

}  // namespace qv::plugin::core

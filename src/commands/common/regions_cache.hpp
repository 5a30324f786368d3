// The regions cache: the regions the regional API offers, per generation, kept in
// regionsDataGen<N>.json of the plug-in directory, with the answers of the allow-list
// probes that switch feature flags per region. Start-up refreshes it; the region
// check of the command wrapper and the region commands read it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/geography.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::commands::common {

struct RegionData {
  std::optional<models::Region> Region;
  std::optional<std::map<std::string, bool>> Features;  // allow-list answers by flag name
};

struct RegionCache {
  std::vector<RegionData> Regions;
  int64_t Update_at = 0;                    // Unix seconds of the last save
  std::array<uint8_t, 16> IAMToken_md5{};  // MD5 of the IAM token at the last save
  bool IsDefaultFallback = false;           // the built-in list, not an answer of the API
};

// The file's text: indented by two blanks, keys in record order, the digest as 16
// numbers, features by ascending name.
std::string EncodeRegionCache(const RegionCache& cache);
// Whatever decodes; a decoding error keeps what was read before it.
RegionCache DecodeRegionCache(std::string_view text);

// Refreshes the cache and the per-region feature switches, saving a changed cache when
// asked. The only error is a token that could not be refreshed while listing regions;
// nothing is changed then. CORVANECLOUD_QV_IGNORE_REGION_CACHE=true skips it all.
Result<void> RefreshRegionData(sdk::context::PluginContext& context, bool save);
// Switches on the allow-listed flags that the cache records as on for the current
// region, with no request: runs that show help or metadata and refresh nothing then show
// what the account allows, as a command run does. A run that refreshes does not come
// here (the refresh would take the flags as already decided).
void ApplyCachedFeatures(sdk::context::PluginContext& context);
// Empties the cache, switches the allow-listed flags off, refreshes without saving and
// then saves whatever came out.
void ResetCache(sdk::context::PluginContext& context);
// The region in use: the one whose endpoint the override begins with, else the
// targeted region (remembered for the process).
std::string GetCurrentRegionName(sdk::context::PluginContext& context);

// The cache as loaded and refreshed in this process.
const RegionCache& CachedRegions();

// The Unix time the cache lifetime is measured with (tests replace it).
using Clock = std::function<int64_t()>;
void SetRegionCacheClock(Clock clock);
// Forgets everything this process loaded or fetched (tests).
void ResetRegionCacheState();

}  // namespace qv::commands::common

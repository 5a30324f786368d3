/*
 * Keeps one per-process copy of the regions cache, loaded once from the per-generation file in the
 * plug-in directory, and refreshes it before a command. The cache counts as stale when the IAM
 * token digest changed, its lifetime ran out, it holds the built-in fallback, or the current
 * endpoint lies under none of its regions. RefreshRegionData then lists regions at na-south, then
 * eu-west, and falls back on a built-in list. It probes the allow-list APIs concurrently to switch
 * feature flags for the current region, and saves a changed cache atomically. All of this shares
 * the State from S(); the regions list is guarded by regions_lock and the flags by feature_lock.
 */
#include "commands/common/regions_cache.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <shared_mutex>

#include "api/client/endpoint.hpp"
#include "api/client/exchange.hpp"
#include "client/geography/geography.hpp"
#include "client/storage/storage.hpp"
#include "platform/digest.hpp"
#include "platform/platform.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/config/models.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/trace/trace.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"
#include "support/json.hpp"

namespace qv::commands::common {

namespace {

// Seconds, since Now() and Update_at are both Unix seconds; used when
// CORVANECLOUD_QV_REGION_CACHE_TTL is unset or does not parse.
constexpr int64_t kDefaultTTL = 3000;
// The cache holds a few dozen regions; a file far larger is none of ours.
constexpr size_t kMaxCacheFileSize = 4 << 20;
// Matched as a substring of an error message by IsTokenFailure; it is the only failure that aborts
// a refresh.
constexpr std::string_view kTokenRefreshFailure = "Unable to refresh auth token";

// The one state of the process: `loaded` guards the first load, `ttl` 0 means not yet set,
// `generation_regions` memoizes one successful listing per generation, and `current_region_name`
// memoizes GetCurrentRegionName.
struct State {
  RegionCache cache;
  bool loaded = false;
  std::string file;
  int64_t ttl = 0;
  std::map<int, std::vector<models::Region>> generation_regions;
  std::shared_mutex regions_lock;
  std::shared_mutex feature_lock;
  std::string current_region_name;
  Clock clock;
  // While the cache is refreshed: the transport of its requests, which share one limit.
  std::shared_ptr<sdk::http::Transport> transport;
};

// A function-local static, built at first call, so its construction does not depend on the order
// in which files are initialized.
State& S() {
  static State state;
  return state;
}

// A clock set through SetRegionCacheClock takes precedence over the system clock.
int64_t Now() {
  if (S().clock) return S().clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// CORVANECLOUD_QV_API_ENDPOINT, or CORVANECLOUD_QV_NG_API_ENDPOINT in generation 2.
std::string EndpointOverride() {
  // The generation 2 variable counts only when it is non-empty and the generation is 2; otherwise
  // the general one is used, and an empty result means no override.
  std::string ng = platform::GetEnv("CORVANECLOUD_QV_NG_API_ENDPOINT");
  if (!ng.empty() && plugin::CurrentGeneration == 2) return ng;
  return platform::GetEnv("CORVANECLOUD_QV_API_ENDPOINT");
}

// An empty prefix matches any text; a prefix longer than the text never matches, because substr
// then returns the whole shorter text.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Only Region is filled; Features stays nullopt, so such an entry records no allow-list answers.
RegionData BuiltInRegion(std::string name, std::string endpoint) {
  RegionData d;
  d.Region.emplace();
  d.Region->Endpoint = std::move(endpoint);
  d.Region->Name = std::move(name);
  d.Region->Status = "available";
  return d;
}

std::vector<RegionData> getDefaultRegionData(sdk::context::PluginContext& context) {
  if (std::string override_endpoint = EndpointOverride(); !override_endpoint.empty())
    return {BuiltInRegion(context.CurrentRegion().Name, override_endpoint)};
  if (context.CloudName() == "staging")
    return {BuiltInRegion(
        "na-south", "https://" + std::string(api::kNaSouthStagingLabel) + "." + std::string(api::kStagingAPIDomain))};
  std::vector<RegionData> out;
  for (const char* name :
       {"na-south", "eu-west", "oc-east", "ap-north", "eu-central", "na-east", "eu-south", "ap-west"})
    out.push_back(BuiltInRegion(name, "https://" + std::string(name) + "." + std::string(api::kProductionAPIDomain)));
  return out;
}

// Runs its body once per load: ttl 0 means unset. The value must parse completely in base 10:
// "600" gives 600, "600s" keeps 3000, and an overflowing value throws and keeps 3000.
void setRegionCacheTTL() {
  if (S().ttl != 0) return;
  S().ttl = kDefaultTTL;
  std::string text = platform::GetEnv("CORVANECLOUD_QV_REGION_CACHE_TTL");
  if (text.empty()) return;
  size_t used = 0;
  try {
    int64_t v = std::stoll(text, &used, 10);
    if (used == text.size()) S().ttl = v;
  } catch (...) {
  }
}

// E.g. generation 2 reads and writes regionsDataGen2.json.
std::string RegionCacheFile(sdk::context::PluginContext& context) {
  return platform::JoinPath(context.PluginDirectory(),
                            "regionsDataGen" + std::to_string(plugin::CurrentGeneration) + ".json");
}

// Only a regular file of a sane size is read: a FIFO in its place would block, a link
// to a device would never end. Anything else counts as no cache.
Result<std::string> ReadRegionCacheFile(const std::string& file) {
  return platform::ReadRegularFile(file, kMaxCacheFileSize);
}

// Loads the cache from what reading its file gave.
void loadRegionCache(sdk::context::PluginContext& context, std::string file, const Result<std::string>& text) {
  State& s = S();
  s.file = std::move(file);
  setRegionCacheTTL();
  // A missing or unreadable file yields the built-in regions with Update_at 0 and an all-zero
  // digest, which isCacheExpired takes as expired, so the next refresh fetches.
  if (!text) {
    s.cache = RegionCache{};
    s.cache.Regions = getDefaultRegionData(context);
  } else {
    // A file that does not decode at all gives an empty region list, and RefreshRegionData then
    // fetches because `old` is empty.
    s.cache = DecodeRegionCache(*text);
  }
  s.loaded = true;
}

void initializeCacheSettings(sdk::context::PluginContext& context) {
  // Loads at most once until ResetRegionCacheState clears `loaded`.
  if (S().loaded) return;
  std::string file = RegionCacheFile(context);
  const Result<std::string> text = ReadRegionCacheFile(file);
  loadRegionCache(context, std::move(file), text);
}

bool isCacheExpired(sdk::context::PluginContext& context) {
  // A different token (a new login or a refreshed token) expires the cache outright. Otherwise,
  // with Update_at 1000 and ttl 3000, it is still valid at 4000 and expired at 4001.
  if (platform::digest::MD5(context.IAMToken()) != S().cache.IAMToken_md5) return true;
  return Now() - S().cache.Update_at > S().ttl;
}

bool isCacheStale(sdk::context::PluginContext& context) {
  // No current endpoint also counts as stale; the endpoint must begin with some cached region's
  // endpoint.
  if (isCacheExpired(context) || S().cache.IsDefaultFallback) return true;
  auto current = api::GetTarvoEndpoint(context);
  if (!current) return true;
  for (const RegionData& d : S().cache.Regions)
    if (d.Region && d.Region->Endpoint && StartsWith(*current, *d.Region->Endpoint)) return false;
  return true;
}

// No regions and no error means nothing was fetched, because the user is not logged in or no fetch
// was asked for.
struct RegionsResult {
  std::optional<std::vector<models::Region>> regions;
  bool isDefaultFallBack = false;
  std::optional<Error> tokenExpiredError;
};

RegionsResult Listed(std::vector<models::Region> regions, bool fallback = false) {
  RegionsResult r;
  r.regions = std::move(regions);
  r.isDefaultFallBack = fallback;
  return r;
}

RegionsResult TokenExpired(const Error& err) {
  RegionsResult r;
  r.tokenExpiredError = err;
  return r;
}

// Uses the transport that RefreshRegionData sets for its duration; records that are null in the
// answer are skipped.
Result<std::vector<models::Region>> ListRegionsAt(sdk::context::PluginContext& context, std::string_view region,
                                                  int generation) {
  auto base = api::GetRegionalTarvoAPIBaseUrl(context, region, generation);
  if (!base) return Fail(base.error());
  client::geography::Client client(context, S().transport, *base);
  client::geography::ListRegionsParams params;
  params.Generation = generation;
  auto r = client.ListRegions(params);
  if (!r) return Fail(r.error());
  std::vector<models::Region> out;
  if (r->Payload && r->Payload->Regions)
    for (const auto& region_record : *r->Payload->Regions)
      if (region_record) out.push_back(*region_record);
  return out;
}

bool IsTokenFailure(const Error& err) { return err.Message().find(kTokenRefreshFailure) != std::string::npos; }

RegionsResult fetchRegions(sdk::context::PluginContext& context, bool fetch, int generation) {
  State& s = S();
  // The memo is read under a shared lock only; the listing itself runs unlocked, so concurrent
  // callers may each list, and the last write is kept.
  if (!context.IsLoggedIn() || !fetch) return {};
  {
    std::shared_lock lock(s.regions_lock);
    if (auto it = s.generation_regions.find(generation); it != s.generation_regions.end()) return Listed(it->second);
  }
  auto listed = ListRegionsAt(context, "na-south", generation);
  if (!listed) {
    // A token failure at either region returns at once, with no fallback, so the caller can report
    // it.
    if (IsTokenFailure(listed.error())) return TokenExpired(listed.error());
    sdk::trace::TraceLogger()->Printf("Listing regions at na-south failed: %s", {listed.error().Message()});
    listed = ListRegionsAt(context, "eu-west", generation);
    if (!listed && IsTokenFailure(listed.error())) return TokenExpired(listed.error());
  }
  if (listed) {
    std::unique_lock lock(s.regions_lock);
    s.generation_regions[generation] = *listed;
    return Listed(*listed);
  }
  // The fallback is not memoized, so a later call in this process tries the API again.
  std::vector<models::Region> fallback;
  for (const RegionData& d : getDefaultRegionData(context)) fallback.push_back(*d.Region);
  return Listed(std::move(fallback), true);
}

// One allow-list probe; true when it changed `features`.
bool setFeatureFlagPerAPI(std::map<std::string, bool>& features, const std::string& api,
                          const std::vector<std::string>& flags, bool stale, sdk::context::PluginContext& context) {
  State& s = S();
  plugin::FeatureFlagTable& table = plugin::FeatureFlags();
  // Nothing is probed when every flag of this API is already on, or when none of them matches the
  // current generation.
  bool all_enabled = true, any_match = false;
  for (const std::string& flag : flags) {
    std::shared_lock lock(s.feature_lock);
    if (!plugin::IsFeatureEnabled(flag)) all_enabled = false;
    if (plugin::IsFeatureGenerationMatch(flag)) any_match = true;
  }
  if (all_enabled || !any_match) return false;

  bool probe = false;
  for (const std::string& flag : flags) {
    std::optional<bool> recorded;
    {
      std::shared_lock lock(s.feature_lock);
      if (auto it = features.find(flag); it != features.end()) recorded = it->second;
    }
    // One flag with no recorded answer (or any flag, when the cache is stale) makes the whole API
    // probed; a recorded true switches the flag on; a recorded false leaves the table alone.
    if (!recorded || stale) {
      probe = true;
    } else if (*recorded) {
      std::unique_lock lock(s.feature_lock);
      table.find(flag)->second.Enabled = true;
    }
  }
  if (!probe) return false;

  // Only volume_profiles is probed with a request: a header that reads "true", in any case, allows
  // it. A failed call or a missing base URL counts as not allowed, and only VOLUME_16TB is
  // recorded.
  if (api == "volume_profiles") {
    bool allowed = false;
    if (auto base = api::GetTarvoAPIBaseUrl(context)) {
      client::storage::Client storage(context, S().transport, *base);
      client::storage::ListVolumeProfilesParams params;
      auto r = storage.ListVolumeProfiles(params);
      if (r) {
        allowed = AsciiEqualFold(r->XExpandableWhitelistResponse, "true");
      }
    }
    for (const std::string& flag : flags) {
      if (flag != "VOLUME_16TB") continue;
      std::unique_lock lock(s.feature_lock);
      features[flag] = allowed;
      table.find(flag)->second.Enabled = allowed;
    }
    return true;
  }
  // Any other allow-list API has each of its flags recorded and switched off with no request.
  for (const std::string& flag : flags) {
    std::unique_lock lock(s.feature_lock);
    features[flag] = false;
    table.find(flag)->second.Enabled = false;
  }
  return true;
}

void saveCache(sdk::context::PluginContext& context) {
  State& s = S();
  // The file name is empty until a load has happened; saving then writes nothing.
  if (s.file.empty()) return;
  // Stamping the time and token digest makes isCacheExpired false for the next ttl seconds under
  // the same token.
  s.cache.Update_at = Now();
  s.cache.IAMToken_md5 = platform::digest::MD5(context.IAMToken());
  // The file holds a digest of the token: private to the user, and never half written;
  // a link or a FIFO planted in its place is replaced, not written through.
  if (auto r = platform::ReplaceFileAtomic(s.file, EncodeRegionCache(s.cache), 0600); !r)
    sdk::trace::TraceLogger()->Printf("Saving the regions cache failed: %s", {r.error().Message()});
}

// Names of features that the staging cloud switches on.
constexpr std::array<std::string_view, 0> stagingFeatures{};

}  // namespace

std::string EncodeRegionCache(const RegionCache& cache) {
  json::Writer w(2);
  w.BeginObject();
  w.Key("regions").BeginArray();
  for (const RegionData& d : cache.Regions) {
    w.BeginObject().Key("region");
    api::Encode(d.Region, w);
    w.Key("features");
    // Null, rather than an empty object, marks a region with no recorded answers, and
    // DecodeRegionCache keeps that distinction.
    if (!d.Features) {
      w.Null();
    } else {
      w.BeginObject();
      for (const auto& [name, on] : *d.Features) w.Key(name).Bool(on);
      w.EndObject();
    }
    w.EndObject();
  }
  w.EndArray();
  w.Key("update_at").Int(cache.Update_at);
  w.Key("iam_token_md5").BeginArray();
  for (uint8_t b : cache.IAMToken_md5) w.Int(b);
  w.EndArray();
  w.Key("isDefaultFallback").Bool(cache.IsDefaultFallback);
  w.EndObject();
  return w.Take();
}

RegionCache DecodeRegionCache(std::string_view text) {
  RegionCache out;
  auto parsed = json::Parse(text);
  // Text that does not parse, or is not an object, gives an empty cache.
  if (!parsed || !parsed->is_object()) return out;
  const json::Value& v = *parsed;
  if (auto it = v.find("regions"); it != v.end() && it->is_array()) {
    for (const json::Value& item : *it) {
      RegionData d;
      if (!item.is_object()) {
        // A non-object item still adds an empty entry, so the number of entries is kept.
        out.Regions.push_back(d);
        continue;
      }
      if (auto r = item.find("region"); r != item.end() && r->is_object()) {
        models::Region region;
        if (api::Decode(*r, region)) d.Region = region;
      }
      if (auto f = item.find("features"); f != item.end() && f->is_object()) {
        d.Features.emplace();
        for (auto [name, on] : f->items())
          if (on.is_boolean()) (*d.Features)[name] = on.get<bool>();
      }
      out.Regions.push_back(std::move(d));
    }
  }
  if (auto it = v.find("update_at"); it != v.end() && it->is_number_integer()) out.Update_at = it->get<int64_t>();
  // The digest is taken only with exactly 16 entries; an entry that is not an integer from 0 to
  // 255 stays 0.
  if (auto it = v.find("iam_token_md5"); it != v.end() && it->is_array() && it->size() == 16)
    for (size_t i = 0; i < 16; i++)
      if ((*it)[i].is_number_unsigned() && (*it)[i].get<uint64_t>() <= 255)
        out.IAMToken_md5[i] = static_cast<uint8_t>((*it)[i].get<uint64_t>());
  if (auto it = v.find("isDefaultFallback"); it != v.end() && it->is_boolean()) out.IsDefaultFallback = it->get<bool>();
  return out;
}

Result<void> RefreshRegionData(sdk::context::PluginContext& context, bool save) {
  // The variable must be exactly "true".
  if (platform::GetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE") == "true") return {};
  State& s = S();
  // The refresh runs unseen before the command and falls back on its own: a server that
  // does not answer delays the command by one request limit, not one per attempt.
  s.transport = api::NewSharedLimitTransport(context.HTTPTimeout());
  // The destructor clears the transport on every return path, the token error included.
  struct EndRefresh {
    ~EndRefresh() { S().transport = nullptr; }
  } end_refresh;
  initializeCacheSettings(context);
  // A copy taken before the refresh, so that answers can be carried to the new list and the
  // current region's answers picked from it.
  const std::vector<RegionData> old = s.cache.Regions;
  bool stale = isCacheStale(context);
  bool fetch = stale || old.empty();
  int generation = plugin::CurrentGeneration;
  // The fetch runs as a task, but Get waits for it at once.
  RegionsResult fetched = Spawn([&] { return fetchRegions(context, fetch, generation); }).Get();
  // Returning here leaves the cache and every flag untouched.
  if (fetched.tokenExpiredError) return Fail(*fetched.tokenExpiredError);

  std::string name = GetCurrentRegionName(context);
  // The current region's recorded answers, shared by reference with every probe task; it is
  // written under feature_lock.
  std::map<std::string, bool> features;
  for (const RegionData& d : old)
    if (d.Region && d.Region->Name == name) {
      if (d.Features) features = *d.Features;
      break;
    }

  std::vector<Task<bool>> probes;
  for (const auto& [api, flags] : plugin::GetAllowListAPIs())
    probes.push_back(Spawn([&features, api, flags, stale, &context] {
      return setFeatureFlagPerAPI(features, api, flags, stale, context);
    }));
  {
    std::unique_lock lock(s.feature_lock);
    // Flags listed for the current region are switched on while the probes run, under the same
    // lock that the probes take.
    for (auto& [flag, setting] : plugin::FeatureFlags()) {
      bool staging = context.CloudName() == "staging" &&
                     std::find(stagingFeatures.begin(), stagingFeatures.end(), flag) != stagingFeatures.end();
      if (staging || std::find(setting.Regions.begin(), setting.Regions.end(), name) != setting.Regions.end())
        setting.Enabled = true;
    }
  }
  bool features_changed = false;
  // Every probe is awaited before `features` is read below, since the tasks hold it by reference.
  for (Task<bool>& t : probes) features_changed = t.Get();

  bool dirty = false;
  // Each new region keeps the answers recorded under the same name; regions the API no longer
  // lists lose theirs.
  if (fetched.regions) {
    std::vector<RegionData> fresh;
    for (const models::Region& r : *fetched.regions) {
      RegionData d;
      d.Region = r;
      for (const RegionData& o : old)
        if (o.Region && o.Region->Name == r.Name) {
          d.Features = o.Features;
          break;
        }
      fresh.push_back(std::move(d));
    }
    s.cache.Regions = std::move(fresh);
    s.cache.IsDefaultFallback = fetched.isDefaultFallBack;
    dirty = true;
  }
  if (features_changed)
    for (RegionData& d : s.cache.Regions)
      if (d.Region && d.Region->Name == name) {
        d.Features = features;
        dirty = true;
        break;
      }
  // Saved only when something changed and the caller asked for it.
  if (dirty && save) saveCache(context);
  return {};
}

// Clearing the regions forces a fetch, and switching the allow-list flags off makes the probes run
// again. With CORVANECLOUD_QV_IGNORE_REGION_CACHE=true the refresh does nothing, and the emptied
// list is what gets saved.
void ResetCache(sdk::context::PluginContext& context) {
  initializeCacheSettings(context);
  S().cache.Regions.clear();
  for (auto& [flag, setting] : plugin::FeatureFlags())
    if (!setting.AllowListAPI.empty()) setting.Enabled = false;
  (void)RefreshRegionData(context, false);
  saveCache(context);
}

namespace {

// The region in use as far as the cache and the regions listed in this process tell,
// without a request; nullopt when the override's region needs the region list.
std::optional<std::string> KnownRegionName(sdk::context::PluginContext& context) {
  State& s = S();
  std::string override_endpoint = EndpointOverride();
  // Without an override, this is simply the targeted region.
  if (override_endpoint.empty()) return context.CurrentRegion().Name;
  for (const RegionData& d : s.cache.Regions)
    if (d.Region && d.Region->Name && d.Region->Endpoint && StartsWith(override_endpoint, *d.Region->Endpoint))
      return *d.Region->Name;
  std::shared_lock lock(s.regions_lock);
  if (auto it = s.generation_regions.find(plugin::CurrentGeneration); it != s.generation_regions.end()) {
    for (const models::Region& r : it->second)
      if (r.Name && r.Endpoint && StartsWith(override_endpoint, *r.Endpoint)) return *r.Name;
    // The listing exists, so a request would give nothing new.
    return context.CurrentRegion().Name;  // listed, and none matches
  }
  return std::nullopt;
}

}  // namespace

std::string GetCurrentRegionName(sdk::context::PluginContext& context) {
  State& s = S();
  // The first name found is kept for the rest of the process.
  if (!s.current_region_name.empty()) return s.current_region_name;
  std::optional<std::string> name = KnownRegionName(context);
  if (!name) {
    int generation = plugin::CurrentGeneration;
    (void)Spawn([&] { return fetchRegions(context, true, generation); }).Get();
    name = KnownRegionName(context);
  }
  return s.current_region_name = name.value_or(context.CurrentRegion().Name);
}

void ApplyCachedFeatures(sdk::context::PluginContext& context) {
  if (platform::GetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE") == "true") return;
  if (!S().loaded) {
    // Help and metadata runs start here, and the cache of most accounts switches nothing
    // on: without a file, or without a true in it, there is nothing to decode. The cache
    // is then loaded as usual when a later step needs it.
    std::string file = RegionCacheFile(context);
    const Result<std::string> text = ReadRegionCacheFile(file);
    // Any flag switched on is stored as true, so a file without that text cannot switch anything
    // on.
    if (!text || text->find("true") == std::string::npos) return;
    loadRegionCache(context, std::move(file), text);
  }
  const std::string name = KnownRegionName(context).value_or(context.CurrentRegion().Name);
  for (const RegionData& d : S().cache.Regions) {
    if (!d.Region || d.Region->Name != name) continue;
    if (!d.Features) return;
    for (const auto& [flag, on] : *d.Features) {
      if (!on) continue;
      // The table is built only when a flag changes: a run without one reads the defaults.
      plugin::FeatureFlagTable& table = plugin::FeatureFlags();
      // Flags are only ever switched on here, and only those tied to an allow-list API.
      if (auto it = table.find(flag); it != table.end() && !it->second.AllowListAPI.empty()) it->second.Enabled = true;
    }
    return;
  }
}

// The reference stays live: later refreshes change what it shows.
const RegionCache& CachedRegions() { return S().cache; }

void SetRegionCacheClock(Clock clock) { S().clock = std::move(clock); }

// The clock, the transport and the feature flag table are left as they are.
void ResetRegionCacheState() {
  State& s = S();
  s.cache = RegionCache{};
  s.loaded = false;
  s.file.clear();
  s.ttl = 0;
  s.generation_regions.clear();
  s.current_region_name.clear();
}

}  // namespace qv::commands::common

// What the resource commands share about where and how they list: the base URL of
// the regional API, the start token of the next page, and the resource group to
// filter by with a per-run cache of group names.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include "support/channel.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::plugin::cli {
class InvocationContext;
}
namespace qv::models {
struct PageLink;
}
namespace qv::api::services {
struct ResourceGroup;
}

namespace qv::plugin::endpoint {

// Regional hosts are "<region>.<domain>"; staging hosts "<region>.<staging domain>", and
// na-south (or any region in generation 1) on staging uses "<label>.<staging domain>".
inline constexpr std::string_view kProductionAPIDomain = "iaas.corvanecloud.com";
inline constexpr std::string_view kStagingAPIDomain = "iaas.test.corvanecloud.com";
inline constexpr std::string_view kNaSouthStagingLabel = "na-south-stage";

// True for a region name that may become part of a host name: lower-case letters,
// digits and hyphens, not empty.
bool IsValidRegionName(std::string_view region);

// The regional endpoint: the override of CORVANECLOUD_QV_NG_API_ENDPOINT (generation 2)
// or CORVANECLOUD_QV_API_ENDPOINT as it is, else "https://" and the region's host on
// the context's cloud, with "private." after the first label when private endpoints
// are on. A region name of another form is refused.
Result<std::string> GetRegionEndpoint(sdk::context::PluginContext& context, std::string_view region, int generation);
// The endpoint of the targeted region and the current generation.
Result<std::string> GetTarvoEndpoint(sdk::context::PluginContext& context);

// The endpoint with "/v1": one trailing "/" dropped, "/v1" added unless it is there.
Result<std::string> GetTarvoAPIBaseUrl(sdk::context::PluginContext& context);
Result<std::string> GetRegionalTarvoAPIBaseUrl(sdk::context::PluginContext& context, std::string_view region,
                                               int generation);
// The rule behind both, exposed for the regional client's own tests.
std::string APIBaseURL(std::string endpoint);

// The "start" query value of the next-page link; "" when the link, its href or the
// parameter is absent, or the href does not parse.
std::string GetNext(const models::PageLink* link);
std::string GetNext(const std::optional<models::PageLink>& link);

// The start tokens of one listing. A server that hands back a token it gave before
// would keep the listing going for ever; Next refuses it.
class PageTokens {
 public:
  // The token of the next page ("" on the last one), or an error when it repeats.
  Result<std::string> Next(const models::PageLink* link);
  Result<std::string> Next(const std::optional<models::PageLink>& link);
  Result<std::string> Next(std::string token);

 private:
  std::set<std::string> seen_;
};

// ---- Resource groups ----

using ResourceGroupMap = std::map<std::string, api::services::ResourceGroup>;

// Lists the account's groups into the cache, once per run; the listing's result is
// the value: true when the cache is usable, false after a failed listing. Runs as a
// background task (Spawn) beside a list; readers take its result before they read
// the cache, so the cache has one writer at a time.
bool PrefetchAllResourceGroups(sdk::context::PluginContext& context);
// Starts the prefetch as that task; its one result is the completion signal.
Task<bool> SpawnPrefetchAllResourceGroups(sdk::context::PluginContext& context);

// The cache, filled first when no listing has been attempted yet.
const ResourceGroupMap& GetAllResourceGroups(sdk::context::PluginContext& context);

// The name of the group with this ID: from the cache, else from a new listing (which
// also refills the cache); "" when the listing fails or no group has the ID.
std::string GetResourceGroupNameByID(const std::string& id, sdk::context::PluginContext& context);

// The group the options --resource-group-id, --resource-group-name and
// --all-resource-groups ask for, as {ID, name}: the targeted group when none is set,
// empty for all groups. Two of them together, or a name that matches no group or
// several, is an error.
Result<std::pair<std::string, std::string>> GetResourceGroupID(const cli::InvocationContext& invocation,
                                                               sdk::context::PluginContext& context);

// Empties the cache and forgets the listing (tests).
void ResetResourceGroupCache();

}  // namespace qv::plugin::endpoint

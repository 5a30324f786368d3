/*
 * Works out a region's API endpoint (environment overrides first, else a host built from region,
 * cloud name and private-endpoint setting) and turns it into a "/v1" base URL. Also pulls the
 * "start" page token out of paging links, refusing a token the server repeats. A process-wide map
 * of resource groups by ID is filled by a prefetch or by a lookup that misses, with a fetched mark
 * that ResetResourceGroupCache clears so the next reader fetches again. GetResourceGroupID
 * resolves which group an invocation targets from its flags or the current target.
 */
#include "plugin/endpoint/endpoint.hpp"

#include "api/services/resource_groups.hpp"
#include "models/shared.hpp"
#include "platform/platform.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/trace/trace.hpp"
#include "support/encoding.hpp"

namespace qv::plugin::endpoint {

// Accepts only non-empty strings of lowercase ASCII letters, digits and hyphens: "eu-west" passes,
// "EU-West" and "a.b" fail.
bool IsValidRegionName(std::string_view region) {
  if (region.empty()) return false;
  for (char c : region)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

Result<std::string> GetRegionEndpoint(sdk::context::PluginContext& context, std::string_view region, int generation) {
  // The NG override counts only for generation 2; otherwise the general override is read. Any
  // non-empty override is returned as it is, with no region check.
  std::string ng = platform::GetEnv("CORVANECLOUD_QV_NG_API_ENDPOINT");
  std::string override_url = (!ng.empty() && generation == 2) ? ng : platform::GetEnv("CORVANECLOUD_QV_API_ENDPOINT");
  if (!override_url.empty()) return override_url;

  // The region becomes part of a host name; anything but a region name could point
  // the token elsewhere.
  if (!IsValidRegionName(region))
    return Fail(TranslateText("'{{.Region}}' is not a valid region name.", {{"Region", std::string(region)}}));

  std::string first;
  std::string_view domain;
  // On staging, generation 2 uses the region as the first host label except for na-south; every
  // other generation always uses the na-south staging label.
  if (context.CloudName() == "staging") {
    domain = kStagingAPIDomain;
    first = (region == "na-south" || generation != 2) ? std::string(kNaSouthStagingLabel) : std::string(region);
  } else {
    domain = kProductionAPIDomain;
    first = region;
  }
  std::string host = first;
  if (context.IsPrivateEndpointEnabled()) host += ".private";
  host += '.';
  host += domain;
  return "https://" + host;
}

Result<std::string> GetTarvoEndpoint(sdk::context::PluginContext& context) {
  return GetRegionEndpoint(context, context.CurrentRegion().Name, CurrentGeneration);
}

std::string APIBaseURL(std::string endpoint) {
  if (endpoint.ends_with('/')) endpoint.pop_back();
  if (!endpoint.ends_with("/v1")) endpoint += "/v1";
  return endpoint;
}

Result<std::string> GetTarvoAPIBaseUrl(sdk::context::PluginContext& context) {
  auto endpoint = GetTarvoEndpoint(context);
  if (!endpoint) return endpoint;
  return APIBaseURL(std::move(*endpoint));
}

Result<std::string> GetRegionalTarvoAPIBaseUrl(sdk::context::PluginContext& context, std::string_view region,
                                               int generation) {
  auto endpoint = GetRegionEndpoint(context, region, generation);
  if (!endpoint) return endpoint;
  return APIBaseURL(std::move(*endpoint));
}

// ---- Paging ----

std::string GetNext(const models::PageLink* link) {
  // Gives "" for a missing link or href, an unparsable URL or query, or no "start" key. For an
  // href ending "?limit=50&start=abc" it gives "abc", taking the first "start" found.
  if (!link || !link->Href) return "";
  auto url = encoding::ParseUrl(*link->Href);
  if (!url) return "";
  auto query = encoding::ParseQuery(url->raw_query);
  if (!query) return "";
  for (const auto& [key, value] : *query)
    if (key == "start") return value;
  return "";
}

std::string GetNext(const std::optional<models::PageLink>& link) { return GetNext(link ? &*link : nullptr); }

Result<std::string> PageTokens::Next(std::string token) {
  // An empty token means the last page; it is not recorded, so it may come any number of times. A
  // repeated non-empty token is an error, which stops a listing loop that would otherwise cycle
  // forever.
  if (token.empty()) return token;
  if (!seen_.insert(token).second)
    return Fail(
        TranslateText("The server returned the page token '{{.Token}}' twice; listing stopped.", {{"Token", token}}));
  return token;
}

Result<std::string> PageTokens::Next(const models::PageLink* link) { return Next(GetNext(link)); }
Result<std::string> PageTokens::Next(const std::optional<models::PageLink>& link) { return Next(GetNext(link)); }

// ---- Resource groups ----

namespace {

// Written by one task at a time: the prefetch, whose result every reader takes
// first, or the main flow in GetResourceGroupNameByID.
// Made at first use, so that a start that needs no resource group builds no map.
ResourceGroupMap& ResourceGroupsByID() {
  static ResourceGroupMap groups;
  return groups;
}
bool resourceGroupsFetched = false;

void Store(const std::vector<api::services::ResourceGroup>& groups) {
  for (const auto& g : groups) ResourceGroupsByID()[g.ID] = g;
}

}  // namespace

bool PrefetchAllResourceGroups(sdk::context::PluginContext& context) {
  // The mark is set even when the fetch fails, so a failed prefetch is not retried until
  // ResetResourceGroupCache.
  if (resourceGroupsFetched) return true;
  auto groups = api::services::GetAllResourceGroups(context);
  resourceGroupsFetched = true;
  if (!groups) {
    sdk::trace::TraceLogger()->Print({"hit error while prefetch all resource groups", groups.error().Message()});
    return false;
  }
  Store(*groups);
  return true;
}

Task<bool> SpawnPrefetchAllResourceGroups(sdk::context::PluginContext& context) {
  // The task holds the context by reference, so the context must outlive it.
  return Spawn([&context] { return PrefetchAllResourceGroups(context); });
}

const ResourceGroupMap& GetAllResourceGroups(sdk::context::PluginContext& context) {
  // Waits on a prefetch only when none has run; otherwise it returns the map as it stands, which
  // may be empty after a failed fetch.
  if (!resourceGroupsFetched) SpawnPrefetchAllResourceGroups(context).Get();
  return ResourceGroupsByID();
}

std::string GetResourceGroupNameByID(const std::string& id, sdk::context::PluginContext& context) {
  // On a miss, every group is fetched again and stored. It returns "" when the fetch fails or the
  // ID is still absent, and the last matching group wins.
  if (auto it = ResourceGroupsByID().find(id); it != ResourceGroupsByID().end()) return it->second.Name;
  auto groups = api::services::GetAllResourceGroups(context);
  resourceGroupsFetched = true;
  if (!groups) {
    sdk::trace::TraceLogger()->Print({"Recovered while getting resource group name by id: ", groups.error().Message()});
    return "";
  }
  Store(*groups);
  std::string name;
  for (const auto& g : *groups)
    if (g.ID == id) name = g.Name;
  return name;
}

Result<std::pair<std::string, std::string>> GetResourceGroupID(const cli::InvocationContext& invocation,
                                                               sdk::context::PluginContext& context) {
  if (auto r = definitions::ValidateExclusiveFlags(invocation,
                                                   {"resource-group-id", "resource-group-name", "all-resource-groups"});
      !r)
    return Fail(r.error());

  // An ID given directly is returned as both ID and name, with no lookup.
  if (invocation.IsSet("resource-group-id")) {
    std::string id = invocation.String("resource-group-id");
    return std::pair{id, id};
  }
  if (invocation.IsSet("resource-group-name")) {
    std::string name = invocation.String("resource-group-name");
    auto group = api::services::GetSingleResourceGroupByName(name, context.CurrentAccount().GUID, context);
    if (!group) return Fail(group.error());
    return std::pair{group->ID, name};
  }
  // "--all-resource-groups" set to true gives two empty strings. Given as false, it falls through
  // to the current target's group.
  if (invocation.IsSet("all-resource-groups") && invocation.Bool("all-resource-groups"))
    return std::pair{std::string(), std::string()};
  auto current = context.CurrentResourceGroup();
  return std::pair{current.GUID, current.Name};
}

void ResetResourceGroupCache() {
  // Clearing both the map and the mark makes the next GetAllResourceGroups fetch again.
  ResourceGroupsByID().clear();
  resourceGroupsFetched = false;
}

}  // namespace qv::plugin::endpoint

#include "commands/common/resource_groups.hpp"

#include "api/services/resource_groups.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::commands::common {

namespace {

// Written by one task at a time: the prefetch, whose result every reader takes
// first, or the main flow in GetResourceGroupNameByID.
// Made at first use, so that a start that needs no resource group builds no map.
ResourceGroupMap& ResourceGroupsByID() {
  static ResourceGroupMap groups;
  return groups;
}
bool resource_groups_fetched = false;
// The listing found the groups: an ID it did not hold is unknown for the rest of the run.
bool resource_groups_listed = false;
// Failed listings of this run; after two (the prefetch's and one more), none is tried.
int failed_listings = 0;

void Store(const std::vector<api::services::ResourceGroup>& groups) {
  for (const auto& g : groups) ResourceGroupsByID()[g.ID] = g;
}

}  // namespace

bool PrefetchAllResourceGroups(sdk::context::PluginContext& context) {
  if (resource_groups_fetched) return true;
  auto groups = api::services::GetAllResourceGroups(context);
  resource_groups_fetched = true;
  if (!groups) {
    failed_listings++;
    sdk::trace::TraceLogger()->Print({"hit error while prefetch all resource groups", groups.error().Message()});
    return false;
  }
  resource_groups_listed = true;
  Store(*groups);
  return true;
}

Task<bool> SpawnPrefetchAllResourceGroups(sdk::context::PluginContext& context) {
  return Spawn([&context] { return PrefetchAllResourceGroups(context); });
}

const ResourceGroupMap& GetAllResourceGroups(sdk::context::PluginContext& context) {
  if (!resource_groups_fetched) SpawnPrefetchAllResourceGroups(context).Get();
  return ResourceGroupsByID();
}

std::string GetResourceGroupNameByID(const std::string& id, sdk::context::PluginContext& context) {
  if (auto it = ResourceGroupsByID().find(id); it != ResourceGroupsByID().end()) return it->second.Name;
  // The groups are listed once per run: an ID the listing did not hold stays unknown.
  // A failed listing is tried once more, not again for every record.
  if (resource_groups_listed || failed_listings >= 2) return "";
  auto groups = api::services::GetAllResourceGroups(context);
  resource_groups_fetched = true;
  if (!groups) {
    failed_listings++;
    sdk::trace::TraceLogger()->Print({"Recovered while getting resource group name by id: ", groups.error().Message()});
    return "";
  }
  resource_groups_listed = true;
  Store(*groups);
  std::string name;
  for (const auto& g : *groups)
    if (g.ID == id) name = g.Name;
  return name;
}

void GroupNamesAhead::Note(const std::string& id) {
  if (noted_) return;
  noted_ = true;
  first_ = id;
  lookup_.emplace(Spawn([this] { return GetResourceGroupNameByID(first_, context_); }));
}

std::string GroupNamesAhead::NameOf(const std::string& id) {
  if (lookup_) {
    std::string name = lookup_->Get();
    lookup_.reset();
    if (id == first_) return name;
  }
  return GetResourceGroupNameByID(id, context_);
}

Result<std::pair<std::string, std::string>> GetResourceGroupID(const plugin::cli::InvocationContext& invocation,
                                                               sdk::context::PluginContext& context) {
  if (auto r = plugin::definitions::ValidateExclusiveFlags(
          invocation, {"resource-group-id", "resource-group-name", "all-resource-groups"});
      !r)
    return Fail(r.error());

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
  if (invocation.IsSet("all-resource-groups") && invocation.Bool("all-resource-groups"))
    return std::pair{std::string(), std::string()};
  auto current = context.CurrentResourceGroup();
  return std::pair{current.GUID, current.Name};
}

void ResetResourceGroupCache() {
  ResourceGroupsByID().clear();
  resource_groups_fetched = false;
  resource_groups_listed = false;
  failed_listings = 0;
}

}  // namespace qv::commands::common

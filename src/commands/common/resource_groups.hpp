// The resource group a list filters by, from the options --resource-group-id,
// --resource-group-name and --all-resource-groups, and a per-run cache of the account's
// groups, so that lists can show the group names the API leaves out.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "support/channel.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::plugin::cli {
class InvocationContext;
}
namespace qv::api::services {
struct ResourceGroup;
}

namespace qv::commands::common {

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

// The name of the group with this ID: from the cache, else from the run's one listing
// (which fills the cache); "" when the listing fails or no group has the ID. Once the
// groups were listed, an ID they lack is not listed again; a failed listing is tried
// once more at most.
std::string GetResourceGroupNameByID(const std::string& id, sdk::context::PluginContext& context);

// The names of the groups of a list's records, with the run's listing of groups started
// as soon as the first record that needs it arrives, so that it runs beside the pages
// still to come. Note(id) is called for each record that lacks its group's name, in the
// list's order as its pages arrive; the first starts GetResourceGroupNameByID for that
// ID on a task of its own. After the pages, NameOf(id) for the same records in the same
// order gives what GetResourceGroupNameByID gives; the first takes the task's result, so
// the requests and their outcome are those of calling it for each record in turn. Not
// for a run whose prefetch may still be writing the cache.
class GroupNamesAhead {
 public:
  explicit GroupNamesAhead(sdk::context::PluginContext& context) : context_(context) {}
  void Note(const std::string& id);
  std::string NameOf(const std::string& id);

 private:
  sdk::context::PluginContext& context_;
  bool noted_ = false;
  std::string first_;
  std::optional<Task<std::string>> lookup_;
};

// The group the options --resource-group-id, --resource-group-name and
// --all-resource-groups ask for, as {ID, name}: the targeted group when none is set,
// empty for all groups. Two of them together, or a name that matches no group or
// several, is an error.
Result<std::pair<std::string, std::string>> GetResourceGroupID(const plugin::cli::InvocationContext& invocation,
                                                               sdk::context::PluginContext& context);

// Empties the cache and forgets the listing (tests).
void ResetResourceGroupCache();

}  // namespace qv::commands::common

// The placement group command family: the command object that carries every command of
// the `placement-group` tree, and the services the instance commands use to let a user
// place an instance in a placement group (fetch all, print the numbered list).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/params.hpp"
#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::placement_groups {
class Client;
}
namespace qv::models {
struct PlacementGroup;
}

namespace qv::commands::placement_groups {

using plugin::cli::InvocationContext;
using PlacementGroupList = std::vector<std::optional<models::PlacementGroup>>;

// The one message of the fetch task. With Error set, List holds the groups of the pages
// read before the failure.
struct IPGsResult {
  PlacementGroupList List;
  std::optional<qv::Error> Error;
};

// The command object (the API's record of the same name is models::PlacementGroup).
class PlacementGroup {
 public:
  PlacementGroup(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~PlacementGroup();

  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Every placement group over all pages; meant to run as a background task (Spawn).
  IPGsResult FetchAllGroups();
  // Sorts `groups` in place by name (named ones first) and prints them as JSON or as a
  // table; numbered from 1 for choosing, so that row k is groups[k-1].
  void PrintGroupList(const InvocationContext& ctx, PlacementGroupList& groups, bool numbered);

 private:
  // getGroupIDs: the placement group input (positional PLACEMENT_GROUP, --id or -n).
  Result<common::InputValues> GetGroupIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetGroupID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::placement_groups::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::placement_groups

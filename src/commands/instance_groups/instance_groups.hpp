// The instance group command family: the command object that carries every command of
// the `instance-group` tree (groups, their managers with the managers' policies and
// scheduled actions, their memberships and the load balancer detach). Actions read
// their inputs, call the client and hand the records to the printers of display.hpp.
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
namespace qv::client::instance_groups {
class Client;
}
namespace qv::models {
struct InstanceGroupManager;
}

namespace qv::commands::instance_groups {

using plugin::cli::InvocationContext;
using ManagerList = std::vector<std::optional<models::InstanceGroupManager>>;

// The one result of the background fetch of a group's managers: every page in API
// order; on an error the pages read before it.
struct ManagersResult {
  ManagerList List;
  std::optional<qv::Error> Error;
};

// A flag read as a boolean: the usual forms (1, t, TRUE, True, true and their false twins);
// any other word is the usage error "options for NAME are true, false" rather than false.
Result<bool> TrueOrFalse(const InvocationContext& ctx, const std::string& name);

class InstanceGroups {
 public:
  InstanceGroups(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~InstanceGroups();

  // groups.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  Result<void> DeleteInstanceGroupLoadBalancer(InvocationContext& ctx);

  // managers.cpp
  Result<void> ListManagers(InvocationContext& ctx);
  Result<void> GetManager(InvocationContext& ctx);
  Result<void> CreateManager(InvocationContext& ctx);
  Result<void> SetManager(InvocationContext& ctx);
  Result<void> DeleteManager(InvocationContext& ctx);

  // policies.cpp
  Result<void> ListPolicies(InvocationContext& ctx);
  Result<void> GetPolicy(InvocationContext& ctx);
  Result<void> CreatePolicy(InvocationContext& ctx);
  Result<void> SetPolicy(InvocationContext& ctx);
  Result<void> DeletePolicy(InvocationContext& ctx);

  // actions.cpp
  Result<void> ListActions(InvocationContext& ctx);
  Result<void> GetAction(InvocationContext& ctx);
  Result<void> CreateAction(InvocationContext& ctx);
  Result<void> SetAction(InvocationContext& ctx);
  Result<void> DeleteAction(InvocationContext& ctx);

  // memberships.cpp
  Result<void> GetMemberships(InvocationContext& ctx);
  Result<void> GetMembership(InvocationContext& ctx);
  Result<void> DeleteMembership(InvocationContext& ctx);
  Result<void> UpdateMembership(InvocationContext& ctx);
  Result<void> DeleteMemberships(InvocationContext& ctx);

 private:
  // The INSTANCE_GROUP input (--id / -n): every value when `several`.
  Result<std::vector<std::string>> getGroupIDs(InvocationContext& ctx, bool several);
  Result<std::string> getGroupID(InvocationContext& ctx);
  // The group (--group-id / --group-name) followed by one child input: the manager of
  // list and create commands of policies and actions (--id), or, with `child_name_flag`,
  // an input that a name resolves within the group (--manager-name, -n of a membership).
  // The values of every input in order; the last input takes several when `several`.
  Result<common::InputValues> getGroupAnd(InvocationContext& ctx, common::ArgFlagParam child);
  // [group ID, manager ID] of the manager list, get, update and of the policy and
  // action list and create commands.
  Result<std::vector<std::string>> getGroupAndManagerID(InvocationContext& ctx);
  // The group, the manager (--manager-id / --manager-name) and the policy or action
  // (--id) named by `arg`: [group, manager, item]; several items when `several`.
  Result<common::InputValues> getGroupManagerAndItemIDs(InvocationContext& ctx, const std::string& arg, bool several);
  // The group and the membership (--id / -n, a name looked up within the group).
  Result<common::InputValues> getGroupAndMemberIDs(InvocationContext& ctx, bool several);
  // Every manager of the group over all pages, fetched by a background task.
  ManagersResult FetchAllManagers(const std::string& group_id);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::instance_groups::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::instance_groups

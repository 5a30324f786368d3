// The security group command family: the command object that carries every command
// of the `security-group` tree, and the services other families use (fetch all, fill
// resource-group names, print the numbered list, print rules). Actions read their
// options, call the client and hand the records to the printers of display.hpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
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
namespace qv::api {
struct AcceptedOrNoContent;
}
namespace qv::client::security_groups {
class Client;
struct SecurityGroupItemParams;
}  // namespace qv::client::security_groups
namespace qv::commands::common {
struct DeleteTexts;
}
namespace qv::models {
struct SecurityGroup;
struct SecurityGroupRulePrototype;
struct SecurityGroupTargetReference;
}  // namespace qv::models

namespace qv::commands::security_groups {

using plugin::cli::InvocationContext;
using SecurityGroupList = std::vector<std::optional<models::SecurityGroup>>;
// Groups shown where they are: pointers into the lists that hold them.
using SecurityGroupRefs = std::vector<const std::optional<models::SecurityGroup>*>;
using TargetList = std::vector<std::optional<models::SecurityGroupTargetReference>>;

// The one message of the fetch task. With Error set, List holds the groups of the
// pages read before the failure.
struct SecurityGroupsResult {
  SecurityGroupList List;
  std::optional<qv::Error> Error;
};

// The params of a call on the item ids[1] of the group ids[0].
client::security_groups::SecurityGroupItemParams ItemOf(const std::vector<std::string>& ids);

class SecurityGroups {
 public:
  SecurityGroups(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~SecurityGroups();

  // Whole groups (groups.cpp)
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Rules (rules.cpp)
  Result<void> ListRules(InvocationContext& ctx);
  Result<void> GetRule(InvocationContext& ctx);
  Result<void> CreateRule(InvocationContext& ctx);
  Result<void> UpdateRule(InvocationContext& ctx);
  Result<void> DeleteRule(InvocationContext& ctx);

  // Network interface bindings (interfaces.cpp)
  Result<void> ListNics(InvocationContext& ctx);
  Result<void> GetNic(InvocationContext& ctx);
  Result<void> CreateNic(InvocationContext& ctx);
  Result<void> DeleteNic(InvocationContext& ctx);

  // Targets (targets.cpp)
  Result<void> ListTargets(InvocationContext& ctx);
  Result<void> GetTarget(InvocationContext& ctx);
  Result<void> CreateTarget(InvocationContext& ctx);
  Result<void> DeleteTarget(InvocationContext& ctx);

  // Every security group over all pages, in one list; FetchPages keeps them in their
  // pages, `arrived` seeing each as its page comes in (on the fetching task).
  SecurityGroupsResult FetchAll();
  common::ListedPages<models::SecurityGroup> FetchPages(
      const std::function<void(const std::optional<models::SecurityGroup>&)>& arrived = {});
  // Fills the resource-group names the API left empty.
  void AddResourceGroupName(SecurityGroupList& groups);
  // Sorts `groups` in place (VPC name, then group name) and prints them as JSON or as
  // a table, numbered from 1 for choosing.
  void PrintList(const InvocationContext& ctx, SecurityGroupList& groups, bool numbered);
  // The same for groups shown where they are, in the order given.
  void PrintRefs(const InvocationContext& ctx, const SecurityGroupRefs& groups, bool numbered);

 private:
  // The GROUP input: one or several IDs, names looked up.
  Result<std::vector<std::string>> GetSGIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetSGID(InvocationContext& ctx);
  // The group (--security-group-id / --security-group-name) and the first ID of the
  // item input `arg` (--id: a rule, an interface, a target); every item ID in `items`
  // when asked.
  Result<std::vector<std::string>> GetSgAndItemIDs(InvocationContext& ctx, const char* arg, bool slice,
                                                   std::vector<std::string>* items = nullptr);
  // The group and the interface: its ID, or its name inside the instance that
  // --instance-name names.
  Result<std::vector<std::string>> GetSgAndNicID(InvocationContext& ctx);
  using ItemRemover = Result<api::AcceptedOrNoContent> (client::security_groups::Client::*)(
      client::security_groups::SecurityGroupItemParams&);
  // The delete flow over the group's repeatable item input `arg`, each item removed
  // with `remove`.
  Result<void> RemoveItems(InvocationContext& ctx, const common::DeleteTexts& texts, const char* arg,
                           ItemRemover remove);
  Result<std::string> RemoteValue(InvocationContext& ctx, bool json);
  Result<void> AddProtocolPart(InvocationContext& ctx, models::SecurityGroupRulePrototype& body);
  // All targets of the group; a failure is reported here and returned.
  Result<TargetList> FetchAllTargets(const std::string& group_id);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::security_groups::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::security_groups

/*
 * Holds the shared machinery of the instance group commands. The constructor wires one client
 * built from the plugin context together with the core config. The private helpers turn positional
 * arguments and flags into resource IDs through common::ResolveInputs. Each helper that takes a
 * child input puts the parent group first, so callers index the result as group, then child, then
 * item. FetchAllManagers walks every page of a group's managers inside a spawned task and returns
 * what it collected along with any error. The command bodies in the other files call these helpers
 * first, then build the client params from the IDs.
 */
#include "commands/common/params.hpp"
#include "commands/instance_groups/instance_groups.hpp"

#include "api/services/platform.hpp"
#include "client/instance_groups/instance_groups.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "plugin/errors/errors.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::instance_groups {

namespace {

// The parent group uses the long flags --group-id and --group-name, which leaves --id (and -n)
// free for the child input that follows it.
common::ArgFlagParam ParentGroupInput() {
  return {.ResourceType = common::kInstanceGroup,
          .ArgName = "INSTANCE_GROUP",
          .IDFlag = "group-id",
          .NameFlag = "group-name"};
}

}  // namespace

// Reads the flag as text and leaves the parsing, and the error for an unrecognised word, to
// common::TrueOrFalse with the BooleanSpelling::Forms spellings.
Result<bool> TrueOrFalse(const InvocationContext& ctx, const std::string& name) {
  return common::TrueOrFalse(ctx.String(name), name, common::BooleanSpelling::Forms);
}

InstanceGroups::InstanceGroups(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::instance_groups::Client>(common::NewInstanceGroupsClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defined here rather than in the header because Client is only forward-declared there, and the
// unique_ptr member needs the complete type to be destroyed.
InstanceGroups::~InstanceGroups() = default;

// Here the group takes the plain --id and -n flags. Since it is the only input, only the first
// input's value list is returned; with several set, that list may hold many IDs.
Result<std::vector<std::string>> InstanceGroups::getGroupIDs(InvocationContext& ctx, bool several) {
  common::ArgFlagParam group{.ResourceType = common::kInstanceGroup,
                             .ArgName = "INSTANCE_GROUP",
                             .IDFlag = "id",
                             .NameFlag = "n",
                             .IsSlice = several};
  auto values = common::ResolveInputs(ctx, context_, ui_, {group});
  if (!values) return Fail(values.error());
  return values->front();
}

Result<std::string> InstanceGroups::getGroupID(InvocationContext& ctx) {
  // Asks for a single value and takes the first entry of the list.
  auto ids = getGroupIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  return ids->front();
}

Result<common::InputValues> InstanceGroups::getGroupAnd(InvocationContext& ctx, common::ArgFlagParam child) {
  // The result holds one value list per input: the group at index 0 and the child at index 1.
  return common::ResolveInputs(ctx, context_, ui_, {ParentGroupInput(), std::move(child)});
}

Result<std::vector<std::string>> InstanceGroups::getGroupAndManagerID(InvocationContext& ctx) {
  // The manager input has no name flag, so it is given by argument or --id only. The first value
  // of each list yields [group ID, manager ID].
  auto values = getGroupAnd(ctx, {.ResourceType = common::kInstanceGroupManager, .ArgName = "MANAGER", .IDFlag = "id"});
  if (!values) return Fail(values.error());
  return std::vector<std::string>{(*values)[0].front(), (*values)[1].front()};
}

Result<common::InputValues> InstanceGroups::getGroupManagerAndItemIDs(InvocationContext& ctx, const std::string& arg,
                                                                      bool several) {
  // Three inputs in order: the group, the manager (which can be named), and the item under the
  // argument name arg. The item has neither ResourceType nor NameFlag, so it comes from --id
  // alone; only the item becomes a slice.
  return common::ResolveInputs(ctx, context_, ui_,
                               {ParentGroupInput(),
                                {.ResourceType = common::kInstanceGroupManager,
                                 .ArgName = "MANAGER",
                                 .IDFlag = "manager-id",
                                 .NameFlag = "manager-name"},
                                {.ArgName = arg, .IDFlag = "id", .IsSlice = several}});
}

Result<common::InputValues> InstanceGroups::getGroupAndMemberIDs(InvocationContext& ctx, bool several) {
  return getGroupAnd(ctx, {.ResourceType = common::kInstanceGroupMembership,
                           .ArgName = "MEMBER",
                           .IDFlag = "id",
                           .NameFlag = "n",
                           .IsSlice = several});
}

ManagersResult InstanceGroups::FetchAllManagers(const std::string& group_id) {
  // The task captures its own copy of group_id; task.Get() below yields its result before this
  // call returns.
  auto task = Spawn([this, group_id] {
    ManagersResult result;
    result.Error = common::ForEachPage(
        [&](const std::string& start) {
          client::instance_groups::InstanceGroupPageParams params;
          params.InstanceGroupID = group_id;
          // An empty start token marks the first page, so Start is left unset for that request.
          if (!start.empty()) params.Start = start;
          return client_->GetInstanceGroupManagers(params);
        },
        [&](const models::InstanceGroupManagerCollection& page) { common::Append(result.List, page.Managers); });
    return result;
  });
  return task.Get();
}

}  // namespace qv::commands::instance_groups

/*
 * Holds the plumbing that the security group commands share. The constructor builds the API client
 * and loads the core config, and helpers turn arguments and flags into a group ID or into a group
 * and item ID pair. ItemOf packs such a pair into request params. RemoveItems wires that pair
 * resolution and a client member function into the common delete flow used for rules and
 * interfaces.
 */
#include "commands/security_groups/security_groups.hpp"

#include "api/services/platform.hpp"
#include "client/security_groups/security_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"

namespace qv::commands::security_groups {

SecurityGroups::SecurityGroups(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::security_groups::Client>(common::NewSecGrpClient(context))),
      config_(api::services::GetCoreConfig()) {}

SecurityGroups::~SecurityGroups() = default;

// Slice mode lets GROUP hold several IDs; only the first input's values are returned.
Result<std::vector<std::string>> SecurityGroups::GetSGIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam group{
      .ResourceType = common::kSecurityGroup, .ArgName = "GROUP", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice};
  auto values = common::ResolveInputs(ctx, context_, ui_, {group});
  if (!values) return Fail(values.error());
  return values->front();
}

Result<std::string> SecurityGroups::GetSGID(InvocationContext& ctx) {
  auto ids = GetSGIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // When no group is resolved, the result is an empty string rather than an error.
  return ids->empty() ? std::string() : ids->front();
}

client::security_groups::SecurityGroupItemParams ItemOf(const std::vector<std::string>& ids) {
  client::security_groups::SecurityGroupItemParams params;
  // at() throws std::out_of_range if fewer than two IDs are passed.
  params.SecurityGroupID = ids.at(0);
  params.ID = ids.at(1);
  return params;
}

Result<std::vector<std::string>> SecurityGroups::GetSgAndItemIDs(InvocationContext& ctx, const char* arg, bool slice,
                                                                 std::vector<std::string>* items) {
  common::ArgFlagParam group{.ResourceType = common::kSecurityGroup,
                             .ArgName = "GROUP",
                             .IDFlag = "security-group-id",
                             .NameFlag = "security-group-name"};
  common::ArgFlagParam item{.ArgName = arg, .IDFlag = "id", .IsSlice = slice};
  auto values = common::ResolveInputs(ctx, context_, ui_, {group, item});
  if (!values) return Fail(values.error());
  if (items) *items = (*values)[1];
  // Only the last value of each input is returned. For example, rule IDs r1 r2 give items = {r1,
  // r2} but a returned pair ending in r2.
  return std::vector<std::string>{(*values)[0].back(), (*values)[1].back()};
}

Result<void> SecurityGroups::RemoveItems(InvocationContext& ctx, const common::DeleteTexts& texts, const char* arg,
                                         ItemRemover remove) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, texts);
  p.GetIDs = [this, arg](InvocationContext& c) -> Result<common::InputValues> {
    std::vector<std::string> items;
    auto ids = GetSgAndItemIDs(c, arg, true, &items);
    if (!ids) return Fail(ids.error());
    // One group ID, then all the item IDs; DeleteFunc below expects the group first and the item
    // second.
    return common::InputValues{{(*ids)[0]}, items};
  };
  p.DeleteFunc = [this, remove](const std::vector<std::string>& ids) -> Result<void> {
    auto params = ItemOf(ids);
    // Calls the given member function on the owned client.
    if (auto r = ((*client_).*remove)(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::security_groups

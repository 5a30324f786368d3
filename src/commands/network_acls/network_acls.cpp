/*
 * Resolves the inputs shared by the NetworkACLs commands. ACL and rule references, given as
 * positional arguments, ID flags or names, become IDs through common::ResolveInputs, which returns
 * one value list per parameter, in the order the parameters are passed. The constructor builds the
 * API client from the plugin context and keeps the core configuration that the actions use for
 * their progress messages.
 */
#include "commands/network_acls/network_acls.hpp"

#include "api/services/platform.hpp"
#include "client/network_acls/network_acls.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::commands::network_acls {

NetworkACLs::NetworkACLs(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::network_acls::Client>(common::NewNetworkACLClient(context))),
      config_(api::services::GetCoreConfig()) {}

NetworkACLs::~NetworkACLs() = default;

Result<std::vector<std::string>> NetworkACLs::GetACLIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam acl{
      .ResourceType = common::kNetworkACL, .ArgName = "ACL", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice};
  auto values = common::ResolveInputs(ctx, context_, ui_, {acl});
  if (!values) return Fail(values.error());
  // Only one parameter is passed, so the front list holds the ACL IDs.
  return values->front();
}

Result<std::string> NetworkACLs::GetACLID(InvocationContext& ctx) {
  auto ids = GetACLIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // When no ID resolves, the result is "", not an error.
  return ids->empty() ? std::string() : ids->front();
}

Result<std::pair<std::string, std::vector<std::string>>> NetworkACLs::GetACLAndRuleIDs(InvocationContext& ctx,
                                                                                       bool slice) {
  common::ArgFlagParam acl{
      .ResourceType = common::kNetworkACL, .ArgName = "ACL", .IDFlag = "acl-id", .NameFlag = "acl-name"};
  common::ArgFlagParam rule{
      .ResourceType = common::kNetworkACLRule, .ArgName = "RULE", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice};
  auto values = common::ResolveInputs(ctx, context_, ui_, {acl, rule});
  if (!values) return Fail(values.error());
  // Index 0 is the ACL's list, of which the last ID is used; index 1 holds every rule ID.
  return std::pair{(*values)[0].back(), (*values)[1]};
}

Result<std::string> NetworkACLs::BeforeRuleID(InvocationContext& ctx, const std::string& acl_id, bool json) {
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"before-rule-id", "before-rule-name"}); !r)
    return Fail(r.error());
  // Without a name, the ID flag's value is returned as is, "" when neither flag is given. A name
  // is looked up with the ACL ID passed along.
  if (!ctx.IsSet("before-rule-name")) return ctx.String("before-rule-id");
  auto id =
      common::SelectResourceID(ctx.String("before-rule-name"), json, context_, ui_, common::kNetworkACLRule, {acl_id});
  if (!id) return Fail(plugin::FailGotError(id.error(), ui_));
  return *id;
}

}  // namespace qv::commands::network_acls

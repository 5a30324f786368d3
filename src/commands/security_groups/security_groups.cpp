#include "commands/security_groups/security_groups.hpp"

#include "api/services/platform.hpp"
#include "client/security_groups/security_groups.hpp"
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

Result<std::vector<std::string>> SecurityGroups::GetSGIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam group{
      .ResourceType = common::kSecurityGroup, .ArgName = "GROUP", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice};
  common::Params params{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&group}};
  if (auto r = common::GetParamValues2(params); !r) return Fail(r.error());
  return group.Values;
}

Result<std::string> SecurityGroups::GetSGID(InvocationContext& ctx) {
  auto ids = GetSGIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  return ids->empty() ? std::string() : ids->front();
}

}  // namespace qv::commands::security_groups

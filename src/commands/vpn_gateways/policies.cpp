/*
 * Builds the state that the IKE and IPsec policy commands share and resolves their policy input.
 * The constructor makes the VPN client from the plug-in context and reads the host configuration.
 * GetPolicyIDs resolves the positional argument, --id or -n under kind_, and GetPolicyID returns
 * the first value of a single resolution.
 */
#include "commands/vpn_gateways/policies.hpp"

#include "api/services/platform.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/factories.hpp"

namespace qv::commands::vpn_gateways {

PolicyCommand::PolicyCommand(sdk::terminal::UI& ui, sdk::context::PluginContext& context, int kind,
                             std::string arg_name)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::vpn_gateways::Client>(common::NewVPNClient(context))),
      config_(api::services::GetCoreConfig()),
      kind_(kind),
      arg_name_(std::move(arg_name)) {}

PolicyCommand::~PolicyCommand() = default;

Result<common::InputValues> PolicyCommand::GetPolicyIDs(plugin::cli::InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = kind_, .ArgName = arg_name_, .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
}

Result<std::string> PolicyCommand::GetPolicyID(plugin::cli::InvocationContext& ctx) {
  auto values = GetPolicyIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

}  // namespace qv::commands::vpn_gateways

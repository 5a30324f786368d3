/*
 * Constructs the VPN gateway command object and resolves the gateway and connection identifiers
 * that its actions share. The constructor creates the gateway and subnet clients from the plugin
 * context, along with a VPC command object over the same UI. The resolvers pass input specs to
 * common::ResolveInputs, giving each input's positional name and its ID and name flags.
 */
#include "commands/vpn_gateways/vpn_gateways.hpp"

#include "api/services/platform.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/factories.hpp"
#include "client/subnets/subnets.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/vpc/vpc.hpp"

namespace qv::commands::vpn_gateways {

VPNGateway::VPNGateway(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::vpn_gateways::Client>(common::NewVPNClient(context))),
      subnet_client_(std::make_unique<client::subnets::Client>(common::NewSubnetClient(context))),
      vpc_command_(std::make_unique<vpc::Vpcs>(ui, context)),
      config_(api::services::GetCoreConfig()) {}

// Defined here, where the forward-declared Client and Vpcs types are complete, as the
// std::unique_ptr members require for destruction.
VPNGateway::~VPNGateway() = default;

Result<common::InputValues> VPNGateway::GetVPNGatewayIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kVPNGateway,
                                 .ArgName = "VPN_GATEWAY_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> VPNGateway::GetVPNGatewayID(InvocationContext& ctx) {
  // slice is false, so the first value of the first input is the single gateway.
  auto values = GetVPNGatewayIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

// The gateway spec comes first, and only the connection spec takes slice, so only the connection
// input can hold several values.
Result<common::InputValues> VPNGateway::GetVPNAndConnIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kVPNGateway,
                                 .ArgName = "VPN_GATEWAY_ID",
                                 .IDFlag = "vpn-id",
                                 .NameFlag = "vpn-name"},
                                {.ResourceType = common::kVPNGatewayConnection,
                                 .ArgName = "CONNECTION_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

}  // namespace qv::commands::vpn_gateways

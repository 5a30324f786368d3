/*
 * Builds the subnet command object and the small private helpers its actions share: turning the
 * invocation's inputs into IDs, and picking an attachment's ID from a name or ID flag. The
 * constructor creates its own clients for subnets, compute, load balancers and VPN gateways from
 * the plugin context.
 */
#include "commands/subnets/subnets.hpp"

#include <chrono>
#include <thread>

#include "api/services/platform.hpp"
#include "client/compute/compute.hpp"
#include "client/load_balancers/load_balancers.hpp"
#include "client/subnets/subnets.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"

namespace qv::commands::subnets {

// Sleep defaults to a real two-second pause; only a caller that assigns it can shorten the wait.
Subnets::Subnets(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : Sleep([] { std::this_thread::sleep_for(std::chrono::seconds(2)); }),
      ui_(ui),
      context_(context),
      client_(std::make_unique<client::subnets::Client>(common::NewSubnetClient(context))),
      compute_(std::make_unique<client::compute::Client>(common::NewComputeClient(context))),
      lb_(std::make_unique<client::load_balancers::Client>(common::NewLoadBalancerClient(context))),
      vpn_(std::make_unique<client::vpn_gateways::Client>(common::NewVPNClient(context))),
      config_(api::services::GetCoreConfig()) {}

Subnets::~Subnets() = default;

Result<common::InputValues> Subnets::Resolve(InvocationContext& ctx, std::vector<common::ArgFlagParam> inputs) {
  return common::ResolveInputs(ctx, context_, ui_, std::move(inputs));
}

Result<std::string> Subnets::GetSubnetID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {{.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  // Only one input was asked for, so the first value of the first input is the subnet ID.
  return values->front().front();
}

Result<std::string> Subnets::AttachmentID(const InvocationContext& ctx, const std::string& flag, int kind,
                                          const std::vector<std::string>& parents, bool json) {
  std::string name = ctx.String(flag + "-name");
  // With no name given, the ID flag is returned as it stands, with no lookup, and it may be empty
  // too.
  if (name.empty()) return ctx.String(flag + "-id");
  return common::SelectResourceID(name, json, context_, ui_, kind, parents);
}

}  // namespace qv::commands::subnets

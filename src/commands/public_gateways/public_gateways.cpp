/*
 * Builds the gateway command object and the helpers its actions use to read their inputs. The
 * constructor creates a gateway client from the plugin context and loads the core config. The
 * private helpers turn an invocation's positional argument, `--id`, or `-n` into gateway IDs
 * through the shared resolver. `GetPubGWID` takes the first value of the first group that
 * `GetPubGWIDs` returns, so it relies on a successful result holding at least one value.
 */
#include "commands/public_gateways/public_gateways.hpp"

#include "api/services/platform.hpp"
#include "client/public_gateways/public_gateways.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/public_gateways/display.hpp"

namespace qv::commands::public_gateways {

Publicgateways::Publicgateways(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::public_gateways::Client>(common::NewPublicGatewayClient(context))),
      config_(api::services::GetCoreConfig()) {}

Publicgateways::~Publicgateways() = default;

void Publicgateways::Print(const models::PublicGateway& gateway) { PrintPublicGateway(ui_, gateway); }

Result<common::InputValues> Publicgateways::GetPubGWIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kPublicGateway,
                                 .ArgName = "GATEWAY",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> Publicgateways::GetPubGWID(InvocationContext& ctx) {
  auto values = GetPubGWIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

Result<std::string> Publicgateways::FloatingIPID(const InvocationContext& ctx, bool json) {
  std::string name = ctx.String("floating-ip-name");
  // An empty name falls through to the ID flag, which may itself be empty. The name lookup runs
  // only when a name was given.
  if (name.empty()) return ctx.String("floating-ip-id");
  return common::SelectResourceID(name, json, context_, ui_, common::kFloatingIP, {});
}

}  // namespace qv::commands::public_gateways

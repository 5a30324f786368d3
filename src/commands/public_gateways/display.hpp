// The printers of the public gateway family: the gateway table and the key/value view
// of one gateway. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/public_gateway.hpp"

namespace qv::commands::public_gateways {

using sdk::terminal::UI;
using GatewayList = std::vector<std::optional<models::PublicGateway>>;

// pgwsSortByName: VPC name, then zone name, then name (named ones first), by bytes.
bool GatewayBefore(const std::optional<models::PublicGateway>& a, const std::optional<models::PublicGateway>& b);
// The gateways in the given order; "No public gateways were found." for none.
void PrintPublicGateways(UI& ui, const GatewayList& gateways);
void PrintPublicGateway(UI& ui, const models::PublicGateway& gateway);

}  // namespace qv::commands::public_gateways

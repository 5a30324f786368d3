// The printers of the subnet family: the subnet table and the key/value view of one
// subnet. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/subnet.hpp"

namespace qv::commands::subnets {

using sdk::terminal::UI;

// The subnets in the given order; "No subnets were found." for none.
void PrintSubnetTable(UI& ui, const std::vector<std::optional<models::Subnet>>& subnets, bool numbered);
// SubnetsSortByName: VPC name, then zone name, then name (named ones first), by bytes.
bool SubnetBefore(const std::optional<models::Subnet>& a, const std::optional<models::Subnet>& b);
void PrintSubnet(UI& ui, const models::Subnet& subnet);

}  // namespace qv::commands::subnets

// The command tree of the VPN gateway family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::vpn_gateways {

extern const plugin::core::Family kVPNGatewayFamily;

}  // namespace qv::commands::vpn_gateways

// The command tree of the VPN server family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::vpn_servers {

extern const plugin::core::Family kVPNServerFamily;

}  // namespace qv::commands::vpn_servers

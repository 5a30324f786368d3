// The command tree of the public gateway family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::public_gateways {

extern const plugin::core::Family kPublicGatewayFamily;

}  // namespace qv::commands::public_gateways

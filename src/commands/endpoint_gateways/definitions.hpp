// The command tree of the endpoint gateway family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::endpoint_gateways {

extern const plugin::core::Family kEndpointGatewayFamily;

}  // namespace qv::commands::endpoint_gateways

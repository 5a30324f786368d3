// The command tree of the load balancer family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::load_balancers {

extern const plugin::core::Family kLoadBalancerFamily;

}  // namespace qv::commands::load_balancers

// The command tree of the subnet family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::subnets {

extern const plugin::core::Family kSubnetFamily;

}  // namespace qv::commands::subnets

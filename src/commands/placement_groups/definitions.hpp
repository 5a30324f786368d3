// The command tree of the placement group family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::placement_groups {

extern const plugin::core::Family kPlacementGroupFamily;

}  // namespace qv::commands::placement_groups

// The command trees of the target, region and zone families, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::common {

extern const plugin::core::Family kTargetFamily;
extern const plugin::core::Family kRegionFamily;
extern const plugin::core::Family kZoneFamily;

}  // namespace qv::commands::common

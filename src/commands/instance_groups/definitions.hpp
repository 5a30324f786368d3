// The command tree of the instance group family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::instance_groups {

extern const plugin::core::Family kInstanceGroupFamily;

}  // namespace qv::commands::instance_groups

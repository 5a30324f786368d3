// The command tree of the instance family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::instances {

extern const plugin::core::Family kInstanceFamily;

}  // namespace qv::commands::instances

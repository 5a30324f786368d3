// The command tree of the dedicated host family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::dedicated_hosts {

extern const plugin::core::Family kDedicatedHostFamily;

}  // namespace qv::commands::dedicated_hosts

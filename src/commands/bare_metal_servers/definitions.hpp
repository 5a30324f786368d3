// The `bare-metal-server` command tree, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::bare_metal_servers {

extern const plugin::core::Family kBareMetalServerFamily;

}  // namespace qv::commands::bare_metal_servers

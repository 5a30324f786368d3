// The command tree of the floating IP family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::floating_ips {

extern const plugin::core::Family kFloatingIPFamily;

}  // namespace qv::commands::floating_ips

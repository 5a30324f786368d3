// The command tree of the file share family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::shares {

extern const plugin::core::Family kShareFamily;

}  // namespace qv::commands::shares

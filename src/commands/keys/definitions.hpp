// The command tree of the key family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::keys {

extern const plugin::core::Family kKeyFamily;

}  // namespace qv::commands::keys

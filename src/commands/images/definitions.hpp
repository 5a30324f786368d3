// The command trees of the image family (`image` and `operating-system`), as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::images {

extern const plugin::core::Family kImageFamily;

}  // namespace qv::commands::images

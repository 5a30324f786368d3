// The command tree of the volume family (volumes and their profiles), as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::volumes {

extern const plugin::core::Family kVolumeFamily;

}  // namespace qv::commands::volumes

// The command tree of the snapshot family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::snapshots {

extern const plugin::core::Family kSnapshotFamily;

}  // namespace qv::commands::snapshots

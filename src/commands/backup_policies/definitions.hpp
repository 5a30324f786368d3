// The command tree of the backup policy family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::backup_policies {

extern const plugin::core::Family kBackupPolicyFamily;

}  // namespace qv::commands::backup_policies

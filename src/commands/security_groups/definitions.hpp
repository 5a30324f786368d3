// The command tree of the security group family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::security_groups {

extern const plugin::core::Family kSecurityGroupFamily;

}  // namespace qv::commands::security_groups

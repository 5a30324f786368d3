// The command tree of the network ACL family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::network_acls {

extern const plugin::core::Family kNetworkACLFamily;

}  // namespace qv::commands::network_acls

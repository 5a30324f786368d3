// The command tree of the IPsec policy family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::ipsec_policies {

extern const plugin::core::Family kIPsecPolicyFamily;

}  // namespace qv::commands::ipsec_policies

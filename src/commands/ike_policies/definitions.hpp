// The command tree of the IKE policy family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::ike_policies {

extern const plugin::core::Family kIKEPolicyFamily;

}  // namespace qv::commands::ike_policies

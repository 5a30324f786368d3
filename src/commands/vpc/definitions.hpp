// The command tree of the VPC family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::vpc {

extern const plugin::core::Family kVpcFamily;

}  // namespace qv::commands::vpc

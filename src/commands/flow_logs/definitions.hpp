// The command tree of the flow log collector family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::flow_logs {

extern const plugin::core::Family kFlowLogFamily;

}  // namespace qv::commands::flow_logs

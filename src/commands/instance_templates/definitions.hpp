// The command tree of the instance template family, as constant data.
#pragma once

#include "plugin/core/registry.hpp"

namespace qv::commands::instance_templates {

extern const plugin::core::Family kInstanceTemplateFamily;

}  // namespace qv::commands::instance_templates

// The result of Instances::CreatePrototypeObject, for the commands that send it.
#pragma once

#include <optional>
#include <string>

#include "models/instance.hpp"
#include "models/instance_template.hpp"

namespace qv::commands::instances {

// The create body of an instance or, in template mode, of an instance template; neither
// after the interactive dialogue. The output format is set on every path once it is read.
struct CreatedPrototype {
  std::optional<models::InstancePrototype> Instance;
  std::optional<models::InstanceTemplatePrototype> Template;
  std::string Format;
};

}  // namespace qv::commands::instances

// Option readers the instance commands share.
#pragma once

#include <optional>
#include <string>

#include "support/error.hpp"

namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::commands::instances {

// A true/false option, read without regard to letter case: none for an empty value,
// else its value; another word is the usage error "options for NAME are true, false".
Result<std::optional<bool>> TrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name);
// The same for an option that counts only when given on the command line: none when it
// is not; given, even an empty value must be true or false.
Result<std::optional<bool>> GivenTrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name);

}  // namespace qv::commands::instances

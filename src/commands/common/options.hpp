// Helpers on a command's options that several families share: whether a command line
// sets any option at all, and the maker of an optional integer option.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"

namespace qv::commands::common {

// Whether the command line sets any option of its command at all, the inputs' own,
// the output's and --quiet included (arguments do not count).
bool AnyOptionGiven(const plugin::cli::InvocationContext& ctx);

// An optional, shown integer option. With `shows_default` the framework's own integer
// flag, whose help line shows `default_value`; else an Int64Flag, whose help line shows
// no default. An empty `value_template` derives one from the name.
plugin::definitions::SyntaxFlagPtr IntegerFlag(std::string name, std::string usage, int64_t default_value,
                                               bool shows_default, std::string value_template = "");

}  // namespace qv::commands::common

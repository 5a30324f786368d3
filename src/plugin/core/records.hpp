// The framework's records of a command set. Lists (the help screens, the lookup of a
// command word) need only names, aliases, descriptions, categories and hidden marks, so
// the records start light; the framework completes the one command a run names, and
// only that command renders its usage, makes its flags and wraps its action.
#pragma once

#include <vector>

#include "plugin/cli/cli.hpp"
#include "plugin/core/registry.hpp"

namespace qv::plugin::core {

// Light records of the entries, in order.
std::vector<cli::CommandRecord> LightRecords(std::vector<CommandEntry> entries);

// The whole record of an entry without its action (name, aliases, description, usage,
// flags): what the plug-in's metadata reports of a command.
cli::CommandRecord FullRecord(const CommandEntry& entry);

}  // namespace qv::plugin::core

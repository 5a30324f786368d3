// The framework's records of a command set. Lists (the help screens, the lookup of a
// command word) need only names, aliases, descriptions, categories and hidden marks, so
// the top level is a source that walks the entries and the records of a group start
// light; only the command a run names renders its usage, makes its flags and wraps its
// action.
#pragma once

#include <memory>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "plugin/core/registry.hpp"

namespace qv::plugin::core {

// Light records of the entries, in order.
std::vector<cli::CommandRecord> LightRecords(std::vector<CommandEntry> entries);

// The top-level entries of a behaviour as an application's command source: a lookup or
// a list walks the entries, and a record is made only for the command a run names.
// Top-level commands that IsBetaCmd marks carry the beta tag in their descriptions.
std::shared_ptr<cli::CommandSource> TopLevelSource(CommandBehavior behavior);

// The whole record of an entry without its action (name, aliases, description, usage,
// flags): what the plug-in's metadata reports of a command.
cli::CommandRecord FullRecord(const CommandEntry& entry);

}  // namespace qv::plugin::core

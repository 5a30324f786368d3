// The command registry: the command trees of the resource families in their fixed
// order, and their conversion into the command set of a command behaviour (the
// flattened legacy names such as vpc-create, the hierarchy such as vpc create, or both).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "plugin/core/behavior.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::terminal {
class UI;
}

namespace qv::plugin::core {

using cli::CommandRecord;
using Commands = std::vector<CommandRecord>;

// One resource family as the registry takes it.
struct Family {
  std::string name;  // the family's first top-level command: "target", "region", ..., "instance-group"
  // Creates the family's process-wide command object (once).
  std::function<void(sdk::terminal::UI&, sdk::context::PluginContext&)> setup;
  // The family's top-level commands.
  std::function<Commands()> commands;
};

// The families' names in the order their commands are listed.
extern const std::span<const std::string_view> kFamilyOrder;
// The order in which their command objects are created.
extern const std::span<const std::string_view> kSetupOrder;

// Adds a family; its place comes from kFamilyOrder whatever the order of the calls.
// A name not in kFamilyOrder is a fatal error.
void RegisterFamily(Family family);
// The registered families in kFamilyOrder.
std::vector<const Family*> Families();

// The registry: the families' commands in order, with the hidden help command added
// to every list. Built on the first call, then the same list.
const Commands& GetCLICommands();
// The same, built from the given families (what GetCLICommands does once).
Commands BuildCLICommands(const std::vector<const Family*>& families);

// Creates the command objects not created yet, in kSetupOrder.
void setupActionHandlers(sdk::context::PluginContext& context, sdk::terminal::UI& ui);

// The command set of PluginCommandBehavior(); of the given behaviour.
Commands CLICommands(const Commands& commands);
Commands CLICommandsWithBehavior(const Commands& commands, CommandBehavior behavior);

// Only the leaves, under their flattened names (vpc list -> vpcs, vpc get -> vpc,
// vpc address-prefix list -> vpc-address-prefixes); the hidden help subcommands left out.
Commands getFlattenedCommands(bool hidden, std::string_view parent_name, std::string_view parent_path,
                              const Commands& commands);
// Clears the aliases at every depth.
void removeAliases(Commands& commands);

}  // namespace qv::plugin::core

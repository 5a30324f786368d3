// The command registry: the constant command trees of the resource families in their
// fixed order, and the command set a command behaviour makes of them (the flattened
// legacy names such as vpc-create, the hierarchy such as vpc create, or both). The
// set is walked from the tables; nothing is built for the commands a run does not use.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/behavior.hpp"
#include "plugin/definitions/packed.hpp"

namespace qv::plugin::core {

using definitions::CommandDef;
using definitions::CommandView;

// One resource family as the registry takes it: its top-level commands, packed
// (definitions::Pack<kTree>).
struct Family {
  std::string_view name;  // the family's first top-level command: "target", "region", ..., "instance-group"
  const definitions::Tree* tree = nullptr;

  constexpr Family() = default;
  constexpr Family(std::string_view family, const definitions::Tree& commands) : name(family), tree(&commands) {}
  definitions::CommandItems commands() const {
    return tree == nullptr ? definitions::CommandItems() : definitions::TopLevel(*tree);
  }
};

// The families' names in the order their commands are listed.
extern const std::span<const std::string_view> kFamilyOrder;

// Adds a family, or replaces the one of that name; its place comes from kFamilyOrder
// whatever the order of the calls. A name not in kFamilyOrder is a fatal error.
void RegisterFamily(const Family& family);
// The registered families in kFamilyOrder.
std::vector<const Family*> Families();

// One command of a command set, under the name its behaviour gives it. The registry
// lists end with the hidden help command, which has no definition.
struct CommandEntry {
  std::string name;
  CommandView def;  // none: the help command
  std::string path;                 // the hierarchy's words ("vpc address-prefix list")
  bool hidden = false;
  bool aliases = true;     // keeps the definition's aliases (the hierarchy drops them)
  bool category = true;    // keeps its category (the top level of behaviours 0 and 1 drops it)
  bool top_level = false;  // an entry of the application's own list
  bool warn = false;       // behaviour 2: a legacy name that first says what replaces it
  bool structure = false;  // ... for a hierarchy "get", only when the get was implied

  bool IsGroup() const { return def && def.IsGroup(); }
};

// A command of a command set as a walk of the set meets it: the texts it points to
// change at the walk's next step, so a caller that keeps one takes its Entry().
struct EntryView {
  std::string_view name;
  CommandView def;
  std::string_view path;
  bool hidden = false;
  bool aliases = true;
  bool category = true;
  bool top_level = false;
  bool warn = false;
  bool structure = false;

  bool IsGroup() const { return def && def.IsGroup(); }
  // Whether the command has this name, or this alias when it keeps its aliases.
  bool Named(std::string_view word) const;
  CommandEntry Entry() const;
};

// Calls `each` with the top-level commands of a behaviour, in TopLevelEntries' order,
// until it returns false; nothing is allocated for a command the walk passes. With a
// name, only the commands of that name or alias are handed over, and the walk makes no
// name of a command that cannot be one of them.
void WalkTopLevelEntries(CommandBehavior behavior, const std::function<bool(const EntryView&)>& each,
                         std::string_view named = {});

// The top-level commands of a behaviour, in the order the framework looks them up:
//   0: the flattened names of every leaf, without categories;
//   1: the hierarchy's groups, hidden, then the flattened names, without categories;
//   2: the hierarchy, then the flattened names of the groups' leaves, hidden;
//   3, 4: the hierarchy.
// The hierarchy has no aliases at any depth; a behaviour outside 0 to 4 is fatal.
std::vector<CommandEntry> TopLevelEntries(CommandBehavior behavior);
// The subcommands of a hierarchy group, ending with the help command.
std::vector<CommandEntry> SubcommandEntries(const CommandEntry& group);

// Only the leaves of `commands` and of their subgroups, under their flattened names
// (vpc list -> vpcs, vpc get -> vpc, vpc address-prefix list -> vpc-address-prefixes);
// without a parent name the commands are top-level ones and leaves keep their names.
std::vector<CommandEntry> GetFlattenedCommands(bool hidden, std::string_view parent_name, std::string_view parent_path,
                                               definitions::CommandItems commands);

// Whether `group` (a top-level command as the families define it) has a subcommand of
// that name, the help command included; false when there is no such group.
bool HasSubcommand(std::string_view group, std::string_view name);

}  // namespace qv::plugin::core

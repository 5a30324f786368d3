// Declarative command definitions: a command is its name, description, aliases,
// positional arguments, syntax flags and examples; GetCommand renders its usage
// text (syntax line, argument descriptions, examples) and the flags to register.
#pragma once

#include <string>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/definitions/packed.hpp"

namespace qv::plugin::definitions {

struct Argument {
  std::string Name;          // REGION_NAME
  std::string NameInSyntax;  // shown in the syntax line instead of Name when set
  std::string Description;   // translated; may be empty
  SyntaxFlagPtr Flag;        // the flag that may give the same value
  std::vector<std::string> Enums;
  bool IsSlice = false;
  SyntaxFlagPtr AltFlag;  // offered as an alternative inside the syntax line
};

struct Example {
  std::string Command;  // written with single quotes around JSON and other quoted values
  std::vector<std::string> Purposes;
  // The command line with " as \" and ' as ", each purpose on its own line.
  std::string String() const;
};

// The command record of a leaf: Name, Aliases, Usage, Description, Category and
// the registered flags. The registry sets the action.
cli::CommandRecord GetCommand(const std::string& category, const std::string& name, const std::string& description,
                              const std::vector<std::string>& aliases, const std::vector<Argument>& args,
                              const std::vector<FlagPtr>& flags, const std::vector<Example>& examples);

// The record of a leaf of a (packed) definition table, as GetCommand above builds it:
// the conditions of its flags and examples are read, and its texts translated, now.
cli::CommandRecord GetCommand(const CommandView& def);

// What GetCommand makes of a leaf's usage and flags before the record: the usage text,
// and the syntax flags to register in order, which FlattenFlags turns into the record's.
struct LeafOutline {
  std::string usage;
  std::vector<FlagPtr> to_register;
};
LeafOutline GetLeafOutline(const CommandView& def);

// The steps of GetCommand, for the definitions and their tests.
std::string FormatCmdUsage(const std::vector<Argument>& args, const std::vector<FlagPtr>& flags,
                           const std::vector<Example>& examples);
std::string GetArgumentsInSyntax(const std::vector<Argument>& args);
std::string GetArgumentsDescription(const std::vector<Argument>& args);
std::string GetExamplesString(const std::vector<Example>& examples);
// Syntax flags into framework flags: composites become their members, enumerations
// gain "One of: ..." in their usage; a flag of a declared name already kept is dropped.
std::vector<FlagPtr> FlattenFlags(const std::vector<FlagPtr>& flags);

}  // namespace qv::plugin::definitions

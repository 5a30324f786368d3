// Command inputs: each resource a command acts on may come as a positional argument
// (an ID, taken as given), an ID flag or a name flag (looked up by name). The command
// describes its inputs, parents before children, and GetParamValues2 resolves them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}
namespace qv::plugin::definitions {
struct EnumSyntaxFlag;
}

namespace qv::commands::common {

// One input. The command makes the records afresh for each run; a parent input that
// is also listed among a child's Ancestors is resolved once and seen by the child.
struct ArgFlagParam {
  int ResourceType = 0;       // the ResourceKind under which names are looked up
  std::string ArgName = {};   // the positional name, such as "VPC"
  std::string IDFlag = {};    // "" when the input has no ID flag
  std::string NameFlag = {};  // without IDFlag: a plain value, taken as given
  bool IsSlice = false;       // several values: repeatable flags, or every argument from its place on
  bool IsFlagOptional = false;
  bool IsArgOptional = false;
  std::vector<ArgFlagParam*> Ancestors = {};  // outermost first; their Values give the parent IDs

  std::string Value = {};                // the one resolved value
  std::vector<std::string> Values = {};  // every resolved value
};

struct Params {
  plugin::cli::InvocationContext* CliContext = nullptr;
  sdk::context::PluginContext* Context = nullptr;
  sdk::terminal::UI* UI = nullptr;
  std::vector<ArgFlagParam*> ArgFlags;  // parents before children
};

// Fills Value and Values of every input, in order. With positional arguments every
// input comes from them and no flag is read; without, every input from its flags.
// Stops at the first error: a usage error, or a failed lookup already reported
// (FAILED and its text) whose error ends the command with status 1.
Result<void> GetParamValues2(Params& params);
// GetParamValues2, then the Values of all inputs joined in input order.
Result<std::vector<std::string>> GetParamValues(Params params);

// The Values of each input, in input order.
using InputValues = std::vector<std::vector<std::string>>;

// The Values of each of `inputs`, resolved in order. Each input is a child of the
// looked-up inputs before it, so a name is looked up inside its resolved parents. A
// required looked-up input left without a value is a usage error; a plain one, and an
// optional one not given, gets {""}.
Result<InputValues> ResolveInputs(plugin::cli::InvocationContext& ctx, sdk::context::PluginContext& context,
                                  sdk::terminal::UI& ui, std::vector<ArgFlagParam> inputs);

// Whether the command line sets any flag of the command at all (the output format and
// the input flags included; positional arguments do not count).
bool AnyFlagGiven(const plugin::cli::InvocationContext& ctx);

// How a true/false flag may be written: "true" or "false" only; either in any letter
// case; or the usual boolean forms (1, t, T, TRUE, true, True and their false twins).
enum class BooleanSpelling { Lower, AnyCase, Forms };

// The value of a true/false flag written as `spelling` allows; any other word is the usage
// error "options for NAME are true, false", never a silent false.
Result<bool> TrueOrFalse(std::string_view value, const std::string& name,
                         BooleanSpelling spelling = BooleanSpelling::Lower);

// TrueOrFalse of the flag `name` when the command line sets it (an empty value is then
// refused too); nothing when it does not.
Result<std::optional<bool>> TrueOrFalseIfSet(const plugin::cli::InvocationContext& ctx, const std::string& name,
                                             BooleanSpelling spelling = BooleanSpelling::Lower);
// TrueOrFalse of the flag `name` unless its value is empty (not given, or given empty);
// nothing when it is.
Result<std::optional<bool>> TrueOrFalseUnlessEmpty(const plugin::cli::InvocationContext& ctx, const std::string& name,
                                                   BooleanSpelling spelling = BooleanSpelling::Lower);
// TrueOrFalse in any letter case of an option that is offered as the choice of "false"
// and "true": a refusal is worded as ValidateEnum words it, "Options for NAME are false,
// true.", NAME being `display_name`.
Result<bool> TrueOrFalseListed(std::string_view value, std::string_view display_name);

// The new name of a rename: the first positional argument, else the flag "name".
// Missing: "" for an optional first input, else a usage error.
Result<std::string> GetNewName(const Params& params);

// A usage error unless `value` equals one of `options` without regard to letter case;
// its text is `message`, or the list of the options when that is empty.
Result<void> ValidateEnum(const std::vector<std::string>& options, std::string_view value,
                          std::string_view display_name, std::string_view message);
// A usage error unless `value` is exactly one of the flag's values.
Result<void> IsValidEnumOption(std::string_view value, const plugin::definitions::EnumSyntaxFlag& flag,
                               std::string_view display_name);

}  // namespace qv::commands::common

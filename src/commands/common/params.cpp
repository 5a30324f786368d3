/*
 * Fills each input (ArgFlagParam) of a command from the command line: from positional arguments
 * when any are given, else from each input's ID or name flag. A name is resolved to an ID by
 * SelectResourceID inside the parent inputs, which are resolved first. Each input's Values and
 * Value hold the results. ResolveInputs chains the inputs so that later ones take earlier
 * ID-bearing inputs as parents, and it returns one list per input. The rest turns enum and boolean
 * option text into values or translated usage errors.
 */
#include "commands/common/params.hpp"

#include <algorithm>
#include <optional>
#include <span>

#include "commands/common/name_lookup.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/case_fold.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using plugin::cli::InvocationContext;
using plugin::errors::InvalidUsageError;

std::unexpected<Error> MissingRequired() {
  return Fail(InvalidUsageError(TranslateText("Missing required parameters. Please check help.")));
}

// "<ARG> is required.": an input that names nothing.
std::unexpected<Error> InputRequired(const std::string& arg) {
  return Fail(InvalidUsageError(TranslateText("{{.Input}} is required.", {{"Input", arg}})));
}

// An input without that flag (an empty flag name) is never taken as given.
bool Given(const InvocationContext& ctx, const std::string& flag) { return !flag.empty() && ctx.IsSet(flag); }

// The name option of every family's inputs.
constexpr std::string_view kNameFlag = "n";

// Whether every value an input was given is empty text.
bool NamesNothing(const ArgFlagParam& input) {
  for (const std::string& value : input.Values)
    if (!value.empty()) return false;
  return true;
}

bool IsJSON(const InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  return format && *format == "JSON";
}

// A list input keeps its Value; a single one takes the flag's text as Value too.
void ReadFlag(const InvocationContext& ctx, const std::string& flag, ArgFlagParam& input) {
  if (input.IsSlice) {
    input.Values = ctx.StringSlice(flag);
    return;
  }
  input.Value = ctx.String(flag);
  input.Values = {input.Value};
}

// ReadFlag of the input's ID flag. An ID given only as empty text names nothing: a
// usage error, as an empty name is, unless the input may be left out.
Result<void> ReadIDFlag(const InvocationContext& ctx, ArgFlagParam& input) {
  ReadFlag(ctx, input.IDFlag, input);
  if (!input.IsFlagOptional && NamesNothing(input)) return InputRequired(input.ArgName);
  return {};
}

Result<void> FromArguments(Params& p) {
  const InvocationContext& ctx = *p.CliContext;
  // The warning goes only to output that is not JSON, so a JSON reader never sees it.
  if (!IsJSON(ctx) && plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG"))
    p.UI->Warn(
        TranslateText("Deprecated: Run the command line with positonal arguments will not be supported in next "
                      "major release, please check the command help."));
  std::vector<std::string> args = ctx.Args();
  size_t required = 0;
  bool all_optional = true;
  // Example: inputs [optional A, required B] with args ["x"]. At A, every input so far is optional
  // and 1 < 2, so a blank goes in front and A gets ""; B then gets "x". required counts 1 and is
  // checked against NArg, the count before any blank was inserted.
  for (size_t j = 0; j < p.ArgFlags.size(); ++j) {
    ArgFlagParam& input = *p.ArgFlags[j];
    if (!input.IsArgOptional) {
      ++required;
      all_optional = false;
    } else if (all_optional && args.size() < p.ArgFlags.size()) {
      // The leading optional inputs are the ones taken as left out.
      args.insert(args.begin(), "");
    }
    if (j >= args.size()) continue;
    input.Value = args[j];
    // A list input takes every argument from its position to the end; any later input still takes
    // its own argument by index.
    if (input.IsSlice)
      input.Values.assign(args.begin() + static_cast<std::ptrdiff_t>(j), args.end());
    else
      input.Values = {args[j]};
  }
  // Only the number of required inputs is checked; extra arguments are not refused here.
  if (required > ctx.NArg()) return MissingRequired();
  return {};
}

Result<void> SetByName(Params& p, ArgFlagParam& input);

Result<void> FromFlags(Params& p, ArgFlagParam& input) {
  const InvocationContext& ctx = *p.CliContext;
  bool id_set = Given(ctx, input.IDFlag), name_set = Given(ctx, input.NameFlag);
  // With CONVERT_ARG_TO_FLAG on, this early stop is skipped and the checks below name the missing
  // flag instead.
  if (!id_set && !name_set && !input.IsFlagOptional && !plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG"))
    return MissingRequired();
  // The exclusivity of the ID and name flags is checked before either flag is read.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {input.IDFlag, input.NameFlag}); !r) return r;
  // No ID flag: the input comes from its name flag alone, read as text with no lookup.
  if (input.IDFlag.empty()) {
    if (!input.IsFlagOptional && !name_set) return Fail(plugin::errors::NewMissingInputOptionError(input.NameFlag));
    ReadFlag(ctx, input.NameFlag, input);
    // A name taken as given (a profile's, say) names nothing when it is empty.
    if (input.NameFlag == kNameFlag && !input.IsFlagOptional && NamesNothing(input))
      return InputRequired(input.ArgName);
    return {};
  }
  if (input.NameFlag.empty()) {
    if (!input.IsFlagOptional && !id_set) return Fail(plugin::errors::NewMissingInputOptionError(input.IDFlag));
    return ReadIDFlag(ctx, input);
  }
  // With both flags defined, a given ID wins and a given name is looked up. Neither is an error
  // unless the input may be left out; the error names both flags when NAME_FLAG is on.
  if (id_set) return ReadIDFlag(ctx, input);
  if (name_set) return SetByName(p, input);
  if (input.IsFlagOptional) return {};
  if (plugin::IsFeatureEnabled("NAME_FLAG"))
    return Fail(plugin::errors::NewAtLeastOneFlagsError(input.IDFlag, input.NameFlag));
  return Fail(plugin::errors::NewMissingInputOptionError(input.IDFlag));
}

// setArgFlagVaueByName: the ID flag when given, else every name looked up inside the
// parents, which are resolved first when they are not yet.
Result<void> SetByName(Params& p, ArgFlagParam& input) {
  const InvocationContext& ctx = *p.CliContext;
  if (Given(ctx, input.IDFlag)) return ReadIDFlag(ctx, input);
  std::vector<std::string> parents;
  // Each ancestor without a value is resolved first, recursively through its own ancestors, so
  // parents hold IDs outermost first when the lookup runs.
  for (ArgFlagParam* ancestor : input.Ancestors) {
    if (ancestor->Value.empty())
      if (auto r = SetByName(p, *ancestor); !r) return r;
    parents.push_back(ancestor->Value);
  }
  std::vector<std::string> names =
      input.IsSlice ? ctx.StringSlice(input.NameFlag) : std::vector<std::string>{ctx.String(input.NameFlag)};
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // With JSON output the lookup may not prompt, so several matches become an error.
    auto id = SelectResourceID(name, IsJSON(ctx), *p.Context, *p.UI, input.ResourceType, parents);
    if (!id) return std::unexpected(plugin::FailGotError(id.error(), *p.UI));
    // Values are appended, one ID for each non-empty name; Value ends as the last ID.
    input.Values.push_back(*id);
    input.Value = *id;
  }
  // A name flag given only as empty text names nothing: a usage error, before any
  // question or request, unless the input may be left out.
  if (input.Values.empty() && !input.IsFlagOptional) return InputRequired(input.ArgName);
  return {};
}

// The usage error of a value that is none of `options`.
Error EnumRefusal(const std::vector<std::string>& options, std::string_view display_name) {
  return InvalidUsageError(
      TranslateText("Options for {{.ArgFlagName}} are {{.Values}}.",
                    {{"ArgFlagName", display_name}, {"Values", plugin::definitions::Join(options, ", ")}}));
}

}  // namespace

Result<void> GetParamValues2(Params& p) {
  // Any positional argument makes every input come from the arguments, and the flags are then not
  // read at all.
  if (p.CliContext->NArg() > 0) return FromArguments(p);
  for (ArgFlagParam* input : p.ArgFlags)
    if (auto r = FromFlags(p, *input); !r) return r;
  return {};
}

Result<std::vector<std::string>> GetParamValues(Params p) {
  if (auto r = GetParamValues2(p); !r) return Fail(r.error());
  std::vector<std::string> all;
  // The Values of all inputs are joined in input order. Params is taken by value, but its ArgFlags
  // point to the caller's inputs, which were filled in place.
  for (const ArgFlagParam* input : p.ArgFlags) all.insert(all.end(), input->Values.begin(), input->Values.end());
  return all;
}

Result<InputValues> ResolveInputs(InvocationContext& ctx, sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                  std::vector<ArgFlagParam> inputs) {
  Params params{.CliContext = &ctx, .Context = &context, .UI = &ui, .ArgFlags = {}};
  for (ArgFlagParam& input : inputs) {
    // Every earlier input that has an ID flag becomes an ancestor, in order. The pointers stay
    // valid because `inputs` is not resized after this loop.
    for (ArgFlagParam* parent : params.ArgFlags)
      if (!parent->IDFlag.empty()) input.Ancestors.push_back(parent);
    params.ArgFlags.push_back(&input);
  }
  if (auto r = GetParamValues2(params); !r) return Fail(r.error());
  InputValues values;
  for (const ArgFlagParam& input : inputs) {
    // A required looked-up input is left without a value when the positional arguments
    // skip it; an optional one given by neither flag stays empty.
    const bool optional = ctx.NArg() == 0 && input.IsFlagOptional;
    if (!input.IDFlag.empty() && input.Values.empty() && !optional) return InputRequired(input.ArgName);
    // An input with no value gives {""}, so each input has at least one entry in the result.
    values.push_back(input.Values.empty() ? std::vector<std::string>{""} : input.Values);
  }
  return values;
}

Result<std::string> GetNewName(const Params& p) {
  const InvocationContext& ctx = *p.CliContext;
  // The new name comes from the first positional argument, then --name, then from the first
  // input's rules; ArgFlags must not be empty when it gets that far.
  if (ctx.NArg() > 0) return ctx.Args()[0];
  if (ctx.IsSet("name")) return ctx.String("name");
  const ArgFlagParam& input = *p.ArgFlags.front();
  if (input.IsFlagOptional) return std::string();
  if (plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG")) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  return InputRequired(input.ArgName);
}

Result<void> ValidateEnum(const std::vector<std::string>& options, std::string_view value,
                          std::string_view display_name, std::string_view message) {
  // Letter case is ignored here, as EqualFold compares; a non-empty message replaces the listing
  // of options in the error.
  for (const auto& option : options)
    if (EqualFold(option, value)) return {};
  if (!message.empty()) return Fail(InvalidUsageError(std::string(message)));
  return Fail(EnumRefusal(options, display_name));
}

Result<void> IsValidEnumOption(std::string_view value, const plugin::definitions::EnumSyntaxFlag& flag,
                               std::string_view display_name) {
  // Unlike ValidateEnum, the match here is exact. The flag is named as "--" plus its name unless a
  // display name is given.
  for (const auto& option : flag.Enums)
    if (option == value) return {};
  std::string name = display_name.empty() ? "--" + flag.GetName() : std::string(display_name);
  return Fail(InvalidUsageError(
      Sprintf(TranslateText("Options for %s are %s."), {name, plugin::definitions::Join(flag.Enums, ", ")})));
}

Result<bool> TrueOrFalse(std::string_view value, const std::string& name, BooleanSpelling spelling) {
  static constexpr std::string_view kTrueForms[] = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::string_view kFalseForms[] = {"0", "f", "F", "FALSE", "false", "False"};
  const auto one_of = [&](std::span<const std::string_view> forms) {
    return std::ranges::find(forms, value) != forms.end();
  };
  std::optional<bool> on;
  // Example: "TRUE" fails under Lower but is true under AnyCase and Forms; "tRuE" passes only
  // AnyCase; "1" passes only Forms.
  switch (spelling) {
    case BooleanSpelling::Lower:
      if (value == "true" || value == "false") on = value == "true";
      break;
    case BooleanSpelling::AnyCase:
      if (const std::string word = AsciiLower(value); word == "true" || word == "false") on = word == "true";
      break;
    case BooleanSpelling::Forms:
      if (one_of(kTrueForms)) on = true;
      else if (one_of(kFalseForms)) on = false;
      break;
  }
  if (!on) return Fail(InvalidUsageError(Sprintf(TranslateText("options for %s are true, false"), {name})));
  return *on;
}

Result<std::optional<bool>> TrueOrFalseIfSet(const plugin::cli::InvocationContext& ctx, const std::string& name,
                                             BooleanSpelling spelling) {
  // An option set to empty text is still parsed, and so refused; one left unset gives no value.
  if (!ctx.IsSet(name)) return std::optional<bool>();
  auto on = TrueOrFalse(ctx.String(name), name, spelling);
  if (!on) return Fail(on.error());
  return std::optional<bool>(*on);
}

Result<std::optional<bool>> TrueOrFalseUnlessEmpty(const plugin::cli::InvocationContext& ctx, const std::string& name,
                                                   BooleanSpelling spelling) {
  const std::string value = ctx.String(name);
  // Empty text, set or not, gives no value; only non-empty text is parsed.
  if (value.empty()) return std::optional<bool>();
  auto on = TrueOrFalse(value, name, spelling);
  if (!on) return Fail(on.error());
  return std::optional<bool>(*on);
}

Result<bool> TrueOrFalseListed(std::string_view value, std::string_view display_name) {
  auto on = TrueOrFalse(value, std::string(display_name), BooleanSpelling::AnyCase);
  // The error of TrueOrFalse is replaced by one that lists false and true as the options for
  // display_name.
  if (!on) return Fail(EnumRefusal({"false", "true"}, display_name));
  return *on;
}

bool AnyFlagGiven(const plugin::cli::InvocationContext& ctx) {
  // The same scan as AnyOptionGiven: every name of every flag of the command.
  for (const auto& flag : ctx.Command().Flags)
    for (const std::string& name : plugin::cli::FlagNames(flag->GetName()))
      if (ctx.IsSet(name)) return true;
  return false;
}

}  // namespace qv::commands::common

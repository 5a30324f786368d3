/*
 * Shared option helpers. IntegerFlag picks one of two flag definition types, and MakeInteger fills
 * either the same way before wrapping it with its value template. AnyOptionGiven checks the
 * command's declared flags against the parsed line.
 */
#include "commands/common/options.hpp"

#include "plugin/cli/flags.hpp"

namespace qv::commands::common {

namespace {

// D must have Name, Usage and Value members; the filled definition becomes the Flag of a
// GenericSyntaxFlag, which carries the value template beside it.
template <class D>
plugin::definitions::SyntaxFlagPtr MakeInteger(std::string name, std::string usage, int64_t default_value,
                                               std::string value_template) {
  D d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Value = default_value;
  plugin::definitions::GenericSyntaxFlag g;
  g.Flag = plugin::cli::MakeFlag(std::move(d));
  g.ValueTemplate = std::move(value_template);
  return plugin::definitions::Box(std::move(g));
}

}  // namespace

bool AnyOptionGiven(const plugin::cli::InvocationContext& ctx) {
  // Each flag is tried under every name FlagNames gives for it, so a flag set under any of them
  // counts.
  for (const auto& flag : ctx.Command().Flags)
    for (const std::string& name : plugin::cli::FlagNames(flag->GetName()))
      if (ctx.IsSet(name)) return true;
  return false;
}

plugin::definitions::SyntaxFlagPtr IntegerFlag(std::string name, std::string usage, int64_t default_value,
                                               bool shows_default, std::string value_template) {
  if (shows_default)
    return MakeInteger<plugin::cli::Int64FlagDefinition>(std::move(name), std::move(usage), default_value,
                                                         std::move(value_template));
  return MakeInteger<plugin::definitions::Int64Flag>(std::move(name), std::move(usage), default_value,
                                                     std::move(value_template));
}

}  // namespace qv::commands::common

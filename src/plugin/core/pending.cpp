/*
 * Supplies small pieces of command definition that the core calls. These are the output-format
 * decision drawn from --json and --output, the namespace description, a prefix-based beta rule
 * with its translated tag, and a recursive pass that appends a hidden help command.
 */
#include "plugin/core/pending.hpp"

#include <algorithm>
#include <cctype>

#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::core::pending {

Result<std::string> CheckOutputFormat(cli::InvocationContext& ctx, sdk::terminal::UI&) {
  // Giving both flags is rejected even when --json is false.
  if (ctx.IsSet("json") && ctx.IsSet("output")) return Fail(errors::NewExclusiveFlagsError({"json", "output"}));
  if (ctx.IsSet("json") && ctx.Bool("json")) return std::string("JSON");
  if (!ctx.IsSet("output")) return std::string();
  std::string v = ctx.String("output");
  // Each byte is upper-cased, so --output json or Json becomes "JSON" and passes the check below.
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::toupper(c); });
  if (v == "JSON") return v;
  return Fail(errors::InvalidUsageError(TranslateText("Invalid output format, only JSON is supported now.")));
}

std::string NamespaceDescription() { return TranslateText("Manage Virtual Private Rorir infrastructure service"); }

bool IsBetaCmd(std::string_view name) { return name.starts_with("share"); }

std::string AddBetaTag(std::string_view description) {
  return "[" + TranslateText("Beta") + "] " + std::string(description);
}

Commands Register(Commands commands) {
  if (commands.empty()) return commands;
  // Subcommands are handled before help is appended here, so help itself is never recursed into;
  // an empty list returns untouched and gets no help.
  for (CommandRecord& c : commands) c.Subcommands = Register(std::move(c.Subcommands));
  CommandRecord help;
  help.Name = "help";
  help.Aliases = {"h"};
  help.Hidden = true;
  help.Description = TranslateText("Show help");
  help.Action = [](cli::InvocationContext& ctx) -> Result<void> {
    if (ctx.NArg() > 0) return cli::ShowCommandHelp(ctx, ctx.Args()[0]);
    if (ctx.Command().FullName() == "help") return cli::ShowAppHelp(ctx);
    return cli::ShowCommandHelp(ctx, "");
  };
  commands.push_back(std::move(help));
  return commands;
}

}  // namespace qv::plugin::core::pending

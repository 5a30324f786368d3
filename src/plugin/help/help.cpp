/*
 * Installs the plug-in's help: a template and printer for command help, the command-list printer,
 * and a hidden "help" command appended to each command group. HelpAction chooses between the
 * framework's app or command help and running the app again with other words, depending on the
 * command behaviour. The template calls GetCommandName and GetCommandFullName, which show a
 * top-level resource's get command under the resource's own name while an implied get is in force,
 * and rebuild the outer words of deeply nested commands from the command line.
 */
#include "plugin/help/help.hpp"

#include <algorithm>

#include "plugin/core/behavior.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/gofmt.hpp"
#include "support/json.hpp"
#include "support/once.hpp"

namespace qv::plugin::help {

namespace {

// Set by HelpAction before it reruns the app for a resource's get help; from then on
// ImpliedResource renames get commands as for an implied get by arguments.
bool implied_get_by_help = false;

using sdk::terminal::HeaderColor;

// FullName when it is a non-empty string, else Name, else "".
std::string FullNameOf(const tmpl::Data& command) {
  const auto* full = json::Find(command, "FullName");
  if (full != nullptr && full->is_string() && !full->get_ref<const std::string&>().empty())
    return full->get<std::string>();
  const auto* name = json::Find(command, "Name");
  return name != nullptr && name->is_string() ? name->get<std::string>() : "";
}

std::string TextOf(const tmpl::Data& d, std::string_view key) {
  const auto* v = json::Find(d, key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : "";
}

// The resource name when `full_name` is "<top-level resource> get" of an implied get.
std::string ImpliedResource(const std::string& full_name) {
  // Nothing is renamed unless an implied get is in force, by arguments or through the help
  // command.
  if (!core::ImpliedGetByArgs() && !implied_get_by_help) return "";
  constexpr std::string_view kGet = " get";
  if (!full_name.ends_with(kGet)) return "";
  // "X get" yields "X", which counts only when core::IsTopLevelResource accepts it.
  std::string resource = full_name.substr(0, full_name.size() - kGet.size());
  return core::IsTopLevelResource(resource) ? resource : "";
}

// One record, filled by InstallHelp; RegisterCommand returns copies of it.
cli::CommandRecord& TheHelpCommand() {
  static cli::CommandRecord c;
  return c;
}

Result<void> RunAgain(cli::InvocationContext& ctx, std::vector<std::string> words) {
  return ctx.App().Run(std::move(words));
}

}  // namespace

bool ImpliedGetByHelp() { return implied_get_by_help; }

// Appends the help command to every non-empty list, nested subcommand lists included, after
// handling their own subcommands; an empty list gets none, so leaf commands have no help child.
std::vector<cli::CommandRecord> Register(std::vector<cli::CommandRecord> commands) {
  if (commands.empty()) return commands;
  for (auto& c : commands) c.Subcommands = Register(std::move(c.Subcommands));
  commands.push_back(RegisterCommand());
  return commands;
}

void InstallHelp() {
  static Once once;
  // The setters and the record's fields are run inside the static Once.
  once.Call([] {
    cli::SetCommandHelpTemplate(HelpTemplate());
    cli::SetHelpPrinter(HelpPrinter());
    cli::SetCommandListPrinter(PrintCommandList);
    auto& c = TheHelpCommand();
    c.Name = "help";
    c.Aliases = {"h"};
    c.Hidden = true;
    c.Description = TranslateText("Show help");
    c.Action = HelpAction;
  });
}

cli::CommandRecord RegisterCommand() {
  InstallHelp();
  return TheHelpCommand();
}

Result<void> HelpAction(cli::InvocationContext& ctx) {
  // Without arguments, the top-level help shows the app help and a group's help command shows that
  // group's help.
  if (ctx.NArg() == 0) {
    if (ctx.Command().FullName() == "help") return cli::ShowAppHelp(ctx);
    return cli::ShowCommandHelp(ctx, "");
  }
  const std::string& word = ctx.Args().front();
  const cli::CommandRecord* found = ctx.App().Command(word);
  // An unknown word goes to the framework's command help as given.
  if (found == nullptr) return cli::ShowCommandHelp(ctx, word);
  const int behavior = core::PluginCommandBehavior().value;
  if (behavior == 0) return cli::ShowCommandHelp(ctx, word);
  // The record's name, so an alias typed on the command line reruns under the command's own name.
  const std::string name = found->Name;
  // In behaviour 1 a top-level resource's help is its get command's help, shown under the resource
  // name through the flag set here.
  if (behavior == 1 && core::IsTopLevelResource(name)) {
    implied_get_by_help = true;
    return RunAgain(ctx, {"qv", name, "get", "--help"});
  }
  // A command with an entry in the descriptions shows its help by running its own help subcommand.
  if (definitions::CommandDescriptions().contains(name)) return RunAgain(ctx, {"qv", name, "help"});
  return cli::ShowCommandHelp(ctx, word);
}

std::string HelpTemplate() {
  return HeaderColor(TranslateText("NAME:")) +
         "\n\t\t{{GetCommandName .}} - {{.Description}}{{with .ArgsUsage}}\n  \n  {{.}}{{end}}{{with .ShortName}}\n\t" +
         TranslateText("ALIAS:") + "\n\t{{.}}{{end}}\n  \n" + HeaderColor(TranslateText("USAGE:")) +
         "\n\t\t{{GetCommandFullName .}} {{.Usage}}\n\t{{with .VisibleFlags}}\n" +
         HeaderColor(TranslateText("OPTIONS:")) + "\n{{range .}}{{if not .Hidden}}    {{.}}\n{{end}}{{end}}{{end}}\n";
}

cli::HelpPrinterFunc HelpPrinter() {
  return [](io::Writer& w, std::string_view templ, const tmpl::Data& data) {
    return cli::HelpPrinterCustom(w, templ, data, HelpFunctions());
  };
}

tmpl::FuncMap HelpFunctions() {
  auto one = [](auto f) {
    return [f](std::span<const tmpl::Data> args) -> Result<tmpl::Data> {
      // Each template function takes exactly one argument; any other count gives an error instead
      // of a value.
      if (args.size() != 1) return Fail("wrong number of arguments: want 1");
      return tmpl::Data(f(args[0]));
    };
  };
  return {
      {"GetCommandName", one(GetCommandName)},
      {"GetCommandFullName", one(GetCommandFullName)},
  };
}

std::string GetCommandName(const tmpl::Data& command) {
  std::string resource = ImpliedResource(FullNameOf(command));
  return resource.empty() ? TextOf(command, "Name") : resource;
}

std::string GetCommandFullName(const tmpl::Data& command) {
  const std::string app = TextOf(command, "AppName");
  const std::string full = FullNameOf(command);
  // An implied get shows as "<app> <resource>", without the get.
  if (std::string resource = ImpliedResource(full); !resource.empty()) return app + " " + resource;
  const auto& args = core::PluginArgs();
  const size_t space = full.find(' ');
  if (space != std::string::npos && args.size() >= 3) {
    // Commands three or more levels deep: the framework records only two words,
    // so the outer group words come from the command line.
    const std::string first = full.substr(0, space);
    // Scans from the second word for the first one equal to the command's first word; the words
    // before it become the outer groups. With arguments x, y, vpc, create and full name "vpc
    // create" the result is "<app> x y vpc create".
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] != first) continue;
      std::string outer;
      for (size_t k = 0; k < i; ++k) outer += (k > 0 ? " " : "") + args[k];
      return app + " " + outer + " " + full;
    }
  }
  // No match, a one-word name or fewer than three arguments leave the recorded name as it is.
  return app + " " + full;
}

}  // namespace qv::plugin::help

// The plug-in's help: its hidden `help` command in every command list, the command
// lists of the application and of a group, the help template of one command with
// its template functions, and the naming rules that show an implied "get" command
// under the bare resource name.
#pragma once

#include <string>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "support/template.hpp"

namespace qv::plugin::help {

// Adds a copy of the help command to the list and to every non-empty subcommand
// list (depth-first); an empty list comes back unchanged.
std::vector<cli::CommandRecord> Register(std::vector<cli::CommandRecord> commands);

// Installs the command help template, the help printer and the command-list printer
// into the framework, with the translations and colours of the first call, and makes
// the help command.
void InstallHelp();

// A copy of the help command (installing the help first).
cli::CommandRecord RegisterCommand();

// The action of the help command.
Result<void> HelpAction(cli::InvocationContext& ctx);

// The help of one command, a template of the framework.
std::string HelpTemplate();

// The command list of an application or group: its name and description, the usage
// line, the visible commands sorted by name (by category, titles in byte order, when
// there is more than one category) and the closing line; with app_help and a raised
// command behaviour, the variable that selects the behaviour.
Result<void> PrintCommandList(io::Writer& w, const cli::CommandLineApp& app, bool app_help);
// The lines of those commands that follow the "COMMANDS:" heading.
void AddCommandLines(std::string& out, const std::vector<cli::CommandSummary>& commands);

// The printer installed into the framework: renders with the functions below.
cli::HelpPrinterFunc HelpPrinter();
tmpl::FuncMap HelpFunctions();

// The name and the full name a command's help shows (template data of a command).
std::string GetCommandName(const tmpl::Data& command);
std::string GetCommandFullName(const tmpl::Data& command);

// Set by the help command before it shows the help of an implied "get" command.
bool ImpliedGetByHelp();

}  // namespace qv::plugin::help

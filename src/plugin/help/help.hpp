// The plug-in's help: its hidden `help` command in every command list, the three
// help templates (application, group, one command), the help printer with its
// template functions, and the naming rules that show an implied "get" command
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

// A copy of the help command; the first call also installs the templates and the
// printer into the framework, with the translations and colours of that moment.
cli::CommandRecord RegisterCommand();

// The action of the help command.
Result<void> HelpAction(cli::InvocationContext& ctx);

// The templates: one command, a group (and the application in behaviour 0), the application.
std::string HelpTemplate();
std::string SubcommandHelpTemplate();
std::string AppHelpTemplate();

// The printer installed into the framework: renders with the four functions below.
cli::HelpPrinterFunc HelpPrinter();
tmpl::FuncMap HelpFunctions();

// Lists of template data sorted by their "Name" (byte order).
tmpl::Data SortCategories(const tmpl::Data& categories);
tmpl::Data SortCommands(const tmpl::Data& commands);

// The name and the full name a command's help shows (template data of a command).
std::string GetCommandName(const tmpl::Data& command);
std::string GetCommandFullName(const tmpl::Data& command);

// Set by the help command before it shows the help of an implied "get" command.
bool ImpliedGetByHelp();

}  // namespace qv::plugin::help

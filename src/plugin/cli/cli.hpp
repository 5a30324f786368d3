// The command-line framework: an application of nested commands (with aliases,
// categories and hidden ones), their flags, the invocation an action receives,
// exit errors that carry a status, and template-driven help screens.
//
// Dispatch: Run takes the program name and the words. The application's own flags
// (--help, --version) come first; the first other word names a command. A group
// (a command with subcommands) runs as an application of its own whose name is the
// parent's name, a blank and the group's name. A leaf parses its flags (anywhere
// among its words) and runs its action; --help or -h shows its help instead. A word
// that names no command, or none at all, runs the application's action, which by
// default shows the help of the application or of the named command ("No help topic
// for '...'" with status 3 when there is none).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/cli/flags.hpp"
#include "support/error.hpp"
#include "support/io.hpp"
#include "support/template.hpp"

namespace qv::plugin::cli {

class InvocationContext;
class CommandLineApp;

// What a command runs; an error or nothing.
using CommandAction = std::function<Result<void>(InvocationContext&)>;

// An error that ends the run with a status. The framework prints its message on
// the error writer (when not empty) where the action returned it; ExitStatus
// gives the status to end the process with.
class ExitCodeError : public ErrorBase {
 public:
  ExitCodeError(std::string message, int status) : message_(std::move(message)), status_(status) {}
  std::string Message() const override { return message_; }
  int ExitCode() const { return status_; }

 private:
  std::string message_;
  int status_;
};

struct CommandRecord {
  std::string Name;
  std::string ShortName;  // shown as the alias in a command's help when set
  std::vector<std::string> Aliases;
  std::string Usage;        // the usage text shown after the command's full name
  std::string UsageText;    // unused by the plug-in's templates; kept for data parity
  std::string Description;  // the one-line description
  std::string ArgsUsage;
  std::string Category;
  std::vector<FlagPtr> Flags;
  CommandAction Action;
  std::vector<CommandRecord> Subcommands;
  bool Hidden = false;
  std::string HelpName;   // the full name the help shows; filled in by the framework when empty
  bool HideHelp = false;  // no --help/-h of its own

  // Set by the framework for the subcommands of a group: group name and own name.
  std::vector<std::string> CommandPath;

  // A record made light from a constant definition holds only what command lists show
  // (Name, Aliases, Description, Category, Hidden). The framework calls Complete on it
  // before it runs the command, shows its help or enters its group; Complete fills in
  // the rest (usage, flags, action, subcommands) from Source and clears itself.
  void (*Complete)(CommandRecord&) = nullptr;
  const void* Source = nullptr;

  // The command path joined by blanks, else the name.
  std::string FullName() const;
  // The name or one of the aliases.
  bool HasName(std::string_view name) const;
  // The flags not hidden from the help.
  std::vector<FlagPtr> VisibleFlags() const;
};

// What an action receives: the application it runs in, the running command, the
// parsed flags and the positional words. Flag lookups take any declared name of the
// flag ("force" or "f") and fall back to the enclosing group and application.
class InvocationContext {
 public:
  InvocationContext(CommandLineApp& app, FlagSet flags, const InvocationContext* parent, CommandRecord command);

  // Parses `words` against the flags of `command` as the framework does before it
  // runs the command's action (tests build invocations with it).
  static Result<InvocationContext> ForCommand(CommandLineApp& app, const CommandRecord& command,
                                              std::span<const std::string> words,
                                              const InvocationContext* parent = nullptr);

  CommandLineApp& App() const { return *app_; }
  // The command being run; an empty record at the level of an application or group.
  const CommandRecord& Command() const { return command_; }
  const InvocationContext* Parent() const { return parent_; }

  const std::vector<std::string>& Args() const { return flags_.Args(); }
  size_t NArg() const { return flags_.Args().size(); }

  bool IsSet(std::string_view name) const;
  bool Bool(std::string_view name) const;
  std::string String(std::string_view name) const;
  std::vector<std::string> StringSlice(std::string_view name) const;
  int64_t Int(std::string_view name) const;
  int64_t Int64(std::string_view name) const { return Int(name); }
  std::vector<int64_t> IntSlice(std::string_view name) const;
  const GenericValue* Generic(std::string_view name) const;

 private:
  friend class CommandLineApp;
  const FlagSet::Entry* Lookup(std::string_view name) const;

  CommandLineApp* app_;
  FlagSet flags_;
  const InvocationContext* parent_;
  CommandRecord command_;
};

// One command as a command list shows it.
struct CommandSummary {
  std::string_view Name;
  std::vector<std::string_view> Aliases;
  std::string Description;
  std::string Category;
  bool Hidden = false;
};

// Where an application finds its top-level commands when it does not hold them as
// records: the plug-in walks its definition tables, and makes the record of a command
// only when a run names it.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  // The first command whose name or alias is `name`, made whole; null when there is none.
  // The record lives as long as the source.
  virtual CommandRecord* Find(std::string_view name) = 0;
  // Appends every command to `out`, in order.
  virtual void List(std::vector<CommandSummary>& out) = 0;
  // Whether a command has this name or alias.
  virtual bool Has(std::string_view name) { return Find(name) != nullptr; }
};

class CommandLineApp {
 public:
  std::string Name;
  std::string HelpName;  // defaults to Name
  std::string Usage;
  std::string Description;
  std::string ArgsUsage;
  std::string Version;
  io::Writer* Writer;     // help and results; standard output by default
  io::Writer* ErrWriter;  // exit messages; standard error by default
  std::vector<CommandRecord> Commands;
  std::shared_ptr<CommandSource> Source;  // when set, the commands before those of Commands
  std::vector<FlagPtr> Flags;             // beyond --help and --version
  CommandAction Action;                   // when no command is named; default: the help
  bool HideHelp = false;
  bool HideVersion = false;

  CommandLineApp();

  // Runs with `arguments` (the first is the program name). Returns what the
  // command returned, a FlagParseError after the incorrect-usage report, or an
  // ExitCodeError (already printed).
  Result<void> Run(std::vector<std::string> arguments);

  // The command with this name or alias; the first one in the list wins. A light
  // record is completed first.
  CommandRecord* Command(std::string_view name);
  // Every command, the source's first.
  std::vector<CommandSummary> CommandSummaries() const;

  // The application of a group: named after the parent and the group, with the
  // group's subcommands, whose command paths are set.
  static CommandLineApp ForGroup(const CommandLineApp& parent, const CommandRecord& group);

  // The root application's name (the application itself unless it is a group's).
  const std::string& RootName() const { return root_name_.empty() ? Name : root_name_; }
  // True for the application of a group.
  bool IsGroup() const { return is_group_; }

 private:
  void Setup();
  Result<void> RunWords(std::span<const std::string> words, const InvocationContext* parent);

  CommandRecord* Find(std::string_view name);
  bool HasCommand(std::string_view name);

  bool setup_done_ = false;
  bool is_group_ = false;
  std::string root_name_;
};

// The status to end the process with after Run: 0 without error, the status of an
// ExitCodeError, 2 after an incorrect-usage report (FlagParseError), else 0.
int ExitStatus(const Result<void>& result);

// Runs the action of a command as the framework does: an ExitCodeError that is
// not yet reported gets its message printed on the application's error writer.
Result<void> HandleAction(const CommandAction& action, InvocationContext& ctx);

// Help screens. The templates and the printer are process-wide: the plug-in
// installs its own before the first run.
using HelpPrinterFunc = std::function<Result<void>(io::Writer& w, std::string_view templ, const tmpl::Data& data)>;

const std::string& AppHelpTemplate();
const std::string& CommandHelpTemplate();
const std::string& SubcommandHelpTemplate();
void SetAppHelpTemplate(std::string t);
void SetCommandHelpTemplate(std::string t);
void SetSubcommandHelpTemplate(std::string t);
const HelpPrinterFunc& HelpPrinter();
void SetHelpPrinter(HelpPrinterFunc f);

// Shows the command list of an application or group: the help without a command
// name (app_help: the application's own help). When one is installed it serves instead
// of the application and subcommand templates.
using CommandListPrinterFunc = std::function<Result<void>(io::Writer& w, const CommandLineApp& app, bool app_help)>;
void SetCommandListPrinter(CommandListPrinterFunc f);

// Renders a template with extra functions and writes the result.
Result<void> HelpPrinterCustom(io::Writer& w, std::string_view templ, const tmpl::Data& data,
                               const tmpl::FuncMap& funcs);

// The template data of an application (Name, HelpName, Usage, Description, Version,
// ArgsUsage, Commands, VisibleCommands, VisibleCategories with Name and
// VisibleCommands; a command there has the fields of its CommandSummary) and of a
// command (Name, ShortName, Aliases, Usage, Description,
// ArgsUsage, Category, HelpName, Hidden, FullName, CommandPath, VisibleFlags as
// help lines, and AppName, the root application's name).
tmpl::Data AppData(const CommandLineApp& app);
tmpl::Data CommandData(const CommandRecord& command, std::string_view app_name);

// The help of the application the invocation runs in.
Result<void> ShowAppHelp(InvocationContext& ctx);
// The help of the named command of that application; an empty name gives the
// application's subcommand help. A name no command has: ExitCodeError
// "No help topic for '<name>'" with status 3.
Result<void> ShowCommandHelp(InvocationContext& ctx, std::string_view name);
Result<void> ShowSubcommandHelp(InvocationContext& ctx);
// "<name> version <version>".
void ShowVersion(InvocationContext& ctx);

}  // namespace qv::plugin::cli

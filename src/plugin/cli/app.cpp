/*
 * The command-line framework: the words of a run go through flag parsing, dispatch to a command or
 * a group of subcommands, the command's action, and the help and version output. Run drops the
 * program name and hands the rest to RunWords, which parses the application's flags, answers help
 * and version, then looks up the first remaining word as a command. A command with subcommands
 * becomes a nested CommandLineApp, built by ForGroup, that runs the rest of the words with the
 * current invocation as its parent. InvocationContext chains to its parent, so a flag lookup falls
 * back outward. Help text comes from process-wide, replaceable templates and printers, and
 * HandleAction turns an action's errors into printed messages and exit codes.
 */
#include <algorithm>

#include "platform/platform.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/gofmt.hpp"

namespace qv::plugin::cli {

namespace {

// Marks an ExitCodeError whose message the framework has printed, so that a run
// nested in an action (the help command runs the application again) does not
// print it a second time on the way out.
class ReportedExit : public ErrorBase {
 public:
  explicit ReportedExit(Error e) : e_(std::move(e)) {}
  std::string Message() const override { return e_.Message(); }
  // The wrapped error stays reachable through Cause, so the original ExitCodeError and its code
  // are not lost by the marking.
  const Error* Cause() const override { return &e_; }

 private:
  Error e_;
};

FlagPtr Switch(std::string name, std::string usage) {
  BoolFlagDefinition b;
  b.Name = std::move(name);
  b.Usage = std::move(usage);
  return MakeFlag(b);
}

// Built once, on the first call, and the same flag object is applied to every FlagSet afterwards;
// the usage text is translated at that first call only.
FlagPtr HelpFlag() {
  static const FlagPtr f = Switch("help, h", TranslateText("show help"));
  return f;
}

FlagPtr VersionFlag() {
  static const FlagPtr f = Switch("version, v", TranslateText("print the version"));
  return f;
}

// Reads only this set, not the parent invocations as InvocationContext::Bool does, so a help
// switch given to an outer level does not trigger help at an inner one. std::get<bool> throws if
// the entry holds another type, so it is only called on names registered here as bool switches.
bool OwnBool(const FlagSet& set, std::string_view name) {
  const auto* e = set.Find(name);
  return e != nullptr && std::get<bool>(e->value);
}

// What runs when no command is named, and what the framework's own help command does.
Result<void> DefaultHelpAction(InvocationContext& ctx) {
  // "help get" shows the help of get; a bare "help" inside a group shows the group's listing
  // through the empty name; elsewhere it shows the application's help.
  if (ctx.NArg() > 0) return ShowCommandHelp(ctx, ctx.Args().front());
  if (ctx.App().IsGroup()) return ShowCommandHelp(ctx, "");
  return ShowAppHelp(ctx);
}

// Setup inserts this record at the front of Commands, so it lists first and is found before later
// commands of the same name.
CommandRecord FrameworkHelpCommand() {
  CommandRecord c;
  c.Name = "help";
  c.Aliases = {"h"};
  c.Description = TranslateText("Shows a list of commands or help for one command");
  c.ArgsUsage = "[command]";
  c.Action = DefaultHelpAction;
  return c;
}

// Goes to Writer, the same stream as the help that follows it, not to ErrWriter.
void ReportIncorrectUsage(io::Writer& w, const Error& e) {
  w << TranslateText("Incorrect Usage: {{.Error}}", {{"Error", e.Message()}}) + "\n\n";
}

// The subcommand template is copied from app when the object is built, so a later
// SetAppHelpTemplate does not change it. list_printer starts empty; once set, it replaces the
// templates for the application and group listings.
struct Templates {
  std::string app =
      "NAME:\n   {{.Name}} - {{.Description}}\n\nUSAGE:\n   {{.HelpName}} command [command options] [arguments...]\n"
      "{{if .VisibleCommands}}\nCOMMANDS:\n{{range .VisibleCommands}}   {{.Name}}{{range .Aliases}}, {{.}}{{end}}\t"
      "{{.Description}}\n{{end}}{{end}}";
  std::string command =
      "NAME:\n   {{.FullName}} - {{.Description}}\n\nUSAGE:\n   {{.HelpName}} {{.Usage}}\n"
      "{{with .VisibleFlags}}\nOPTIONS:\n{{range .}}   {{.}}\n{{end}}{{end}}";
  std::string subcommand = app;
  HelpPrinterFunc printer = [](io::Writer& w, std::string_view t, const tmpl::Data& d) {
    return HelpPrinterCustom(w, t, d, {});
  };
  CommandListPrinterFunc list_printer;
};

Templates& TheTemplates() {
  static Templates t;
  return t;
}

// Only CommandData calls this, and always with with_flags true; with it false, VisibleFlags is an
// empty array rather than absent.
tmpl::Data CommandEntry(const CommandRecord& c, std::string_view app_name, bool with_flags) {
  tmpl::Data d = tmpl::Data::object();
  d["Name"] = c.Name;
  d["ShortName"] = c.ShortName;
  d["Aliases"] = c.Aliases;
  d["Usage"] = c.Usage;
  d["UsageText"] = c.UsageText;
  d["Description"] = c.Description;
  d["ArgsUsage"] = c.ArgsUsage;
  d["Category"] = c.Category;
  d["HelpName"] = c.HelpName;
  d["Hidden"] = c.Hidden;
  d["FullName"] = c.FullName();
  d["CommandPath"] = c.CommandPath;
  d["AppName"] = std::string(app_name);
  tmpl::Data flags = tmpl::Data::array();
  if (with_flags)
    for (const auto& f : c.VisibleFlags())
      flags.push_back({{"$string", f->String()}, {"Hidden", false}, {"Name", f->GetName()}});
  d["VisibleFlags"] = std::move(flags);
  return d;
}

}  // namespace

// ---- commands ----

std::string CommandRecord::FullName() const {
  // The path's parts joined by spaces, e.g. {"remote", "add"} gives "remote add"; an empty path
  // gives the bare Name.
  if (CommandPath.empty()) return Name;
  std::string s;
  for (const auto& p : CommandPath) s += (s.empty() ? "" : " ") + p;
  return s;
}

// Exact, case-sensitive comparison against the name and every alias.
bool CommandRecord::HasName(std::string_view name) const {
  return Name == name || std::find(Aliases.begin(), Aliases.end(), name) != Aliases.end();
}

// Null entries in Flags are skipped as well as hidden ones.
std::vector<FlagPtr> CommandRecord::VisibleFlags() const {
  std::vector<FlagPtr> out;
  for (const auto& f : Flags)
    if (f && !f->HiddenInHelp()) out.push_back(f);
  return out;
}

// ---- invocation ----

InvocationContext::InvocationContext(CommandLineApp& app, FlagSet flags, const InvocationContext* parent,
                                     CommandRecord command)
    : app_(&app), flags_(std::move(flags)), parent_(parent), command_(std::move(command)) {}

// Builds a fresh FlagSet from the command's own flags, plus the shared help switch unless the
// command hides help; a parse error is returned as it is, and the command record is copied into
// the context.
Result<InvocationContext> InvocationContext::ForCommand(CommandLineApp& app, const CommandRecord& command,
                                                        std::span<const std::string> words,
                                                        const InvocationContext* parent) {
  FlagSet set;
  for (const auto& f : command.Flags) f->Apply(set);
  if (!command.HideHelp) HelpFlag()->Apply(set);
  if (auto r = set.Parse(words, true); !r) return std::unexpected(r.error());
  return InvocationContext(app, std::move(set), parent, command);
}

// Walks from this invocation out through its parents, so the nearest definition wins: a command's
// flag shadows an application flag of the same name. Each parent must outlive this context;
// RunWords keeps its context alive across the nested run.
const FlagSet::Entry* InvocationContext::Lookup(std::string_view name) const {
  for (const InvocationContext* c = this; c != nullptr; c = c->parent_)
    if (const auto* e = c->flags_.Find(name)) return e;
  return nullptr;
}

// A flag that is defined but was not given on the command line counts as not set.
bool InvocationContext::IsSet(std::string_view name) const {
  const auto* e = Lookup(name);
  return e != nullptr && e->set;
}

bool InvocationContext::Bool(std::string_view name) const {
  const auto* e = Lookup(name);
  return e != nullptr && e->kind == FlagSet::Kind::Bool && std::get<bool>(e->value);
}

// A name that is missing or holds another kind of value gives "" rather than an error; Int and the
// slice getters below follow the same rule with 0 and empty lists.
std::string InvocationContext::String(std::string_view name) const {
  const auto* e = Lookup(name);
  if (e == nullptr) return "";
  if (e->kind == FlagSet::Kind::Generic) return e->generic ? e->generic->String() : "";
  if (const auto* s = std::get_if<std::string>(&e->value)) return *s;
  return "";
}

std::vector<std::string> InvocationContext::StringSlice(std::string_view name) const {
  const auto* e = Lookup(name);
  if (e == nullptr) return {};
  if (const auto* l = std::get_if<std::vector<std::string>>(&e->value)) return *l;
  return {};
}

int64_t InvocationContext::Int(std::string_view name) const {
  const auto* e = Lookup(name);
  if (e == nullptr) return 0;
  if (const auto* n = std::get_if<int64_t>(&e->value)) return *n;
  return 0;
}

std::vector<int64_t> InvocationContext::IntSlice(std::string_view name) const {
  const auto* e = Lookup(name);
  if (e == nullptr) return {};
  if (const auto* l = std::get_if<std::vector<int64_t>>(&e->value)) return *l;
  return {};
}

const GenericValue* InvocationContext::Generic(std::string_view name) const {
  const auto* e = Lookup(name);
  return e != nullptr ? e->generic.get() : nullptr;
}

// ---- application ----

CommandLineApp::CommandLineApp() : Writer(&platform::StdOut()), ErrWriter(&platform::StdErr()) {}

// Source is asked before Commands, so a command it provides shadows an entry of the same name in
// Commands.
CommandRecord* CommandLineApp::Find(std::string_view name) {
  if (Source)
    if (CommandRecord* c = Source->Find(name)) return c;
  for (auto& c : Commands)
    if (c.HasName(name)) return &c;
  return nullptr;
}

bool CommandLineApp::HasCommand(std::string_view name) {
  if (Source && Source->Has(name)) return true;
  for (const auto& c : Commands)
    if (c.HasName(name)) return true;
  return false;
}

// Complete runs on every lookup, not just the first. HelpName is filled only while empty, e.g. app
// "qv" and command "get" give "qv get".
CommandRecord* CommandLineApp::Command(std::string_view name) {
  CommandRecord* c = Find(name);
  if (c == nullptr) return nullptr;
  if (c->Complete != nullptr) c->Complete(*c);
  if (c->HelpName.empty()) c->HelpName = (HelpName.empty() ? Name : HelpName) + " " + c->Name;
  return c;
}

// The source's commands come first, then Commands in their stored order.
std::vector<CommandSummary> CommandLineApp::CommandSummaries() const {
  std::vector<CommandSummary> out;
  if (Source) Source->List(out);
  for (const auto& c : Commands)
    out.push_back({c.Name, {c.Aliases.begin(), c.Aliases.end()}, c.Description, c.Category, c.Hidden});
  return out;
}

// The group's subcommands get a two-part path, group then command, e.g. {"remote", "add"}. Version
// output is hidden, and the writer pointers are copied, so output goes to the parent's streams.
CommandLineApp CommandLineApp::ForGroup(const CommandLineApp& parent, const CommandRecord& group) {
  CommandLineApp app;
  app.Name = parent.Name + " " + group.Name;
  app.HelpName = group.HelpName.empty() ? app.Name : group.HelpName;
  app.Usage = group.Usage;
  app.Description = group.Description;
  app.ArgsUsage = group.ArgsUsage;
  app.Version = parent.Version;
  app.Writer = parent.Writer;
  app.ErrWriter = parent.ErrWriter;
  app.Flags = group.Flags;
  app.HideHelp = group.HideHelp;
  app.HideVersion = true;
  app.Action = group.Action;
  app.Commands = group.Subcommands;
  for (auto& c : app.Commands) c.CommandPath = {group.Name, c.Name};
  app.is_group_ = true;
  app.root_name_ = parent.RootName();
  return app;
}

// Runs once per application. No help command is added when help is hidden, when a "help" command
// already exists, or for a group with no subcommands.
void CommandLineApp::Setup() {
  if (setup_done_) return;
  setup_done_ = true;
  if (HelpName.empty()) HelpName = Name;
  if (!HideHelp && !HasCommand("help") && (!is_group_ || !Commands.empty()))
    Commands.insert(Commands.begin(), FrameworkHelpCommand());
}

// The first word is taken as the program's name; an empty list runs with no words.
Result<void> CommandLineApp::Run(std::vector<std::string> arguments) {
  Setup();
  std::span<const std::string> words(arguments);
  if (!words.empty()) words = words.subspan(1);
  return RunWords(words, nullptr);
}

// Order matters: a parse error first prints the usage line and the help, then help is answered
// before version, so "-h -v" shows only help.
Result<void> CommandLineApp::RunWords(std::span<const std::string> words, const InvocationContext* parent) {
  FlagSet set;
  for (const auto& f : Flags) f->Apply(set);
  if (!HideHelp) HelpFlag()->Apply(set);
  if (!HideVersion) VersionFlag()->Apply(set);
  auto parsed = set.Parse(words, false);
  const bool help = !HideHelp && OwnBool(set, "help");
  const bool version = !HideVersion && OwnBool(set, "version");
  // The context carries an empty command record; in a group, ShowSubcommandHelp passes its empty
  // name on, which selects the group's listing.
  InvocationContext ctx(*this, std::move(set), parent, CommandRecord{});

  if (!parsed) {
    ReportIncorrectUsage(*Writer, parsed.error());
    (void)(is_group_ ? ShowSubcommandHelp(ctx) : ShowAppHelp(ctx));
    return parsed;
  }
  if (help) return is_group_ ? ShowSubcommandHelp(ctx) : ShowAppHelp(ctx);
  if (version) {
    ShowVersion(ctx);
    return {};
  }

  // A first word that names no command falls through to the application's action with every
  // argument intact.
  if (ctx.NArg() > 0) {
    if (const CommandRecord* c = Command(ctx.Args().front())) {
      std::span<const std::string> rest(ctx.Args());
      rest = rest.subspan(1);
      if (!c->Subcommands.empty()) {
        CommandLineApp group = ForGroup(*this, *c);
        group.Setup();
        return group.RunWords(rest, &ctx);
      }
      // The command's flags are parsed only from the words after its name.
      auto inv = InvocationContext::ForCommand(*this, *c, rest, &ctx);
      if (!inv) {
        // Show the command's help with an invocation that has no parsed flags.
        InvocationContext bare(*this, FlagSet(), &ctx, *c);
        ReportIncorrectUsage(*Writer, inv.error());
        (void)ShowCommandHelp(bare, c->Name);
        return std::unexpected(inv.error());
      }
      if (!c->HideHelp && OwnBool(inv->flags_, "help")) return ShowCommandHelp(*inv, c->Name);
      // A command without an action shows help, which for "get x" means the help of a command
      // named x.
      return HandleAction(c->Action ? c->Action : CommandAction(DefaultHelpAction), *inv);
    }
  }
  return HandleAction(Action ? Action : CommandAction(DefaultHelpAction), ctx);
}

// A FlagParseError gives 2, any ExitCodeError its own code, and any other error 0; HandleAction
// has already turned an action's plain errors into code 1.
int ExitStatus(const Result<void>& result) {
  if (result) return 0;
  if (const auto* e = result.error().As<ExitCodeError>()) return e->ExitCode();
  if (result.error().Is<FlagParseError>()) return 2;
  return 0;
}

// Success and already reported errors pass unchanged, and a FlagParseError is returned unprinted.
// E.g. Fail("disk full") becomes an ExitCodeError with code 1, "disk full" is written to
// ErrWriter, and the error comes back marked as reported.
Result<void> HandleAction(const CommandAction& action, InvocationContext& ctx) {
  auto r = action(ctx);
  if (r || r.error().Is<ReportedExit>()) return r;
  // An action that returns a plain error has failed as surely as one that reported it:
  // its text is printed and the run ends with 1, never with a silent 0.
  if (r.error().As<ExitCodeError>() == nullptr && !r.error().Is<FlagParseError>())
    r = Fail(ExitCodeError(r.error().Message(), 1));
  const auto* exit = r.error().As<ExitCodeError>();
  if (exit == nullptr) return r;
  if (!exit->Message().empty()) *ctx.App().ErrWriter << exit->Message() + "\n";
  return Fail(ReportedExit(r.error()));
}

// ---- help ----

const std::string& AppHelpTemplate() { return TheTemplates().app; }
const std::string& CommandHelpTemplate() { return TheTemplates().command; }
const std::string& SubcommandHelpTemplate() { return TheTemplates().subcommand; }
void SetAppHelpTemplate(std::string t) { TheTemplates().app = std::move(t); }
void SetCommandHelpTemplate(std::string t) { TheTemplates().command = std::move(t); }
void SetSubcommandHelpTemplate(std::string t) { TheTemplates().subcommand = std::move(t); }
const HelpPrinterFunc& HelpPrinter() { return TheTemplates().printer; }
void SetHelpPrinter(HelpPrinterFunc f) { TheTemplates().printer = std::move(f); }
void SetCommandListPrinter(CommandListPrinterFunc f) { TheTemplates().list_printer = std::move(f); }

// The text is written only after both parsing and execution succeed, so a failing template writes
// nothing.
Result<void> HelpPrinterCustom(io::Writer& w, std::string_view templ, const tmpl::Data& data,
                               const tmpl::FuncMap& funcs) {
  auto t = tmpl::Template::Parse("help", templ, funcs);
  if (!t) return std::unexpected(t.error());
  auto out = t->Execute(data);
  if (!out) return std::unexpected(out.error());
  w << *out;
  return {};
}

tmpl::Data CommandData(const CommandRecord& command, std::string_view app_name) {
  return CommandEntry(command, app_name, true);
}

// HelpName falls back to Name. Categories sort by bytes, so "", "A", "b" come in that order, and
// the empty category forms a group like any other. all keeps every command, hidden ones too, in
// the order of commands, so all[i] is the entry of commands[i].
tmpl::Data AppData(const CommandLineApp& app) {
  tmpl::Data d = tmpl::Data::object();
  d["Name"] = app.Name;
  d["HelpName"] = app.HelpName.empty() ? app.Name : app.HelpName;
  d["Usage"] = app.Usage;
  d["Description"] = app.Description;
  d["ArgsUsage"] = app.ArgsUsage;
  d["Version"] = app.Version;
  tmpl::Data all = tmpl::Data::array(), visible = tmpl::Data::array();
  const std::vector<CommandSummary> commands = app.CommandSummaries();
  // Categories in byte order of their names, each with its visible commands.
  std::vector<std::string> names;
  for (const auto& c : commands) {
    tmpl::Data e = {{"Name", c.Name},
                    {"Aliases", c.Aliases},
                    {"Description", c.Description},
                    {"Category", c.Category},
                    {"Hidden", c.Hidden}};
    all.push_back(e);
    if (c.Hidden) continue;
    visible.push_back(e);
    if (std::find(names.begin(), names.end(), c.Category) == names.end()) names.push_back(c.Category);
  }
  std::sort(names.begin(), names.end());
  tmpl::Data categories = tmpl::Data::array();
  for (const auto& name : names) {
    tmpl::Data cmds = tmpl::Data::array();
    for (size_t i = 0; i < commands.size(); ++i)
      if (!commands[i].Hidden && commands[i].Category == name) cmds.push_back(all[i]);
    categories.push_back({{"Name", name}, {"VisibleCommands", std::move(cmds)}});
  }
  d["Commands"] = std::move(all);
  d["VisibleCommands"] = std::move(visible);
  d["VisibleCategories"] = std::move(categories);
  return d;
}

// The list printer gets true here and false for a group's listing in ShowCommandHelp.
Result<void> ShowAppHelp(InvocationContext& ctx) {
  const auto& list = TheTemplates().list_printer;
  if (list) return list(*ctx.App().Writer, ctx.App(), true);
  return HelpPrinter()(*ctx.App().Writer, AppHelpTemplate(), AppData(ctx.App()));
}

// An unknown name fails with exit code 3; returned from an action, HandleAction prints its
// message.
Result<void> ShowCommandHelp(InvocationContext& ctx, std::string_view name) {
  auto& app = ctx.App();
  if (name.empty()) {
    const auto& list = TheTemplates().list_printer;
    if (list) return list(*app.Writer, app, false);
    return HelpPrinter()(*app.Writer, SubcommandHelpTemplate(), AppData(app));
  }
  if (const CommandRecord* c = app.Command(name))
    return HelpPrinter()(*app.Writer, CommandHelpTemplate(), CommandData(*c, app.RootName()));
  return Fail(ExitCodeError(Sprintf(TranslateText("No help topic for '%v'"), {name}), 3));
}

Result<void> ShowSubcommandHelp(InvocationContext& ctx) { return ShowCommandHelp(ctx, ctx.Command().Name); }

void ShowVersion(InvocationContext& ctx) {
  *ctx.App().Writer << Sprintf("%v version %v", {ctx.App().Name, ctx.App().Version}) + "\n";
}

}  // namespace qv::plugin::cli

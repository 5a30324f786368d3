// The command lists of the help: the application's help and a group's, rendered from
// the records' list fields (names, aliases, descriptions, categories, hidden marks).
#include <algorithm>

#include "plugin/core/behavior.hpp"
#include "plugin/core/published.hpp"
#include "plugin/core/snapshot.hpp"
#include "plugin/help/help.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/gofmt.hpp"

namespace qv::plugin::help {

using sdk::terminal::HeaderColor;

namespace {

// One line of a command list: name, aliases, a tab, a blank and the description.
void AddCommandLine(std::string& out, const cli::CommandSummary& c) {
  out += "    ";
  out += c.Name;
  for (std::string_view alias : c.Aliases) {
    out += ", ";
    out += alias;
  }
  out += "\t ";
  out += c.Description;
  out += '\n';
}

void AddSortedLines(std::string& out, std::vector<const cli::CommandSummary*> commands) {
  std::stable_sort(commands.begin(), commands.end(), [](auto* a, auto* b) { return a->Name < b->Name; });
  for (const cli::CommandSummary* c : commands) AddCommandLine(out, *c);
}

}  // namespace

// The visible commands, by category in byte order of the category names (the unnamed
// one first, shown as "Other Commands") when there is more than one category.
void AddCommandLines(std::string& out, const std::vector<cli::CommandSummary>& commands) {
  std::vector<std::string_view> categories;
  std::vector<const cli::CommandSummary*> visible;
  for (const cli::CommandSummary& c : commands) {
    if (c.Hidden) continue;
    visible.push_back(&c);
    if (std::find(categories.begin(), categories.end(), c.Category) == categories.end())
      categories.push_back(c.Category);
  }
  out += '\n';
  if (categories.size() <= 1) {
    AddSortedLines(out, std::move(visible));
    out += "\n\n";
    return;
  }
  std::sort(categories.begin(), categories.end());
  for (std::string_view category : categories) {
    out += '\n';
    out += category.empty() ? TranslateText("Other Commands") : std::string(category);
    out += ":\n";
    std::vector<const cli::CommandSummary*> in;
    for (const cli::CommandSummary* c : visible)
      if (c->Category == category) in.push_back(c);
    AddSortedLines(out, std::move(in));
  }
  out += '\n';
}

namespace {

// The lines of the plug-in's own list as the program's snapshot holds them for this
// run's conditions, if it does.
std::optional<std::string_view> SnapshotLines(const cli::CommandLineApp& app) {
  if (&app != core::CliApp() || !app.Commands.empty()) return std::nullopt;
  std::optional<std::string> key = core::CommandListKey();
  return key ? core::MetadataSnapshot(*key) : std::nullopt;
}

// The variable that raises the command behaviour, with the values above the default.
std::string EnvironmentSection() {
  const std::string version = core::VersionCommandBehavior().String();
  std::string t = "\n  \n  " + TranslateText("ENVIRONMENT VARIABLES:") +
                  Sprintf("\n\t %s=%s\t\t", {"CORVANECLOUD_QV_VERSION", version}) +
                  TranslateText("Enable hierarchy command structure. The default behavior is '{{.Version}}'.",
                                {{"Version", version}});
  const std::string lines[] = {
      TranslateText("Set to '{{.DasherizedWithNamespaces}}' to show legacy command structure and run commands in "
                    "either structure.",
                    {{"DasherizedWithNamespaces", "1.0"}}),
      TranslateText("Set to '{{.DasherizedWithNamespacesAndWarnings}}' to show hierarchy command structure and run "
                    "commands in either structure.",
                    {{"DasherizedWithNamespacesAndWarnings", "2.0"}}),
      TranslateText("Set to '{{.Namespaced}}' to show hierarchy command structure and run commands in the hierarchy "
                    "structure. IMPORTANT: The changes to command behavior and syntax in version {{.Namespaced}} are "
                    "not backwards compatible.",
                    {{"Namespaced", "3.0"}}),
  };
  for (int i = std::max(0, core::VersionCommandBehavior().value - 1); i < 3; ++i) t += "\n\t\t\t" + lines[i];
  return t + "\n";
}

}  // namespace

Result<void> PrintCommandList(io::Writer& w, const cli::CommandLineApp& app, bool app_help) {
  std::string out = HeaderColor(TranslateText("NAME:")) + "\n        " + app.Name + " - " + app.Description + "\n" +
                    HeaderColor(TranslateText("USAGE:")) + "\n        " + app.Name +
                    " command [arguments...] [command options]\n";
  // The plug-in's own list is written as the snapshot holds it, where it can be.
  std::optional<std::string_view> lines = SnapshotLines(app);
  std::vector<cli::CommandSummary> commands;
  if (lines)
    out.reserve(out.size() + lines->size() + 1024);
  else
    commands = app.CommandSummaries();
  if (lines || !commands.empty()) {
    out += '\n' + HeaderColor(TranslateText("COMMANDS:"));
    if (lines)
      out += *lines;
    else
      AddCommandLines(out, commands);
    out += TranslateText("Enter '{{.CmdHelp}}' for more information about a command.",
                         {{"CmdHelp", app.Name + " help [command]"}});
  }
  out += '\n';
  if (app_help && core::PluginCommandBehavior().value != 0) out += EnvironmentSection();
  w << out;
  return {};
}

}  // namespace qv::plugin::help

// The command line against the real command tree: the first byte picks a command (and
// the second a subcommand of a group); the rest, split at NUL bytes, are its words,
// parsed as a run parses them, and every flag is then read back. No command runs.
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/common/core_services.hpp"
#include "fuzz/fuzz.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/core/app.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/published.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/plugin/plugin.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/io.hpp"

namespace qv::fuzz {

namespace {

namespace cli = plugin::cli;

struct Tree {
  io::StringReader in{""};
  io::StringWriter out, err;
  std::unique_ptr<sdk::terminal::UI> ui;
  std::unique_ptr<sdk::context::PluginContext> context;
  std::unique_ptr<cli::CommandLineApp> app;
  std::vector<std::string> names;

  Tree() {
    // A home of its own: the host's configuration is read from there.
    char home[] = "/tmp/qv-fuzz-home-XXXXXX";
    Check(mkdtemp(home) != nullptr, "a temporary home can be made");
    setenv("HOME", home, 1);
    plugin::core::SetPluginVersion(std::string(plugin::core::kPluginVersion));
    plugin::BindTranslationsFromHost();
    commands::common::InstallCoreServices();
    ui = sdk::terminal::NewTerminalUI(in, out, err);
    context = sdk::plugin::InitPluginContext(plugin::core::kPluginName);
    plugin::core::PublishUI(ui.get());
    plugin::core::SetGlobalPluginContext(context.get());
    app = plugin::core::GetCliApp(*context, *ui);
    for (const auto& s : app->CommandSummaries()) names.emplace_back(s.Name);
  }
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

std::vector<std::string> Words(std::string_view input) {
  std::vector<std::string> words;
  while (!input.empty()) {
    size_t end = input.find('\0');
    words.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return words;
}

void ReadBack(const cli::InvocationContext& ctx) {
  for (const auto& flag : ctx.Command().Flags)
    for (const std::string& name : cli::FlagNames(flag->GetName())) {
      (void)ctx.IsSet(name);
      (void)ctx.String(name);
      (void)ctx.Bool(name);
      (void)ctx.Int(name);
      (void)ctx.StringSlice(name);
      (void)ctx.IntSlice(name);
    }
  (void)ctx.Args();
}

}  // namespace

void CommandLine(std::string_view input) {
  Tree& tree = TheTree();
  if (tree.names.empty()) return;
  cli::CommandRecord* command = tree.app->Command(tree.names[Choose(input, tree.names.size())]);
  if (!command) return;
  const std::vector<std::string> words = Words(input);
  if (command->Subcommands.empty()) {
    if (auto ctx = cli::InvocationContext::ForCommand(*tree.app, *command, words)) ReadBack(*ctx);
    return;
  }
  cli::CommandLineApp group = cli::CommandLineApp::ForGroup(*tree.app, *command);
  std::vector<std::string> leaves;
  for (const auto& s : group.CommandSummaries()) leaves.emplace_back(s.Name);
  if (leaves.empty() || words.empty()) return;
  std::string_view first = words.front();
  cli::CommandRecord* leaf = group.Command(leaves[Choose(first, leaves.size())]);
  if (!leaf) return;
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (auto ctx = cli::InvocationContext::ForCommand(group, *leaf, rest)) ReadBack(*ctx);
}

}  // namespace qv::fuzz

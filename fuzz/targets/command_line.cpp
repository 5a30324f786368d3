// The command line against the real command tree: the first byte picks a command (and
// the second a subcommand of a group); the rest, split at NUL bytes, are its words,
// parsed as a run parses them, and every flag is then read back. No command runs.
// A run depends on its input alone: the environment is emptied but for the fuzzer's and
// the sanitizers' variables, and the tree, with every command's record and flags, is
// built before the first run.
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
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
#include "support/gofmt.hpp"
#include "support/io.hpp"

namespace qv::fuzz {

namespace {

namespace cli = plugin::cli;

bool FuzzersOwn(std::string_view name) {
  for (std::string_view prefix : {"AFL_", "__AFL", "ASAN_", "UBSAN_", "LSAN_", "QV_FUZZ_"})
    if (name.starts_with(prefix)) return true;
  return false;
}

// What a user's shell sets (feature switches, endpoints, the locale, flags given by
// variables) would change which commands there are and what a word means.
void KeepOnlyTheFuzzersEnvironment() {
  std::vector<std::string> names;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    if (!FuzzersOwn(name)) names.emplace_back(name);
  }
  for (const std::string& name : names) unsetenv(name.c_str());
}

struct Tree {
  io::StringReader in{""};
  io::StringWriter out, err;
  std::unique_ptr<sdk::terminal::UI> ui;
  std::unique_ptr<sdk::context::PluginContext> context;
  std::unique_ptr<cli::CommandLineApp> app;
  std::vector<std::string> names;

  Tree() {
    KeepOnlyTheFuzzersEnvironment();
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
    // The home is read only while the tree is built, and it stays empty.
    rmdir(home);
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

void ParseAndReadBack(cli::CommandLineApp& app, const cli::CommandRecord& command, std::span<const std::string> words) {
  if (auto ctx = cli::InvocationContext::ForCommand(app, command, words)) ReadBack(*ctx);
}

}  // namespace

// Every command's record and flags are made on its first use; a run of the tree's
// first use would reach that code and a later run of the same input would not.
void PrepareCommandLine() {
  Tree& tree = TheTree();
  for (const std::string& name : tree.names) {
    cli::CommandRecord* command = tree.app->Command(name);
    if (!command) continue;
    if (command->Subcommands.empty()) {
      ParseAndReadBack(*tree.app, *command, {});
      continue;
    }
    cli::CommandLineApp group = cli::CommandLineApp::ForGroup(*tree.app, *command);
    for (const auto& s : group.CommandSummaries())
      if (cli::CommandRecord* leaf = group.Command(s.Name)) ParseAndReadBack(group, *leaf, {});
  }
  // Quoting opens its character locale for the first rune beyond ASCII it meets, as an
  // error about a word of such runes does.
  (void)Sprintf("%q", {"\u00e9"});
}

void CommandLine(std::string_view input) {
  Tree& tree = TheTree();
  if (tree.names.empty()) return;
  cli::CommandRecord* command = tree.app->Command(tree.names[Choose(input, tree.names.size())]);
  if (!command) return;
  const std::vector<std::string> words = Words(input);
  if (command->Subcommands.empty()) {
    ParseAndReadBack(*tree.app, *command, words);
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
  ParseAndReadBack(group, *leaf, rest);
}

}  // namespace qv::fuzz

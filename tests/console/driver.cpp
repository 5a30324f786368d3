// Runs the console and private-key helpers as the console and initialization commands
// of the instance and bare metal server families will, for the end-to-end tests:
//   driver console ID [--vnc]
//   driver init [--private-key VALUE] ENCRYPTED-PASSWORD
// The console's access token is the URL in QV_TEST_CONSOLE_URL, or with the force flag
// the one in QV_TEST_CONSOLE_FORCE_URL; QV_TEST_GENERATION=1 selects generation 1.
#include <cstdio>

#include "commands/common/console.hpp"
#include "commands/common/private_key.hpp"
#include "platform/platform.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/plugin/plugin.hpp"
#include "sdk/terminal/ui.hpp"

namespace {

using namespace qv;
namespace cli = plugin::cli;
namespace common = commands::common;

// Holds the plugin context and terminal UI that both command actions share; main builds one
// instance and the lambdas capture it by reference.
struct Driver {
  std::unique_ptr<sdk::context::PluginContext> context = sdk::plugin::InitPluginContext("strandel");
  std::unique_ptr<sdk::terminal::UI> ui = sdk::terminal::NewStdTerminalUI();

  Result<void> Console(cli::InvocationContext& ctx) {
    common::ConsoleParams params{
        .UI = *ui,
        .Context = *context,
        .CLIContext = ctx,
        .Config = sdk::plugin::HostConfig(),
        .GetToken = [](const std::string&, const std::string&, bool force) -> Result<common::AccessToken> {
          // The force flag picks the variable; the two string arguments are ignored.
          std::string url = platform::GetEnv(force ? "QV_TEST_CONSOLE_FORCE_URL" : "QV_TEST_CONSOLE_URL");
          // An unset or empty variable fails here rather than yielding an empty token.
          if (url.empty()) return Fail("no console access token");
          return common::AccessToken{url};
        },
        .GetID = [](cli::InvocationContext& c) -> Result<std::string> {
          // Exactly one positional argument, the ID, is accepted; none or two fail.
          if (c.NArg() != 1) return Fail("Incorrect number of arguments");
          return c.Args()[0];
        },
    };
    return common::GetConsole(params);
  }

  Result<void> Init(cli::InvocationContext& ctx) {
    // A failure to read the key propagates; an empty inner key means no private key was given.
    auto key = common::GetRSAKey(ctx, *ui);
    if (!key) return std::unexpected(key.error());
    // With no positional argument the password is empty text.
    std::string password = ctx.NArg() > 0 ? ctx.Args()[0] : "";
    // Without a key the encrypted password is printed unchanged and no decryption is tried.
    if (!*key) {
      ui->Print("Encrypted password: " + password);
      return {};
    }
    auto plain = common::DecryptPassword(**key, password, *ui);
    if (!plain) return std::unexpected(plain.error());
    ui->Print("Password: " + *plain);
    return {};
  }
};

// Builds a command record that holds only a name, its flags and its action.
cli::CommandRecord Command(std::string name, std::vector<cli::FlagPtr> flags, cli::CommandAction action) {
  cli::CommandRecord c;
  c.Name = std::move(name);
  c.Flags = std::move(flags);
  c.Action = std::move(action);
  return c;
}

// Makes a flag of definition type F with only its name set, for example
// Flag<cli::BoolFlagDefinition>("vnc").
template <class F>
cli::FlagPtr Flag(std::string name) {
  F f;
  f.Name = std::move(name);
  return cli::MakeFlag(std::move(f));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Generation 1 is selected before any command runs, so both commands see it.
    if (platform::GetEnv("QV_TEST_GENERATION") == "1") plugin::CurrentGeneration = 1;
    Driver d;
    plugin::core::InitTrace(*d.context);
    cli::CommandLineApp app;
    app.Name = "driver";
    app.Commands = {
        Command("console", {Flag<cli::BoolFlagDefinition>("vnc")},
                [&d](cli::InvocationContext& ctx) { return d.Console(ctx); }),
        Command("init", {Flag<cli::StringFlagDefinition>("private-key")},
                [&d](cli::InvocationContext& ctx) { return d.Init(ctx); }),
    };
    auto result = app.Run(std::vector<std::string>(argv, argv + argc));
    // The run result is turned into the process exit status.
    platform::EndProcess(cli::ExitStatus(result));
  } catch (const FatalError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

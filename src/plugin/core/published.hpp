// What the run publishes process-wide for the help printer, the legacy-command
// warning and the platform services: the plug-in context, the terminal UI and the
// command application. Set once by the run, before any command runs.
#pragma once

#include <string>

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class CommandLineApp;
}

namespace qv::plugin::core {

sdk::context::PluginContext* PublishedContext();
void SetGlobalPluginContext(sdk::context::PluginContext* context);

sdk::terminal::UI* PublishedUI();
void PublishUI(sdk::terminal::UI* ui);

cli::CommandLineApp* CliApp();
void PublishCliApp(cli::CommandLineApp* app);

// The deprecation line of a legacy command, pointing at `path` ("vpc create"). Left
// out with JSON output (--json or --output among the words) and before a UI exists.
void PrintLegacyWarning(const std::string& path);

}  // namespace qv::plugin::core

// The command application of a run and the wrapper every command action runs in:
// output format and quiet switches, the login, cloud and region pre-checks, fatal
// errors as status 1, usage errors as "FAILED", the message, the help and status 2.
// Also the start-up preparation (generation, regions cache, volume capacity limits).
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "plugin/cli/cli.hpp"
#include "plugin/core/registry.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::terminal {
class UI;
}

namespace qv::plugin::core {

using cli::CommandRecord;
using Commands = std::vector<CommandRecord>;

// The application of the run, published as CliApp(): the command set of the current
// behaviour, every action behind the wrapper. Its Version is left to the caller; the
// run's UI and context must be published first (the command objects are made with them).
std::unique_ptr<cli::CommandLineApp> GetCliApp(sdk::context::PluginContext& context, sdk::terminal::UI& ui);

// Copies of the commands with every leaf action behind ActionWrapper, at any depth.
Commands WrapCommandsAction(const Commands& commands, sdk::context::PluginContext& context, sdk::terminal::UI& ui);
cli::CommandAction ActionWrapper(cli::CommandAction action, sdk::context::PluginContext& context,
                                 sdk::terminal::UI& ui);

// The pre-checks before every wrapped command; the error is already reported (status 1).
Result<void> PreCheckRequirement(sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                 cli::InvocationContext& invocation);
Result<void> IsCurrentRegionValid(sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                  cli::InvocationContext& invocation);

// The start-up preparation; without a context (no plug-in directory) nothing is done.
// The region refresh, which needs the network, runs only with refresh_regions; without
// it the feature switches the regions cache records are applied instead.
Result<void> SetupCommandPrep(sdk::context::PluginContext* context, bool refresh_regions = true);
// The same; a fatal error inside it counts as no error, but for a configuration error
// (a refreshed login that could not be saved), which is returned.
Result<void> SafeSetupCommandPrep(sdk::context::PluginContext* context, bool refresh_regions = true);
// Whether a SetupCommandPrep of this process ran to its end with a context: the limits
// it sets show in the commands' help.
bool CommandPrepDone();

// What the user is told when memory ran out (std::bad_alloc) or the system refused a
// thread or another resource (std::system_error).
std::string ExhaustionMessage(const std::exception& e);

}  // namespace qv::plugin::core

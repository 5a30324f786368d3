// The target command: shows or stores the compute generation (2, or 1) in the
// plug-in configuration. A change takes effect at the next run.
#pragma once

#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}

namespace qv::commands::common {

class Target {
 public:
  Target(sdk::terminal::UI& ui, sdk::context::PluginContext& context) : ui_(ui), context_(context) {}
  Result<void> Run(plugin::cli::InvocationContext& ctx);

 private:
  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
};

// The --gen option: "2", and "1" while GEN1_ACCESS is on. Built once.
const plugin::definitions::EnumSyntaxFlag& GetGenFlag();
// The definition of "target", hidden while GEN1_ACCESS is off.
plugin::cli::CommandRecord GenerationTargetCommand();

// Makes the process's Target object (once) and gives the command bound to it.
void SetupTarget(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
std::vector<plugin::cli::CommandRecord> GetTargetCommands();

}  // namespace qv::commands::common

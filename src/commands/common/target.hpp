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

// The --gen option: "2", and "1" while GEN1_ACCESS is on. Made once.
plugin::definitions::SyntaxFlagPtr GenFlag();

}  // namespace qv::commands::common

#include "commands/common/core_services.hpp"

#include "plugin/core/services.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/config/plugin_config.hpp"
#include "sdk/context/plugin_context.hpp"

namespace qv::commands::common {

void SetupGeneration(sdk::context::PluginContext& context) {
  auto generation = context.PluginConfig().GetString("generation");
  if (generation && (*generation == "GC" || *generation == "1")) plugin::CurrentGeneration = 1;
}

void InstallCoreServices() {
  plugin::core::Services().SetupGeneration = SetupGeneration;
  // The families register here, in any order, as they are built:
  // plugin::core::RegisterFamily({"vpc", setup, GetVPCCommands});
}

}  // namespace qv::commands::common

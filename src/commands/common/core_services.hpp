// The command helpers' side of the plug-in core: the generation setting, and the
// installation of the services and command families the core runs with.
#pragma once

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::commands::common {

// Sets the current generation from the plug-in configuration key "generation":
// "GC" or "1" give 1; anything else, or a failed read, leaves it at 2.
void SetupGeneration(sdk::context::PluginContext& context);

// Hands the plug-in core its services and the command families that are built.
// The regions cache and the volume capacity limits are not built yet: without
// them there is no cache to check and nothing to refresh.
void InstallCoreServices();

}  // namespace qv::commands::common

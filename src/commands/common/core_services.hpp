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

// Hands the plug-in core its services (the generation, the regions cache, the volume
// capacity limits) and the command families that are built.
void InstallCoreServices();

}  // namespace qv::commands::common

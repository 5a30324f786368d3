// The qv plug-in process: started by the host with "SendMetadata" or with the words
// of one command.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "commands/common/core_services.hpp"
#include "platform/platform.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/plugin/plugin.hpp"

int main(int argc, char** argv) {
  using namespace qv;
  try {
    if (plugin::core::kPluginVersion.empty()) throw FatalError("Plugin version should not be empty");
    plugin::core::SetPluginVersion(std::string(plugin::core::kPluginVersion));
    plugin::BindTranslationsFromHost();
    commands::common::InstallCoreServices();
    plugin::core::TarnixCliPlugin p;
    sdk::plugin::Start(p, argc, argv);
    int status = p.ExitStatus();
    // Output that did not all arrive is a failure; a reader that went away (a closed pipe)
    // wanted no more, so that ends quietly.
    if (int failure = platform::StdOut().Failure(); failure != 0 && failure != EPIPE) {
      platform::StdErr() << plugin::TranslateText("Could not write the output: {{.Error}}",
                                                  {{"Error", std::string(std::strerror(failure))}}) +
                                "\n";
      status = 1;
    }
    platform::EndProcess(status);
  } catch (const FatalError& e) {
    // What nothing else stopped ends the process as a fatal error does.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

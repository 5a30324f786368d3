// The plug-in object the SDK shim drives: its preparation, its metadata for the
// host, and the run of one command.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/core/app.hpp"
#include "sdk/plugin/metadata.hpp"
#include "sdk/plugin/plugin.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::plugin::core {

class TarnixCliPlugin : public sdk::plugin::Plugin {
 public:
  TarnixCliPlugin();
  ~TarnixCliPlugin() override;

  sdk::plugin::PluginMetadata GetMetadata() override;
  // The record of GetMetadata, written a command at a time.
  void SendMetadata(io::Writer& out) override;
  std::string Name() override;
  void Run(sdk::context::PluginContext& context, const std::vector<std::string>& args) override;

  // The status the process ends with after Run.
  int ExitStatus() const { return exit_status_; }

 private:
  // The preparation of both roads. The region refresh needs the network, so it runs
  // only where the command may use it.
  Result<void> Init(bool refresh_regions);

  std::unique_ptr<sdk::terminal::UI> ui_;
  std::unique_ptr<cli::CommandLineApp> app_;
  std::unique_ptr<sdk::context::PluginContext> own_context_;
  int exit_status_ = 0;
};

// Sets TraceLogger for the command run.
void InitTrace(sdk::context::PluginContext& context);

// With version behaviour 1 or 2, "qv <resource>" and "qv <resource> <word>" where
// <word> is no subcommand of the resource become "qv <resource> get ...".
std::vector<std::string> UpdateArgsForTopLevelResource(std::vector<std::string> args);

// The record without namespaces and commands: names and versions. A plug-in version
// that is no semantic version is a fatal error.
sdk::plugin::PluginMetadata MetadataHead();
// The record that SendMetadata writes, without its commands: MetadataHead with the SDK
// version and the plug-in's namespace.
sdk::plugin::PluginMetadata SentMetadataHead();
// The record of the plug-in's own namespace, "qv".
sdk::plugin::Namespace PluginNamespace();
// The host's record of every command under its flattened name, one at a time.
void ForEachPluginCommand(const sdk::plugin::CommandSink& each);

// The namespaces and commands the host learns of: every command under its flattened name.
std::pair<std::vector<sdk::plugin::Namespace>, std::vector<sdk::plugin::Command>> GetPluginNameSpacesAndCommands();
std::pair<std::vector<sdk::plugin::Namespace>, std::vector<sdk::plugin::Command>> GetPluginNameSpacesAndCommands(
    const std::string& parent_namespace, const Commands& commands);
sdk::plugin::Command ConvertToPluginCommand(const std::string& ns, const CommandRecord& command);

// MAJOR.MINOR.PATCH (with an optional pre-release or build suffix); nullopt otherwise.
std::optional<sdk::plugin::VersionType> ParseSemver(std::string_view text);

}  // namespace qv::plugin::core

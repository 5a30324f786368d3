// The SDK's side of the host protocol: the Plugin interface every plug-in object
// implements, and the shim that runs a plug-in process. The host starts the plug-in
// either with the single word "SendMetadata", answered with the metadata record on
// standard output, or with the words of a command, which reach the plug-in's Run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/plugin/metadata.hpp"
#include "support/io.hpp"

namespace qv::sdk::config {
class ReadWriter;
}

namespace qv::sdk::plugin {

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual PluginMetadata GetMetadata() = 0;
  // The plug-in's name, which a command run needs to find its directory. By default it
  // is read from the metadata; a plug-in whose metadata is costly to build (every
  // command, with its help) gives it directly.
  virtual std::string Name() { return GetMetadata().Name; }
  // The answer to "SendMetadata": GetMetadata's record with the SDK version, encoded
  // whole. A plug-in with many commands may instead write its record a command at a
  // time (WriteMetadata), after WithSDKVersion.
  virtual void SendMetadata(io::Writer& out);
  virtual void Run(context::PluginContext& context, const std::vector<std::string>& args) = 0;
};

// The record with the SDK's own version in place of the plug-in's.
PluginMetadata WithSDKVersion(PluginMetadata m);

// The whole life of a plug-in process; returns when the plug-in's Run returns.
// The metadata record goes to `out`.
void StartWithArgs(Plugin& plugin, const std::vector<std::string>& args, io::Writer& out = platform::StdOut());

// StartWithArgs with the process arguments less the program path.
void Start(Plugin& plugin, int argc, char** argv);

// The host configuration store of the process, made at the first call; nothing is read
// until its first operation. Every plug-in context, the start-up translations and the
// command objects share it, so that a token refreshed through one of them is the token
// all of them send. A file that cannot be loaded or saved raises
// FatalError("configuration error: ...") in the caller of the operation.
std::shared_ptr<config::ReadWriter> HostConfig();
// Puts `config` in its place (tests); null makes the next call make a new store.
void SetHostConfig(std::shared_ptr<config::ReadWriter> config);

// A context of the named plug-in over the process's host configuration store.
std::unique_ptr<context::PluginContext> InitPluginContext(std::string_view plugin_name);

}  // namespace qv::sdk::plugin

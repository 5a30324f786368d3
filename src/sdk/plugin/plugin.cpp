/*
 * Runs a plug-in process. StartWithArgs answers the exact word list "SendMetadata" with the
 * encoded record. Any other list builds a context over the process's shared host configuration,
 * binds the SDK translations to that context's locale, and then calls Run. The configuration store
 * is made on first use and guarded by a mutex, so concurrent first calls share one store.
 */
#include "sdk/plugin/plugin.hpp"

#include <mutex>

#include "sdk/config/core_config.hpp"
#include "sdk/config/paths.hpp"
#include "sdk/env/env.hpp"
#include "sdk/i18n/sdk_i18n.hpp"

namespace qv::sdk::plugin {

PluginMetadata WithSDKVersion(PluginMetadata m) {
  m.SDKVersion = {env::SDKCurrentVersion.Major, env::SDKCurrentVersion.Minor, env::SDKCurrentVersion.Build};
  return m;
}

void Plugin::SendMetadata(io::Writer& out) {
  out << EncodeMetadata(WithSDKVersion(GetMetadata()));  // the host reads it as it is: no line feed
}

void StartWithArgs(Plugin& plugin, const std::vector<std::string>& args, io::Writer& out) {
  // Only a one-word list counts as the metadata request, so "SendMetadata" with more words goes to
  // Run, and this path builds no context.
  if (args.size() == 1 && args[0] == "SendMetadata") {
    plugin.SendMetadata(out);
    return;
  }
  std::unique_ptr<context::PluginContext> ctx = InitPluginContext(plugin.Name());
  // The binding happens before Run, so SDK texts shown during the command use the host's locale.
  BindSDKTranslations(ctx->Locale());
  plugin.Run(*ctx, args);
}

void Start(Plugin& plugin, int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  StartWithArgs(plugin, args);
}

namespace {

std::mutex host_config_mu;
std::shared_ptr<config::ReadWriter>& HostConfigSlot() {
  static std::shared_ptr<config::ReadWriter> slot;
  return slot;
}

}  // namespace

std::shared_ptr<config::ReadWriter> HostConfig() {
  std::lock_guard lock(host_config_mu);
  auto& slot = HostConfigSlot();
  // A null slot, at start or after SetHostConfig(nullptr), gets a new store.
  if (!slot)
    slot = config::NewCoreConfig([](const Error& e) { throw ConfigurationError("configuration error: " + e.Message()); });
  return slot;
}

void SetHostConfig(std::shared_ptr<config::ReadWriter> config) {
  std::lock_guard lock(host_config_mu);
  HostConfigSlot() = std::move(config);
}

std::unique_ptr<context::PluginContext> InitPluginContext(std::string_view plugin_name) {
  return context::CreatePluginContext(config::PluginDir(plugin_name), HostConfig());
}

}  // namespace qv::sdk::plugin

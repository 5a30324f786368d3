#include "plugin/core/plugin.hpp"

#include "platform/platform.hpp"
#include "plugin/core/app.hpp"
#include "plugin/core/published.hpp"
#include "plugin/core/snapshot.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/config/paths.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/env/env.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"
#include "support/ascii.hpp"

namespace qv::plugin::core {

namespace {

constexpr long long kRegionsLogLimit = 5242880;  // 5 MiB; a larger trace file starts afresh

std::vector<std::string> SplitBlanks(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t blank; (blank = s.find(' ', at)) != std::string::npos; at = blank + 1)
    out.push_back(s.substr(at, blank - at));
  out.push_back(s.substr(at));
  return out;
}

// Words on which the run shows help only, and so needs no network.
bool HelpOnly(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "help" || args[0] == "h") return true;
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || a == "--version" || a == "-v") return true;
  return false;
}

}  // namespace

TarnixCliPlugin::TarnixCliPlugin() = default;
TarnixCliPlugin::~TarnixCliPlugin() = default;

Result<void> TarnixCliPlugin::Init(bool refresh_regions) {
  SetVersionCommandBehavior(CommandBehavior::New(PluginVersion()));
  std::string dir = sdk::config::PluginDir(kPluginName);
  own_context_.reset();
  if (sdk::config::FileExists(dir)) own_context_ = sdk::plugin::InitPluginContext(kPluginName);
  if (own_context_) {
    sdk::terminal::SetColorSetting(own_context_->ColorEnabled());
    sdk::terminal::SetColorsOff(!sdk::terminal::ColorsEnabled());
  }
  bool trace = AsciiEqualFold(sdk::env::TraceEnv.Get(), "true") ||
               (own_context_ && AsciiEqualFold(own_context_->Trace(), "true"));
  if (trace) {
    std::string path = platform::JoinPath(dir, "regions.log");
    if (auto size = platform::FileSize(path); size && *size > kRegionsLogLimit) (void)platform::RemoveFile(path);
    sdk::trace::SetTraceLogger(sdk::trace::NewLogger(path));
  }
  return SafeSetupCommandPrep(own_context_.get(), refresh_regions);
}

sdk::plugin::PluginMetadata TarnixCliPlugin::GetMetadata() {
  (void)Init(false);
  auto [namespaces, commands] = GetPluginNameSpacesAndCommands();
  sdk::plugin::PluginMetadata m = MetadataHead();
  m.Namespaces = std::move(namespaces);
  m.Commands = std::move(commands);
  return m;
}

void TarnixCliPlugin::SendMetadata(io::Writer& out) {
  (void)Init(false);
  const sdk::plugin::PluginMetadata head = SentMetadataHead();
  // The program's snapshot of the commands when it was made under this run's
  // conditions; else the commands are walked and go out one at a time.
  std::optional<std::string> key = MetadataWalkKey();
  if (std::optional<std::string_view> commands = key ? MetadataSnapshot(*key) : std::nullopt)
    sdk::plugin::WriteMetadata(out, head, *commands);
  else
    sdk::plugin::WriteMetadata(out, head, ForEachPluginCommand);
}

sdk::plugin::PluginMetadata SentMetadataHead() {
  // Behaviour 0 lists only leaves at the top, so the namespace is the plug-in's alone.
  sdk::plugin::PluginMetadata m = MetadataHead();
  m.Namespaces = {PluginNamespace()};
  return sdk::plugin::WithSDKVersion(std::move(m));
}

std::string TarnixCliPlugin::Name() { return std::string(kPluginName); }

void TarnixCliPlugin::Run(sdk::context::PluginContext& context, const std::vector<std::string>& args) {
  Result<void> prepared = Init(!HelpOnly(args));
  InitTrace(context);
  SetGlobalPluginContext(&context);
  if (!ui_) {
    ui_ = sdk::terminal::NewStdTerminalUI();
    PublishUI(ui_.get());
  }
  if (!prepared) {
    ui_->Failed(prepared.error().Message());
    exit_status_ = 1;
    return;
  }
  // The application lives as long as the plug-in object: to the end of the process.
  app_ = GetCliApp(context, *ui_);
  cli::CommandLineApp* app = app_.get();
  app->Version = PluginVersion();
  std::vector<std::string> words = SplitBlanks(context.CommandNamespace());
  SetPluginArgs(args);
  words.insert(words.end(), args.begin(), args.end());
  words = UpdateArgsForTopLevelResource(std::move(words));
  // Unlike the framework's own convention, an undefined option or a bad value ends with 2.
  exit_status_ = cli::ExitStatus(app->Run(std::move(words)));
}

void InitTrace(sdk::context::PluginContext& context) {
  std::string setting = sdk::env::TraceEnv.Get();
  sdk::trace::SetTraceLogger(sdk::trace::NewLogger(setting.empty() ? context.Trace() : setting));
}

std::vector<std::string> UpdateArgsForTopLevelResource(std::vector<std::string> args) {
  int b = VersionCommandBehavior().value;
  if ((b != 1 && b != 2) || args.size() < 2 || !IsTopLevelResource(args[1])) return args;
  if (args.size() == 2) {
    SetImpliedGetByArgs(true);
    args.push_back("get");
    return args;
  }
  if (HasSubcommand(args[1], args[2])) return args;
  SetImpliedGetByArgs(true);
  std::vector<std::string> out{"qv", args[1], "get"};
  out.insert(out.end(), args.begin() + 2, args.end());
  return out;
}

}  // namespace qv::plugin::core

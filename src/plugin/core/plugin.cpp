#include "plugin/core/plugin.hpp"

#include <cctype>
#include <charconv>

#include "platform/platform.hpp"
#include "plugin/core/app.hpp"
#include "plugin/core/published.hpp"
#include "plugin/core/records.hpp"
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

constexpr std::string_view kPluginName = "strandel";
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

// The usage text of a flag: what its help line shows after the tab.
std::string FlagUsage(const cli::FlagDefinition& f) {
  std::string line = f.String();
  size_t tab = line.find('\t');
  return tab == std::string::npos ? std::string() : line.substr(tab + 1);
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
  auto version = ParseSemver(PluginVersion());
  if (!version) throw FatalError("Plugin version '" + PluginVersion() + "' is not a valid semver version");
  sdk::plugin::PluginMetadata m;
  m.Name = std::string(kPluginName);
  m.Aliases = {"ferrocane"};
  m.Version = *version;
  m.MinCliVersion = {1, 3, 0};
  m.Namespaces = std::move(namespaces);
  m.Commands = std::move(commands);
  m.DelegateBashCompletion = false;
  m.PrivateEndpointSupported = true;
  return m;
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
  std::unique_ptr<cli::CommandLineApp> app = GetCliApp(context, *ui_);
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

std::pair<std::vector<sdk::plugin::Namespace>, std::vector<sdk::plugin::Command>> GetPluginNameSpacesAndCommands() {
  Commands records;
  for (const CommandEntry& e : TopLevelEntries({0})) records.push_back(FullRecord(e));
  auto [namespaces, commands] = GetPluginNameSpacesAndCommands("", records);
  namespaces.push_back({"", "qv", {}, std::string(definitions::CommandDescriptions().at("qv")), ""});
  return {std::move(namespaces), std::move(commands)};
}

std::pair<std::vector<sdk::plugin::Namespace>, std::vector<sdk::plugin::Command>> GetPluginNameSpacesAndCommands(
    const std::string& parent_namespace, const Commands& commands) {
  std::string ns = parent_namespace.empty() ? "qv" : parent_namespace;
  std::vector<sdk::plugin::Namespace> namespaces;
  std::vector<sdk::plugin::Command> out;
  for (const CommandRecord& c : commands) {
    if (c.Subcommands.empty()) {
      out.push_back(ConvertToPluginCommand(ns, c));
      continue;
    }
    std::string sub_ns = ns + " " + c.Name;
    auto [sub_namespaces, sub_commands] = GetPluginNameSpacesAndCommands(sub_ns, c.Subcommands);
    out.insert(out.end(), sub_commands.begin(), sub_commands.end());
    namespaces.insert(namespaces.end(), sub_namespaces.begin(), sub_namespaces.end());
    namespaces.push_back({"", sub_ns, c.Aliases, c.Description, ""});
  }
  return {std::move(namespaces), std::move(out)};
}

sdk::plugin::Command ConvertToPluginCommand(const std::string& ns, const CommandRecord& command) {
  sdk::plugin::Command out;
  out.Namespace = ns;
  out.Name = command.Name;
  out.Aliases = command.Aliases;
  out.Description = command.Description;
  out.Usage = command.Usage;
  for (const cli::FlagPtr& f : command.Flags)
    out.Flags.push_back({f->GetName(), FlagUsage(*f), f->TakesValue(), false});
  out.Hidden = false;
  out.Stage = definitions::IsBetaCmd(command.Name) ? "beta" : "";
  return out;
}

std::optional<sdk::plugin::VersionType> ParseSemver(std::string_view text) {
  int64_t parts[3];
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (p == end || *p != '.') return std::nullopt;
      ++p;
    }
    if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
    if (*p == '0' && p + 1 != end && std::isdigit(static_cast<unsigned char>(p[1]))) return std::nullopt;
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    if (ec != std::errc()) return std::nullopt;
    p = next;
  }
  if (p != end && *p != '-' && *p != '+') return std::nullopt;
  return sdk::plugin::VersionType{parts[0], parts[1], parts[2]};
}

}  // namespace qv::plugin::core

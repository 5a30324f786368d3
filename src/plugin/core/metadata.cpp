// What the plug-in tells the host about itself: every command under its flattened
// legacy name, with its usage and options.
#include <cctype>
#include <charconv>
#include <unordered_map>

#include "plugin/core/plugin.hpp"
#include "plugin/core/records.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"

namespace qv::plugin::core {

namespace {

using Lists = std::pair<std::vector<sdk::plugin::Namespace>, std::vector<sdk::plugin::Command>>;

// Makes the host's records of commands. The shared flags stand in most commands, so
// the record of a flag is worked out once however many commands have it.
class Converter {
 public:
  sdk::plugin::Command Command(const std::string& ns, CommandRecord command) {
    sdk::plugin::Command out;
    const std::vector<const sdk::plugin::Flag*>& flags = Fill(out, ns, std::move(command));
    for (const sdk::plugin::Flag* f : flags) out.Flags.push_back(*f);
    return out;
  }

  // Makes `out` the record of `command` without its flags, taking its texts over; gives
  // the flags' records, which the converter keeps.
  const std::vector<const sdk::plugin::Flag*>& Fill(sdk::plugin::Command& out, const std::string& ns,
                                                    CommandRecord command) {
    out.Namespace = ns;
    out.Name = std::move(command.Name);
    out.Alias.clear();
    out.Aliases = std::move(command.Aliases);
    out.Description = std::move(command.Description);
    out.Usage = std::move(command.Usage);
    out.Flags.clear();
    out.Hidden = false;
    out.Stage = definitions::IsBetaCmd(out.Name) ? "beta" : "";
    flags_of_command_.clear();
    for (const cli::FlagPtr& f : command.Flags) flags_of_command_.push_back(&FlagOf(*f));
    return flags_of_command_;
  }

  Lists Walk(const std::string& parent_namespace, Commands commands) {
    std::string ns = parent_namespace.empty() ? "qv" : parent_namespace;
    Lists out;
    out.second.reserve(commands.size());
    for (CommandRecord& c : commands) {
      if (c.Subcommands.empty()) {
        out.second.push_back(Command(ns, std::move(c)));
        continue;
      }
      std::string sub_ns = ns + " " + c.Name;
      auto [sub_namespaces, sub_commands] = Walk(sub_ns, c.Subcommands);
      std::move(sub_commands.begin(), sub_commands.end(), std::back_inserter(out.second));
      std::move(sub_namespaces.begin(), sub_namespaces.end(), std::back_inserter(out.first));
      out.first.push_back({"", sub_ns, c.Aliases, c.Description, ""});
    }
    return out;
  }

 private:
  // The usage text of a flag is what its help line shows after the tab.
  const sdk::plugin::Flag& FlagOf(const cli::FlagDefinition& f) {
    auto [it, fresh] = flags_.try_emplace(&f);
    if (fresh) {
      std::string line = f.String();
      size_t tab = line.find('\t');
      it->second = {f.GetName(), tab == std::string::npos ? std::string() : line.substr(tab + 1), f.TakesValue(),
                    false};
    }
    return it->second;
  }

  std::unordered_map<const cli::FlagDefinition*, sdk::plugin::Flag> flags_;
  std::vector<const sdk::plugin::Flag*> flags_of_command_;
};

}  // namespace

sdk::plugin::PluginMetadata MetadataHead() {
  auto version = ParseSemver(PluginVersion());
  if (!version) throw FatalError("Plugin version '" + PluginVersion() + "' is not a valid semver version");
  sdk::plugin::PluginMetadata m;
  m.Name = std::string(kPluginName);
  m.Aliases = {"ferrocane"};
  m.Version = *version;
  m.MinCliVersion = {1, 3, 0};
  m.DelegateBashCompletion = false;
  m.PrivateEndpointSupported = true;
  return m;
}

sdk::plugin::Namespace PluginNamespace() {
  return {"", "qv", {}, std::string(definitions::CommandDescriptions().at("qv")), ""};
}

void ForEachPluginCommand(const sdk::plugin::CommandSink& each) {
  const HeldFeatureFlags held;
  Converter converter;
  const std::string ns = "qv";
  sdk::plugin::Command record;
  for (const CommandEntry& e : TopLevelEntries({0})) each(record, converter.Fill(record, ns, FullRecord(e)));
}

Lists GetPluginNameSpacesAndCommands() {
  const HeldFeatureFlags held;
  Commands records;
  for (const CommandEntry& e : TopLevelEntries({0})) records.push_back(FullRecord(e));
  auto [namespaces, commands] = Converter().Walk("", std::move(records));
  namespaces.push_back(PluginNamespace());
  return {std::move(namespaces), std::move(commands)};
}

Lists GetPluginNameSpacesAndCommands(const std::string& parent_namespace, const Commands& commands) {
  return Converter().Walk(parent_namespace, commands);
}

sdk::plugin::Command ConvertToPluginCommand(const std::string& ns, const CommandRecord& command) {
  return Converter().Command(ns, command);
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

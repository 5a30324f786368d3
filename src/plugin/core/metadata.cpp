// What the plug-in tells the host about itself: every command under its flattened
// legacy name, with its usage and options.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_map>

#include "plugin/core/plugin.hpp"
#include "plugin/core/records.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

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
    Head(out, ns, std::move(command.Name), std::move(command.Aliases), std::move(command.Description),
         std::move(command.Usage));
    flags_of_command_.clear();
    for (const cli::FlagPtr& f : command.Flags) flags_of_command_.push_back(&FlagOf(f));
    return flags_of_command_;
  }

  // The same for the leaf of a definition table, as FullRecord would give it, without
  // making its framework record: each syntax flag's records are worked out once.
  const std::vector<const sdk::plugin::Flag*>& FillLeaf(sdk::plugin::Command& out, const std::string& ns,
                                                        const CommandEntry& e) {
    const CommandView def = e.def;
    definitions::LeafOutline outline = definitions::GetLeafOutline(def);
    std::vector<std::string> aliases;
    if (e.aliases) aliases.assign(def.aliases().begin(), def.aliases().end());
    Head(out, ns, e.name, std::move(aliases),
         def.description().empty() ? std::string() : TranslateText(def.description()), std::move(outline.usage));
    flags_of_command_.clear();
    // A flag of a name already kept is left out, as the record's flattening does.
    for (const cli::FlagPtr& syntax : outline.to_register)
      for (const sdk::plugin::Flag* f : MembersOf(syntax))
        if (std::none_of(flags_of_command_.begin(), flags_of_command_.end(),
                         [&](const sdk::plugin::Flag* kept) { return kept->Name == f->Name; }))
          flags_of_command_.push_back(f);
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
  void Head(sdk::plugin::Command& out, const std::string& ns, std::string name, std::vector<std::string> aliases,
            std::string description, std::string usage) {
    out.Namespace = ns;
    out.Name = std::move(name);
    out.Alias.clear();
    out.Aliases = std::move(aliases);
    out.Description = std::move(description);
    out.Usage = std::move(usage);
    out.Flags.clear();
    out.Hidden = false;
    out.Stage = definitions::IsBetaCmd(out.Name) ? "beta" : "";
  }

  // The records of the framework flags that stand for a syntax flag.
  const std::vector<const sdk::plugin::Flag*>& MembersOf(const cli::FlagPtr& syntax) {
    auto [it, fresh] = members_.try_emplace(syntax.get());
    if (fresh) {
      it->second.kept = syntax;
      for (const cli::FlagPtr& f : definitions::FlattenFlags({syntax})) it->second.records.push_back(&FlagOf(f));
    }
    return it->second.records;
  }

  // The usage text of a flag is what its help line shows after the tab.
  const sdk::plugin::Flag& FlagOf(const cli::FlagPtr& f) {
    auto [it, fresh] = flags_.try_emplace(f.get());
    if (fresh) {
      it->second.kept = f;
      std::string line = f->String();
      size_t tab = line.find('\t');
      it->second.record = {f->GetName(), tab == std::string::npos ? std::string() : line.substr(tab + 1),
                           f->TakesValue(), false};
    }
    return it->second.record;
  }

  // The caches are keyed by the flags' addresses, so they keep the flags alive: some
  // makers give a new flag object for every command, and a freed one's address may be
  // the next one's.
  struct KeptFlag {
    cli::FlagPtr kept;
    sdk::plugin::Flag record;
  };
  struct KeptMembers {
    cli::FlagPtr kept;
    std::vector<const sdk::plugin::Flag*> records;
  };
  std::unordered_map<const cli::FlagDefinition*, KeptFlag> flags_;
  std::unordered_map<const cli::FlagDefinition*, KeptMembers> members_;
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
  for (const CommandEntry& e : TopLevelEntries({0}))
    each(record, e.def && !e.IsGroup() ? converter.FillLeaf(record, ns, e)
                                                  : converter.Fill(record, ns, FullRecord(e)));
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

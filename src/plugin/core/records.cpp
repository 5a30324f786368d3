#include "plugin/core/records.hpp"

#include <deque>

#include "plugin/core/app.hpp"
#include "plugin/core/published.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/help/help.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::core {

namespace {

// The entries behind the light records of the run; records point into it.
std::deque<CommandEntry>& Entries() {
  static std::deque<CommandEntry> entries;
  return entries;
}

std::string Description(const CommandEntry& e) {
  const CommandDef& def = *e.def;
  if (!def.description.empty()) return TranslateText(def.description);
  if (def.IsGroup() && definitions::CommandDescriptions().contains(def.name))
    return definitions::CommandDescriptions().at(def.name);
  return "";
}

std::string Category(const CommandEntry& e) {
  if (!e.category) return "";
  if (e.IsGroup()) return definitions::CategoryTitle(e.def->category);
  return std::string(definitions::CategoryName(e.def->category));
}

cli::CommandRecord Light(const CommandEntry& e) {
  cli::CommandRecord r;
  r.Name = e.name;
  if (e.aliases) r.Aliases.assign(e.def->aliases.begin(), e.def->aliases.end());
  r.Description = Description(e);
  r.Category = Category(e);
  r.Hidden = e.hidden;
  return r;
}

cli::CommandRecord HelpRecord(const CommandEntry& e) {
  cli::CommandRecord r = help::RegisterCommand();
  if (!e.aliases) r.Aliases.clear();
  return r;
}

// In behaviour 2 a legacy name first points at the command that replaces it.
cli::CommandAction Warned(cli::CommandAction action, const std::string& path, bool structure) {
  return [action = std::move(action), path, structure](cli::InvocationContext& ctx) {
    if (!structure || ImpliedGetByArgs()) PrintLegacyWarning(path);
    return action(ctx);
  };
}

cli::CommandAction EntryAction(const CommandEntry& e) {
  const definitions::Action action = e.def->action;
  cli::CommandAction run = ActionWrapper(action.run, definitions::RunContext(), definitions::RunUI());
  if (e.warn) run = Warned(std::move(run), e.path, e.structure);
  return [action, run = std::move(run)](cli::InvocationContext& ctx) {
    if (action.prepare != nullptr) action.prepare();
    return run(ctx);
  };
}

void Complete(cli::CommandRecord& r) {
  const CommandEntry& e = *static_cast<const CommandEntry*>(r.Source);
  r.Complete = nullptr;
  if (e.IsGroup()) {
    r.Subcommands = LightRecords(SubcommandEntries(e));
    return;
  }
  cli::CommandRecord full = definitions::GetCommand(*e.def);
  r.Usage = std::move(full.Usage);
  r.Flags = std::move(full.Flags);
  if (e.def->action.run != nullptr) r.Action = EntryAction(e);
}

}  // namespace

std::vector<cli::CommandRecord> LightRecords(std::vector<CommandEntry> entries) {
  std::vector<cli::CommandRecord> out;
  out.reserve(entries.size());
  for (CommandEntry& e : entries) {
    if (e.def == nullptr) {
      cli::CommandRecord help = HelpRecord(e);
      help.Action = ActionWrapper(help.Action, definitions::RunContext(), definitions::RunUI());
      out.push_back(std::move(help));
      continue;
    }
    const CommandEntry& kept = Entries().emplace_back(std::move(e));
    cli::CommandRecord r = Light(kept);
    r.Complete = Complete;
    r.Source = &kept;
    out.push_back(std::move(r));
  }
  return out;
}

cli::CommandRecord FullRecord(const CommandEntry& entry) {
  if (entry.def == nullptr) return HelpRecord(entry);
  cli::CommandRecord r = Light(entry);
  if (entry.IsGroup()) return r;
  cli::CommandRecord full = definitions::GetCommand(*entry.def);
  r.Usage = std::move(full.Usage);
  r.Flags = std::move(full.Flags);
  return r;
}

}  // namespace qv::plugin::core

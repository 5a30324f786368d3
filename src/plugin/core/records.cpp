#include "plugin/core/records.hpp"

#include <algorithm>
#include <deque>
#include <optional>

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
  const CommandView def = e.def;
  if (!def.description().empty()) return TranslateText(def.description());
  if (def.IsGroup() && definitions::CommandDescriptions().contains(def.name()))
    return definitions::CommandDescriptions().at(def.name());
  return "";
}

std::string Category(const CommandEntry& e) {
  if (!e.category) return "";
  if (e.IsGroup()) return definitions::CategoryTitle(e.def.category());
  return std::string(definitions::CategoryName(e.def.category()));
}

cli::CommandRecord Light(const CommandEntry& e) {
  cli::CommandRecord r;
  r.Name = e.name;
  if (e.aliases) r.Aliases.assign(e.def.aliases().begin(), e.def.aliases().end());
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
  const definitions::Action action = e.def.action();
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
  cli::CommandRecord full = definitions::GetCommand(e.def);
  r.Usage = std::move(full.Usage);
  r.Flags = std::move(full.Flags);
  if (e.def.action().run != nullptr) r.Action = EntryAction(e);
}

cli::CommandRecord WrappedHelp(const CommandEntry& e) {
  cli::CommandRecord help = HelpRecord(e);
  help.Action = ActionWrapper(help.Action, definitions::RunContext(), definitions::RunUI());
  return help;
}

// The top-level commands of a behaviour, walked from the tables when a run looks one
// up or lists them: a run that names no command walks nothing, and a lookup makes the
// entry and record of the one command it finds.
class EntrySource : public cli::CommandSource {
 public:
  explicit EntrySource(CommandBehavior behavior) : behavior_(behavior) {}

  cli::CommandRecord* Find(std::string_view name) override {
    for (const Found& f : found_)
      if (f.name == name) return f.record;
    std::optional<CommandEntry> entry;
    WalkTopLevelEntries(
        behavior_,
        [&](const EntryView& e) {
          entry = e.Entry();
          return false;
        },
        name);
    cli::CommandRecord* record = nullptr;
    if (entry) {
      // One record for each command, whichever of its names found it.
      for (const auto& made : made_)
        if (made->entry.def == entry->def && made->entry.name == entry->name) record = &made->record;
      if (record == nullptr) {
        auto& made = made_.emplace_back(std::make_unique<Made>());
        made->entry = std::move(*entry);
        made->record = Record(made->entry);
        record = &made->record;
      }
    }
    found_.push_back({std::string(name), record});
    return record;
  }

  // Every behaviour's set holds the help command: the application asks before every run.
  bool Has(std::string_view name) override { return name == "help" || Find(name) != nullptr; }

  void List(std::vector<cli::CommandSummary>& out) override {
    if (!listed_) listed_ = TopLevelEntries(behavior_);
    out.reserve(out.size() + listed_->size());
    for (const CommandEntry& e : *listed_) {
      cli::CommandSummary s{e.name, {}, TopLevelDescription(e), {}, e.hidden};
      if (e.def) {
        if (e.aliases) s.Aliases.assign(e.def.aliases().begin(), e.def.aliases().end());
        s.Category = Category(e);
      } else if (e.aliases) {
        s.Aliases = {"h"};
      }
      out.push_back(std::move(s));
    }
  }

 private:
  static std::string TopLevelDescription(const CommandEntry& e) {
    if (!e.def) return HelpRecord(e).Description;
    std::string d = Description(e);
    return definitions::IsBetaCmd(e.name) ? definitions::AddBetaTag(d) : d;
  }

  static cli::CommandRecord Record(const CommandEntry& e) {
    if (!e.def) return WrappedHelp(e);
    cli::CommandRecord r = Light(e);
    r.Description = TopLevelDescription(e);
    r.Source = &e;
    Complete(r);
    return r;
  }

  // A command a lookup found: its entry, which its record points to, and the record.
  struct Made {
    CommandEntry entry;
    cli::CommandRecord record;
  };
  // A name looked up before, and what it found (null: nothing).
  struct Found {
    std::string name;
    cli::CommandRecord* record;
  };

  CommandBehavior behavior_;
  std::vector<std::unique_ptr<Made>> made_;
  std::vector<Found> found_;
  std::optional<std::vector<CommandEntry>> listed_;
};

}  // namespace

std::shared_ptr<cli::CommandSource> TopLevelSource(CommandBehavior behavior) {
  return std::make_shared<EntrySource>(behavior);
}

std::vector<cli::CommandRecord> LightRecords(std::vector<CommandEntry> entries) {
  std::vector<cli::CommandRecord> out;
  out.reserve(entries.size());
  for (CommandEntry& e : entries) {
    if (!e.def) {
      out.push_back(WrappedHelp(e));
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
  if (!entry.def) return HelpRecord(entry);
  if (entry.IsGroup()) return Light(entry);
  // The leaf's record as its definition gives it, under the entry's name and marks.
  cli::CommandRecord r = definitions::GetCommand(entry.def);
  r.Name = entry.name;
  if (!entry.aliases) r.Aliases.clear();
  if (!entry.category) r.Category.clear();
  r.Hidden = entry.hidden;
  return r;
}

}  // namespace qv::plugin::core

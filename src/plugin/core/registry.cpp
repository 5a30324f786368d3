#include "plugin/core/registry.hpp"

#include <algorithm>

#include "plugin/featureflag/featureflag.hpp"
#include "support/error.hpp"

namespace qv::plugin::core {

namespace {

constexpr std::string_view kFamilyOrderNames[] = {"target",
                                                  "region",
                                                  "zone",
                                                  "image",
                                                  "key",
                                                  "instance",
                                                  "dedicated-host",
                                                  "placement-group",
                                                  "bare-metal-server",
                                                  "vpc",
                                                  "subnet",
                                                  "floating-ip",
                                                  "public-gateway",
                                                  "network-acl",
                                                  "security-group",
                                                  "flow-log",
                                                  "instance-template",
                                                  "endpoint-gateway",
                                                  "load-balancer",
                                                  "ike-policy",
                                                  "ipsec-policy",
                                                  "vpn-gateway",
                                                  "vpn-server",
                                                  "volume",
                                                  "share",
                                                  "snapshot",
                                                  "backup-policy",
                                                  "instance-group"};

constexpr size_t kFamilyCount = std::size(kFamilyOrderNames);

// The registered families by their place in the order.
Family g_families[kFamilyCount];

using definitions::CommandItems;

bool Present(const CommandView& def) { return def.when().Holds() && def.name() != "help"; }
bool Hidden(const CommandView& def) { return !def.shown().Holds(); }

bool HasAlias(const CommandView& def, std::string_view alias) {
  for (std::string_view a : def.aliases())
    if (a == alias) return true;
  return false;
}

bool LegacyWarnings() { return PluginCommandBehavior().value == 2; }

bool HasAction(const CommandView& def) { return def.action().run != nullptr; }

void AppendPlural(std::string& out, std::string_view base) {
  if (base.ends_with("x")) {
    out += base;
    out += "es";
  } else if (base.ends_with("policy")) {
    out += base.substr(0, base.size() - 1);
    out += "ies";
  } else {
    out += base;
    out += 's';
  }
}

std::string Joined(std::string_view a, char sep, std::string_view b) {
  std::string out;
  out.reserve(a.size() + 1 + b.size());
  out += a;
  out += sep;
  out += b;
  return out;
}

// Appends a subcommand's flattened name under its parent's flattened name and path to
// `out`, which holds the parent's name at `parent_name_at`.
void AppendFlattenedName(std::string& out, std::string_view name, size_t parent_name_at, size_t parent_name_size,
                         std::string_view parent_path) {
  // Room first, so that the views below stay where they point while `out` grows.
  out.reserve(out.size() + parent_name_size + parent_path.size() + name.size() + 8);
  const std::string_view parent_name = std::string_view(out).substr(parent_name_at, parent_name_size);
  // Beyond two levels the parent's flattened name is the base, not its path.
  const std::string_view base = parent_path.find(' ') != std::string_view::npos ? parent_name : parent_path;
  if (name == "get") {
    out += base;
  } else if (name == "list") {
    AppendPlural(out, base);
  } else {
    out += parent_name;
    if (name == "s-delete") {
      out += "s-delete";
    } else {
      out += '-';
      out += name;
    }
  }
}

// Walks the command set of a behaviour: each command is handed over as a view into the
// walk's own name and path buffers, which only grow.
class Walk {
 public:
  using Each = std::function<bool(const EntryView&)>;
  explicit Walk(const Each& each) : each_(each), warnings_(LegacyWarnings()) {}

  // The marks every command handed over gets: hidden, without its category, and
  // whether it is one of the application's own list.
  bool hide = false;
  bool no_categories = false;
  bool top_level = true;
  // When set, only the commands of this name or alias are handed over.
  std::string_view named;

  // Flattened below, under a parent's flattened name and path; without a parent name the
  // commands are top-level ones.
  bool Flattened(bool hidden, std::string_view parent_name, std::string_view parent_path, CommandItems commands) {
    names_.assign(parent_name);
    path_.assign(parent_path);
    return Flattened(hidden, parent_name.empty() ? kNone : 0, parent_name.size(), commands);
  }

  // The leaves of `commands` and of their subgroups under their flattened names, the
  // parent's name standing at `parent_name_at` of the name buffer (kNone: the commands
  // are top-level ones, which keep their names) and its path in the path buffer. False
  // once `each` asked to stop.
  bool Flattened(bool hidden, size_t parent_name_at, size_t parent_name_size, CommandItems commands) {
    const bool top = parent_name_at == kNone;
    for (const CommandView def : commands) {
      if (!Present(def)) continue;
      const size_t parent_path = path_.size();
      const size_t name_at = names_.size();
      EntryView e;
      e.def = def;
      e.hidden = Hidden(def);
      const std::string_view name = def.name();
      if (top) {
        names_ += name;
        path_.assign(name);
      } else {
        AppendFlattenedName(names_, name, parent_name_at, parent_name_size,
                            std::string_view(path_).substr(0, parent_path));
        path_ += ' ';
        path_ += name;
        e.hidden = e.hidden || hidden;
        e.warn = warnings_ && HasAction(def);
      }
      const size_t name_size = names_.size() - name_at;
      bool more = true;
      if (def.IsGroup()) {
        more = Flattened(e.hidden, name_at, name_size, def.subcommands());
      } else {
        e.name = std::string_view(names_).substr(name_at, name_size);
        e.path = path_;
        more = Hand(e);
      }
      names_.resize(name_at);
      path_.resize(parent_path);
      if (!more) return false;
    }
    return true;
  }

  // Every present top-level command of the families, in order, flattened.
  bool Flattened(bool groups_only) {
    for (const Family& f : g_families) {
      const CommandItems top = f.commands();
      for (size_t i = 0; i < top.size(); ++i) {
        const CommandView def = top[i];
        if (Present(def) && (!groups_only || def.IsGroup()) && MayHoldNamed(def))
          if (!Flattened(false, kNone, 0, top.Sub(i, 1))) return false;
      }
    }
    return groups_only || Help(true);
  }

  // The families' top-level commands under their own names (only the groups), then the
  // help command.
  bool Hierarchy(bool groups_only) {
    for (const Family& f : g_families)
      for (const CommandView def : f.commands()) {
        if (!Present(def) || (groups_only && !def.IsGroup())) continue;
        EntryView e;
        e.name = def.name();
        e.def = def;
        e.path = e.name;
        e.hidden = Hidden(def);
        e.aliases = false;
        if (!Hand(e)) return false;
      }
    return groups_only || Help(false);
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  bool Help(bool aliases) {
    EntryView e;
    e.name = "help";
    e.path = "help";
    e.hidden = true;
    e.aliases = aliases;
    return Hand(e);
  }

  bool Hand(EntryView& e) {
    e.top_level = top_level;
    if (hide) e.hidden = true;
    if (no_categories) e.category = false;
    if (!named.empty() && !e.Named(named)) return true;
    return each_(e);
  }

  // Whether a present leaf below `group`, through present groups, has `named` for an alias.
  bool AliasBelow(const CommandView& group) const {
    for (const CommandView def : group.subcommands()) {
      if (!Present(def)) continue;
      if (def.IsGroup() ? AliasBelow(def) : HasAlias(def, named)) return true;
    }
    return false;
  }

  // Whether the flattened commands of a top-level command may hold `named`. The
  // flattened name of every leaf below a group begins with the group's name, short of
  // its last letter at most (policy, policies): the names of a group that `named` does
  // not begin so are never made, and only the leaves' aliases are looked at.
  bool MayHoldNamed(const CommandView& top) const {
    if (named.empty() || !top.IsGroup()) return true;
    const std::string_view name = top.name();
    if (named.starts_with(name.substr(0, name.empty() ? 0 : name.size() - 1))) return true;
    return AliasBelow(top);
  }

  const Each& each_;
  bool warnings_;
  std::string names_;
  std::string path_;
};

CommandEntry HelpEntry(std::string path, bool aliases, bool top_level) {
  CommandEntry e;
  e.name = "help";
  e.path = std::move(path);
  e.hidden = true;
  e.aliases = aliases;
  e.top_level = top_level;
  return e;
}

// Calls `each` with every present top-level command of the families, in order.
template <class F>
void ForEachTopLevel(F each) {
  for (const Family& f : g_families)
    for (const CommandView def : f.commands())
      if (Present(def)) each(def);
}

}  // namespace

constinit const std::span<const std::string_view> kFamilyOrder{kFamilyOrderNames};

void RegisterFamily(const Family& family) {
  auto at = std::find(std::begin(kFamilyOrderNames), std::end(kFamilyOrderNames), family.name);
  if (at == std::end(kFamilyOrderNames)) throw FatalError("unknown command family '" + std::string(family.name) + "'");
  g_families[at - std::begin(kFamilyOrderNames)] = family;
}

std::vector<const Family*> Families() {
  std::vector<const Family*> out;
  for (const Family& f : g_families)
    if (!f.name.empty()) out.push_back(&f);
  return out;
}

CommandEntry EntryView::Entry() const {
  CommandEntry e;
  e.name = std::string(name);
  e.def = def;
  e.path = std::string(path);
  e.hidden = hidden;
  e.aliases = aliases;
  e.category = category;
  e.top_level = top_level;
  e.warn = warn;
  e.structure = structure;
  return e;
}

bool EntryView::Named(std::string_view word) const {
  if (name == word) return true;
  if (!aliases) return false;
  if (!def) return word == "h";  // the help command's alias
  return HasAlias(def, word);
}

void WalkTopLevelEntries(CommandBehavior behavior, const std::function<bool(const EntryView&)>& each,
                         std::string_view named) {
  // The walk asks for the same few flags at command after command.
  const HeldFeatureFlags held;
  Walk walk(each);
  walk.named = named;
  switch (behavior.value) {
    case 0:
      walk.no_categories = true;
      walk.Flattened(false);
      return;
    case 1:
      walk.no_categories = true;
      walk.hide = true;
      if (!walk.Hierarchy(true)) return;
      walk.hide = false;
      walk.Flattened(false);
      return;
    case 2:
      if (!walk.Hierarchy(false)) return;
      walk.hide = true;
      walk.Flattened(true);
      return;
    case 3:
    case 4:
      walk.Hierarchy(false);
      return;
  }
  throw FatalError("Impossible behavior type");
}

std::vector<CommandEntry> TopLevelEntries(CommandBehavior behavior) {
  std::vector<CommandEntry> out;
  out.reserve(512);
  WalkTopLevelEntries(behavior, [&](const EntryView& e) {
    out.push_back(e.Entry());
    return true;
  });
  return out;
}

std::vector<CommandEntry> SubcommandEntries(const CommandEntry& group) {
  std::vector<CommandEntry> out;
  const bool warnings = LegacyWarnings();
  for (const CommandView def : group.def.subcommands()) {
    if (!Present(def)) continue;
    CommandEntry e;
    e.name = std::string(def.name());
    e.def = def;
    e.path = Joined(group.path, ' ', e.name);
    e.hidden = Hidden(def);
    e.aliases = false;
    // A hierarchy get of a top-level group is the legacy form of the group's bare name.
    e.warn = warnings && group.top_level && def.name() == "get" && HasAction(def);
    e.structure = true;
    out.push_back(std::move(e));
  }
  out.push_back(HelpEntry(Joined(group.path, ' ', "help"), false, false));
  return out;
}

std::vector<CommandEntry> GetFlattenedCommands(bool hidden, std::string_view parent_name, std::string_view parent_path,
                                               CommandItems commands) {
  std::vector<CommandEntry> out;
  const Walk::Each each = [&](const EntryView& e) {
    out.push_back(e.Entry());
    return true;
  };
  Walk walk(each);
  walk.top_level = false;
  walk.Flattened(hidden, parent_name, parent_path, commands);
  return out;
}

bool HasSubcommand(std::string_view group, std::string_view name) {
  CommandView top;
  ForEachTopLevel([&](const CommandView& def) {
    if (!top && def.name() == group) top = def;
  });
  if (!top || !top.IsGroup()) return false;
  if (name == "help") return true;  // every group ends with the hidden help command
  for (const CommandView sub : top.subcommands())
    if (Present(sub) && sub.name() == name) return true;
  return false;
}

}  // namespace qv::plugin::core

#include "plugin/core/registry.hpp"

#include <algorithm>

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

bool Present(const CommandDef& def) { return def.when.Holds() && def.name != "help"; }
bool Hidden(const CommandDef& def) { return !def.shown.Holds(); }

bool LegacyWarnings() { return PluginCommandBehavior().value == 2; }

bool HasAction(const CommandDef& def) { return def.action.run != nullptr; }

std::string Plural(std::string_view base) {
  std::string out(base);
  if (base.ends_with("x")) return out + "es";
  if (base.ends_with("policy")) {
    out.pop_back();
    return out + "ies";
  }
  return out + "s";
}

std::string Joined(std::string_view a, char sep, std::string_view b) {
  std::string out;
  out.reserve(a.size() + 1 + b.size());
  out += a;
  out += sep;
  out += b;
  return out;
}

// A subcommand's flattened name under its parent's flattened name and path.
std::string FlattenedName(std::string_view name, std::string_view parent_name, std::string_view parent_path) {
  // Beyond two levels the parent's flattened name is the base, not its path.
  std::string_view base = parent_path.find(' ') != std::string_view::npos ? parent_name : parent_path;
  if (name == "get") return std::string(base);
  if (name == "list") return Plural(base);
  if (name == "s-delete") return std::string(parent_name) + "s-delete";
  return Joined(parent_name, '-', name);
}

// Appends the leaves of command lists under their flattened names.
class Flattener {
 public:
  explicit Flattener(std::vector<CommandEntry>& out) : out_(out), warnings_(LegacyWarnings()) {}

  // `path` is the parent's path, which the walk extends and restores.
  void Add(bool hidden, std::string_view parent_name, std::string& path, std::span<const CommandDef> commands) {
    for (const CommandDef& def : commands) {
      if (!Present(def)) continue;
      const size_t parent_path = path.size();
      CommandEntry e;
      e.def = &def;
      e.hidden = Hidden(def);
      if (parent_name.empty()) {
        e.name = std::string(def.name);
        path.assign(def.name);
      } else {
        e.name = FlattenedName(def.name, parent_name, path);
        path += ' ';
        path += def.name;
        e.hidden = e.hidden || hidden;
        e.warn = warnings_ && HasAction(def);
      }
      if (def.IsGroup()) {
        Add(e.hidden, e.name, path, def.subcommands);
      } else {
        e.path = path;
        out_.push_back(std::move(e));
      }
      path.resize(parent_path);
    }
  }

 private:
  std::vector<CommandEntry>& out_;
  bool warnings_;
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
    for (const CommandDef& def : f.commands)
      if (Present(def)) each(def);
}

std::vector<CommandEntry> Hierarchy(bool groups_only) {
  std::vector<CommandEntry> out;
  ForEachTopLevel([&](const CommandDef& def) {
    if (groups_only && !def.IsGroup()) return;
    CommandEntry e;
    e.name = std::string(def.name);
    e.def = &def;
    e.path = e.name;
    e.hidden = Hidden(def);
    e.aliases = false;
    e.top_level = true;
    out.push_back(std::move(e));
  });
  if (!groups_only) out.push_back(HelpEntry("help", false, true));
  return out;
}

std::vector<CommandEntry> Flattened(bool groups_only) {
  std::vector<CommandEntry> out;
  out.reserve(256);
  Flattener flattener(out);
  std::string path;
  ForEachTopLevel([&](const CommandDef& def) {
    if (!groups_only || def.IsGroup()) flattener.Add(false, "", path, std::span<const CommandDef>(&def, 1));
  });
  if (!groups_only) out.push_back(HelpEntry("help", true, true));
  for (CommandEntry& e : out) e.top_level = true;
  return out;
}

std::vector<CommandEntry> Hide(std::vector<CommandEntry> entries) {
  for (CommandEntry& e : entries) e.hidden = true;
  return entries;
}

std::vector<CommandEntry> NoCategories(std::vector<CommandEntry> entries) {
  for (CommandEntry& e : entries) e.category = false;
  return entries;
}

std::vector<CommandEntry> Join(std::vector<CommandEntry> a, std::vector<CommandEntry> b) {
  std::move(b.begin(), b.end(), std::back_inserter(a));
  return a;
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

std::vector<CommandEntry> TopLevelEntries(CommandBehavior behavior) {
  switch (behavior.value) {
    case 0:
      return NoCategories(Flattened(false));
    case 1:
      return NoCategories(Join(Hide(Hierarchy(true)), Flattened(false)));
    case 2:
      return Join(Hierarchy(false), Hide(Flattened(true)));
    case 3:
    case 4:
      return Hierarchy(false);
  }
  throw FatalError("Impossible behavior type");
}

std::vector<CommandEntry> SubcommandEntries(const CommandEntry& group) {
  std::vector<CommandEntry> out;
  const bool warnings = LegacyWarnings();
  for (const CommandDef& def : group.def->subcommands) {
    if (!Present(def)) continue;
    CommandEntry e;
    e.name = std::string(def.name);
    e.def = &def;
    e.path = Joined(group.path, ' ', e.name);
    e.hidden = Hidden(def);
    e.aliases = false;
    // A hierarchy get of a top-level group is the legacy form of the group's bare name.
    e.warn = warnings && group.top_level && def.name == "get" && HasAction(def);
    e.structure = true;
    out.push_back(std::move(e));
  }
  out.push_back(HelpEntry(Joined(group.path, ' ', "help"), false, false));
  return out;
}

std::vector<CommandEntry> GetFlattenedCommands(bool hidden, std::string_view parent_name, std::string_view parent_path,
                                               std::span<const CommandDef> commands) {
  std::vector<CommandEntry> out;
  std::string path(parent_path);
  Flattener(out).Add(hidden, parent_name, path, commands);
  return out;
}

bool HasSubcommand(std::string_view group, std::string_view name) {
  const CommandDef* top = nullptr;
  ForEachTopLevel([&](const CommandDef& def) {
    if (top == nullptr && def.name == group) top = &def;
  });
  if (top == nullptr || !top->IsGroup()) return false;
  if (name == "help") return true;  // every group ends with the hidden help command
  for (const CommandDef& sub : top->subcommands)
    if (Present(sub) && sub.name == name) return true;
  return false;
}

}  // namespace qv::plugin::core

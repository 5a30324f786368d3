#include "plugin/core/registry.hpp"

#include <algorithm>
#include <map>

#include "plugin/core/published.hpp"
#include "plugin/help/help.hpp"
#include "support/error.hpp"

namespace qv::plugin::core {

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

constexpr std::string_view kSetupOrderNames[] = {"target",
                                                   "region",
                                                   "zone",
                                                   "image",
                                                   "instance",
                                                   "key",
                                                   "bare-metal-server",
                                                   "network-acl",
                                                   "security-group",
                                                   "floating-ip",
                                                   "public-gateway",
                                                   "subnet",
                                                   "vpc",
                                                   "load-balancer",
                                                   "ike-policy",
                                                   "ipsec-policy",
                                                   "vpn-gateway",
                                                   "vpn-server",
                                                   "flow-log",
                                                   "endpoint-gateway",
                                                   "dedicated-host",
                                                   "placement-group",
                                                   "volume",
                                                   "instance-template",
                                                   "share",
                                                   "snapshot",
                                                   "backup-policy",
                                                   "instance-group"};

constinit const std::span<const std::string_view> kFamilyOrder{kFamilyOrderNames};
constinit const std::span<const std::string_view> kSetupOrder{kSetupOrderNames};

namespace {

std::map<std::string, Family, std::less<>>& Registered() {
  static std::map<std::string, Family, std::less<>> families;
  return families;
}

std::vector<const Family*> InOrder(std::span<const std::string_view> order) {
  std::vector<const Family*> out;
  for (std::string_view name : order)
    if (auto it = Registered().find(name); it != Registered().end()) out.push_back(&it->second);
  return out;
}

bool HasSubcommands(const CommandRecord& c) { return !c.Subcommands.empty(); }

// A legacy command in behaviour 2 first says which command replaces it.
void warn(CommandRecord& command, const std::string& path, bool running_structure_cmd) {
  if (PluginCommandBehavior().value != 2 || !command.Action) return;
  command.Action = [inner = command.Action, path, running_structure_cmd](cli::InvocationContext& ctx) {
    if (!running_structure_cmd || ImpliedGetByArgs()) PrintLegacyWarning(path);
    return inner(ctx);
  };
}

std::string Plural(const std::string& base) {
  if (base.ends_with("x")) return base + "es";
  if (base.ends_with("policy")) return base.substr(0, base.size() - 1) + "ies";
  return base + "s";
}

Commands Hierarchy(const Commands& commands, bool groups_only) {
  Commands out;
  for (const CommandRecord& c : commands) {
    if (groups_only && !HasSubcommands(c)) continue;
    CommandRecord copy = c;
    for (CommandRecord& sub : copy.Subcommands)
      if (sub.Name == "get") warn(sub, c.Name + " get", true);
    out.push_back(std::move(copy));
  }
  return out;
}

Commands Flattened(const Commands& commands, bool groups_only) {
  Commands selected;
  for (const CommandRecord& c : commands)
    if (!groups_only || HasSubcommands(c)) selected.push_back(c);
  return getFlattenedCommands(false, "", "", selected);
}

Commands Hide(Commands commands) {
  for (CommandRecord& c : commands) c.Hidden = true;
  return commands;
}

Commands NoCategories(Commands commands) {
  for (CommandRecord& c : commands) c.Category.clear();
  return commands;
}

Commands Join(Commands a, Commands b) {
  a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
  return a;
}

Commands WithoutAliases(Commands commands) {
  removeAliases(commands);
  return commands;
}

}  // namespace

void RegisterFamily(Family family) {
  if (std::find(kFamilyOrder.begin(), kFamilyOrder.end(), family.name) == kFamilyOrder.end())
    throw FatalError("unknown command family '" + family.name + "'");
  std::string name = family.name;
  Registered()[name] = std::move(family);
}

std::vector<const Family*> Families() { return InOrder(kFamilyOrder); }

Commands BuildCLICommands(const std::vector<const Family*>& families) {
  Commands all;
  for (const Family* f : families)
    if (f->commands) all = Join(std::move(all), f->commands());
  return help::Register(std::move(all));
}

const Commands& GetCLICommands() {
  static const Commands registry = BuildCLICommands(Families());
  return registry;
}

void setupActionHandlers(sdk::context::PluginContext& context, sdk::terminal::UI& ui) {
  static std::map<std::string, bool, std::less<>> created;
  for (const Family* f : InOrder(kSetupOrder)) {
    if (!f->setup || created[f->name]) continue;
    f->setup(ui, context);
    created[f->name] = true;
  }
}

Commands CLICommands(const Commands& commands) { return CLICommandsWithBehavior(commands, PluginCommandBehavior()); }

Commands CLICommandsWithBehavior(const Commands& commands, CommandBehavior behavior) {
  switch (behavior.value) {
    case 0:
      return NoCategories(Flattened(commands, false));
    case 1:
      return NoCategories(Join(Hide(WithoutAliases(Hierarchy(commands, true))), Flattened(commands, false)));
    case 2:
      return Join(WithoutAliases(Hierarchy(commands, false)), Hide(Flattened(commands, true)));
    case 3:
    case 4:
      return WithoutAliases(Hierarchy(commands, false));
  }
  throw FatalError("Impossible behavior type");
}

Commands getFlattenedCommands(bool hidden, std::string_view parent_name, std::string_view parent_path,
                              const Commands& commands) {
  Commands out;
  for (const CommandRecord& c : commands) {
    CommandRecord copy = c;
    std::string path = c.Name;
    if (!parent_name.empty()) {
      if (c.Name == "help") continue;
      path = std::string(parent_path) + " " + c.Name;
      // Beyond two levels the parent's flattened name is the base, not its path.
      std::string base(parent_path.find(' ') != std::string_view::npos ? parent_name : parent_path);
      if (c.Name == "get")
        copy.Name = base;
      else if (c.Name == "list")
        copy.Name = Plural(base);
      else if (c.Name == "s-delete")
        copy.Name = std::string(parent_name) + "s-delete";
      else
        copy.Name = std::string(parent_name) + "-" + c.Name;
      copy.Hidden = c.Hidden || hidden;
      warn(copy, path, false);
    }
    if (HasSubcommands(c)) {
      out = Join(std::move(out), getFlattenedCommands(copy.Hidden, copy.Name, path, c.Subcommands));
    } else {
      out.push_back(std::move(copy));
    }
  }
  return out;
}

void removeAliases(Commands& commands) {
  for (CommandRecord& c : commands) {
    c.Aliases.clear();
    removeAliases(c.Subcommands);
  }
}

}  // namespace qv::plugin::core

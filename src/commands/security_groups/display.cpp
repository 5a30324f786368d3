/*
 * Renders security groups and their rules, network interfaces and targets in the terminal: tables
 * for lists and key/value views for single records. Record fields may be absent, and absent
 * records are replaced by empty ones rather than skipped. All printers share one lazily built set
 * of translated headings. `PrintSecurityGroup` prints its own key/value block first, then nests
 * the rule, target or interface tables under section titles.
 */
#include "commands/security_groups/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::security_groups {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the family's views, translated once.
struct Headings {
  // Each heading is translated when the first call to `H()` builds the struct, not once per row.
  std::string VPC = TranslateText("VPC"), ResourceGroup = TranslateText("Resource group"),
              Rules = TranslateText("Rules"), Interfaces = TranslateText("Network interfaces"),
              Targets = TranslateText("Targets"), Direction = TranslateText("Direction"),
              IPVersion = TranslateText("IP version"), Protocol = TranslateText("Protocol"),
              Remote = TranslateText("Remote"), Type = TranslateText("Type"), Code = TranslateText("Code"),
              Ports = TranslateText("Ports:"), Min = TranslateText("Min"), Max = TranslateText("Max"),
              InstanceID = TranslateText("Instance ID"), ResourceType = TranslateText("Resource Type"),
              Href = TranslateText("Href");
};
// A function-local static, so the headings are built on first use and that initialization is
// thread-safe under C++11 rules.
const Headings& H() {
  static const Headings h;
  return h;
}

// Example: an ICMP rule with type 8 and code 0 gives "icmp Type=8,Code=0". A TCP rule with ports 4
// to 22 gives "tcp Ports:Min=4,Max=22". "all" stays bare. A port of 0 is treated as unset and left
// out.
std::string ProtocolCell(const models::SecurityGroupRule& r) {
  std::string cell = r.Protocol;
  if (r.Protocol == "icmp") {
    if (r.Type) cell += " " + H().Type + "=" + std::to_string(*r.Type);
    if (r.Code) cell += "," + H().Code + "=" + std::to_string(*r.Code);
  } else if (r.Protocol != "all") {
    if (r.PortMin != 0) cell += " " + H().Ports + H().Min + "=" + std::to_string(r.PortMin);
    if (r.PortMax != 0) cell += "," + H().Max + "=" + std::to_string(r.PortMax);
  }
  return cell;
}

// Prefers the address, then the CIDR block, then the group name. An absent remote is a dash, but a
// remote with all three empty yields an empty cell.
std::string RemoteCell(const std::optional<models::SecurityGroupRuleRemote>& remote) {
  if (!remote) return "-";
  if (!remote->Address.empty()) return remote->Address;
  if (!remote->CidrBlock.empty()) return remote->CidrBlock;
  return remote->Name;
}

// A section title: a key/value table of the one title row.
void Section(UI& ui, const std::string& title) { common::PrintKeyValues(ui, {{title, ""}}); }

// An absent list counts as zero, so callers need no separate null check.
template <class T>
size_t Count(const std::optional<Items<T>>& items) {
  return items ? items->size() : 0;
}

}  // namespace

bool GroupLess(const std::optional<models::SecurityGroup>& a, const std::optional<models::SecurityGroup>& b) {
  return common::NamedBefore(a, b, &models::SecurityGroup::Vpc);
}

void PrintSecurityGroupTable(UI& ui, const std::vector<const std::optional<models::SecurityGroup>*>& groups,
                             bool numbered) {
  // An empty list prints a message instead of a table of bare headings.
  if (groups.empty()) {
    ui.Print(TranslateText("No security groups were found."));
    return;
  }
  const auto& t = Titles();
  std::vector<std::string> headings{t.ID, t.Name, H().Rules, H().Interfaces, H().VPC, H().ResourceGroup};
  // A numbered table gets an untitled first column holding 1, 2, 3 and so on.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  // An absent record is shown as this empty one, so its row still appears, with zero counts.
  const models::SecurityGroup none{};
  // Three buffers are needed because one row views up to three numbers at once. Each buffer is
  // overwritten on the next row.
  common::DecimalText number, rules, interfaces;
  for (const auto* item : groups) {
    const models::SecurityGroup& g = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    std::string_view row[7];
    // Seven slots hold the six cells plus the optional number column. `k` ends at 6 or 7.
    size_t k = 0;
    if (numbered) row[k++] = number.Of(++n);
    for (std::string_view cell : {common::OrDashView(g.ID), common::OrDashView(g.Name),
                                  rules.Of(static_cast<int64_t>(Count(g.Rules))),
                                  interfaces.Of(static_cast<int64_t>(Count(g.NetworkInterfaces))),
                                  common::NameOrIDView(g.Vpc), common::NameOrIDView(g.ResourceGroup)})
      row[k++] = cell;
    table->AddViews(std::span<const std::string_view>(row, k));
  }
  table->Print();
}

void PrintSecurityGroup(UI& ui, const models::SecurityGroup& g) {
  const auto& t = Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(g.ID)},
                              {t.Name, OrDash(g.Name)},
                              {t.CRN, OrDash(g.Crn)},
                              {t.Created, common::DisplayCreatedAt(g.CreatedAt)},
                              {H().VPC, common::PrintResourceReference(g.Vpc)},
                              {H().ResourceGroup, common::PrintResourceReference(g.ResourceGroup)}});
  // The rules section appears only when at least one rule exists.
  if (Count(g.Rules) > 0) {
    Section(ui, H().Rules);
    PrintSecurityGroupRules(ui, *g.Rules);
  }
  // With the target feature on, the targets section is always printed, even when empty, and
  // replaces the interfaces section. Without the feature, interfaces show only when present.
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET")) {
    Section(ui, H().Targets);
    PrintTargets(ui, g.Targets.value_or(Items<models::SecurityGroupTargetReference>{}));
  } else if (Count(g.NetworkInterfaces) > 0) {
    Section(ui, H().Interfaces);
    PrintSecurityGroupInterfaces(ui, *g.NetworkInterfaces);
  }
}

void PrintSecurityGroupRules(UI& ui, const Items<models::SecurityGroupRule>& rules) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, H().Direction, H().IPVersion, H().Protocol, H().Remote});
  for (const auto& item : rules) {
    models::SecurityGroupRule r = item.value_or(models::SecurityGroupRule{});
    table->Add({OrDash(r.ID), OrDash(r.Direction), OrDash(r.IPVersion), ProtocolCell(r), RemoteCell(r.Remote)});
  }
  table->Print();
}

void PrintRule(UI& ui, const models::SecurityGroupRule& r) {
  const auto& t = Titles();
  // ICMP type and code are optional, so a missing one prints as a dash. Ports are plain integers,
  // where 0 means unset.
  auto number = [](std::optional<int64_t> n) { return n ? std::to_string(*n) : std::string("-"); };
  auto port = [](int64_t n) { return n != 0 ? std::to_string(n) : std::string("-"); };
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(r.ID)},
                                             {H().Direction, OrDash(r.Direction)},
                                             {H().IPVersion, r.IPVersion},
                                             {H().Protocol, r.Protocol}};
  if (r.Protocol == "icmp") {
    rows.push_back({TranslateText("ICMP type"), number(r.Type)});
    rows.push_back({TranslateText("ICMP code"), number(r.Code)});
  } else if (r.Protocol != "all") {
    rows.push_back({TranslateText("Min destination port"), port(r.PortMin)});
    rows.push_back({TranslateText("Max destination port"), port(r.PortMax)});
  }
  std::string remote = "-";
  // Unlike `RemoteCell`, a remote group is shown here by ID and name together.
  if (r.Remote)
    remote = !r.Remote->Address.empty()     ? r.Remote->Address
             : !r.Remote->CidrBlock.empty() ? r.Remote->CidrBlock
                                            : common::PrintIDAndName(r.Remote->ID, r.Remote->Name);
  rows.push_back({H().Remote, remote});
  common::PrintKeyValues(ui, rows);
}

void PrintSecurityGroupInterfaces(UI& ui, const Items<models::NetworkInterfaceReference>& nics) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Address, t.Name, H().InstanceID});
  for (const auto& item : nics) {
    models::NetworkInterfaceReference n = item.value_or(models::NetworkInterfaceReference{});
    table->Add({OrDash(n.ID), OrDash(n.PrimaryIPV4Address), OrDash(n.Name),
                common::GetInstanceIDFromNICHref(n.Href.value_or(""))});
  }
  table->Print();
}

void PrintTargets(UI& ui, const Items<models::SecurityGroupTargetReference>& targets) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, H().ResourceType, H().InstanceID});
  for (const auto& item : targets) {
    models::SecurityGroupTargetReference r = item.value_or(models::SecurityGroupTargetReference{});
    // Only `network_interface` targets yield an instance ID, read from the href. Other kinds show
    // a dash.
    std::string instance =
        r.ResourceType == "network_interface" ? common::GetInstanceIDFromNICHref(r.Href.value_or("")) : "-";
    table->Add({OrDash(r.ID), OrDash(r.Name), OrDash(r.ResourceType), instance});
  }
  table->Print();
}

void PrintTarget(UI& ui, const models::SecurityGroupTargetReference& target) {
  const auto& t = Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(target.ID)},
                              {t.Name, OrDash(target.Name)},
                              {H().Href, OrDash(target.Href)},
                              {H().ResourceType, OrDash(target.ResourceType)}});
}

}  // namespace qv::commands::security_groups

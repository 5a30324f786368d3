/*
 * Renders network ACL records as terminal tables and key/value views, working only from the models
 * handed in. The list view counts rules and subnets per ACL. The detail view prints the ACL's own
 * fields, then its rules, then its subnets. Before the rules are split by direction,
 * EvaluationOrder rebuilds their sequence from each rule's `before` link. Match values come from
 * ProtocolCell in the tables and from PrintNetworkACLRule in the single view, and both read
 * destination ports through DestinationPorts. All headings come from the one Headings instance
 * that H() returns.
 */
#include "commands/network_acls/display.hpp"

#include <list>

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::network_acls {

namespace {

using common::OrDash;
using common::Titles;
using models::NetworkACLRule;
using plugin::TranslateText;

// The headings of the family's views, translated once.
struct Headings {
  std::string VPC = TranslateText("VPC"), ResourceGroup = TranslateText("Resource group"),
              Rules = TranslateText("Rules"), Action = TranslateText("Action"), Direction = TranslateText("Direction"),
              IPVersion = TranslateText("IP version"), Protocol = TranslateText("Protocol"),
              Source = TranslateText("Source"), Destination = TranslateText("Destination"),
              Type = TranslateText("Type"), Code = TranslateText("Code"), Min = TranslateText("Min"),
              Max = TranslateText("Max"), SourcePorts = TranslateText("Source ports:"),
              DestinationPorts = TranslateText("Destination ports:"), ICMPType = TranslateText("ICMP type"),
              ICMPCode = TranslateText("ICMP code"), MinSourcePort = TranslateText("Min source port"),
              MaxSourcePort = TranslateText("Max source port"),
              MinDestinationPort = TranslateText("Min destination port"),
              MaxDestinationPort = TranslateText("Max destination port");
};
// A function-local static is constructed on the first call and then reused, so the translations
// run once, at first use, and not during static initialization.
const Headings& H() {
  static const Headings h;
  return h;
}

// An absent list counts as zero, so the list table shows 0 and the detail view skips that section;
// null items inside a present list still count.
template <class T>
size_t Count(const std::optional<Items<T>>& items) {
  return items ? items->size() : 0;
}

// The destination ports of a rule: port_min/port_max in generation 1,
// destination_port_min/destination_port_max otherwise.
std::pair<int64_t, int64_t> DestinationPorts(const NetworkACLRule& r) {
  if (plugin::CurrentGeneration == 1) return {r.PortMin, r.PortMax};
  return {r.DestinationPortMin, r.DestinationPortMax};
}

// One port range of a tcp or udp cell; a maximum without a minimum joins the text before.
void AppendPorts(std::string& cell, const std::string& label, int64_t min, int64_t max) {
  // A zero bound is treated as unset. Example: source 22..22 gives "\nSource ports:
  // Min=22,Max=22", while minimum 0 with maximum 80 adds only ",Max=80", joined to whatever the
  // cell already held.
  if (min != 0) cell += "\n" + label + " " + H().Min + "=" + std::to_string(min);
  if (max != 0) cell += "," + H().Max + "=" + std::to_string(max);
}

// The protocol with its match values; a tcp or udp cell takes a line per port range.
std::string ProtocolCell(const NetworkACLRule& r) {
  if (!r.Protocol) return "-";
  std::string cell = *r.Protocol;
  // Type and code are optionals, unlike ports, so a code of 0 still prints; type 8 with code 0
  // gives "icmp Type=8,Code=0" in the translated words.
  if (cell == "icmp") {
    if (r.Type) cell += " " + H().Type + "=" + std::to_string(*r.Type);
    if (r.Code) cell += "," + H().Code + "=" + std::to_string(*r.Code);
  } else if (cell != "all") {
    AppendPorts(cell, H().SourcePorts, r.SourcePortMin, r.SourcePortMax);
    auto [min, max] = DestinationPorts(r);
    AppendPorts(cell, H().DestinationPorts, min, max);
  }
  return cell;
}

// Prints a blank line and the direction word, then the table even when no rule falls in that
// direction, so both headings always appear; rows keep the order of `rules`.
void PrintDirRules(UI& ui, const std::string& word, const std::vector<const NetworkACLRule*>& rules) {
  ui.Print("");
  ui.Print(word);
  const auto& t = Titles();
  auto table =
      ui.Table({t.ID, t.Name, H().Action, H().IPVersion, H().Protocol, H().Source, H().Destination, t.Created});
  for (const NetworkACLRule* r : rules)
    table->Add({OrDash(r->ID), OrDash(r->Name), OrDash(r->Action), r->IPVersion.value_or("-"), ProtocolCell(*r),
                OrDash(r->Source), OrDash(r->Destination), OrDash(r->CreatedAt)});
  table->Print();
}

void PrintSubnets(UI& ui, const Items<api::ResourceReference>& subnets) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name});
  for (const auto& s : subnets) {
    // A null subnet entry becomes a default reference, so its row shows the default ID and name
    // rather than dashes.
    api::ResourceReference ref = s.value_or(api::ResourceReference{});
    table->Add({ref.ID, ref.Name});
  }
  table->Print();
}

// A section title: a key/value table of the one title row.
void Section(UI& ui, const std::string& title) { common::PrintKeyValues(ui, {{title, ""}}); }

}  // namespace

bool ACLLess(const std::optional<models::NetworkACL>& a, const std::optional<models::NetworkACL>& b) {
  return common::NamedBefore(a, b);
}

// Example with reply order A (no before), B (before A), C (no before): A gives [A]; B finds A and
// goes right after it, [A, B]; C finds nothing and goes to the front, [C, A, B]. Read back to
// front, this is B, A, C. B precedes A, and a rule with no `before` ends up last. The pointers
// point into `rules`, which must outlive the result.
std::vector<const NetworkACLRule*> EvaluationOrder(const Items<NetworkACLRule>& rules) {
  std::list<const NetworkACLRule*> placed;
  for (const auto& rule : rules) {
    if (!rule) continue;
    auto at = placed.end();
    // Only rules placed so far are searched, and the first ID match wins. A placed rule with a
    // null ID is never matched.
    if (rule->Before)
      for (auto it = placed.begin(); it != placed.end(); ++it)
        if ((*it)->ID && *(*it)->ID == rule->Before->ID) {
          at = it;
          break;
        }
    if (at == placed.end())
      placed.push_front(&*rule);
    else
      placed.insert(std::next(at), &*rule);
  }
  return {placed.rbegin(), placed.rend()};
}

void PrintNetworkACLTable(UI& ui, const Items<models::NetworkACL>& acls) {
  if (acls.empty()) {
    ui.Print(TranslateText("No network acls were found."));
    return;
  }
  const bool gen2 = plugin::CurrentGeneration == 2;
  const auto& t = Titles();
  std::vector<std::string> headings{t.ID, t.Name, H().Rules, t.Subnets};
  if (gen2) headings.insert(headings.end(), {H().VPC, H().ResourceGroup});
  auto table = ui.Table(headings);
  for (const auto& item : acls) {
    models::NetworkACL a = item.value_or(models::NetworkACL{});
    std::vector<std::string> row{OrDash(a.ID), OrDash(a.Name), std::to_string(Count(a.Rules)),
                                 std::to_string(Count(a.Subnets))};
    if (gen2) {
      // The VPC falls back from its name to its ID as given, while the resource group falls back
      // to OrDash of its ID, so only the latter turns an empty ID into "-".
      row.push_back(!a.Vpc ? "-" : !a.Vpc->Name.empty() ? a.Vpc->Name : a.Vpc->ID);
      row.push_back(!a.ResourceGroup                 ? "-"
                    : !a.ResourceGroup->Name.empty() ? a.ResourceGroup->Name
                                                     : OrDash(a.ResourceGroup->ID));
    }
    table->Add(row);
  }
  table->Print();
}

void PrintNetworkACL(UI& ui, const models::NetworkACL& acl) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(acl.ID)},
                                             {t.Name, OrDash(acl.Name)},
                                             {t.CRN, OrDash(acl.Crn)},
                                             {t.Created, common::DisplayCreatedAt(acl.CreatedAt)}};
  if (plugin::CurrentGeneration == 2) {
    rows.push_back({H().VPC, common::PrintResourceReference(acl.Vpc)});
    rows.push_back({H().ResourceGroup, common::PrintResourceReference(acl.ResourceGroup)});
  }
  common::PrintKeyValues(ui, rows);
  // Sections print only for a non-empty list, so an ACL without rules or subnets ends after its
  // key/value rows. Count > 0 also means the dereference below is of a present optional.
  if (Count(acl.Rules) > 0) {
    Section(ui, H().Rules);
    PrintNetworkACLRules(ui, *acl.Rules);
  }
  if (Count(acl.Subnets) > 0) {
    Section(ui, t.Subnets);
    PrintSubnets(ui, *acl.Subnets);
  }
}

void PrintNetworkACLRules(UI& ui, const Items<NetworkACLRule>& rules) {
  std::vector<const NetworkACLRule*> inbound, outbound;
  for (const NetworkACLRule* r : EvaluationOrder(rules)) {
    if (!r->Direction) continue;  // shown in neither table
    // "ingress" is accepted alongside "inbound". Every other non-null direction, whatever its
    // text, lands in the outbound table.
    if (*r->Direction == "inbound" || *r->Direction == "ingress")
      inbound.push_back(r);
    else
      outbound.push_back(r);
  }
  PrintDirRules(ui, "inbound", inbound);
  PrintDirRules(ui, "outbound", outbound);
}

void PrintNetworkACLRule(UI& ui, const NetworkACLRule& r) {
  // number shows "-" only for an absent value, so a type of 0 prints "0". port shows "-" for 0,
  // the same unset rule that AppendPorts applies.
  auto number = [](std::optional<int64_t> n) { return n ? std::to_string(*n) : std::string("-"); };
  auto port = [](int64_t n) { return n != 0 ? std::to_string(n) : std::string("-"); };
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(r.ID)},
                                             {t.Name, OrDash(r.Name)},
                                             {H().Direction, OrDash(r.Direction)},
                                             {H().Action, OrDash(r.Action)},
                                             {H().IPVersion, OrDash(r.IPVersion)},
                                             {H().Source, OrDash(r.Source)},
                                             {H().Destination, OrDash(r.Destination)},
                                             {H().Protocol, OrDash(r.Protocol)}};
  const std::string protocol = r.Protocol.value_or("");
  if (protocol == "icmp") {
    rows.push_back({H().ICMPType, number(r.Type)});
    rows.push_back({H().ICMPCode, number(r.Code)});
  } else if (protocol != "all" && !protocol.empty()) {
    auto [min, max] = DestinationPorts(r);
    rows.push_back({H().MinSourcePort, port(r.SourcePortMin)});
    rows.push_back({H().MaxSourcePort, port(r.SourcePortMax)});
    rows.push_back({H().MinDestinationPort, port(min)});
    rows.push_back({H().MaxDestinationPort, port(max)});
  }
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::network_acls

/*
 * Builds the terminal views of floating IPs: a list table with one row per floating IP, and a
 * key/value view of one record with its target nested as a table. ShouldFetchInstances tells the
 * caller whether any listed floating IP targets a network interface. If so, the caller can pass an
 * instance list, and GetTargetName searches each instance's primary and other interfaces to label
 * that target "instance(interface)". The headings are translated once, in a function-local static
 * that every printer here reads. In generation 2, both views gain a resource group column or row.
 */
#include "commands/floating_ips/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::floating_ips {

namespace {

using common::OrDash;
using common::Titles;
using models::FloatingIPTargetReference;
using plugin::TranslateText;

// Resource type that marks a target as a network interface. Only such targets get the owner lookup
// in the list and the five-column nested table in the single view.
constexpr const char* kNetworkInterface = "network_interface";

// The headings of the family's views, translated once.
struct Headings {
  // Each member is translated when the one static instance is built, so TranslateText runs once
  // per heading for the whole process.
  std::string TargetType = TranslateText("Target type"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource group"), InstanceID = TranslateText("Instance ID"),
              BareMetalServerID = TranslateText("Bare metal server ID"),
              InterfaceName = TranslateText("Target interface name"),
              InterfaceIP = TranslateText("Target interface private IP");
};
// A function-local static is built on the first call, so translation happens at first use rather
// than at static initialisation.
const Headings& H() {
  static const Headings h;
  return h;
}

bool IsInterface(const FloatingIPTargetReference& t) { return t.ResourceType == kNetworkInterface; }

// "instance(interface)" when `ref` is the interface with this ID.
template <class Ref>
std::optional<std::string> OwnedBy(const models::Instance& instance, const std::optional<Ref>& ref,
                                   const std::string& id) {
  // A missing reference or a different ID gives no match, and the caller keeps searching. For
  // instance "web" with interface "eth0" and a matching ID, the result is "web(eth0)". A missing
  // name becomes "-", as in "-(eth0)".
  if (!ref || ref->ID != id) return std::nullopt;
  return OrDash(instance.Name) + "(" + OrDash(ref->Name) + ")";
}

// Linear scan that checks each instance's primary interface first, then its other interfaces; the
// first match wins. Absent instance entries are skipped. If no instance owns the ID, the result is
// nullopt, and GetTargetName then falls back to the target's own name.
std::optional<std::string> InstanceOfInterface(const InstanceList& instances, const std::string& id) {
  for (const auto& item : instances) {
    if (!item) continue;
    if (auto hit = OwnedBy(*item, item->PrimaryNetworkInterface, id)) return hit;
    // An instance without an interface list has already had its primary interface checked above.
    if (!item->NetworkInterfaces) continue;
    for (const auto& nic : *item->NetworkInterfaces)
      if (auto hit = OwnedBy(*item, nic, id)) return hit;
  }
  return std::nullopt;
}

// The third column of an interface target: the instance or bare metal server that owns
// the interface, by its href.
std::pair<std::string, std::string> OwnerColumn(const FloatingIPTargetReference& t) {
  // Without an href, the column still uses the instance heading, with "-" as its value.
  if (!t.Href) return {H().InstanceID, "-"};
  // The instance parser is tried first and the bare metal parser second, so the column heading
  // depends on which parser finds an ID.
  if (std::string id = common::GetInstanceIDFromNICHref(*t.Href); !id.empty()) return {H().InstanceID, id};
  if (std::string id = common::GetBareMetalServerIDFromNICHref(*t.Href); !id.empty())
    return {H().BareMetalServerID, id};
  // When neither parser finds an ID, the cell is empty rather than "-".
  return {H().InstanceID, ""};
}

std::string TargetTable(const std::optional<FloatingIPTargetReference>& target) {
  if (!target) return "-";
  const auto& t = Titles();
  // A non-interface target gets a three-column table. An interface target gets five columns, with
  // the owner column's heading taken from OwnerColumn.
  if (!IsInterface(*target))
    return common::TableText({t.ID, H().TargetType, t.Name},
                             {{OrDash(target->ID), OrDash(target->ResourceType), OrDash(target->Name)}});
  auto [owner_title, owner] = OwnerColumn(*target);
  return common::TableText({t.ID, H().TargetType, owner_title, H().InterfaceName, H().InterfaceIP},
                           {{OrDash(target->ID), OrDash(target->ResourceType), owner, OrDash(target->Name),
                             OrDash(target->PrimaryIPV4Address)}});
}

}  // namespace

bool IPLess(const std::optional<models::FloatingIP>& a, const std::optional<models::FloatingIP>& b) {
  // Delegates to the shared name ordering with the zone as the key; the header states the ordering
  // rule.
  return common::NamedBefore(a, b, &models::FloatingIP::Zone);
}

bool ShouldFetchInstances(const FloatingIPRefs& ips) {
  // Absent records are skipped. The scan stops at the first present record whose target is a
  // network interface.
  for (const auto* ip : ips)
    if (*ip && (*ip)->Target && IsInterface(*(*ip)->Target)) return true;
  return false;
}

// Cases in order: no target gives "-"; a non-interface target gives its name; an interface without
// an ID gives "-"; an interface owned by a listed instance gives "instance(interface)"; otherwise
// the interface's own name. A null `instances` means no lookup is done.
std::string GetTargetName(const std::optional<FloatingIPTargetReference>& target, const InstanceList* instances) {
  if (!target) return "-";
  if (!IsInterface(*target)) return OrDash(target->Name);
  if (!target->ID) return "-";
  if (instances)
    if (auto owner = InstanceOfInterface(*instances, *target->ID)) return *owner;
  return OrDash(target->Name);
}

void PrintFloatingIPTable(UI& ui, const FloatingIPRefs& ips, const InstanceList* instances) {
  const auto& t = Titles();
  const bool gen2 = plugin::CurrentGeneration == 2;
  std::vector<std::string> headings{t.ID, t.Address, t.Name, t.Status, t.Target, H().TargetType, H().Zone};
  if (gen2) headings.push_back(H().ResourceGroup);
  auto table = ui.Table(headings);
  // An absent record is swapped for an empty default record, so it still takes a row in its place.
  const models::FloatingIP none{};
  // Declared outside the loop and reused for each row. The view in `row` points at this string, so
  // it must stay alive until AddViews has copied the cells.
  std::string target;
  for (const auto* item : ips) {
    const models::FloatingIP& ip = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    target = GetTargetName(ip.Target, instances);
    const std::string_view row[] = {common::OrDashView(ip.ID),
                                    common::OrDashView(ip.Address),
                                    common::OrDashView(ip.Name),
                                    common::OrDashView(ip.Status),
                                    target,
                                    ip.Target ? common::OrDashView(ip.Target->ResourceType) : "-",
                                    ip.Zone ? common::OrDashView(ip.Zone->Name) : "-",
                                    common::GroupNameOrIDView(ip.ResourceGroup)};
    // Outside generation 2, the span takes only the first 7 views, dropping the resource group
    // cell that was computed anyway. The count always matches the number of headings.
    table->AddViews(std::span<const std::string_view>(row, gen2 ? 8 : 7));
  }
  table->Print();
}

void PrintFloatingIP(UI& ui, const models::FloatingIP& ip) {
  const auto& t = Titles();
  // The Target value is the nested table's text, or "-" when there is no target.
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(ip.ID)},
                                             {t.Address, OrDash(ip.Address)},
                                             {t.Name, OrDash(ip.Name)},
                                             {t.CRN, OrDash(ip.Crn)},
                                             {t.Status, OrDash(ip.Status)},
                                             {H().Zone, ip.Zone ? OrDash(ip.Zone->Name) : "-"},
                                             {t.Created, common::DisplayCreatedAt(ip.CreatedAt)},
                                             {t.Target, TargetTable(ip.Target)}};
  // The resource group row is appended last, only in generation 2.
  if (plugin::CurrentGeneration == 2)
    rows.push_back({H().ResourceGroup, common::PrintResourceGroupReference(ip.ResourceGroup)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::floating_ips

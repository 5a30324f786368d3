// The network interface and reserved IP views (declared in printers.hpp).
#include "commands/common/printers.hpp"
#include "models/floating_ip.hpp"
#include "models/network_interface.hpp"
#include "models/reserved_ip.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using KeyValues = std::vector<std::vector<std::string>>;

// Three states, so an unset value shows '-' rather than false.
std::string TrueFalseOrDash(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }
std::string SpeedText(const std::optional<int64_t>& speed) { return speed ? std::to_string(*speed) : "-"; }

// Controls both the view's spoofing row and the list's spoofing column.
bool Spoofing() { return plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING"); }

// Requires nic.Ips to be set, which PrintInterface checks before calling. An IP is primary only
// when its non-empty ID equals PrimaryIP's ID. With primary ID a, entries a and b show Primary and
// Secondary. A missing PrimaryIP makes every entry Secondary.
std::string PrivateIPs(const models::NetworkInterface& nic) {
  std::string primary = nic.PrimaryIP ? nic.PrimaryIP->ID.value_or("") : "";
  KeyValues rows;
  for (const auto& ip : *nic.Ips) {
    // A null entry still gets a row, with dashes in every cell except the type.
    if (!ip) {
      rows.push_back({"-", TranslateText("Secondary"), "-", "-", "-"});
      continue;
    }
    bool is_primary = ip->ID && !ip->ID->empty() && *ip->ID == primary;
    rows.push_back({OrDash(ip->ID), is_primary ? TranslateText("Primary") : TranslateText("Secondary"),
                    OrDash(ip->Name), OrDash(ip->Address), OrDash(ip->ResourceType)});
  }
  const SharedTitles& T = Titles();
  return TableText({T.ID, T.Type, T.Name, T.Address, T.ResourceType}, rows);
}

// Requires nic.SecurityGroups to be set, as PrintInterface checks. A null group gives empty cells,
// not dashes.
std::string SecurityGroups(const models::NetworkInterface& nic) {
  KeyValues rows;
  for (const auto& g : *nic.SecurityGroups) rows.push_back({g ? g->ID : "", g ? g->Name : ""});
  return TableText({Titles().ID, Titles().Name}, rows);
}

std::string FloatingIPs(const models::NetworkInterface& nic) {
  // An absent list and an empty list both print the message instead of a table.
  if (!nic.FloatingIps || nic.FloatingIps->empty()) return TranslateText("No Floating IP attached");
  KeyValues rows;
  for (const auto& f : *nic.FloatingIps)
    rows.push_back({f ? OrDash(f->ID) : "-", f ? OrDash(f->Name) : "-", f ? OrDash(f->Address) : "-"});
  return TableText({Titles().ID, Titles().Name, Titles().Address}, rows);
}

// A subnet without name shows its ID in the view, but "-" in the list.
std::string SubnetInView(const std::optional<api::ResourceReference>& s) {
  // Unlike the list row, which shows only the name, the view falls back to the subnet's ID when
  // the name is empty.
  if (!s) return "-";
  return s->Name.empty() ? OrDash(s->ID) : s->Name;
}

// Joined by line feeds, so that the table spreads the cell over several lines.
template <class T, class F>
std::string Lines(const RecordList<T>& list, F text) {
  // For example, groups web and db give the cell text "web\ndb"; a null entry adds a '-' line.
  if (!list || list->empty()) return "-";
  std::string out;
  for (const auto& item : *list) out += (out.empty() ? "" : "\n") + (item ? text(*item) : std::string("-"));
  return out;
}

// The column order must match the titles in PrintInterfaces. The optional spoofing and speed
// columns are appended in the same order and under the same conditions there.
std::vector<std::string> InterfaceRow(const models::NetworkInterface& nic) {
  std::vector<std::string> row = {
      OrDash(nic.ID),
      OrDash(nic.Name),
      OrDash(nic.Type),
      nic.Subnet ? OrDash(nic.Subnet->Name) : "-",
      OrDash(nic.PrimaryIPV4Address),
      Lines(nic.SecurityGroups, [](const api::ResourceReference& g) { return OrDash(g.Name); }),
      Lines(nic.FloatingIps, [](const models::FloatingIPReference& f) { return OrDash(f.Address); }),
      DisplayCreatedAt(nic.CreatedAt),
      OrDash(nic.Status)};
  if (Spoofing()) row.push_back(TrueFalseOrDash(nic.AllowIPSpoofing));
  if (plugin::CurrentGeneration == 2) row.push_back(SpeedText(nic.PortSpeed));
  return row;
}

std::string ReservedIPTarget(const std::optional<models::ReservedIPTargetReference>& t) {
  if (!t) return "-";
  const SharedTitles& T = Titles();
  std::vector<std::string> titles = {T.ID, T.Name, T.ResourceType};
  std::vector<std::string> row = {OrDash(t->ID), OrDash(t->Name), OrDash(t->ResourceType)};
  // A target of type network_interface gets an extra Instance ID column, taken from its Href, or
  // '-' when there is no Href.
  if (t->ResourceType && *t->ResourceType == "network_interface") {
    titles.push_back(T.InstanceID);
    row.push_back(t->Href ? GetInstanceIDFromNICHref(*t->Href) : "-");
  }
  return TableText(titles, {row});
}

}  // namespace

void PrintInterface(sdk::terminal::UI& ui, const models::NetworkInterface& nic) {
  const SharedTitles& T = Titles();
  KeyValues rows = {
      {T.ID, OrDash(nic.ID)}, {T.Name, OrDash(nic.Name)}, {T.Status, OrDash(nic.Status)}, {T.Type, OrDash(nic.Type)}};
  if (Spoofing()) rows.push_back({T.SourceIPSpoofing, TrueFalseOrDash(nic.AllowIPSpoofing)});
  rows.push_back({T.Subnet, SubnetInView(nic.Subnet)});
  if (plugin::CurrentGeneration == 2) rows.push_back({T.Speed, SpeedText(nic.PortSpeed)});
  // The primary address, private IP and security group rows appear only when set, while the
  // floating IP and created rows are always shown.
  if (nic.PrimaryIPV4Address) rows.push_back({T.PrimaryIPv4Address, OrDash(nic.PrimaryIPV4Address)});
  if (nic.Ips && !nic.Ips->empty()) rows.push_back({T.PrivateIP, PrivateIPs(nic)});
  if (nic.SecurityGroups && !nic.SecurityGroups->empty()) rows.push_back({T.SecurityGroups, SecurityGroups(nic)});
  rows.push_back({TranslateText("Attached Floating IP: "), FloatingIPs(nic)});
  rows.push_back({T.Created, DisplayCreatedAt(nic.CreatedAt)});
  PrintKeyValues(ui, rows);
}

void PrintInterfaces(sdk::terminal::UI& ui, const std::vector<std::optional<models::NetworkInterface>>& nics) {
  const SharedTitles& T = Titles();
  std::vector<std::string> titles = {T.ID,       T.Name,    T.Type,  T.Subnet, T.PrimaryAddress, T.SecurityGroups,
                                     T.FloatIPs, T.Created, T.Status};
  if (Spoofing()) titles.push_back(T.SourceIPSpoofing);
  if (plugin::CurrentGeneration == 2) titles.push_back(T.Speed);
  auto table = ui.Table(titles);
  // A null interface prints as a row of dashes through a default model.
  for (const auto& nic : nics) table->Add(InterfaceRow(nic.value_or(models::NetworkInterface{})));
  table->Print();
}

void PrintReservedIP(sdk::terminal::UI& ui, const models::ReservedIP& ip) {
  const SharedTitles& T = Titles();
  PrintKeyValues(ui, {{T.ID, OrDash(ip.ID)},
                      {T.Name, OrDash(ip.Name)},
                      {T.Address, OrDash(ip.Address)},
                      {T.AutoDelete, TrueFalseOrDash(ip.AutoDelete)},
                      {T.Owner, OrDash(ip.Owner)},
                      {T.Created, DisplayCreatedAt(ip.CreatedAt)},
                      {T.Target, ReservedIPTarget(ip.Target)}});
}

}  // namespace qv::commands::common

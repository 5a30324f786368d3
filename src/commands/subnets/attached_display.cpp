// The printers of what sits in a subnet: the section tables and the JSON of subnet get
// with --show-attached, and the reserved IP list. No API calls here.
#include "commands/subnets/display.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::subnets {

namespace {

using common::OrDash;
using common::RecordList;
using common::TableText;
using common::Titles;
using plugin::TranslateText;
using Rows = std::vector<std::vector<std::string>>;

// A section: its table, or the header row and the empty-list text for no items.
std::string Section(std::vector<std::string> titles, Rows rows, const std::string& none) {
  // An empty list becomes a single row holding only the `none` text, so the header row still
  // prints above it.
  if (rows.empty()) rows.push_back({none});
  return TableText(std::move(titles), rows);
}

// Gives one row per item, null entries included: a null item gets a dash in both the ID and Name
// cells.
template <class T>
Rows IDNameRows(const std::vector<std::optional<T>>& items) {
  Rows rows;
  for (const auto& item : items)
    rows.push_back({OrDash(item ? item->ID : std::nullopt), OrDash(item ? item->Name : std::nullopt)});
  return rows;
}

// Has three columns (ID, Name, Address), fewer than the full reserved IP table printed by
// PrintReservedIPTable.
std::string PrintReservedIPs(const std::vector<std::optional<models::ReservedIP>>& ips) {
  Rows rows;
  for (const auto& ip : ips) {
    // A null entry reads as an empty record, so its row is all dashes.
    models::ReservedIP r = ip.value_or(models::ReservedIP{});
    rows.push_back({OrDash(r.ID), OrDash(r.Name), OrDash(r.Address)});
  }
  return Section({Titles().ID, Titles().Name, Titles().Address}, std::move(rows),
                 TranslateText("No reserved IPs were found."));
}

std::string PrintInstances(const std::vector<std::optional<models::Instance>>& instances) {
  // Instances use the shared ID/Name rows, and the same helper serves load balancers and VPN
  // gateways.
  return Section({Titles().ID, Titles().Name}, IDNameRows(instances), TranslateText("No instances were found."));
}

std::string PrintInterfaces(const std::vector<NetworkInterface>& nics) {
  Rows rows;
  // Each row pairs the interface with the instance that owns it, as AttachedInstances recorded
  // them.
  for (const NetworkInterface& n : nics)
    rows.push_back(
        {OrDash(n.ID), OrDash(n.Name), OrDash(n.PrimaryIPV4Address), OrDash(n.InstanceID), OrDash(n.InstanceName)});
  return Section({Titles().ID, Titles().Name, Titles().PrivateIP, Titles().InstanceID, TranslateText("Instance Name")},
                 std::move(rows), TranslateText("No network interfaces were found."));
}

// Its empty-list text has always been shown untranslated.
std::string PrintLB(const std::vector<std::optional<models::LoadBalancer>>& lbs) {
  return Section({Titles().ID, Titles().Name}, IDNameRows(lbs), "No load balancers were found.");
}

std::string PrintVpnGateways(const std::vector<std::optional<models::VPNGateway>>& gateways) {
  return Section({Titles().ID, Titles().Name}, IDNameRows(gateways), TranslateText("No vpn gateways were found."));
}

// Returns false both when the list is absent and when it is present but empty.
template <class T>
bool NotEmpty(const std::optional<std::vector<T>>& list) {
  return list && !list->empty();
}

}  // namespace

const api::RecordInfo& NetworkInterface::Info() {
  using R = NetworkInterface;
  using enum api::Holding;
  // The table is built once, on the first call; each entry maps a JSON key to a member of
  // NetworkInterface, and all of them are marked kRequired.
  static const api::Field fields[] = {
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"instance_id", &R::InstanceID, kRequired},
      {"instance_name", &R::InstanceName, kRequired},
  };
  static const api::RecordInfo info{"NetworkInterface", fields};
  return info;
}

void PrintSubnet(UI& ui, const SubnetAttachedResources& view) {
  // The subnet's own rows come first. A list left unset (its lookup failed, or reserved IPs were
  // not fetched) drops its whole section, while a present but empty list shows its empty-list
  // text.
  Rows rows = SubnetRows(*view.Subnet);
  // The sections run in this order, unlike the JSON keys.
  if (view.ReservedIPs) rows.push_back({TranslateText("Attached reserved IPs"), PrintReservedIPs(*view.ReservedIPs)});
  if (view.Instances) rows.push_back({TranslateText("Attached Instances"), PrintInstances(*view.Instances)});
  if (view.Interfaces) rows.push_back({TranslateText("Attached Netwok Interfaces"), PrintInterfaces(*view.Interfaces)});
  if (view.LoadBalancers) rows.push_back({TranslateText("Attached Load Balancers"), PrintLB(*view.LoadBalancers)});
  if (view.VpnGateways) rows.push_back({TranslateText("Attached VPN Gateways"), PrintVpnGateways(*view.VpnGateways)});
  common::PrintKeyValues(ui, rows);
}

// Unlike the table, the JSON leaves out the key for an empty list as well as for an absent one,
// and it writes vpn_gateways before load_balancers.
Result<void> WriteSubnetAttachedJSON(UI& ui, const SubnetAttachedResources& view) {
  json::Writer w;
  w.BeginObject().Key("subnet");
  api::Encode(*view.Subnet, w);
  if (NotEmpty(view.ReservedIPs)) api::Encode(*view.ReservedIPs, w.Key("reserved_ips"));
  if (NotEmpty(view.Instances)) api::Encode(*view.Instances, w.Key("instances"));
  if (NotEmpty(view.Interfaces)) api::Encode(*view.Interfaces, w.Key("network_interfaces"));
  if (NotEmpty(view.VpnGateways)) api::Encode(*view.VpnGateways, w.Key("vpn_gateways"));
  if (NotEmpty(view.LoadBalancers)) api::Encode(*view.LoadBalancers, w.Key("load_balancers"));
  w.EndObject();
  return plugin::WriteJSONText(w.str(), ui);
}

// Prints straight to the UI, one row per reserved IP, with the target's ID and resource type in
// the last two columns.
void PrintReservedIPTable(UI& ui, const std::vector<std::optional<models::ReservedIP>>& ips) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Address, t.AutoDelete, t.Owner, t.Target, TranslateText("Target type")});
  for (const auto& item : ips) {
    models::ReservedIP ip = item.value_or(models::ReservedIP{});
    const auto target = ip.Target.value_or(models::ReservedIPTargetReference{});
    // AutoDelete has three states: unset prints a dash, and a set value prints the literal true or
    // false.
    table->Add({OrDash(ip.ID), OrDash(ip.Name), OrDash(ip.Address),
                ip.AutoDelete ? (*ip.AutoDelete ? "true" : "false") : "-", OrDash(ip.Owner), OrDash(target.ID),
                OrDash(target.ResourceType)});
  }
  table->Print();
}

}  // namespace qv::commands::subnets

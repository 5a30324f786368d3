/*
 * Renders the VPC family's records (VPCs, address prefixes, routes and routing tables) as terminal
 * tables, key-value views or JSON. List printers build one table from a vector of optional
 * records. They put a default-built record in place of each empty slot, so its fields show as "-"
 * or blank. Detail printers gather heading and value rows and pass them to common::PrintKeyValues.
 * The VPC detail view adds nested tables of attached subnets, routes and address prefixes, then
 * the service endpoint source addresses, which it reads from raw JSON through SafeGetIPZone.
 */
#include "commands/vpc/display.hpp"

#include <algorithm>

#include "models/address_prefix.hpp"
#include "models/route.hpp"
#include "models/subnet.hpp"
#include "models/vpc.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::commands::vpc {

namespace {

using common::DisplayCreatedAt;
using common::OrDash;
using common::OrDashView;
using common::TableText;
using common::Titles;
using plugin::TextId;
using plugin::TranslateText;

// The headings of the VPC family's views, translated once.
struct Headings {
  // Each member is translated once, when H() first builds the struct, so every later view reuses
  // those texts.
  std::string ClassicAccess = TranslateText("Classic access"), ResourceGroup = TranslateText("Resource group"),
              DefaultACL = TranslateText("Default network ACL"),
              DefaultSecurityGroup = TranslateText("Default security group"),
              DefaultRoutingTable = TranslateText("Default routing table"), Zone = TranslateText("Zone"),
              CIDRBlock = TranslateText("CIDR block"), HasSubnets = TranslateText("Has subnets"),
              IsDefault = TranslateText("Is default"), Destination = TranslateText("Destination"),
              NextHop = TranslateText("Next hop"), Action = TranslateText("Action");
};
// A function-local static, built once on first use, so all views share one set of translated
// headings.
const Headings& H() {
  static const Headings h;
  return h;
}

// Returns views of string literals, so the result outlives b; an unset optional gives "-" rather
// than "false".
std::string_view BoolWord(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }
std::string BoolText(const std::optional<bool>& b) { return std::string(BoolWord(b)); }

// The reference's name, else its ID; "-" without a reference.
std::string_view NameOrID(const std::optional<api::ResourceReference>& ref) {
  // The returned view points into ref, so the record must outlive it. An empty Name falls back to
  // the ID even when the ID is empty too, which gives an empty cell.
  if (!ref) return "-";
  return ref->Name.empty() ? ref->ID : ref->Name;
}

std::string_view GroupColumn(const std::optional<api::ResourceGroupReference>& group) {
  // A group with no ID, or with an empty one, shows "-" even if it has a name; otherwise the name
  // is preferred over the ID.
  if (!group || !group->ID || group->ID->empty()) return "-";
  return group->Name.empty() ? *group->ID : group->Name;
}

std::string ZoneName(const std::optional<models::ZoneReference>& zone) { return zone ? OrDash(zone->Name) : "-"; }

// A nested table of the rows, or the empty-list text alone under the headings.
template <class T, class RowOf>
std::string NestedList(std::vector<std::string> headings, const std::vector<std::optional<T>>& items,
                       std::string_view empty_text, RowOf row_of) {
  // Each empty optional becomes a default T, so row_of reads default fields for it. With no items,
  // a single one-cell row holds the translated empty text.
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : items) rows.push_back(row_of(item.value_or(T{})));
  if (rows.empty()) rows.push_back({TranslateText(empty_text)});
  return TableText(std::move(headings), rows);
}

void AddAttachedRows(std::vector<std::vector<std::string>>& rows, const VPCAttachedResources& view) {
  const auto& t = Titles();
  // Each list adds a row only when its optional is set; a set but empty list still adds a row,
  // showing its empty-list text.
  if (view.Subnets)
    rows.push_back({TranslateText("Attached Subnets"),
                    NestedList({t.ID, t.Name, H().Zone}, *view.Subnets, TextId("No subnets were found."),
                               [](const models::Subnet& s) {
                                 return std::vector<std::string>{OrDash(s.ID), OrDash(s.Name), ZoneName(s.Zone)};
                               })});
  // Shared by routes and address prefixes, since both carry ID and Name.
  auto id_name = [](const auto& r) { return std::vector<std::string>{OrDash(r.ID), OrDash(r.Name)}; };
  if (view.Routes)
    rows.push_back({TranslateText("Attached Routes"),
                    NestedList({t.ID, t.Name}, *view.Routes, TextId("No vpc routes were found."), id_name)});
  if (view.AddressPrefixes)
    rows.push_back(
        {TranslateText("Attached Address Prefixes"),
         NestedList({t.ID, t.Name}, *view.AddressPrefixes, TextId("No vpc address prefix were found."), id_name)});
}

// The service endpoint source addresses by zone, an empty zone first.
void AddSourceIPRows(std::vector<std::vector<std::string>>& rows, const std::vector<json::Value>& elements) {
  // Zone comes first in each pair so that it is the sort key.
  std::vector<std::pair<std::string, std::string>> entries;  // zone, address
  for (const json::Value& e : elements) {
    auto [address, zone] = SafeGetIPZone(e);
    // Elements that give no address are dropped, including those SafeGetIPZone recovered from.
    if (!address.empty()) entries.emplace_back(zone, address);
  }
  // The stable sort keeps input order among addresses of one zone, and an empty zone sorts first:
  // zones "b", "", "a" end up as "", "a", "b".
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<std::string>> cells;
  for (const auto& [zone, address] : entries) cells.push_back({zone, address});
  // A blank row separates this section from the rows above it.
  rows.push_back({"", ""});
  rows.push_back({TranslateText("Rorir Service Endpoint source IP addresses: "),
                  TableText({H().Zone, TranslateText("Address")}, cells)});
}

// Go's name of a JSON value's kind, as the trace lines have always shown it.
std::string_view KindOf(const json::Value& v) {
  if (v.is_object()) return "map";
  if (v.is_string()) return "string";
  // Every JSON number reports the same kind, integer or not.
  if (v.is_number()) return "float64";
  if (v.is_boolean()) return "bool";
  if (v.is_array()) return "slice";
  return "invalid";
}

std::string TextAt(const json::Value& object, const char* key) {
  auto it = object.find(key);
  // A missing key or a non-string value gives "", which leaves the caller's field empty.
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// getIPZone: throws for a null element, which has no kind to read.
std::pair<std::string, std::string> GetIPZone(const json::Value& element) {
  auto trace = sdk::trace::TraceLogger();
  // SafeGetIPZone catches this, logs the message and returns an empty pair.
  if (element.is_null()) throw std::runtime_error("invalid memory address or nil pointer dereference");
  trace->Println({"The raw cse_source_ip is", element.dump()});
  std::string address, zone;
  // A bare string is taken as the address, with no zone.
  if (element.is_string()) return {element.get<std::string>(), ""};
  if (!element.is_object()) {
    trace->Println({"unhandled type while parseing CSE source ip field"});
    // Numbers, booleans and arrays give an empty address, so AddSourceIPRows drops them.
    return {};
  }
  // Keys other than "zone" and "ip" are ignored. For example
  // {"ip":{"address":"a"},"zone":{"name":"z"}} gives {"a","z"}.
  for (const auto& [key, value] : element.items()) {
    if (key == "zone") {
      trace->Println({"zone element kind is:", KindOf(value)});
      if (value.is_object()) zone = TextAt(value, "name");
    } else if (key == "ip") {
      trace->Println({"ip element type is:", KindOf(value)});
      if (value.is_object()) address = TextAt(value, "address");
      if (value.is_string()) address = value.get<std::string>();
    }
  }
  return {address, zone};
}

template <class T>
bool NotEmpty(const RecordList<T>& list) {
  // True only for a set list with at least one entry; the JSON writer uses it to leave out absent
  // and empty lists alike.
  return list && !list->empty();
}

}  // namespace

// Turns any exception from GetIPZone into a trace line and an empty pair, so one bad element does
// not stop the rest of the list.
std::pair<std::string, std::string> SafeGetIPZone(const json::Value& element) {
  try {
    return GetIPZone(element);
  } catch (const std::exception& e) {
    sdk::trace::TraceLogger()->Println({std::string("Recovered while getting cse source ip: ") + e.what()});
    return {};
  }
}

void PrintVPCTable(UI& ui, const VPCRefs& vpcs, bool numbered) {
  // The message is printed, and then the table with headings alone still follows.
  if (vpcs.empty()) ui.Print(TranslateText("No vpcs were found."));
  const auto& t = Titles();
  std::vector<std::string> headings{
      t.ID, t.Name, t.Status, H().ClassicAccess, H().DefaultACL, H().DefaultSecurityGroup, H().ResourceGroup};
  // The number column gets a blank heading at the front, so a numbered row fills all eight slots.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  // Dashes for an item whose optional is empty come from this default record.
  const models::VPC none{};
  for (const auto* item : vpcs) {
    const models::VPC& v = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    std::string number;
    // Eight slots hold the seven columns plus the optional number, and k counts the filled ones.
    // number keeps the counter's text alive while row[0] views it.
    std::string_view row[8];
    size_t k = 0;
    if (numbered) row[k++] = number = std::to_string(++n);
    row[k++] = OrDashView(v.ID);
    row[k++] = OrDashView(v.Name);
    row[k++] = OrDashView(v.Status);
    row[k++] = BoolWord(v.ClassicAccess);
    row[k++] = NameOrID(v.DefaultNetworkACL);
    row[k++] = NameOrID(v.DefaultSecurityGroup);
    row[k++] = GroupColumn(v.ResourceGroup);
    table->AddViews(std::span<const std::string_view>(row, k));
  }
  table->Print();
}

void PrintVPC(UI& ui, const VPCAttachedResources& view) {
  // view.VPC must be set, since it is dereferenced without a check.
  const models::VPC& v = *view.VPC;
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(v.ID)},
      {t.Name, OrDash(v.Name)},
      {t.CRN, OrDash(v.Crn)},
      {t.Status, OrDash(v.Status)},
      {H().ClassicAccess, BoolText(v.ClassicAccess)},
      {t.Created, DisplayCreatedAt(v.CreatedAt)},
      {H().ResourceGroup, common::PrintResourceGroupReference(v.ResourceGroup)},
      {H().DefaultACL, common::PrintResourceReference(v.DefaultNetworkACL)},
      {H().DefaultSecurityGroup, common::PrintResourceReference(v.DefaultSecurityGroup)},
  };
  // The routing table row appears only with this feature flag on, after the default security
  // group.
  if (plugin::IsFeatureEnabled("ROUTING_TABLE_EGRESS"))
    rows.push_back({H().DefaultRoutingTable, common::PrintResourceReference(v.DefaultRoutingTable)});
  AddAttachedRows(rows, view);
  // The source address section always comes last, and only when the VPC carries the field.
  if (v.CseSourceIps) AddSourceIPRows(rows, *v.CseSourceIps);
  common::PrintKeyValues(ui, rows);
}

Result<void> WriteVPCAttachedJSON(UI& ui, const VPCAttachedResources& view) {
  json::Writer w;
  // The VPC is written under "vpc" first, and each list key follows only when NotEmpty holds.
  w.BeginObject().Key("vpc");
  api::Encode(*view.VPC, w);
  if (NotEmpty(view.Subnets)) api::Encode(*view.Subnets, w.Key("subnets"));
  if (NotEmpty(view.Routes)) api::Encode(*view.Routes, w.Key("routes"));
  if (NotEmpty(view.AddressPrefixes)) api::Encode(*view.AddressPrefixes, w.Key("address_prefixes"));
  w.EndObject();
  return plugin::WriteJSONText(w.str(), ui);
}

void PrintAddressPrefixes(UI& ui, const std::vector<std::optional<models::AddressPrefix>>& prefixes) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, H().CIDRBlock, H().Zone, H().HasSubnets, H().IsDefault, t.Created});
  for (const auto& item : prefixes) {
    models::AddressPrefix p = item.value_or(models::AddressPrefix{});
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.Cidr), ZoneName(p.Zone), BoolText(p.HasSubnets),
                BoolText(p.IsDefault), DisplayCreatedAt(p.CreatedAt)});
  }
  table->Print();
}

void PrintAddressPrefix(UI& ui, const models::AddressPrefix& p) {
  const auto& t = Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(p.ID)},
                              {t.Name, OrDash(p.Name)},
                              {H().CIDRBlock, OrDash(p.Cidr)},
                              {H().Zone, ZoneName(p.Zone)},
                              {H().HasSubnets, BoolText(p.HasSubnets)},
                              {H().IsDefault, BoolText(p.IsDefault)},
                              {t.Created, DisplayCreatedAt(p.CreatedAt)}});
}

void PrintRoutes(UI& ui, const std::vector<std::optional<models::Route>>& routes) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, H().Destination, H().NextHop, H().Zone, t.Created});
  for (const auto& item : routes) {
    models::Route r = item.value_or(models::Route{});
    // LifecycleState and Destination are shown as they are, so an empty value gives an empty cell,
    // not "-". The next hop shows its Address only.
    table->Add({OrDash(r.ID), OrDash(r.Name), r.LifecycleState, r.Destination, r.NextHop ? r.NextHop->Address : "-",
                ZoneName(r.Zone), DisplayCreatedAt(r.CreatedAt)});
  }
  table->Print();
}

void PrintRoute(UI& ui, const models::Route& r) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(r.ID)}, {t.Name, OrDash(r.Name)}, {t.Status, r.LifecycleState}, {H().Destination, r.Destination}};
  // The next hop row is left out when the route has none.
  if (r.NextHop) rows.push_back({H().NextHop, r.NextHop->Address});
  rows.push_back({H().Zone, ZoneName(r.Zone)});
  rows.push_back({t.Created, DisplayCreatedAt(r.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

namespace {

// The titles and rows of the routes of a routing table.
std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>> RoutingTableRouteRows(
    const std::vector<std::optional<models::Route>>& routes) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : routes) {
    models::Route r = item.value_or(models::Route{});
    std::string hop = "-";
    if (r.NextHop) hop = !r.NextHop->ID.empty() ? r.NextHop->ID : OrDash(r.NextHop->Address);
    rows.push_back({OrDash(r.ID), OrDash(r.Name), r.Action, r.LifecycleState, r.Destination, hop, ZoneName(r.Zone)});
  }
  // The titles follow the cells' order: ID, name, action, status, destination, next hop, zone.
  return {{t.ID, t.Name, H().Action, t.Status, H().Destination, H().NextHop, H().Zone}, rows};
}

}  // namespace

void PrintRoutingTableRoutes(UI& ui, const std::vector<std::optional<models::Route>>& routes) {
  auto [titles, rows] = RoutingTableRouteRows(routes);
  auto table = ui.Table(titles);
  // Rows are moved into the table because they are not used afterwards.
  for (auto& row : rows) table->Add(std::move(row));
  table->Print();
}

// Builds the same rows as PrintRoutingTableRoutes but returns them as text, so they can be nested
// inside another view.
std::string RoutingTableRoutesText(const std::vector<std::optional<models::Route>>& routes) {
  auto [titles, rows] = RoutingTableRouteRows(routes);
  return common::TableText(titles, rows);
}

void PrintRoutingTableRoute(UI& ui, const models::Route& r) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(r.ID)},
                                             {t.Name, OrDash(r.Name)},
                                             {H().Action, r.Action},
                                             {t.Status, r.LifecycleState},
                                             {H().Destination, r.Destination}};
  // The row is left out when the next hop is unset or both its fields are empty. Here the Address
  // is preferred over the ID.
  if (r.NextHop && !(r.NextHop->Address.empty() && r.NextHop->ID.empty()))
    rows.push_back({H().NextHop, !r.NextHop->Address.empty() ? r.NextHop->Address : r.NextHop->ID});
  rows.push_back({H().Zone, ZoneName(r.Zone)});
  rows.push_back({t.Created, DisplayCreatedAt(r.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintRoutingTables(UI& ui, const std::vector<std::optional<models::RoutingTable>>& tables) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, H().IsDefault, t.Created});
  for (const auto& item : tables) {
    models::RoutingTable r = item.value_or(models::RoutingTable{});
    // IsDefault is a plain bool here, so there is no "-" case.
    table->Add({OrDash(r.ID), OrDash(r.Name), r.LifecycleState, r.IsDefault ? "true" : "false",
                DisplayCreatedAt(r.CreatedAt)});
  }
  table->Print();
}

Result<void> WriteRoutingTableWithRoutes(UI& ui, const models::RoutingTable& table,
                                         const std::vector<std::optional<models::Route>>& routes) {
  // The table and its routes are encoded separately. The table's text is then parsed into an
  // ordered value, so its keys keep their encoded order.
  json::Writer record, full;
  api::Encode(table, record);
  api::Encode(routes, full);
  auto joined = json::OrderedValue::parse(record.str());
  // Erasing first drops any "routes" from the table's own encoding, so the separately encoded list
  // is added as the object's last key.
  joined.erase("routes");
  joined["routes"] = json::OrderedValue::parse(full.str());
  return plugin::WriteJSON(joined, ui);
}

}  // namespace qv::commands::vpc

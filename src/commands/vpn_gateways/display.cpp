/*
 * Renders VPN gateways and their connections as tables, key/value views and JSON. Missing optional
 * fields become "-" through OrDash and Address. VT() supplies the translated headings, and the
 * VPN_ROUTE feature decides whether the Mode, Members and Tunnels parts appear. Every printer here
 * shows a pre-shared key only as kPskMask: the tables go through KeyCell and the JSON writers
 * through Masked. Column headings and row cells are built in parallel, so any conditional column
 * must be pushed into both at the same position.
 */
#include "commands/vpn_gateways/display.hpp"

#include "commands/common/order.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpn_gateways/policies.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using common::OrDash;
using plugin::TranslateText;

// An absent IP and an IP without an address both give "-".
std::string Address(const std::optional<models::VPNGatewayPublicIP>& ip) { return ip ? OrDash(ip->Address) : "-"; }

// Read on each call, so the route-only columns follow the flag's current value.
bool RouteMode() { return plugin::IsFeatureEnabled("VPN_ROUTE"); }

// The list's Public IP cell: the active members' addresses, else the gateway's own.
std::string PublicIPCell(const models::VPNGateway& g) {
  if (!g.Members || g.Members->empty()) return Address(g.PublicIP);
  std::string joined;
  for (const auto& m : *g.Members) {
    if (!m || m->Role != "active") continue;
    if (!joined.empty()) joined += ",";
    joined += Address(m->PublicIP);
  }
  return joined.empty() ? "-" : joined;
}

}  // namespace

// An absent number gives "-"; a present one, including 0, is printed.
std::string NumberCell(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }

// Null entries show as "-" in place. An absent list gives "-", while an empty list gives an empty
// string.
std::string ConnectionNamesCell(const std::optional<models::VPNGatewayConnectionReferences>& refs) {
  if (!refs) return "-";
  std::string names;
  for (size_t i = 0; i < refs->size(); ++i) {
    const auto& r = (*refs)[i];
    names += (i == 0 ? "" : ",") + (r ? OrDash(r->Name) : std::string("-"));
  }
  return names;
}

const VpnTitles& VT() {
  // The translations are built once, on first call, as a function-local static, which C++
  // initializes exactly once even with concurrent first calls. This is aggregate initialization,
  // so the order of these strings must match the field order of VpnTitles.
  static const VpnTitles t{TranslateText("ID"),
                           TranslateText("Name"),
                           TranslateText("Resource group"),
                           TranslateText("Created"),
                           TranslateText("Status"),
                           TranslateText("Public IP"),
                           TranslateText("Private IP"),
                           TranslateText("Members"),
                           TranslateText("Role"),
                           TranslateText("Tunnels"),
                           TranslateText("Authentication algorithm"),
                           TranslateText("Diffie-Hellman group"),
                           TranslateText("Encryption algorithm"),
                           TranslateText("IKE protocol version"),
                           TranslateText("Key lifetime(seconds)"),
                           TranslateText("VPN connections"),
                           TranslateText("IKE negotiation mode"),
                           TranslateText("Admin state up"),
                           TranslateText("IKE policy"),
                           TranslateText("IPsec policy"),
                           TranslateText("Peer IP address"),
                           TranslateText("Preshared key"),
                           TranslateText("Local CIDRs"),
                           TranslateText("Peer CIDRs"),
                           TranslateText("Authentication mode"),
                           TranslateText("Mode"),
                           TranslateText("Dead peer detection action"),
                           TranslateText("Dead Peer Detection interval in seconds"),
                           TranslateText("Dead Peer Detection timeout in seconds"),
                           TranslateText("Perfect forward secrecy"),
                           TranslateText("Encapsulation mode"),
                           TranslateText("Transform protocol"),
                           TranslateText("Subnet"),
                           TranslateText("Attached routes")};
  return t;
}

bool GatewayBefore(const std::optional<models::VPNGateway>& a, const std::optional<models::VPNGateway>& b) {
  return common::NamedBefore(a, b);
}

void PatchPublicIP(models::VPNGateway& g) {
  // Only policy-mode gateways that lack a public IP and have a member list are touched. Other
  // gateways are left unchanged.
  if (g.Mode != "policy" || g.PublicIP || !g.Members) return;
  for (const auto& m : *g.Members) {
    if (!m || m->Role != "active" || !m->PublicIP || !m->PublicIP->Address) continue;
    // The loop stops at the first active member with an address field, even if that address is
    // empty. An empty address therefore leaves PublicIP unset rather than trying later members.
    if (!m->PublicIP->Address->empty()) g.PublicIP = models::VPNGatewayPublicIP{m->PublicIP->Address};
    return;
  }
}

std::string MembersText(const models::VPNGateway& g) {
  const auto& t = VT();
  bool private_ips = false;
  // The Private IP column is added only when at least one member has a private IP. Once it exists,
  // every row gets that cell, with "-" for members without one.
  if (g.Members)
    for (const auto& m : *g.Members) private_ips = private_ips || (m && m->PrivateIP);
  std::vector<std::string> titles{t.PublicIP};
  if (private_ips) titles.push_back(t.PrivateIP);
  titles.insert(titles.end(), {t.Role, t.Status});
  std::vector<std::vector<std::string>> rows;
  if (g.Members)
    for (const auto& item : *g.Members) {
      // A null member still yields a row, with every cell shown as "-".
      const models::VPNGatewayMember m = item.value_or(models::VPNGatewayMember{});
      std::vector<std::string> row{Address(m.PublicIP)};
      if (private_ips) row.push_back(Address(m.PrivateIP));
      row.insert(row.end(), {OrDash(m.Role), OrDash(m.Status)});
      rows.push_back(std::move(row));
    }
  return common::TableText(titles, rows);
}

std::string ConnectionReferencesText(const std::optional<models::VPNGatewayConnectionReferences>& refs) {
  std::vector<std::vector<std::string>> rows;
  if (refs)
    for (const auto& r : *refs) rows.push_back({r ? OrDash(r->ID) : "-", r ? OrDash(r->Name) : "-"});
  return common::TableText({VT().ID, VT().Name}, rows);
}

std::string TunnelsText(const models::VPNGatewayConnection& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.Tunnels)
    for (const auto& tunnel : *c.Tunnels)
      rows.push_back({tunnel ? Address(tunnel->PublicIP) : "-", tunnel ? OrDash(tunnel->Status) : "-"});
  return common::TableText({VT().PublicIP, VT().Status}, rows);
}

void PrintVPNGateways(UI& ui, const GatewayList& gateways) {
  const auto& t = VT();
  // Route mode adds a Mode column after Status, and the row below inserts g.Mode at the same
  // position.
  const bool route = RouteMode();
  std::vector<std::string> headings{t.ID, t.Name, t.Status};
  if (route) headings.push_back(t.Mode);
  headings.insert(headings.end(), {t.Subnet, t.PublicIP, t.ResourceGroup});
  auto table = ui.Table(headings);
  for (const auto& item : gateways) {
    const models::VPNGateway g = item.value_or(models::VPNGateway{});
    std::vector<std::string> row{OrDash(g.ID), OrDash(g.Name), OrDash(g.Status)};
    if (route) row.push_back(g.Mode);
    row.insert(row.end(),
               {g.Subnet ? OrDash(g.Subnet->Name) : "-", PublicIPCell(g), common::ResourceGroupCell(g.ResourceGroup)});
    table->Add(row);
  }
  table->Print();
}

void PrintVPNGateway(UI& ui, const models::VPNGateway& g) {
  const auto& t = VT();
  const bool route = RouteMode();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(g.ID)}, {t.Name, OrDash(g.Name)}, {common::Titles().CRN, OrDash(g.Crn)}};
  // In route mode the view shows the mode and a nested Members table. Otherwise it shows a single
  // Public IP.
  if (route) rows.push_back({t.Mode, g.Mode});
  rows.push_back({t.Subnet, common::PrintSubnetReference(g.Subnet)});
  if (route)
    rows.push_back({t.Members, MembersText(g)});
  else
    rows.push_back({t.PublicIP, Address(g.PublicIP)});
  rows.push_back({t.ResourceGroup, common::ResourceGroupCell(g.ResourceGroup)});
  rows.push_back({t.Connections, ConnectionReferencesText(g.Connections)});
  rows.push_back({t.Created, common::DisplayCreatedAt(g.CreatedAt)});
  rows.push_back({t.Status, OrDash(g.Status)});
  common::PrintKeyValues(ui, rows);
}

namespace {

std::string PolicyID(const std::optional<api::Identity>& policy) { return policy ? OrDash(policy->ID) : "-"; }
// Any present key, even an empty one, is shown as the mask.
std::string KeyCell(const std::optional<std::string>& psk) { return psk ? kPskMask : "-"; }
std::string Joined(const std::optional<std::vector<std::string>>& cidrs) {
  std::string text;
  if (cidrs)
    for (const auto& c : *cidrs) text += (text.empty() ? "" : ",") + c;
  return text.empty() ? "-" : text;
}

}  // namespace

// The connection is taken by value, so only the returned copy is masked.
models::VPNGatewayConnection Masked(models::VPNGatewayConnection connection) {
  if (connection.Psk) connection.Psk = kPskMask;
  return connection;
}

ConnectionList Masked(ConnectionList connections) {
  for (auto& c : connections)
    if (c) *c = Masked(std::move(*c));
  return connections;
}

void PrintConnections(UI& ui, const ConnectionList& connections) {
  const auto& t = VT();
  auto table = ui.Table({t.ID, t.Name, t.Status, t.AdminStateUp, t.IKEPolicy, t.IPsecPolicy, t.PeerAddress, t.Psk,
                         t.AuthMode, t.DPDAction});
  for (const auto& item : connections) {
    const models::VPNGatewayConnection c = item.value_or(models::VPNGatewayConnection{});
    // AdminStateUp is a plain truth value here, always printed as "true" or "false", never "-".
    table->Add({OrDash(c.ID), OrDash(c.Name), OrDash(c.Status), c.AdminStateUp ? "true" : "false",
                PolicyID(c.IkePolicy), PolicyID(c.IpsecPolicy), OrDash(c.PeerAddress), KeyCell(c.Psk),
                OrDash(c.AuthenticationMode), c.DeadPeerDetection ? OrDash(c.DeadPeerDetection->Action) : "-"});
  }
  table->Print();
}

void PrintConnection(UI& ui, const models::VPNGatewayConnection& c, const std::optional<RouteList>& routes) {
  const auto& t = VT();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(c.ID)},
                                             {t.Name, OrDash(c.Name)},
                                             {t.Status, OrDash(c.Status)},
                                             {t.AdminStateUp, c.AdminStateUp ? "true" : "false"},
                                             {t.IKEPolicy, PolicyID(c.IkePolicy)},
                                             {t.IPsecPolicy, PolicyID(c.IpsecPolicy)},
                                             {t.PeerAddress, OrDash(c.PeerAddress)},
                                             {t.Psk, KeyCell(c.Psk)},
                                             {t.AuthMode, OrDash(c.AuthenticationMode)},
                                             {t.Created, common::DisplayCreatedAt(c.CreatedAt)}};
  if (RouteMode()) rows.push_back({t.Tunnels, TunnelsText(c)});
  const auto& dpd = c.DeadPeerDetection;
  // With no dead peer detection block, the action shows "-" but the interval and timeout show 0.
  rows.push_back({t.DPDAction, dpd && dpd->Action ? *dpd->Action : "-"});
  rows.push_back({t.DPDInterval, std::to_string(dpd ? dpd->Interval : 0)});
  rows.push_back({t.DPDTimeout, std::to_string(dpd ? dpd->Timeout : 0)});
  rows.push_back({t.LocalCIDRs, Joined(c.LocalCidrs)});
  rows.push_back({t.PeerCIDRs, Joined(c.PeerCidrs)});
  // Attached routes are tied to the connection's own RouteMode, not the VPN_ROUTE feature. Absent
  // routes print as an empty route table.
  if (c.RouteMode == "route")
    rows.push_back({t.AttachedRoutes, vpc::RoutingTableRoutesText(routes.value_or(RouteList{}))});
  common::PrintKeyValues(ui, rows);
}

Result<void> WriteConnectionWithRoutes(UI& ui, const models::VPNGatewayConnection& connection,
                                       const std::optional<RouteList>& routes) {
  // The masked connection and the routes are encoded separately, then both are parsed back into
  // one ordered object, so the routes land under the "routes" key after the connection's own
  // fields.
  json::Writer record, list;
  api::Encode(Masked(connection), record);
  api::Encode(routes, list);
  auto joined = json::OrderedValue::parse(record.str());
  joined["routes"] = json::OrderedValue::parse(list.str());
  return plugin::WriteJSON(joined, ui);
}

Result<void> WriteConnections(UI& ui, const ConnectionList& connections) {
  // Masked is applied to a copy before writing, so the caller's list keeps its keys.
  return common::WriteRecordJSON(Masked(connections), ui);
}

}  // namespace qv::commands::vpn_gateways

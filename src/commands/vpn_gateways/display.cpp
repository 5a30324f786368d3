#include "commands/vpn_gateways/display.hpp"

#include "commands/common/order.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using common::OrDash;
using plugin::TranslateText;

std::string Address(const std::optional<models::VPNGatewayPublicIP>& ip) { return ip ? OrDash(ip->Address) : "-"; }

bool RouteMode() { return plugin::IsFeatureEnabled("VPN_ROUTE"); }

// The resource group's name, else its ID, else "-".
std::string GroupCell(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  return group->Name.empty() ? OrDash(group->ID) : group->Name;
}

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

const VpnTitles& VT() {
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
  if (g.Mode != "policy" || g.PublicIP || !g.Members) return;
  for (const auto& m : *g.Members) {
    if (!m || m->Role != "active" || !m->PublicIP || !m->PublicIP->Address) continue;
    if (!m->PublicIP->Address->empty()) g.PublicIP = models::VPNGatewayPublicIP{m->PublicIP->Address};
    return;
  }
}

std::string MembersText(const models::VPNGateway& g) {
  const auto& t = VT();
  bool private_ips = false;
  if (g.Members)
    for (const auto& m : *g.Members) private_ips = private_ips || (m && m->PrivateIP);
  std::vector<std::string> titles{t.PublicIP};
  if (private_ips) titles.push_back(t.PrivateIP);
  titles.insert(titles.end(), {t.Role, t.Status});
  std::vector<std::vector<std::string>> rows;
  if (g.Members)
    for (const auto& item : *g.Members) {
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
  const bool route = RouteMode();
  std::vector<std::string> headings{t.ID, t.Name, t.Status};
  if (route) headings.push_back(t.Mode);
  headings.insert(headings.end(), {t.Subnet, t.PublicIP, t.ResourceGroup});
  auto table = ui.Table(headings);
  for (const auto& item : gateways) {
    const models::VPNGateway g = item.value_or(models::VPNGateway{});
    std::vector<std::string> row{OrDash(g.ID), OrDash(g.Name), OrDash(g.Status)};
    if (route) row.push_back(g.Mode);
    row.insert(row.end(), {g.Subnet ? OrDash(g.Subnet->Name) : "-", PublicIPCell(g), GroupCell(g.ResourceGroup)});
    table->Add(row);
  }
  table->Print();
}

void PrintVPNGateway(UI& ui, const models::VPNGateway& g) {
  const auto& t = VT();
  const bool route = RouteMode();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(g.ID)}, {t.Name, OrDash(g.Name)},
                                             {common::Titles().CRN, OrDash(g.Crn)}};
  if (route) rows.push_back({t.Mode, g.Mode});
  rows.push_back({t.Subnet, common::PrintSubnetReference(g.Subnet)});
  if (route)
    rows.push_back({t.Members, MembersText(g)});
  else
    rows.push_back({t.PublicIP, Address(g.PublicIP)});
  rows.push_back({t.ResourceGroup, GroupCell(g.ResourceGroup)});
  rows.push_back({t.Connections, ConnectionReferencesText(g.Connections)});
  rows.push_back({t.Created, common::DisplayCreatedAt(g.CreatedAt)});
  rows.push_back({t.Status, OrDash(g.Status)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::vpn_gateways

/*
 * Renders public gateways as a list table and as a key/value view of one gateway, with "-" for
 * each missing value. Small helpers flatten the nested VPC, zone, floating IP and resource group
 * references into strings. Both views add a resource group column or row only when
 * CurrentGeneration is 2. The single view embeds a small floating IP table inside one cell, while
 * the list shows only the address.
 */
#include "commands/public_gateways/display.hpp"

#include "commands/common/order.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::public_gateways {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the public gateway views, translated once.
struct Headings {
  std::string FloatingIP = TranslateText("Floating IP"), VPC = TranslateText("VPC"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource group");
};
const Headings& H() {
  // Built on the first call, so each heading is translated once and only when a view is printed.
  static const Headings h;
  return h;
}

// The reference's name, else its ID; "-" without a reference.
std::string NameOrID(const std::optional<api::ResourceReference>& ref) {
  if (!ref) return "-";
  // The name is preferred over the ID. For example, name "" with ID "r1" gives "r1", and both
  // empty gives "-".
  return OrDash(ref->Name.empty() ? ref->ID : ref->Name);
}

std::string ZoneName(const std::optional<models::ZoneReference>& zone) { return zone ? OrDash(zone->Name) : "-"; }

std::string FloatingIPAddress(const std::optional<models::FloatingIPReference>& ip) {
  return ip ? OrDash(ip->Address) : "-";
}

// Builds a one-row nested table of ID, name and address for the key/value view. A missing floating
// IP is a plain "-".
std::string FloatingIPTable(const std::optional<models::FloatingIPReference>& ip) {
  if (!ip) return "-";
  const auto& t = Titles();
  return common::TableText({t.ID, t.Name, t.Address}, {{OrDash(ip->ID), OrDash(ip->Name), OrDash(ip->Address)}});
}

}  // namespace

bool GatewayBefore(const std::optional<models::PublicGateway>& a, const std::optional<models::PublicGateway>& b) {
  // The VPC and zone member pointers are compared before the name, so gateways of one VPC and zone
  // end up next to each other.
  return common::NamedBefore(a, b, &models::PublicGateway::Vpc, &models::PublicGateway::Zone);
}

void PrintPublicGateways(UI& ui, const GatewayList& gateways) {
  if (gateways.empty()) {
    ui.Print(TranslateText("No public gateways were found."));
    return;
  }
  const auto& t = Titles();
  // The generation is read once, so the headings and every row get the same number of columns.
  const bool gen2 = plugin::CurrentGeneration == 2;
  std::vector<std::string> headings{t.ID, t.Name, t.Status, H().FloatingIP, H().VPC, H().Zone};
  if (gen2) headings.push_back(H().ResourceGroup);
  auto table = ui.Table(headings);
  for (const auto& item : gateways) {
    // An empty optional prints as a default gateway, so its row shows "-" in every cell instead of
    // being skipped.
    const models::PublicGateway g = item.value_or(models::PublicGateway{});
    std::vector<std::string> row{OrDash(g.ID),    OrDash(g.Name),  OrDash(g.Status), FloatingIPAddress(g.FloatingIP),
                                 NameOrID(g.Vpc), ZoneName(g.Zone)};
    if (gen2) row.push_back(NameOrID(g.ResourceGroup));
    table->Add(row);
  }
  table->Print();
}

void PrintPublicGateway(UI& ui, const models::PublicGateway& g) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(g.ID)},
      {t.Name, OrDash(g.Name)},
      {t.CRN, OrDash(g.Crn)},
      {t.Status, OrDash(g.Status)},
      {H().Zone, ZoneName(g.Zone)},
      {t.Created, common::DisplayCreatedAt(g.CreatedAt)},
      {H().FloatingIP, FloatingIPTable(g.FloatingIP)},
      {H().VPC, common::PrintResourceReference(g.Vpc)},
  };
  // This uses the same generation check as the table, so the resource group appears in both views
  // or in neither.
  if (plugin::CurrentGeneration == 2)
    rows.push_back({H().ResourceGroup, common::PrintResourceReference(g.ResourceGroup)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::public_gateways

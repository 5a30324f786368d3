/*
 * Formats subnets for the terminal: a table when there are many, and key/value rows when there is
 * one. Both views share one set of translated headings and show "-" for any missing value. The
 * table gains a number column when `numbered` is set and a resource group column in generation 2.
 * The key/value rows also depend on that generation and on a feature flag, which controls the
 * routing table row.
 */
#include "commands/subnets/display.hpp"

#include "commands/common/order.hpp"
#include "models/subnet.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::subnets {

namespace {

using common::OrDash;
using common::OrDashView;
using common::Titles;
using plugin::TranslateText;

// The headings of the subnet family's views, translated once.
struct Headings {
  std::string SubnetCIDR = TranslateText("Subnet CIDR"), Addresses = TranslateText("Addresses"),
              PublicGateway = TranslateText("Public Gateway"), VPC = TranslateText("VPC"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource group"), IPv4CIDR = TranslateText("IPv4 CIDR"),
              AddressAvailable = TranslateText("Address available"), AddressTotal = TranslateText("Address total"),
              RoutingTable = TranslateText("Routing table");
};
// The function-local static is built on the first call, so each heading is translated once and
// then reused by the table and the key/value view alike.
const Headings& H() {
  static const Headings h;
  return h;
}

// Only an absent count prints "-". A present zero prints "0".
std::string Count(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }

std::string_view ZoneName(const std::optional<models::ZoneReference>& zone) { return zone ? OrDashView(zone->Name) : "-"; }

}  // namespace

// The ordering itself is delegated; this passes the VPC and zone members as the keys that come
// before the subnet's own name.
bool SubnetBefore(const std::optional<models::Subnet>& a, const std::optional<models::Subnet>& b) {
  return common::NamedBefore(a, b, &models::Subnet::Vpc, &models::Subnet::Zone);
}

void PrintSubnetTable(UI& ui, const std::vector<const std::optional<models::Subnet>*>& subnets, bool numbered) {
  if (subnets.empty()) {
    ui.Print(TranslateText("No subnets were found."));
    return;
  }
  const auto& t = Titles();
  const bool gen2 = plugin::CurrentGeneration == 2;
  // These are the fixed columns; the number and resource group columns are added around them
  // below, so the order here must match the cells filled in the loop.
  std::vector<std::string> headings{t.ID,    t.Name,  t.Status, H().SubnetCIDR, H().Addresses, "ACL", H().PublicGateway,
                                    H().VPC, H().Zone};
  if (gen2) headings.push_back(H().ResourceGroup);
  // The number column has an empty heading and goes first, matching the number cell that is placed
  // first in each row.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  // A null entry in the list is shown as this empty record, so each of its cells takes its "-" or
  // empty form instead of failing.
  const models::Subnet none{};
  common::DecimalText number;
  // Declared outside the loop because a row holds a view into it until AddViews copies the row;
  // the buffer is then reused for the next row.
  std::string addresses;
  for (const auto* item : subnets) {
    const models::Subnet& s = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    addresses = Count(s.AvailableIPV4AddressCount) + "/" + Count(s.TotalIPV4AddressCount);
    // There are 11 slots: at most one number cell, nine fixed cells and one resource group cell.
    std::string_view row[11];
    size_t k = 0;
    if (numbered) row[k++] = number.Of(++n);
    for (std::string_view cell : {OrDashView(s.ID), OrDashView(s.Name), OrDashView(s.Status), OrDashView(s.IPV4CidrBlock),
                                  std::string_view(addresses), common::NameOrIDView(s.NetworkACL),
                                  common::NameOrIDView(s.PublicGateway), common::NameOrIDView(s.Vpc), ZoneName(s.Zone)})
      row[k++] = cell;
    if (gen2) row[k++] = common::NameOrIDView(s.ResourceGroup);
    // Only the first k slots were filled for this row, so only those are passed.
    table->AddViews(std::span<const std::string_view>(row, k));
  }
  table->Print();
}

void PrintSubnet(UI& ui, const models::Subnet& subnet) { common::PrintKeyValues(ui, SubnetRows(subnet)); }

// The fixed rows always appear. The ACL row is added only when there is an ACL, the routing table
// row only when the flag is on, and the resource group row only in generation 2. The public
// gateway row is always present and shows "-" when there is none.
std::vector<std::vector<std::string>> SubnetRows(const models::Subnet& s) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(s.ID)},
      {t.Name, OrDash(s.Name)},
      {t.CRN, OrDash(s.Crn)},
      {t.Status, OrDash(s.Status)},
      {H().IPv4CIDR, OrDash(s.IPV4CidrBlock)},
      {H().AddressAvailable, Count(s.AvailableIPV4AddressCount)},
      {H().AddressTotal, Count(s.TotalIPV4AddressCount)},
      {H().Zone, std::string(ZoneName(s.Zone))},
      {t.Created, common::DisplayCreatedAt(s.CreatedAt)},
  };
  if (s.NetworkACL) rows.push_back({"ACL", common::PrintResourceReference(s.NetworkACL)});
  if (plugin::IsFeatureEnabled("ROUTING_TABLE_EGRESS"))
    rows.push_back({H().RoutingTable, common::PrintReoutingTableReference(s.RoutingTable)});
  rows.push_back({H().PublicGateway, s.PublicGateway ? common::PrintResourceReference(s.PublicGateway) : "-"});
  rows.push_back({H().VPC, common::PrintResourceReference(s.Vpc)});
  if (plugin::CurrentGeneration == 2)
    rows.push_back({H().ResourceGroup, common::PrintResourceReference(s.ResourceGroup)});
  return rows;
}

}  // namespace qv::commands::subnets

// The printers of the VPC family: tables of lists, key/value views of one record, and
// the JSON of the get with attached resources. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/common/display.hpp"
#include "commands/vpc/vpc.hpp"
#include "models/address_prefix.hpp"
#include "models/route.hpp"
#include "models/routing_table.hpp"
#include "models/subnet.hpp"
#include "models/vpc.hpp"
#include "support/error.hpp"

namespace qv::commands::vpc {

using common::RecordList;
using sdk::terminal::UI;

// What get shows of a VPC; the three lists only with --show-attached (subnets then
// always present, the others as the API gave them).
struct VPCAttachedResources {
  const models::VPC* VPC = nullptr;
  RecordList<models::Subnet> Subnets;
  RecordList<models::Route> Routes;
  RecordList<models::AddressPrefix> AddressPrefixes;
};

void PrintVPCTable(UI& ui, const VPCRefs& vpcs, bool numbered);
// The key/value view: the VPC's rows, the attached rows present, then the service
// endpoint source addresses when the record carries that list.
void PrintVPC(UI& ui, const VPCAttachedResources& view);
// {"vpc": ..., and each of "subnets", "routes", "address_prefixes" that is not empty}.
Result<void> WriteVPCAttachedJSON(UI& ui, const VPCAttachedResources& view);

// The address and zone name of one service endpoint source element; empty texts for
// an element that cannot be read (what was skipped goes to the trace log).
std::pair<std::string, std::string> SafeGetIPZone(const json::Value& element);

void PrintAddressPrefixes(UI& ui, const std::vector<std::optional<models::AddressPrefix>>& prefixes);
void PrintAddressPrefix(UI& ui, const models::AddressPrefix& prefix);

// A route's next hop shows its address; the view has no such row without one.
void PrintRoutes(UI& ui, const std::vector<std::optional<models::Route>>& routes);
void PrintRoute(UI& ui, const models::Route& route);

// The routes of a routing table: the list prefers the next hop's ID, the view its address.
void PrintRoutingTableRoutes(UI& ui, const std::vector<std::optional<models::Route>>& routes);
// The same table as text, for a cell of another view.
std::string RoutingTableRoutesText(const std::vector<std::optional<models::Route>>& routes);
void PrintRoutingTableRoute(UI& ui, const models::Route& route);

void PrintRoutingTables(UI& ui, const std::vector<std::optional<models::RoutingTable>>& tables);
// The table's record without its route references, then its full routes under "routes".
Result<void> WriteRoutingTableWithRoutes(UI& ui, const models::RoutingTable& table,
                                         const std::vector<std::optional<models::Route>>& routes);

}  // namespace qv::commands::vpc

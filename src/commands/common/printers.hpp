// The views of the records several families show alike: routing tables with their
// routes and subnets, network interfaces, reserved IPs. Detail views are key/value
// tables printed through the UI; the route and subnet tables are texts the routing
// table view embeds (and so does the default routing table view of a VPC).
#pragma once

#include <string>
#include <vector>

#include "commands/common/display.hpp"

namespace qv::models {
struct RoutingTable;
struct Route;
struct RouteReference;
struct NetworkInterface;
struct ReservedIP;
}  // namespace qv::models

namespace qv::commands::common {

// Without `routes` (create, update, a subnet's table) the view lists the table's route
// references; with them (get), the full routes, even when there are none.
void PrintRoutingTable(sdk::terminal::UI& ui, const models::RoutingTable& table,
                       const RecordList<models::Route>& routes = std::nullopt);
std::string PrintRoutingTableRoutesFull(const RecordList<models::Route>& routes);
std::string PrintRoutingTableRoutes(const RecordList<models::RouteReference>& routes);
std::string PrintRoutingTableAttachedSubnets(const RecordList<models::SubnetReference>& subnets);

void PrintInterface(sdk::terminal::UI& ui, const models::NetworkInterface& nic);
void PrintInterfaces(sdk::terminal::UI& ui, const std::vector<std::optional<models::NetworkInterface>>& nics);

void PrintReservedIP(sdk::terminal::UI& ui, const models::ReservedIP& ip);

}  // namespace qv::commands::common

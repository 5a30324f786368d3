// The printers of the VPN server family: the server, client and route tables and the
// key/value view of each. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/vpn_server.hpp"
#include "models/vpn_server_client.hpp"
#include "models/vpn_server_route.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::vpn_servers {

using sdk::terminal::UI;
using ServerList = std::vector<std::optional<models::VPNServer>>;
using ClientList = std::vector<std::optional<models::VPNServerClient>>;
using RouteList = std::vector<std::optional<models::VPNServerRoute>>;

// By name in byte order, servers and routes without a name last.
bool ServerBefore(const std::optional<models::VPNServer>& a, const std::optional<models::VPNServer>& b);
bool RouteBefore(const std::optional<models::VPNServerRoute>& a, const std::optional<models::VPNServerRoute>& b);

void PrintVPNServers(UI& ui, const ServerList& servers);
void PrintVPNServer(UI& ui, const models::VPNServer& server);
void PrintVPNServerClients(UI& ui, const ClientList& clients);
void PrintVPNServerClient(UI& ui, const models::VPNServerClient& client);
void PrintVPNServerRoutes(UI& ui, const RouteList& routes);
void PrintVPNServerRoute(UI& ui, const models::VPNServerRoute& route);

// The profile as a client reads it: a reply that is one JSON string is decoded; any
// other has its outer line feeds, then its outer quotes removed and each "\n" turned
// into a line feed.
std::string CleanClientConfiguration(const std::string& reply);

}  // namespace qv::commands::vpn_servers

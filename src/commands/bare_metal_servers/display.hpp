// The printers of the bare metal server family: the server list and view with their
// nested tables, the disks, and the floating IPs of an interface. No API calls here:
// what a view needs besides the record is handed in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/bare_metal_server.hpp"
#include "models/floating_ip.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::bare_metal_servers {

using sdk::terminal::UI;
using ServerList = std::vector<std::optional<models::BareMetalServer>>;
using FloatingIPList = std::vector<std::optional<models::FloatingIP>>;
using InterfaceList = std::vector<std::optional<models::BareMetalServerNetworkInterface>>;
using DiskList = std::vector<std::optional<models::BareMetalServerDisk>>;

// By name, bytes compared; servers without a name last, ties by ID.
bool ServerLess(const std::optional<models::BareMetalServer>& a, const std::optional<models::BareMetalServer>& b);

// Replaces the floating IP references of each interface that has an ID by those of the
// region's floating IPs whose target is that interface, in the region's order.
void SetFloatingIPsForServer(models::BareMetalServer& server, const FloatingIPList& ips);
// Every floating IP address of the server's interfaces, joined by ","; "-" for none.
std::string FloatingIPText(const models::BareMetalServer& server);

// The list table, in the given order.
void PrintServerTable(UI& ui, const ServerList& servers);
// The key/value view. `interfaces` is the server's interface list, which gives the
// floating IP of each interface row; null when it could not be read ("-" then).
void PrintServer(UI& ui, const models::BareMetalServer& server, const InterfaceList* interfaces);

void PrintDiskTable(UI& ui, const DiskList& disks);
void PrintDisk(UI& ui, const models::BareMetalServerDisk& disk);

// The floating IPs of one interface, in the order received.
void PrintInterfaceFloatingIPTable(UI& ui, const FloatingIPList& ips);

}  // namespace qv::commands::bare_metal_servers

// The printers of the bare metal server family: the server list and view with their
// nested tables, the disks, and the floating IPs of an interface. No API calls here:
// what a view needs besides the record is handed in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/bare_metal_server.hpp"
#include "models/bare_metal_server_profile.hpp"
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
using ProfileList = std::vector<std::optional<models::BareMetalServerProfile>>;

// The numbers in decimal, joined by `sep`.
std::string JoinNumbers(const std::vector<int64_t>& numbers, const std::string& sep);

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

// The interfaces of a server in the given order, and the view of one: PCI interfaces
// show their allowed VLANs, the others their VLAN ID and whether they may float.
void PrintNicTable(UI& ui, const InterfaceList& nics);
void PrintNic(UI& ui, const models::BareMetalServerNetworkInterface& nic);

// The socket count of a profile's free-form `cpu_socket_count`: a number, or an object
// whose "value" is one, truncated toward zero; 0 for anything else. Traces what it read.
int64_t CPUSocketCount(const json::Value& raw);
// Sorts the profiles (CPU architecture, family, sockets, cores, memory, then name) and
// prints them as a table, numbered from 1 when asked; returns them in the printed
// order, so that number N is element N-1.
ProfileList PrintProfileTable(UI& ui, const ProfileList& profiles, bool numbered);
void PrintProfile(UI& ui, const models::BareMetalServerProfile& profile);

}  // namespace qv::commands::bare_metal_servers

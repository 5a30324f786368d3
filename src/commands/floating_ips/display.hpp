// The printers of the floating IP family: the list table with the target of each
// floating IP, and the key/value view of one. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/floating_ip.hpp"
#include "models/instance.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::floating_ips {

using sdk::terminal::UI;
using FloatingIPList = std::vector<std::optional<models::FloatingIP>>;
// Floating IPs shown where they are: pointers into the pages that hold them.
using FloatingIPRefs = std::vector<const std::optional<models::FloatingIP>*>;
using InstanceList = std::vector<std::optional<models::Instance>>;

// ipsSortByName: by zone name when both have a zone and the names differ, else named
// ones first, by bytes.
bool IPLess(const std::optional<models::FloatingIP>& a, const std::optional<models::FloatingIP>& b);

// Whether some floating IP is bound to a network interface, whose instance the list
// then names.
bool ShouldFetchInstances(const FloatingIPRefs& ips);

// The Target cell of the list: for a network interface that one of `instances` owns,
// "instance(interface)"; else the target's own name; "-" for none.
std::string GetTargetName(const std::optional<models::FloatingIPTargetReference>& target,
                          const InstanceList* instances);

// The list table of the floating IPs pointed at, in that order; `instances` may be null.
void PrintFloatingIPTable(UI& ui, const FloatingIPRefs& ips, const InstanceList* instances);

// The key/value view of one floating IP, its target as a nested table. The instance
// and bare metal server commands show the floating IPs of their interfaces with it.
void PrintFloatingIP(UI& ui, const models::FloatingIP& ip);

}  // namespace qv::commands::floating_ips

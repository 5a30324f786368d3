// The printers of the dedicated host family: the tables and key/value views of hosts,
// host groups, host profiles and host disks, and the orders of the lists. No API calls
// here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/dedicated_host.hpp"
#include "models/dedicated_host_disk.hpp"
#include "models/dedicated_host_group.hpp"
#include "models/dedicated_host_profile.hpp"

namespace qv::commands::dedicated_hosts {

using sdk::terminal::UI;
using ProfileList = std::vector<std::optional<models::DedicatedHostProfile>>;
using DiskList = std::vector<std::optional<models::DedicatedHostDisk>>;

// sortedHosts: zone name, then host group name, then host name (named hosts first).
bool HostBefore(const std::optional<models::DedicatedHost>& a, const std::optional<models::DedicatedHost>& b);
// sortedHostGroups: zone name, then group name.
bool HostGroupBefore(const std::optional<models::DedicatedHostGroup>& a,
                     const std::optional<models::DedicatedHostGroup>& b);
// sortedProfiles: vCPU architecture, socket count, vCPU count, memory, then name; a
// profile without a key goes after those with it.
bool ProfileBefore(const std::optional<models::DedicatedHostProfile>& a,
                   const std::optional<models::DedicatedHostProfile>& b);

// The hosts in the given order, numbered from 1 when asked; "No host is found" for none.
void PrintHostTable(UI& ui, const std::vector<std::optional<models::DedicatedHost>>& hosts, bool numbered);
void PrintHost(UI& ui, const models::DedicatedHost& host);

void PrintHostGroupTable(UI& ui, const std::vector<std::optional<models::DedicatedHostGroup>>& groups, bool numbered);
void PrintHostGroup(UI& ui, const models::DedicatedHostGroup& group);

void PrintProfileTable(UI& ui, const ProfileList& profiles);
void PrintProfile(UI& ui, const models::DedicatedHostProfile& profile);

// The disks in the API's order; "No disks were found." for none.
void PrintDiskTable(UI& ui, const DiskList& disks);
void PrintDisk(UI& ui, const models::DedicatedHostDisk& disk);

}  // namespace qv::commands::dedicated_hosts

// The printers of the instance family: the instance list table, the instance key/value
// view with its nested tables, an instance action, the initialization values and the
// profile tables; and the pure pieces of the list (the floating IP join, the order).
// No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/common/display.hpp"
#include "commands/instances/instances.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::models {
struct FloatingIP;
struct InstanceAction;
struct InstanceDisk;
struct VolumeAttachment;
struct InstanceInitialization;
}  // namespace qv::models

namespace qv::commands::instances {

using sdk::terminal::UI;
using FloatingIPList = std::vector<std::optional<models::FloatingIP>>;

// ---- list ----

// Replaces the floating IPs of each interface of `instance` that has an ID with those
// of `ips` bound to it, in the order of `ips` (an empty list when none is).
void SetFloatingIPsForInstance(models::Instance& instance, const FloatingIPList& ips);
// The addresses of the floating IPs of all interfaces, joined by ","; "-" for none.
std::string GetFloatingIps(const models::Instance& instance);
// By VPC name, then zone name, then name; a record without a key after those with one,
// ties broken by ID.
bool InstanceLess(const std::optional<models::Instance>& a, const std::optional<models::Instance>& b);
// The table of the instances pointed at, in that order.
void PrintInstanceTable(UI& ui, const InstanceRefs& instances);

// ---- one instance ----

// The key/value view; `mode` is "get", "post" or "update". Only "get" shows the
// network interfaces, completed from `listed` (the instance's interface listing; null
// when it could not be read).
void PrintInstance(UI& ui, const models::Instance& instance, const std::string& mode, const InterfaceList* listed);
// The JSON of the get command: the instance with its full interface records in place of
// the references, those two keys last.
Result<void> WriteInstanceWithNics(UI& ui, const models::Instance& instance, const InterfaceList& listed);

void PrintAction(UI& ui, const models::InstanceAction& action);

// The initialization values; `password` is the decrypted password, when there is one.
void PrintInitialization(UI& ui, const models::InstanceInitialization& init, const std::optional<std::string>& password);

// ---- disks, volume attachments, interface floating IPs ----

using DiskList = std::vector<std::optional<models::InstanceDisk>>;
using AttachmentList = std::vector<std::optional<models::VolumeAttachment>>;

// ID, name, size and interface type of a disk, "-" for an absent value.
std::vector<std::string> InstanceDiskCells(const models::InstanceDisk& disk);
void PrintDiskTable(UI& ui, const DiskList& disks);
void PrintDisk(UI& ui, const models::InstanceDisk& disk);
// In generation 1 both show the device of each attachment.
void PrintVolAttachmentTable(UI& ui, const AttachmentList& attachments);
void PrintVolAttachment(UI& ui, const models::VolumeAttachment& attachment);
// The floating IPs of one network interface, in the order received.
void PrintFloatingIPList(UI& ui, const FloatingIPList& ips);

// A listing as JSON, else the line `empty` when it holds nothing, else through `print`.
template <class T>
Result<void> ShowList(UI& ui, bool json, const std::vector<std::optional<T>>& items, const std::string& empty,
                      void (*print)(UI&, const std::vector<std::optional<T>>&)) {
  if (json) return common::WriteRecordJSON(items, ui);
  if (items.empty())
    ui.Print(empty);
  else
    print(ui, items);
  return {};
}

// ---- profiles ----

// "1x300, 2x600" of the disks that have both a quantity and a size; "-" for none.
std::string GetDiskProfilesStr(const models::InstanceProfile& profile);
// The disks as a table text; "-" for a profile without disks.
std::string PrintDiskProfiles(const std::optional<models::InstanceProfile>& profile);
// Whether the profile fits the operating system architecture ("" fits every profile).
bool ContainsArch(const std::optional<models::InstanceProfile>& profile, const std::string& arch);
// The vCPU architecture and the operating system architectures joined by ",".
std::pair<std::string, std::string> GetProfileCPUOSArch(const models::InstanceProfile& profile);

// The profile table of `kept` (sorted here) with the catalog's figures in generation 1;
// returns the profiles in row order.
ProfileList PrintProfileTable(UI& ui, const ProfileList& kept, const CatalogFigures* catalog, bool numbered);
// The view of one profile with the catalog's figures.
void PrintProfile(UI& ui, const models::InstanceProfile& profile, const api::services::InstanceProfileMetadata& figures);

}  // namespace qv::commands::instances

// The printers of what hangs off an instance: its disks, its volume attachments and the
// floating IPs of one of its network interfaces.
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/display.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/labels.hpp"
#include "models/floating_ip.hpp"
#include "models/instance_disk.hpp"
#include "models/volume_attachment.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::OrDash;

// The volume's name, else its ID; "-" without a volume.
std::string AttachedVolumeCell(const std::optional<api::ResourceReference>& volume) {
  if (!volume) return "-";
  // An empty name falls back to the ID, even when the ID is empty too.
  return OrDash(volume->Name.empty() ? volume->ID : volume->Name);
}

// Only the generation 1 outputs call this, for their Device column or row.
std::string AttachmentDevice(const models::VolumeAttachment& a) { return a.Device ? OrDash(a.Device->ID) : "-"; }

}  // namespace

// The cells come in the order ID, name, size, interface type. PrintDisk reads them by position, so
// that order must stay in step with it.
std::vector<std::string> InstanceDiskCells(const models::InstanceDisk& d) {
  return {OrDash(d.ID), OrDash(d.Name), d.Size ? std::to_string(*d.Size) : "-", OrDash(d.InterfaceType)};
}

void PrintDiskTable(UI& ui, const DiskList& disks) {
  const Labels& l = L();
  // Null entries in the list are skipped, so the table can have fewer rows than the list has
  // entries.
  auto table = ui.Table({l.ID, l.Name, l.Size, l.InterfaceType});
  for (const auto& d : disks)
    if (d) table->Add(InstanceDiskCells(*d));
  table->Print();
}

void PrintDisk(UI& ui, const models::InstanceDisk& d) {
  const Labels& l = L();
  std::vector<std::string> cells = InstanceDiskCells(d);
  // Built from the table cells, so one disk reads the same as its row; only this view adds
  // Created.
  common::PrintKeyValues(ui, {{l.ID, cells[0]},
                              {l.Name, cells[1]},
                              {l.Size, cells[2]},
                              {l.InterfaceType, cells[3]},
                              {l.Created, common::DisplayCreatedAt(d.CreatedAt)}});
}

void PrintVolAttachmentTable(UI& ui, const AttachmentList& attachments) {
  const Labels& l = L();
  // In generation 1 a Device column is added. The heading and every row insert it at position 3,
  // so both inserts must move together.
  const bool gen1 = plugin::CurrentGeneration == 1;
  std::vector<std::string> headings{l.ID, l.Name, l.Volume, l.Created, l.Status, l.Type, l.AutoDelete};
  if (gen1) headings.insert(headings.begin() + 3, l.Device);
  auto table = ui.Table(headings);
  for (const auto& item : attachments) {
    // Null entries are skipped and get no row.
    if (!item) continue;
    const models::VolumeAttachment& a = *item;
    std::vector<std::string> row{OrDash(a.ID),
                                 OrDash(a.Name),
                                 AttachedVolumeCell(a.Volume),
                                 common::DisplayCreatedAt(a.CreatedAt),
                                 OrDash(a.Status),
                                 OrDash(a.Type),
                                 a.DeleteVolumeOnInstanceDelete ? "true" : "false"};
    // The row has seven cells before this insert; index 3 puts Device after Volume and before
    // Created, matching the heading.
    if (gen1) row.insert(row.begin() + 3, AttachmentDevice(a));
    table->Add(row);
  }
  table->Print();
}

// Status stands before Created here, unlike in the list.
void PrintVolAttachment(UI& ui, const models::VolumeAttachment& a) {
  const Labels& l = L();
  std::vector<std::vector<std::string>> rows{
      {l.ID, OrDash(a.ID)}, {l.Name, OrDash(a.Name)}, {l.Volume, common::PrintResourceReference(a.Volume)}};
  // The Device row comes right after Volume, the same place the generation 1 table gives its
  // column.
  if (plugin::CurrentGeneration == 1) rows.push_back({l.Device, AttachmentDevice(a)});
  rows.push_back({l.Status, OrDash(a.Status)});
  rows.push_back({l.Created, common::DisplayCreatedAt(a.CreatedAt)});
  rows.push_back({l.Type, OrDash(a.Type)});
  rows.push_back({l.AutoDelete, a.DeleteVolumeOnInstanceDelete ? "true" : "false"});
  common::PrintKeyValues(ui, rows);
}

// The same table as the floating IPs of a bare metal server's interface.
void PrintFloatingIPList(UI& ui, const FloatingIPList& ips) { bare_metal_servers::PrintInterfaceFloatingIPTable(ui, ips); }

}  // namespace qv::commands::instances

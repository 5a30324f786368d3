/*
 * Renders instance records for the terminal: the list table, the key/value view with nested tables
 * built as table text inside its cells, the action and initialization views, and the JSON of the
 * get command. Helpers in the anonymous namespace each build one nested table, and PrintInstance
 * adds their texts as rows in a fixed order before handing them to PrintKeyValues.
 * SetFloatingIPsForInstance fills each interface's floating IP references from a separate floating
 * IP listing; JoinFloatingIps, GetFloatingIps and the list table then read those references. The
 * generation and feature flags add or drop columns and rows.
 */
#include "commands/instances/display.hpp"

#include <algorithm>

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "commands/instances/labels.hpp"
#include "models/floating_ip.hpp"
#include "models/instance.hpp"
#include "models/instance_action.hpp"
#include "models/instance_initialization.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::OrDash;
using common::OrDashView;
using plugin::TranslateText;
using Rows = std::vector<std::vector<std::string>>;

// True only in generation 2; in every other generation the volume attachment tables gain a device
// column.
bool Gen2() { return plugin::CurrentGeneration == 2; }

// Three states: an absent value prints "-", not "false".
std::string TrueFalseOrDash(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

// Linear search by interface ID over the listing; null entries are skipped. Returns null when
// there is no listing, no ID or no match. The pointer points into `listed`, so it is valid only
// while that listing lives.
const models::NetworkInterface* FindListed(const InterfaceList* listed, const std::optional<std::string>& id) {
  if (!listed || !id) return nullptr;
  for (const auto& nic : *listed)
    if (nic && nic->ID == id) return &*nic;
  return nullptr;
}

// Joins the group names with ","; a null group entry becomes "-". For example, groups a, null and
// b give "a,-,b". An interface without a group list gives "", not "-".
std::string SecurityGroupNames(const models::NetworkInterface& nic) {
  std::string out;
  if (!nic.SecurityGroups) return out;
  for (const auto& g : *nic.SecurityGroups) out += (out.empty() ? "" : ",") + (g ? OrDash(g->Name) : "-");
  return out;
}

// Only the first floating IP is shown, even when the interface has several; "-" when there is none
// or the first entry is null.
std::string FirstFloatingIP(const models::NetworkInterface& nic) {
  if (!nic.FloatingIps || nic.FloatingIps->empty() || !nic.FloatingIps->front()) return "-";
  return OrDash(nic.FloatingIps->front()->Address);
}

// Requires `instance.NetworkInterfaces` to be present, since it is dereferenced without a check;
// PrintInstance checks it before calling. The name, ID, subnet and private IP come from the
// instance's references. The floating IP, security groups and spoofing cells come from the full
// record in `listed` with the same ID.
std::string PrintNetworkInterfaces(const models::Instance& instance, const InterfaceList* listed) {
  const Labels& l = L();
  std::vector<std::string> headings{TranslateText("Interface"), l.Name,
                                    l.ID,
                                    TranslateText("Subnet"),
                                    TranslateText("Subnet ID"),
                                    TranslateText("Private IP"),
                                    l.FloatingIP,
                                    TranslateText("Security Groups")};
  // The spoofing column is added to the headings here and to each row further down, so both sides
  // must follow the same flag.
  const bool spoofing = plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING");
  if (spoofing) headings.push_back(common::Titles().SourceIPSpoofing);
  Rows rows;
  // An empty list yields a single one-cell message row; the loop below then adds nothing.
  if (instance.NetworkInterfaces->empty()) rows.push_back({TranslateText("No network interface were found.")});
  const std::optional<std::string> primary =
      instance.PrimaryNetworkInterface ? instance.PrimaryNetworkInterface->ID : std::nullopt;
  for (const auto& ref : *instance.NetworkInterfaces) {
    // A null reference becomes an empty one, so its cells all print "-" and it is labelled
    // Secondary.
    models::NetworkInterfaceInstanceContextReference nic = ref.value_or(models::NetworkInterfaceInstanceContextReference{});
    // Primary only when both IDs are present and equal; a missing primary reference makes every
    // interface Secondary.
    const bool is_primary = nic.ID && primary && *nic.ID == *primary;
    std::vector<std::string> row{is_primary ? TranslateText("Primary") : TranslateText("Secondary"),
                                 OrDash(nic.Name),
                                 OrDash(nic.ID),
                                 nic.Subnet ? OrDash(nic.Subnet->Name) : "-",
                                 nic.Subnet ? OrDash(nic.Subnet->ID) : "-",
                                 OrDash(nic.PrimaryIPV4Address)};
    // An interface missing from the listing, or any interface when the listing is null, gets "-"
    // for floating IP and spoofing but an empty security groups cell.
    const models::NetworkInterface* full = FindListed(listed, nic.ID);
    row.push_back(full ? FirstFloatingIP(*full) : "-");
    row.push_back(full ? SecurityGroupNames(*full) : "");
    if (spoofing) row.push_back(full ? TrueFalseOrDash(full->AllowIPSpoofing) : "-");
    rows.push_back(std::move(row));
  }
  return common::TableText(headings, rows);
}

// In generations other than 2 a Device column is inserted at index 2, between the volume name and
// the attachment ID. Each row pushes the device cell at the same position to keep the columns
// aligned.
std::string PrintVolAttachTable(const std::vector<models::VolumeAttachmentReferenceInstanceContext>& attachments) {
  const Labels& l = L();
  std::vector<std::string> headings{l.ID, l.Name, TranslateText("Attachment ID"), TranslateText("Attachment name")};
  if (!Gen2()) headings.insert(headings.begin() + 2, l.Device);
  Rows rows;
  for (const auto& a : attachments) {
    std::vector<std::string> row{a.Volume ? OrDash(a.Volume->ID) : "-", a.Volume ? OrDash(a.Volume->Name) : "-"};
    if (!Gen2()) row.push_back(a.Device ? OrDash(a.Device->ID) : "-");
    row.push_back(OrDash(a.ID));
    row.push_back(OrDash(a.Name));
    rows.push_back(std::move(row));
  }
  return common::TableText(headings, rows);
}

// A null disk entry becomes a default record, so its row is all "-". The headings must follow the
// cell order of InstanceDiskCells: ID, name, size, interface type.
std::string PrintLocalDisks(const std::vector<std::optional<models::InstanceDisk>>& disks) {
  const Labels& l = L();
  Rows rows;
  for (const auto& item : disks) rows.push_back(InstanceDiskCells(item.value_or(models::InstanceDisk{})));
  return common::TableText({l.ID, l.Name, l.Size, l.InterfaceType}, rows);
}

// Returns "" when there is no placement target; PrintInstance relies on that empty text to omit
// the row.
std::string PrintPlacement(const models::Instance& instance) {
  if (!instance.PlacementTarget) return "";
  const auto& t = *instance.PlacementTarget;
  return common::TableText({L().ID, L().Name, TranslateText("Resource type")},
                           {{OrDash(t.ID), OrDash(t.Name), OrDash(t.ResourceType)}});
}

// One row of four cells: the membership's own ID and name, then the group's, with "-" when the
// group reference is absent.
std::string PrintInstanceGroup(const models::InstanceGroupMembershipReferenceInstanceContext& m) {
  const auto& g = m.InstanceGroup;
  return common::TableText(
      {L().ID, L().Name, TranslateText("Instance Group ID"), TranslateText("Instance Group Name")},
      {{OrDash(m.ID), OrDash(m.Name), g ? OrDash(g->ID) : "-", g ? OrDash(g->Name) : "-"}});
}

// A null reason becomes a default record, so its code, message and more-info cells print "-".
std::string PrintStatusReasons(const std::vector<std::optional<models::InstanceStatusReason>>& reasons) {
  Rows rows;
  for (const auto& item : reasons) {
    models::InstanceStatusReason r = item.value_or(models::InstanceStatusReason{});
    rows.push_back({OrDash(r.Code), OrDash(r.Message), OrDash(r.MoreInfo)});
  }
  return common::TableText({TranslateText("Code"), TranslateText("Message"), TranslateText("More info")}, rows);
}

// The data volumes: every attachment but the boot volume's.
std::vector<models::VolumeAttachmentReferenceInstanceContext> DataVolumes(const models::Instance& instance) {
  // Null attachments are skipped. The comparison is between optionals, so when the boot attachment
  // and an attachment both lack an ID, they compare equal and that attachment is dropped as well.
  std::vector<models::VolumeAttachmentReferenceInstanceContext> out;
  if (!instance.VolumeAttachments) return out;
  const auto& boot = instance.BootVolumeAttachment;
  for (const auto& a : *instance.VolumeAttachments)
    if (a && !(boot && a->ID == boot->ID)) out.push_back(*a);
  return out;
}

// One row per key with its ID, name and fingerprint; an empty vector still gives a table with
// headings only.
std::string KeysTable(const std::vector<models::KeyReference>& keys) {
  Rows rows;
  for (const auto& k : keys) rows.push_back({OrDash(k.ID), OrDash(k.Name), OrDash(k.Fingerprint)});
  return common::TableText({L().ID, L().Name, TranslateText("Fingerprint")}, rows);
}

}  // namespace

// ---- list ----

void SetFloatingIPsForInstance(models::Instance& instance, const FloatingIPList& ips) {
  // An interface without an ID keeps its current floating IPs untouched. Every other interface's
  // list is replaced, even by an empty one. For example, IPs A→nic1, B→nic2 and C→nic1 give nic1
  // [A, C] and nic2 [B]. Only the ID, name, href and address are copied into each reference.
  if (!instance.NetworkInterfaces) return;
  for (auto& nic : *instance.NetworkInterfaces) {
    if (!nic || !nic->ID) continue;
    std::vector<std::optional<models::FloatingIPReference>> bound;
    for (const auto& ip : ips) {
      if (!ip || !ip->Target || !ip->Target->ID || *ip->Target->ID != *nic->ID) continue;
      models::FloatingIPReference ref;
      ref.ID = ip->ID;
      ref.Name = ip->Name;
      ref.Href = ip->Href;
      ref.Address = ip->Address;
      bound.push_back(std::move(ref));
    }
    nic->FloatingIps = std::move(bound);
  }
}

namespace {

// The addresses of the floating IPs of all interfaces, joined by ",", into `out`.
void JoinFloatingIps(const models::Instance& instance, std::string& out) {
  // Cleared first because PrintInstanceTable reuses one buffer across rows; without this each row
  // would carry the addresses of earlier ones.
  out.clear();
  if (!instance.NetworkInterfaces) return;
  for (const auto& nic : *instance.NetworkInterfaces) {
    if (!nic || !nic->FloatingIps) continue;
    for (const auto& ip : *nic->FloatingIps)
      if (ip && ip->Address) {
        if (!out.empty()) out += ',';
        out += *ip->Address;
      }
  }
}

}  // namespace

// The empty join from an instance without floating IPs becomes "-" through OrDash.
std::string GetFloatingIps(const models::Instance& instance) {
  std::string out;
  JoinFloatingIps(instance, out);
  return OrDash(out);
}

bool InstanceLess(const std::optional<models::Instance>& a, const std::optional<models::Instance>& b) {
  return common::NamedBefore(a, b, &models::Instance::Vpc, &models::Instance::Zone);
}

void PrintInstanceTable(UI& ui, const InstanceRefs& instances) {
  const Labels& l = L();
  auto table =
      ui.Table({l.ID, l.Name, l.Status, l.Address, l.FloatingIP, l.Profile, l.Image, l.VPC, l.Zone, l.ResourceGroup});
  // A null optional in the list is shown through this default record, so its row prints "-" cells.
  const models::Instance none{};
  // Declared outside the loop because the row holds views into it; it must outlive each AddViews
  // call and is refilled per row.
  std::string floating_ips;
  for (const auto* item : instances) {
    const models::Instance& i = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    JoinFloatingIps(i, floating_ips);
    // The cell order must match the headings passed to ui.Table above.
    const std::string_view row[] = {OrDashView(i.ID),
                                    OrDashView(i.Name),
                                    OrDashView(i.Status),
                                    i.PrimaryNetworkInterface ? OrDashView(i.PrimaryNetworkInterface->PrimaryIPV4Address)
                                                              : "-",
                                    OrDashView(floating_ips),
                                    i.Profile ? OrDashView(i.Profile->Name) : "-",
                                    common::NameOrIDView(i.Image),
                                    common::NameOrIDView(i.Vpc),
                                    i.Zone ? OrDashView(i.Zone->Name) : "-",
                                    common::GroupNameOrIDView(i.ResourceGroup)};
    table->AddViews(row);
  }
  table->Print();
}

// ---- one instance ----

void PrintInstance(UI& ui, const models::Instance& i, const std::string& mode, const InterfaceList* listed) {
  const Labels& l = L();
  // Rows are added in a fixed order; optional sections appear only when their data is present.
  Rows rows{{l.ID, OrDash(i.ID)}, {l.Name, OrDash(i.Name)}, {common::Titles().CRN, OrDash(i.Crn)},
            {l.Status, OrDash(i.Status)}};
  if (i.StatusReasons && !i.StatusReasons->empty()) rows.push_back({l.StatusReason, PrintStatusReasons(*i.StatusReasons)});
  // Behind the feature flag only; Startable is a plain bool here, so this row never prints "-".
  if (plugin::IsFeatureEnabled("IMAGE_FROM_VOLUME")) rows.push_back({l.Startable, i.Startable ? "true" : "false"});
  if (i.Profile) rows.push_back({l.Profile, OrDash(i.Profile->Name)});
  // The architecture row appears whenever a vCPU record exists; the count row appears only when
  // the count is set.
  if (i.Vcpu) {
    rows.push_back({l.Architecture, OrDash(i.Vcpu->Architecture)});
    if (i.Vcpu->Count) rows.push_back({l.VCPUs, std::to_string(*i.Vcpu->Count)});
  }
  rows.push_back({MemoryLabel(), i.Memory ? std::to_string(*i.Memory) : "-"});
  // Integer division by 1000 truncates: a bandwidth of 4000 prints "4", and 2500 prints "2".
  rows.push_back({l.Network, std::to_string(i.Bandwidth / 1000)});
  if (i.Gpu) {
    rows.push_back({l.GPUCount, i.Gpu->Count ? std::to_string(*i.Gpu->Count) : "-"});
    rows.push_back({l.GPUManufacturer, OrDash(i.Gpu->Manufacturer)});
    rows.push_back({l.GPUModel, OrDash(i.Gpu->Model)});
    rows.push_back({l.GPUMemory, i.Gpu->Memory ? std::to_string(*i.Gpu->Memory) : "-"});
  }
  if (i.Image) rows.push_back({l.Image, common::PrintResourceReference(i.Image)});
  rows.push_back({l.VPC, common::PrintResourceReference(i.Vpc)});
  rows.push_back({l.Zone, i.Zone ? OrDash(i.Zone->Name) : "-"});
  rows.push_back({l.ResourceGroup, common::PrintResourceGroupReference(i.ResourceGroup)});
  rows.push_back({l.Created, common::DisplayCreatedAt(i.CreatedAt)});
  // Only the "get" mode shows interfaces, and only when the list is present, which
  // PrintNetworkInterfaces requires.
  if (mode == "get" && i.NetworkInterfaces) rows.push_back({l.NetworkInterfaces, PrintNetworkInterfaces(i, listed)});
  if (i.BootVolumeAttachment) rows.push_back({l.BootVolume, PrintVolAttachTable({*i.BootVolumeAttachment})});
  // DataVolumes leaves out the boot attachment, so the boot volume is not listed twice.
  if (auto data = DataVolumes(i); !data.empty()) rows.push_back({l.DataVolumes, PrintVolAttachTable(data)});
  if (i.Disks && !i.Disks->empty()) rows.push_back({l.InstanceStorageDisks, PrintLocalDisks(*i.Disks)});
  if (std::string placement = PrintPlacement(i); !placement.empty()) rows.push_back({l.Placement, placement});
  if (i.InstanceGroupMembership)
    rows.push_back({l.InstanceGroupMembership, PrintInstanceGroup(*i.InstanceGroupMembership)});
  common::PrintKeyValues(ui, rows);
}

// Encodes the instance to JSON text and reparses it into an ordered value. The two interface keys
// are erased and re-added so they come last. The primary key holds the first listed interface
// whose Type is "primary", or null when there is none. The interfaces key holds the whole listing,
// not the instance's references.
Result<void> WriteInstanceWithNics(UI& ui, const models::Instance& instance, const InterfaceList& listed) {
  auto encode = [](const auto& record) {
    json::Writer w;
    api::Encode(record, w);
    return json::OrderedValue::parse(w.str());
  };
  json::OrderedValue out = encode(instance);
  out.erase("primary_network_interface");
  out.erase("network_interfaces");
  // Set to null first so the key exists even when no listed interface is primary.
  out["primary_network_interface"] = nullptr;
  for (const auto& nic : listed)
    if (nic && nic->Type == "primary") {
      out["primary_network_interface"] = encode(*nic);
      break;
    }
  out["network_interfaces"] = encode(listed);
  return plugin::WriteJSON(out, ui);
}

void PrintAction(UI& ui, const models::InstanceAction& action) {
  // Only the action's type and creation time are shown.
  common::PrintKeyValues(ui, {{L().Type, OrDash(action.Type)}, {L().Created, common::DisplayCreatedAt(action.CreatedAt)}});
}

void PrintInitialization(UI& ui, const models::InstanceInitialization& init, const std::optional<std::string>& password) {
  // The Keys row is always present, even when there are no keys. Null key references become
  // default records that print "-".
  const Labels& l = L();
  std::vector<models::KeyReference> keys;
  if (init.Keys)
    for (const auto& k : *init.Keys) keys.push_back(k.value_or(models::KeyReference{}));
  Rows rows{{l.Keys, KeysTable(keys)}};
  // The encryption key and the decrypted password are shown only inside this branch. A `password`
  // passed without an encrypted password is therefore not printed.
  if (init.Password && init.Password->EncryptedPassword) {
    rows.push_back({l.EncryptedPassword, *init.Password->EncryptedPassword});
    if (init.Password->EncryptionKey) rows.push_back({l.EncryptionKey, KeysTable({*init.Password->EncryptionKey})});
    if (password) rows.push_back({l.Password, *password});
  }
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::instances

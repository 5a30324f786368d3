// The key/value view of one instance template, with its nested tables of keys, volume
// attachments and network interfaces. The user data and the placement target are never
// shown.
#include "commands/common/display.hpp"
#include "commands/instances/instances.hpp"
#include "commands/instances/labels.hpp"
#include "models/instance_template.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

using common::OrDash;
using plugin::TranslateText;
using TemplateRows = std::vector<std::vector<std::string>>;

// An absent string and an empty one both reach OrDash as empty.
std::string TemplateText(const std::optional<std::string>& s) { return OrDash(s.value_or("")); }

std::string printTemplateKeys(const std::vector<std::optional<models::KeyIdentityByID>>& keys) {
  TemplateRows rows;
  // One single-column row per key; a null key shows "-".
  for (const auto& key : keys) rows.push_back({key ? TemplateText(key->ID) : "-"});
  return common::TableText({TranslateText("Key IDs")}, rows);
}

// The primary interface, or the secondary ones in the record's order.
std::string printTemplateNetworkInterfaces(const models::InstanceTemplate& t, bool primary) {
  // The spoofing column shows only with ALLOW_IP_SPOOFING on. Each row adds its cell under the
  // same check, so the columns stay aligned.
  const bool spoofing = plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING");
  std::vector<std::string> headings{L().Name, TranslateText("Subnet ID"), TranslateText("Security Groups")};
  if (spoofing) headings.push_back(common::Titles().SourceIPSpoofing);
  std::vector<models::NetworkInterfacePrototype> nics;
  if (primary) {
    if (t.PrimaryNetworkInterface) nics.push_back(*t.PrimaryNetworkInterface);
  } else {
    for (const auto& nic : t.NetworkInterfaces.value_or(models::NetworkInterfacePrototypeArray{}))
      nics.push_back(nic.value_or(models::NetworkInterfacePrototype{}));
  }
  TemplateRows rows;
  // Only the primary table gets this message row; an empty secondary list prints just its
  // headings.
  if (primary && nics.empty()) rows.push_back({TranslateText("No primary network interface were found.")});
  for (const auto& nic : nics) {
    std::string groups;
    // The security group IDs are joined with commas, with "-" for a null group; no groups at all
    // leaves the cell empty.
    for (const auto& g : nic.SecurityGroups) groups += (groups.empty() ? "" : ",") + (g ? TemplateText(g->ID) : "-");
    std::vector<std::string> row{OrDash(nic.Name), nic.Subnet ? TemplateText(nic.Subnet->ID) : "-", groups};
    // The cell is "true" or "false", or "-" when the template leaves the setting out.
    if (spoofing) row.push_back(nic.AllowIPSpoofing ? (*nic.AllowIPSpoofing ? "true" : "false") : "-");
    rows.push_back(std::move(row));
  }
  return common::TableText(headings, rows);
}

std::string SnapshotID(const models::VolumePrototypeInstanceContext& v) {
  return v.SourceSnapshot ? TemplateText(v.SourceSnapshot->ID) : "-";
}

std::string printTemplateVolAttachTable(const models::VolumeAttachmentPrototypeInstanceContextArray& attachments) {
  const bool snapshots = plugin::IsFeatureEnabled("SNAPSHOT_INSTANCE_TEMPLATE");
  std::vector<std::string> headings{TranslateText("Capacity"), L().Profile, TranslateText("IOPS")};
  if (snapshots) headings.push_back(TranslateText("Source snapshot"));
  TemplateRows rows;
  for (const auto& a : attachments) {
    // The row starts as one "-" per heading, so an attachment without a volume keeps the column
    // count.
    std::vector<std::string> row(headings.size(), "-");
    if (a && a->Volume) {
      const auto& v = *a->Volume;
      // Capacity and IOPS print as plain numbers, so a 0 shows as "0", not "-".
      row = {std::to_string(v.Capacity), v.Profile ? TemplateText(v.Profile->Name) : "-", std::to_string(v.Iops)};
      if (snapshots) row.push_back(SnapshotID(v));
    }
    rows.push_back(std::move(row));
  }
  return common::TableText(headings, rows);
}

std::string printTemplateBootVolAttachment(const models::VolumeAttachmentPrototypeInstanceContext& a) {
  const bool snapshots = plugin::IsFeatureEnabled("SNAPSHOT_INSTANCE_TEMPLATE");
  std::vector<std::string> headings{L().Name,        TranslateText("Capacity"),          L().Profile,
                                    TranslateText("IOPS"), TranslateText("Attachment name"), L().AutoDelete};
  if (snapshots) headings.push_back(TranslateText("Source snapshot"));
  // Same all-"-" start as the data volume table, for a boot attachment without a volume.
  std::vector<std::string> row(headings.size(), "-");
  if (a.Volume) {
    const auto& v = *a.Volume;
    row = {OrDash(v.Name),
           std::to_string(v.Capacity),
           v.Profile ? TemplateText(v.Profile->Name) : "-",
           std::to_string(v.Iops),
           a.Name,
           a.DeleteVolumeOnInstanceDelete.value_or(false) ? "true" : "false"};
    if (snapshots) row.push_back(SnapshotID(v));
  }
  return common::TableText(headings, {row});
}

}  // namespace

void Instances::PrintTemplate(const models::InstanceTemplate& t) {
  const Labels& l = L();
  std::string group = common::ResourceGroupCell(t.ResourceGroup);
  TemplateRows rows{{l.ID, TemplateText(t.ID)},
                    {l.Name, TemplateText(t.Name)},
                    {common::Titles().CRN, TemplateText(t.Crn)},
                    {l.ResourceGroup, group}};
  // The image row is left out when the template has no image. VPC, zone and profile always show,
  // with "-" when absent.
  if (t.Image) rows.push_back({l.Image, TemplateText(t.Image->ID)});
  rows.push_back({l.VPC, t.Vpc ? TemplateText(t.Vpc->ID) : "-"});
  rows.push_back({l.Zone, t.Zone ? TemplateText(t.Zone->Name) : "-"});
  rows.push_back({l.Profile, t.Profile ? TemplateText(t.Profile->Name) : "-"});
  // A missing key list and an empty one both leave out the Keys row.
  if (t.Keys && !t.Keys->empty()) rows.push_back({l.Keys, printTemplateKeys(*t.Keys)});
  if (t.BootVolumeAttachment) rows.push_back({l.BootVolume, printTemplateBootVolAttachment(*t.BootVolumeAttachment)});
  if (!t.VolumeAttachments.empty()) rows.push_back({l.DataVolumes, printTemplateVolAttachTable(t.VolumeAttachments)});
  // The primary interface row always appears, carrying the not-found message when there is none.
  rows.push_back({l.PrimaryNetworkInterface, printTemplateNetworkInterfaces(t, true)});
  // An empty list still shows its heading; only a template without one has no row.
  if (t.NetworkInterfaces) rows.push_back({l.NetworkInterfaces, printTemplateNetworkInterfaces(t, false)});
  rows.push_back({l.Created, common::DisplayCreatedAt(t.CreatedAt)});
  common::PrintKeyValues(ui_, rows);
}

}  // namespace qv::commands::instances

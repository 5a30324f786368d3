// The end of the interactive creation: the create body from the answers, the summary
// of the configuration and the command lines that create the same instance (and
// instance template) without the dialogue.
#include "api/records/record.hpp"
#include "commands/common/display.hpp"
#include "commands/instances/creation_flags.hpp"
#include "commands/instances/interactive.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/json.hpp"

namespace qv::commands::instances::dialogue {

namespace {

using plugin::TranslateText;
using plugin::definitions::Join;

// Formats the source IP spoofing cell as "true" or "false".
std::string OnOff(bool b) { return b ? "true" : "false"; }
// Shows "-" for an empty value so that no table cell stays blank. For example, a volume with no
// profile name gets "-" in its Profile column.
std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

// The compact JSON of an API record (or a list of them).
template <class T>
std::string CompactJSON(const T& record) {
  // Encodes the record through api::Encode into the writer and returns the writer's text. That
  // text becomes a single option value on the equivalent command line.
  json::Writer w;
  api::Encode(record, w);
  return w.str();
}

// The placement target chosen: the host group's, the host's or the placement group's ID.
std::optional<std::pair<const char*, std::string>> Placement(const Provision& p) {
  // The order of these checks sets the precedence: host group, then host, then placement group.
  // Only the first target that is present is used, and PrintConfiguration follows the same order
  // for its single placement row. A target without an ID gives an empty string.
  if (p.host_group) return std::pair{"--dedicated-host-group", p.host_group->ID.value_or("")};
  if (p.host) return std::pair{"--dedicated-host", p.host->ID.value_or("")};
  if (p.placement_group) return std::pair{"--placement-group", p.placement_group->ID.value_or("")};
  return std::nullopt;
}

std::string InterfacesTable(const Provision& p) {
  // The spoofing column appears only while the ALLOW_IP_SPOOFING feature is on. Every row must
  // then get a matching extra cell (see below) so the rows stay as wide as the titles.
  const bool spoofing = plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING");
  std::vector<std::string> titles = {TranslateText("Interface"), TranslateText("Name"), TranslateText("Subnet"),
                                     TranslateText("Private IP"), TranslateText("Security Groups")};
  if (spoofing) titles.push_back(TranslateText("Source IP Spoofing"));
  std::vector<std::vector<std::string>> rows;
  const auto& nic = p.primary_nic;
  // The primary row takes its subnet name and security group names from the shared dialogue state.
  // Secondary rows use the strings already kept in each NetworkInterfaceConfig.
  rows.push_back({TranslateText("Primary"), nic.Name, p.primary_subnet.Name.value_or(""), nic.PrimaryIPV4Address,
                  Join(p.primary_group_names, ",")});
  if (spoofing) rows.back().push_back(OnOff(nic.AllowIPSpoofing.value_or(false)));
  for (const NetworkInterfaceConfig& c : p.secondary_configs) {
    rows.push_back({TranslateText("Secondary"), c.Name, c.SubnetName, c.PrimaryIPv4Address, c.SecurityGroupNames});
    if (spoofing) rows.back().push_back(OnOff(c.AllowIPSpoofing));
  }
  return common::TableText(titles, rows);
}

// Builds one summary row in the column order of VolumesTable's titles. An IOPS value of 0 is shown
// as "-". The source snapshot cell is added only when `snapshots` is set, matching the optional
// title.
std::vector<std::string> VolumeRow(const std::string& type, const std::string& capacity,
                                   const models::VolumePrototypeInstanceContext& v, bool snapshots) {
  std::vector<std::string> row = {type,
                                  v.Name,
                                  capacity,
                                  OrDash(v.Profile ? v.Profile->Name.value_or("") : ""),
                                  v.Iops == 0 ? "-" : std::to_string(v.Iops),
                                  OrDash(v.EncryptionKey ? v.EncryptionKey->Crn.value_or("") : "")};
  if (snapshots) row.push_back(OrDash(v.SourceSnapshot ? v.SourceSnapshot->ID.value_or("") : ""));
  return row;
}

std::string VolumesTable(const Provision& p) {
  const bool snapshots = SnapshotsOffered(p);
  std::vector<std::string> titles = {TranslateText("Type"),    TranslateText("Name"), TranslateText("Capacity"),
                                     TranslateText("Profile"), TranslateText("IOPS"), TranslateText("Encryption key")};
  if (snapshots) titles.push_back(TranslateText("Source snapshot"));
  std::vector<std::vector<std::string>> rows;
  // Is a default-constructed volume. It fills in for an attachment that has no volume, so that row
  // shows an empty name and dashes instead of failing.
  static const models::VolumePrototypeInstanceContext kNoVolume;
  // The boot volume's capacity is never asked nor sent; the summary shows the usual 100.
  if (p.boot_volume) rows.push_back(VolumeRow("boot", "100", p.boot_volume->Volume.value_or(kNoVolume), snapshots));
  for (const auto& a : p.data_volumes) {
    const auto& v = a.Volume.value_or(kNoVolume);
    // The capacity of a data volume is printed as a number. For example, a Capacity of 250 shows
    // as "250".
    rows.push_back(VolumeRow("data", std::to_string(v.Capacity), v, snapshots));
  }
  return common::TableText(titles, rows);
}

void PrintCommandLine(sdk::terminal::UI& ui, const std::string& title, const std::string& command,
                      const std::vector<std::string>& words) {
  // Puts the program words and the command name in front of the words from CommandWords. This
  // forms the full line that is then printed in the command color between blank lines.
  std::vector<std::string> line = {"corvanecloud", "qv", command};
  line.insert(line.end(), words.begin(), words.end());
  ui.Print(title);
  ui.Print("");
  ui.Print(sdk::terminal::CommandColor(common::ShellCommandLine(line)));
  ui.Print("");
}

}  // namespace

// Builds the create request from the answers. It makes the same choices as CommandWords, so the
// summary's command line creates the same instance.
models::InstancePrototype InstanceBody(const Provision& p) {
  models::InstancePrototype body;
  body.Name = p.name;
  // The image is sent only when no boot snapshot was chosen, because the boot volume then names
  // the snapshot.
  if (!p.boot_snapshot) body.Image = models::ImageIdentity{.ID = p.image.ID.value_or("")};
  body.Profile = models::InstanceProfileIdentity{.Name = p.profile.Name.value_or("")};
  body.Zone = models::ZoneIdentityByName{.Name = p.zone};
  body.Vpc = models::VPCIdentity{.ID = p.vpc_id};
  body.PrimaryNetworkInterface = p.primary_nic;
  // Only the target's ID goes into the body. The option name that Placement returns is used only
  // by CommandWords.
  if (auto placement = Placement(p)) body.PlacementTarget = models::InstancePlacementTargetPatch{placement->second};
  if (!p.secondary_nics.empty())
    body.NetworkInterfaces = models::NetworkInterfacePrototypeArray(p.secondary_nics.begin(), p.secondary_nics.end());
  body.BootVolumeAttachment = p.boot_volume;
  // Data volumes are always assigned, so no answers gives an empty list.
  body.VolumeAttachments.assign(p.data_volumes.begin(), p.data_volumes.end());
  // The body takes `user_data_sent`, whereas CommandWords writes `user_data`.
  body.UserData = p.user_data_sent;
  // Each selected key is sent by its ID only.
  for (const models::Key& key : p.selected_keys) body.Keys.push_back(models::KeyIdentityByID{key.ID});
  body.ResourceGroup = api::ResourceGroupIdentity{.ID = p.resource_group.ID};
  return body;
}

std::vector<std::string> CommandWords(const Provision& p) {
  // The four positional arguments come first, in this fixed order: name, VPC ID, zone, profile
  // name.
  std::vector<std::string> words = {p.name, p.vpc_id, p.zone, p.profile.Name.value_or("")};
  // Each option adds two words, the option and then its value. For example, one data volume adds
  // "--volume-attach" followed by the JSON of the data volume list.
  auto add = [&](const char* option, const std::string& value) {
    words.push_back(option);
    words.push_back(value);
  };
  // Follows InstanceBody: no image option with a boot snapshot, and the placement option is named
  // by the target chosen.
  if (!p.boot_snapshot) add("--image-id", p.image.ID.value_or(""));
  add("--primary-network-interface", CompactJSON(p.primary_nic));
  if (auto placement = Placement(p)) add(placement->first, placement->second);
  if (!p.secondary_nics.empty()) add("--network-interface", CompactJSON(p.secondary_nics));
  if (p.boot_volume) add("--boot-volume", CompactJSON(*p.boot_volume));
  if (!p.data_volumes.empty()) add("--volume-attach", CompactJSON(p.data_volumes));
  // User data and keys are omitted when empty. The resource group option is always written.
  if (!p.user_data.empty()) add("--user-data", p.user_data);
  if (!p.selected_keys.empty()) add("--key-ids", p.SelectedKeyIDs());
  add("--resource-group-id", p.resource_group.ID);
  return words;
}

void PrintConfiguration(const Provision& p, const std::vector<std::string>& words) {
  // The table is printed once after the network interface row and again after the resource group
  // row.
  sdk::terminal::UI& ui = p.ui;
  ui.Print(p.is_template ? TranslateText("Summary of the instance template configuration:")
                         : TranslateText("Summary of the instance configuration:"));
  auto table = ui.Table({"", ""});
  auto id_and_name = [](const auto& record) {
    return common::PrintIDAndName(record.ID.value_or(""), record.Name.value_or(""));
  };
  // Copies the VPC reference of the primary subnet into the form PrintVPCReference takes. If the
  // subnet has no VPC, `vpc` stays empty.
  std::optional<models::VPCReference> vpc;
  if (const auto& ref = p.primary_subnet.Vpc)
    vpc = models::VPCReference{.Crn = ref->Crn, .Deleted = {}, .Href = ref->Href, .ID = ref->ID, .Name = ref->Name};
  table->Add({TranslateText("Name"), p.name});
  if (!p.boot_snapshot) table->Add({TranslateText("Image"), id_and_name(p.image)});
  table->Add({TranslateText("Profile"), p.profile.Name.value_or("")});
  // Only one placement row is shown, using the same precedence as Placement.
  if (p.host_group)
    table->Add({TranslateText("Dedicated host group"), id_and_name(*p.host_group)});
  else if (p.host)
    table->Add({TranslateText("Dedicated host"), id_and_name(*p.host)});
  else if (p.placement_group)
    table->Add({TranslateText("Placement group"), id_and_name(*p.placement_group)});
  table->Add({TranslateText("VPC"), common::PrintVPCReference(vpc)});
  table->Add({TranslateText("Zone"), p.zone});
  table->Add({TranslateText("Network Interfaces"), InterfacesTable(p)});
  table->Print();

  table->Add({TranslateText("Volumes"), VolumesTable(p)});
  table->Add({TranslateText("User data"), p.user_data});
  table->Add({TranslateText("SSH keys"), p.SelectedKeysTable()});
  table->Add({TranslateText("Resource group"), common::PrintIDAndName(p.resource_group.ID, p.resource_group.Name)});
  table->Print();

  const std::string silent = TranslateText("To run in silent mode, use the following command:");
  // The instance create line is shown only outside template mode. In template mode the template
  // line below takes the silent-mode title instead.
  if (!p.is_template) {
    ui.Print("");
    PrintCommandLine(ui, silent, "instance-create", words);
  }
  // The instance template line is shown only while the AUTOSCALE feature is on.
  if (!plugin::IsFeatureEnabled("AUTOSCALE")) return;
  // A template of an instance that boots from a snapshot needs that switch of templates
  // (the dialogue in template mode offers snapshots only then): without it the line
  // would be refused for lack of an image.
  if (p.boot_snapshot && !BootFromSnapshotEnabled(true)) {
    ui.Print(TranslateText(
        "No instance template command is shown: instance templates booting from a snapshot are not available."));
    ui.Print("");
    return;
  }
  // Both lines share the same words, so the template and the instance get the same configuration.
  PrintCommandLine(
      ui,
      p.is_template ? silent
                    : TranslateText("To create instance template with the configuration, use the following command:"),
      "instance-template-create", words);
}

}  // namespace qv::commands::instances::dialogue

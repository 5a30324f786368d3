// The end of the interactive creation: the create body from the answers, the summary
// of the configuration and the command line that creates the same server without
// the dialogue.
#include "api/records/record.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/bare_metal_servers/interactive.hpp"
#include "commands/common/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/json.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using plugin::TranslateText;

// The optional overload treats an unset answer as false, so a primary interface with no NAT answer
// reads "false" in the summary.
std::string TrueFalse(bool b) { return b ? "true" : "false"; }
std::string TrueFalse(const std::optional<bool>& b) { return TrueFalse(b.value_or(false)); }

using plugin::definitions::Join;

// One row for the primary interface, then one per entry of secondary_configs in the order
// answered. The eleven cells of each row line up with the eleven header texts passed to TableText.
std::string InterfacesTable(const Provision& p) {
  std::vector<std::vector<std::string>> rows;
  const auto& nic = p.primary_nic;
  // The primary row is fixed to type "pci" and shows "-" under Allow float and Vlan. Its subnet
  // name and group names come from the shared dialogue answers, not from the interface prototype.
  rows.push_back({TranslateText("Primary"), nic.Name, "pci", p.primary_subnet.Name.value_or(""),
                  nic.PrimaryIPV4Address, Join(p.primary_group_names, ","), TrueFalse(nic.EnableInfrastructureNat),
                  "-", TrueFalse(nic.AllowIPSpoofing), JoinNumbers(nic.AllowedVlans, ", "), "-"});
  for (const NetworkInterfaceConfig& c : p.secondary_configs)
    rows.push_back({TranslateText("Secondary"), c.Name, c.InterfaceType, c.SubnetName, c.PrimaryIPv4Address,
                    c.SecurityGroupNames, TrueFalse(c.EnableInfrastructureNat), TrueFalse(c.AllowInterfaceToFloat),
                    TrueFalse(c.AllowIPSpoofing), JoinNumbers(c.AllowedVlans, ", "),
                    c.Vlan == 0 ? "-" : std::to_string(c.Vlan)});
  return common::TableText({TranslateText("Interface"), TranslateText("Name"), TranslateText("Type"),
                            TranslateText("Subnet"), TranslateText("Private IP"), TranslateText("Security Groups"),
                            TranslateText("Enable NAT"), TranslateText("Allow float"), TranslateText("IP Spoofing"),
                            TranslateText("Vlans"), TranslateText("Vlan")},
                           rows);
}

}  // namespace

models::BareMetalServerPrototype ServerPrototype(const Provision& p) {
  models::BareMetalServerPrototype body;
  body.Name = p.name;
  // Initialization is always present. It carries the image, the keys and, when there is any, the
  // user data.
  models::BareMetalServerInitializationPrototype& init = body.Initialization.emplace();
  init.Image = models::ImageIdentity{p.image.ID.value_or("")};
  // The key list is emplaced before the loop, so a server with no selected keys still sends an
  // empty list rather than none.
  init.Keys.emplace();
  for (const models::Key& key : p.selected_keys) init.Keys->push_back(models::KeyIdentityByID{key.ID.value_or("")});
  // The body carries user_data_sent. The command line built by CommandWords carries user_data
  // instead.
  if (!p.user_data_sent.empty()) init.UserData = p.user_data_sent;
  body.Zone = models::ZoneIdentityByName{p.zone};
  body.Profile = models::BareMetalServerProfileIdentity{p.profile.Name.value_or("")};
  body.PrimaryNetworkInterface = p.primary_nic;
  // Secondary interfaces keep the order in which they were answered.
  for (const auto& nic : p.secondary_nics) body.NetworkInterfaces.push_back(nic);
  body.EnableSecureBoot = p.secure_boot;
  // The module's answer goes as given: off too, as --enable-tpm false would send it.
  models::BareMetalServerTrustedPlatformModulePrototype& tpm = body.TrustedPlatformModule.emplace();
  tpm.Enabled = p.tpm;
  // The mode is sent only with an enabled module. A disabled one sends Enabled=false and no mode.
  if (p.tpm) tpm.Mode = p.tpm_mode;
  body.ResourceGroup = api::ResourceGroupIdentity{p.resource_group.ID};
  return body;
}

// The first five pairs are always written, even with an empty value. For example, a primary
// interface without a subnet gives "--pnic-subnet" followed by "". Optional pairs follow only when
// their answer is non-empty or true. Secure boot, the TPM switch and the resource group are always
// written, which matches what ServerPrototype sends.
std::vector<std::string> CommandWords(const Provision& p) {
  std::vector<std::string> groups;
  // Null group entries are skipped, and a group without an ID adds an empty entry.
  for (const auto& g : p.primary_nic.SecurityGroups)
    if (g) groups.push_back(g->ID.value_or(""));
  const auto& nic = p.primary_nic;
  std::vector<std::string> words = {"--zone",        p.zone,
                                    "--profile",     p.profile.Name.value_or(""),
                                    "--image",       p.image.ID.value_or(""),
                                    "--keys",        p.SelectedKeyIDs(),
                                    "--pnic-subnet", nic.Subnet ? nic.Subnet->ID.value_or("") : ""};
  auto add = [&](const char* option, const std::string& value) {
    words.push_back(option);
    words.push_back(value);
  };
  if (!p.name.empty()) add("--name", p.name);
  if (!p.user_data.empty()) add("--user-data", p.user_data);
  if (!nic.Name.empty()) add("--pnic-name", nic.Name);
  if (!nic.PrimaryIPV4Address.empty()) add("--pnic-ip", nic.PrimaryIPV4Address);
  if (!groups.empty()) add("--pnic-sgs", Join(groups, ","));
  // Spoofing and NAT appear only when true, so their value word is always "true".
  if (nic.AllowIPSpoofing) add("--pnic-ais", TrueFalse(nic.AllowIPSpoofing));
  if (nic.EnableInfrastructureNat) add("--pnic-ein", TrueFalse(nic.EnableInfrastructureNat));
  if (!nic.AllowedVlans.empty()) add("--pnic-allowed-vlans", JoinNumbers(nic.AllowedVlans, ","));
  // All secondary interfaces go into one word, a JSON array encoded from the same prototypes the
  // body sends.
  if (!p.secondary_nics.empty()) {
    json::Writer w;
    api::Encode(p.secondary_nics, w);
    add("--network-interfaces", w.str());
  }
  add("--enable-secure-boot", TrueFalse(p.secure_boot));
  add("--enable-tpm", TrueFalse(p.tpm));
  if (p.tpm) add("--tpm-mode", p.tpm_mode);
  add("--resource-group-id", p.resource_group.ID);
  return words;
}

// The key/value table is filled and printed in two batches: name through interfaces, then user
// data through resource group. After that comes the silent-mode command line.
void PrintConfiguration(const Provision& p, const std::vector<std::string>& words) {
  sdk::terminal::UI& ui = p.ui;
  ui.Print(TranslateText("Summary of the bare metal server configuration:"));
  auto table = ui.Table({"", ""});
  // The subnet's VPC is copied field by field into a reference, with Deleted left empty. Without a
  // VPC the empty optional goes to PrintVPCReference.
  std::optional<models::VPCReference> vpc;
  if (p.primary_subnet.Vpc)
    vpc = models::VPCReference{.Crn = p.primary_subnet.Vpc->Crn,
                               .Deleted = {},
                               .Href = p.primary_subnet.Vpc->Href,
                               .ID = p.primary_subnet.Vpc->ID,
                               .Name = p.primary_subnet.Vpc->Name};
  table->Add({TranslateText("Name"), p.name});
  table->Add({TranslateText("Image"), common::PrintIDAndName(p.image.ID.value_or(""), p.image.Name.value_or(""))});
  table->Add({TranslateText("Profile"), p.profile.Name.value_or("")});
  table->Add({TranslateText("VPC"), common::PrintVPCReference(vpc)});
  table->Add({TranslateText("Zone"), p.zone});
  table->Add({TranslateText("Network Interfaces"), InterfacesTable(p)});
  table->Print();

  table->Add({TranslateText("User data"), p.user_data});
  table->Add({TranslateText("Secure boot"), TrueFalse(p.secure_boot)});
  table->Add({TranslateText("Trusted platform module"),
              common::TableText({TranslateText("Enabled"), TranslateText("Mode")},
                                {{TrueFalse(p.tpm), p.tpm_mode.empty() ? "-" : p.tpm_mode}})});
  table->Add({TranslateText("SSH keys"), p.SelectedKeysTable()});
  table->Add({TranslateText("Resource group"), common::PrintIDAndName(p.resource_group.ID, p.resource_group.Name)});
  table->Print();

  // The fixed command prefix comes first, then the option words in the order CommandWords produced
  // them. The whole line goes through ShellCommandLine and CommandColor.
  std::vector<std::string> line = {"corvanecloud", "qv", "bare-metal-server-create"};
  line.insert(line.end(), words.begin(), words.end());
  ui.Print("");
  ui.Print(TranslateText("To run in silent mode, use the following command:"));
  ui.Print(sdk::terminal::CommandColor(common::ShellCommandLine(line)));
  ui.Print("");
}

}  // namespace qv::commands::bare_metal_servers

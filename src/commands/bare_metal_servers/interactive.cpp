// The interactive creation of a server (`create -i`): every list it offers is fetched
// side by side first, then the questions come in a fixed order, creating a VPC, a
// subnet or an SSH key on the way when the account has none to offer. Every failure is
// reported where it happens; the error returned then only carries the exit status.
#include "commands/bare_metal_servers/interactive.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "client/geography/geography.hpp"
#include "client/keys/keys.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/prompts.hpp"
#include "commands/common/resource_groups.hpp"
#include "models/geography.hpp"
#include "platform/platform.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using plugin::FailGotError;
using plugin::FailWithError;
using plugin::TextId;
using plugin::TranslateText;

constexpr int64_t kVlanMin = 1, kVlanMax = 4094;

// A failure that was reported already.
std::unexpected<Error> Reported(const Error& err) { return std::unexpected(err); }

// The dialogue, one step per method, in the order they run.
class Dialogue {
 public:
  explicit Dialogue(Provision& p) : p_(p), w_(p.ui.Writer()) {}

  Result<void> Fetch();
  Result<void> SetName();
  Result<void> SetImage();
  Result<void> SetProfile();
  Result<void> SetPrimaryNic();
  Result<void> SetSecondaryNics();
  Result<void> SetUserData();
  Result<void> SetSSHKeys();
  Result<void> SetResourceGroup();
  Result<void> SetSecureBoot();
  Result<void> SetTPM();

 private:
  Result<void> CreateVPC();
  Result<void> CreateSubnet();
  Result<void> CreateSSHKey();
  // The security groups of the VPC chosen (numbers from 1), asked as the primary and
  // every secondary interface ask them.
  Result<std::vector<size_t>> AskSecurityGroups();
  Result<bool> YesNo(const std::string& question);
  Result<std::string> Text(const std::string& prompt, const std::string& def, bool required);
  Result<size_t> Choose(const std::string& prompt, size_t count);
  Result<std::vector<int64_t>> AllowedVlans();

  Provision& p_;
  io::Writer& w_;
};

Result<bool> Dialogue::YesNo(const std::string& question) {
  auto answer = p_.ui.Confirm(TranslateText(question));
  if (!answer) return Reported(FailGotError(answer.error(), p_.ui));
  return *answer;
}

Result<std::string> Dialogue::Text(const std::string& prompt, const std::string& def, bool required) {
  auto answer = common::TextInput(w_, TranslateText(prompt), def, required);
  if (!answer) return Reported(FailGotError(answer.error(), p_.ui));
  return *answer;
}

Result<size_t> Dialogue::Choose(const std::string& prompt, size_t count) {
  auto answer = common::SelectOne(w_, TranslateText(prompt), count, 1);
  if (!answer) return Reported(FailGotError(answer.error(), p_.ui));
  return *answer;
}

Result<std::vector<int64_t>> Dialogue::AllowedVlans() {
  auto vlans = common::NumberInputMany(
      w_,
      TranslateText("Optionally, enter the VLAN IDs seperated by whitespace can be used for this physical network "
                    "interface, VLAN ID should be between {{.Min}} and {{.Max}}:",
                    {{"Min", kVlanMin}, {"Max", kVlanMax}}),
      false, kVlanMin, kVlanMax);
  if (!vlans) return Reported(FailGotError(vlans.error(), p_.ui));
  return *vlans;
}

Result<void> Dialogue::Fetch() {
  auto groups = common::SpawnPrefetchAllResourceGroups(p_.context);
  auto images = Spawn([this] { return p_.images.FetchAll("", "", ""); });
  auto profiles = Spawn([this] { return p_.cmd.FetchAllProfiles(); });
  auto vpcs = Spawn([this] { return p_.vpcs.FetchAll(p_.cli); });
  auto subnets = Spawn([this] { return p_.subnets.FetchAll(); });
  auto sgs = Spawn([this] { return p_.groups.FetchAll(); });
  auto keys = Spawn([this] { return p_.keys.FetchAll(); });
  (void)groups.Get();
  auto image_result = images.Get();
  auto profile_result = profiles.Get();
  auto vpc_result = vpcs.Get();
  auto subnet_result = subnets.Get();
  auto sg_result = sgs.Get();
  auto key_result = keys.Get();
  const std::pair<const std::optional<Error>*, const char*> checks[] = {
      {&image_result.Error, "Failed to list images."},
      {&profile_result.Error, "Failed to list bare metal server profiles."},
      {&vpc_result.Error, "Failed to list vpcs."},
      {&subnet_result.Error, "Failed to list subnets."},
      {&sg_result.Error, "Failed to list security groups."},
      {&key_result.Error, "Failed to list SSH keys."}};
  for (const auto& [error, text] : checks) {
    if (!*error) continue;
    p_.ui.Failed(TranslateText(text));
    return Reported(FailGotError(**error, p_.ui));
  }
  p_.image_list = std::move(image_result.List);
  p_.profile_list = std::move(profile_result.List);
  p_.vpc_list = std::move(vpc_result.List);
  p_.subnet_list = std::move(subnet_result.List);
  p_.group_list = std::move(sg_result.List);
  p_.key_list = std::move(key_result.List);
  return {};
}

Result<void> Dialogue::SetName() {
  auto name = Text(TextId("Enter a unique name for your bare metal server:"), "", true);
  if (!name) return Fail(name.error());
  p_.name = *name;
  return {};
}

Result<void> Dialogue::SetImage() {
  if (p_.image_list.empty()) return Reported(FailWithError(TranslateText("No image is found"), p_.ui));
  p_.images.AddResourceGroupName(p_.image_list);
  auto shown = p_.images.PrintList(p_.cli, p_.image_list, "", true);
  auto i = Choose(TextId("Enter the number of the image that you want to select: "), shown.size());
  if (!i) return Fail(i.error());
  p_.image = shown[*i].value_or(models::Image{});
  return {};
}

Result<void> Dialogue::SetProfile() {
  if (p_.profile_list.empty())
    return Reported(FailWithError(TranslateText("No bare metal server profiles were found"), p_.ui));
  auto shown = p_.cmd.PrintProfileList(p_.cli, p_.profile_list, true);
  auto i = Choose(TextId("Enter the number of the bare metal server profile that you want to select: "), shown.size());
  if (!i) return Fail(i.error());
  p_.profile = shown[*i].value_or(models::BareMetalServerProfile{});
  return {};
}

Result<std::vector<size_t>> Dialogue::AskSecurityGroups() {
  bool gen1 = plugin::CurrentGeneration == 1;
  auto chosen = common::SelectMany(w_, gen1 ? common::SecurityGroupsPromptGen1() : common::SecurityGroupsPrompt(),
                                   p_.groups_in_vpc.size(), 0, gen1 ? 5 : 65535, p_.default_group_numbers);
  if (!chosen) return Reported(FailGotError(chosen.error(), p_.ui));
  return *chosen;
}

Result<void> Dialogue::SetPrimaryNic() {
  models::BareMetalServerPrimaryNetworkInterfacePrototype& nic = p_.primary_nic;
  auto name = Text(TextId("Enter a unique name for your primary network interface:"), "eth0", false);
  if (!name) return Fail(name.error());
  nic.Name = *name;

  if (!p_.subnet_list.empty()) {
    p_.subnets.PrintList(p_.cli, p_.subnet_list, true);
    auto i =
        Choose(TextId("Enter the number of the subnet that you want to select for the primary network interface: "),
               p_.subnet_list.size());
    if (!i) return Fail(i.error());
    p_.primary_subnet = p_.subnet_list[*i].value_or(models::Subnet{});
    p_.vpc_id = p_.primary_subnet.Vpc ? p_.primary_subnet.Vpc->ID : "";
    p_.zone = p_.primary_subnet.Zone ? p_.primary_subnet.Zone->Name.value_or("") : "";
  } else {
    if (p_.vpc_list.empty())
      if (auto made = CreateVPC(); !made) return made;
    if (auto made = CreateSubnet(); !made) return made;
    p_.primary_subnet = p_.subnet_list.front().value_or(models::Subnet{});
  }
  nic.Subnet = models::SubnetIdentity{p_.primary_subnet.ID.value_or("")};

  auto ip = Text(TextId("Optionally, enter the private IP address for your network interface:"), "", false);
  if (!ip) return Fail(ip.error());
  nic.PrimaryIPV4Address = *ip;

  p_.groups.AddResourceGroupName(p_.group_list);
  p_.groups_in_vpc.clear();
  for (const auto& g : p_.group_list)
    if (g && (!g->Vpc || g->Vpc->ID == p_.vpc_id)) p_.groups_in_vpc.push_back(g);
  if (p_.groups_in_vpc.empty())
    return Reported(FailWithError(TranslateText("No security groups were found."), p_.ui));
  p_.groups.PrintList(p_.cli, p_.groups_in_vpc, true);
  std::optional<std::string> default_group;
  for (const auto& v : p_.vpc_list)
    if (v && v->ID == p_.vpc_id && v->DefaultSecurityGroup) default_group = v->DefaultSecurityGroup->ID;
  p_.default_group_numbers.clear();
  for (size_t i = 0; i < p_.groups_in_vpc.size(); i++)
    if (default_group && p_.groups_in_vpc[i]->ID == default_group) p_.default_group_numbers.push_back(int(i) + 1);
  auto chosen = AskSecurityGroups();
  if (!chosen) return Fail(chosen.error());
  for (size_t i : *chosen) {
    const models::SecurityGroup& g = *p_.groups_in_vpc[i];
    nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID.value_or("")});
    p_.primary_group_names.push_back(g.Name.value_or(""));
  }

  if (plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) {
    auto spoofing = YesNo("Do you want to enable the source IP spoofing for the interface? [y/N]");
    if (!spoofing) return Fail(spoofing.error());
    nic.AllowIPSpoofing = *spoofing;
  }
  auto nat = YesNo(TextId("Do you want to enable VPC infrastructure to perform any needed NAT operations? [y/N]"));
  if (!nat) return Fail(nat.error());
  nic.EnableInfrastructureNat = *nat;
  auto vlans = AllowedVlans();
  if (!vlans) return Fail(vlans.error());
  nic.AllowedVlans = *vlans;
  return {};
}

Result<void> Dialogue::CreateVPC() {
  auto name = Text(TextId("Optionally, enter a unique name for your new vpc:"), "", false);
  if (!name) return Fail(name.error());
  auto vpc = p_.vpcs.CreateSimpleVPC(p_.cli, *name);
  if (!vpc) return Fail(vpc.error());
  if (vpc->Status == "failed") return Reported(FailWithError(TranslateText("Failed to create vpc."), p_.ui));
  p_.vpc_id = vpc->ID.value_or("");
  p_.vpc_list = {*vpc};
  auto groups = Spawn([this] { return p_.groups.FetchAll(); }).Get();
  if (groups.Error) {
    p_.ui.Failed(TranslateText("Failed to list security groups."));
    return Reported(FailGotError(*groups.Error, p_.ui));
  }
  p_.group_list = std::move(groups.List);
  return {};
}

Result<void> Dialogue::CreateSubnet() {
  if (p_.vpc_list.size() == 1) {
    const models::VPC& vpc = p_.vpc_list.front().value_or(models::VPC{});
    p_.ui.Print(TranslateText("This will create a new subnet under VPC {{.Name}}",
                              {{"Name", sdk::terminal::EntityNameColor(vpc.Name.value_or(""))}}));
    p_.vpc_id = vpc.ID.value_or("");
  } else {
    p_.vpcs.PrintVPCList(p_.cli, p_.vpc_list, true);
    auto i = Choose(TextId("Enter the number of the vpc where you want to create subnet: "), p_.vpc_list.size());
    if (!i) return Fail(i.error());
    p_.vpc_id = p_.vpc_list[*i] ? p_.vpc_list[*i]->ID.value_or("") : "";
  }
  auto name = Text(TextId("Optionally, enter a unique name for your new subnet:"), "", false);
  if (!name) return Fail(name.error());

  client::geography::ListRegionZonesParams params;
  params.RegionName = p_.context.CurrentRegion().Name;
  auto listed = p_.geo.Client().ListRegionZones(params);
  if (!listed) return Reported(FailGotError(listed.error(), p_.ui));
  common::ZoneList zones;
  if (listed->Payload && listed->Payload->Zones) zones = *listed->Payload->Zones;
  if (zones.empty()) return Reported(FailWithError(TranslateText("No zones were found."), p_.ui));
  common::PrintZoneList(p_.ui, p_.cli, zones, true);
  auto i = Choose(TextId("Enter the number of the zone where you want to create subnet: "), zones.size());
  if (!i) return Fail(i.error());
  std::string zone = zones[*i] ? zones[*i]->Name.value_or("") : "";

  auto subnet = p_.subnets.CreateSimple(p_.cli, p_.vpc_id, *name, zone);
  if (!subnet) return Fail(subnet.error());
  if (subnet->Status == "failed") return Reported(FailWithError(TranslateText("Failed to create subnet."), p_.ui));
  p_.subnet_list = {*subnet};
  p_.zone = zone;
  return {};
}

Result<void> Dialogue::SetSecondaryNics() {
  commands::subnets::SubnetList offered;
  for (const auto& s : p_.subnet_list)
    if (s && s->Vpc && s->Vpc->ID == p_.vpc_id && s->Zone && s->Zone->Name == p_.zone) offered.push_back(s);
  for (int pass = 1; pass < 65536; pass++) {
    auto more = YesNo(pass == 1 ? TextId("Do you want to add a secondary network interface? [y/N]")
                                : TextId("Do you want to add more secondary network interfaces? [y/N]"));
    if (!more) return Fail(more.error());
    if (!*more) return {};
    models::BareMetalServerNetworkInterfacePrototype nic;
    NetworkInterfaceConfig config;
    auto name =
        Text(TextId("Enter a unique name for your secondary network interface:"), "eth" + std::to_string(pass), false);
    if (!name) return Fail(name.error());
    nic.Name = config.Name = *name;

    auto table = p_.ui.Table({"", TranslateText("Interafce type")});
    table->Add({"1", "pci"});
    table->Add({"2", "vlan"});
    table->Print();
    auto type = Choose(TextId("Choose interface type: "), 2);
    if (!type) return Fail(type.error());
    config.InterfaceType = *type == 0 ? "pci" : "vlan";
    nic.InterfaceType = config.InterfaceType;

    p_.subnets.PrintList(p_.cli, offered, true);
    auto s =
        Choose(TextId("Enter the number of the subnet that you want to select for your secondary network interface: "),
               offered.size());
    if (!s) return Fail(s.error());
    const models::Subnet subnet = offered[*s].value_or(models::Subnet{});
    nic.Subnet = models::SubnetIdentity{subnet.ID.value_or("")};
    config.SubnetName = subnet.Name.value_or("");

    auto ip = Text(TextId("Optionally, enter the private IP address for the network interface:"), "", false);
    if (!ip) return Fail(ip.error());
    nic.PrimaryIPV4Address = config.PrimaryIPv4Address = *ip;

    p_.groups.PrintList(p_.cli, p_.groups_in_vpc, true);
    auto chosen = AskSecurityGroups();
    if (!chosen) return Fail(chosen.error());
    for (size_t i : *chosen) {
      const models::SecurityGroup& g = *p_.groups_in_vpc[i];
      nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID.value_or("")});
      config.SecurityGroupNames += (config.SecurityGroupNames.empty() ? "" : ",") + g.Name.value_or("");
    }

    if (plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) {
      auto spoofing = YesNo("Do you want to enable the source IP spoofing for the interface? [y/N]");
      if (!spoofing) return Fail(spoofing.error());
      nic.AllowIPSpoofing = config.AllowIPSpoofing = *spoofing;
    }
    auto nat = YesNo(TextId("Do you want to enable VPC infrastructure to perform any needed NAT operations? [y/N]"));
    if (!nat) return Fail(nat.error());
    nic.EnableInfrastructureNat = config.EnableInfrastructureNat = *nat;

    if (config.InterfaceType == "pci") {
      auto vlans = AllowedVlans();
      if (!vlans) return Fail(vlans.error());
      nic.AllowedVlans = config.AllowedVlans = *vlans;
    } else {
      auto vlan = common::NumberInput(
          w_,
          TranslateText("Enter the VLAN ID tag to be used for this interface, VLAN ID should be between {{.Min}} and "
                        "{{.Max}}:",
                        {{"Min", kVlanMin}, {"Max", kVlanMax}}),
          1, true, kVlanMin, kVlanMax);
      if (!vlan) return Reported(FailGotError(vlan.error(), p_.ui));
      nic.Vlan = config.Vlan = *vlan;
      auto floats = YesNo(TextId(
          "Do you want to enable that the interface can float to any other server within the same resource_group? "
          "[y/N]"));
      if (!floats) return Fail(floats.error());
      nic.AllowInterfaceToFloat = config.AllowInterfaceToFloat = *floats;
    }
    p_.secondary_nics.push_back(std::move(nic));
    p_.secondary_configs.push_back(std::move(config));
  }
  return {};
}

Result<void> Dialogue::SetUserData() {
  auto data = Text(TextId("Optionally, enter user data for your instance:"), "", false);
  if (!data) return Fail(data.error());
  p_.user_data = *data;
  return {};
}

Result<void> Dialogue::SetSSHKeys() {
  p_.keys.AddResourceGroupName(p_.key_list);
  p_.keys.PrintList(p_.cli, p_.key_list, true);
  if (p_.key_list.empty()) return CreateSSHKey();
  auto chosen = common::SelectMany(
      w_, TranslateText("Enter one to ten numbers (separated by a space) of the keys that you want to select:"),
      p_.key_list.size(), 1, 10, {1});
  if (!chosen) return Reported(FailGotError(chosen.error(), p_.ui));
  for (size_t i : *chosen) p_.selected_keys.push_back(p_.key_list[i].value_or(models::Key{}));
  return {};
}

Result<void> Dialogue::CreateSSHKey() {
  auto name = Text(TextId("Optionally, enter a unique name for your new ssh key:"), "", false);
  if (!name) return Fail(name.error());
  auto source = Text(TextId("Enter public key file path or content:"), "", true);
  if (!source) return Fail(source.error());
  std::string path = *source;
  if (path.starts_with("~")) path = platform::SystemHomeDir() + path.substr(1);
  // Only an existing regular file is read: a long pasted key is no path at all.
  std::string key = *source;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    auto content = plugin::ReadFile(path);
    if (!content)
      return Reported(FailWithError(
          Sprintf("%s %s: %s", {TranslateText("failed reading file"), path, content.error().Message()}), p_.ui));
    key = *content;
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    size_t start = 0;
    while (start < key.size() && std::isspace(static_cast<unsigned char>(key[start]))) start++;
    key = key.substr(start);
  }
  client::keys::CreateKeyParams params;
  models::KeyPrototype& body = params.Body.emplace();
  body.Name = *name;
  body.PublicKey = key;
  auto created = common::NewKeyClient(p_.context).CreateKey(params);
  if (!created) return Reported(FailGotError(created.error(), p_.ui));
  p_.selected_keys = {created->Payload.value_or(models::Key{})};
  return {};
}

Result<void> Dialogue::SetResourceGroup() {
  std::vector<api::services::ResourceGroup> groups;
  for (const auto& [id, group] : common::GetAllResourceGroups(p_.context)) groups.push_back(group);
  if (groups.empty()) return Reported(FailWithError(TranslateText("No resource groups were found."), p_.ui));
  // The account's default group first, then by name; equal names by ID.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(!a.Default, a.Name, a.ID) < std::make_tuple(!b.Default, b.Name, b.ID);
  });
  auto table = p_.ui.Table({"", TranslateText("ID"), TranslateText("Name"), TranslateText("Default")});
  for (size_t i = 0; i < groups.size(); i++)
    table->Add({std::to_string(i + 1), groups[i].ID, groups[i].Name, groups[i].Default ? "true" : "false"});
  table->Print();
  auto i = Choose(TextId("Enter the number of the resource group that you want to select: "), groups.size());
  if (!i) return Fail(i.error());
  p_.resource_group = groups[*i];
  return {};
}

Result<void> Dialogue::SetSecureBoot() {
  auto on = YesNo(TextId("Do you want to enable secure boot? [y/N]"));
  if (!on) return Fail(on.error());
  p_.secure_boot = *on;
  return {};
}

Result<void> Dialogue::SetTPM() {
  auto on = YesNo(TextId("Do you want to enable trusted platform module? [y/N]"));
  if (!on) return Fail(on.error());
  p_.tpm = *on;
  if (!p_.tpm) return {};
  auto table = p_.ui.Table({"", TranslateText("TPM mode")});
  table->Add({"1", "tpm_2"});
  table->Add({"2", "tpm_2_with_txt"});
  table->Print();
  auto mode = Choose(TextId("Choose TPM mode: "), 2);
  if (!mode) return Fail(mode.error());
  p_.tpm_mode = *mode == 0 ? "tpm_2" : "tpm_2_with_txt";
  return {};
}

}  // namespace

Result<void> BareMetalServers::CreateInteractive(InvocationContext& ctx) {
  Provision p(*this, ui_, context_, ctx);
  Dialogue d(p);
  using Step = Result<void> (Dialogue::*)();
  for (Step step : {&Dialogue::Fetch, &Dialogue::SetName, &Dialogue::SetImage, &Dialogue::SetProfile,
                    &Dialogue::SetPrimaryNic, &Dialogue::SetSecondaryNics, &Dialogue::SetUserData,
                    &Dialogue::SetSSHKeys, &Dialogue::SetResourceGroup, &Dialogue::SetSecureBoot, &Dialogue::SetTPM})
    if (auto r = (d.*step)(); !r) return r;

  client::bare_metal_servers::CreateBareMetalServerParams params;
  params.Body = ServerPrototype(p);
  PrintConfiguration(p, CommandWords(p));
  auto ready = ui_.ConfirmWithDefault(true, TranslateText("Are you ready to create this bare metal server? [Y/n]"));
  if (!ready) return Fail(FailGotError(ready.error(), ui_));
  if (!*ready) return {};
  auto created = client_->CreateBareMetalServer(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  Print(created->Payload.value_or(models::BareMetalServer{}));
  return {};
}

}  // namespace qv::commands::bare_metal_servers

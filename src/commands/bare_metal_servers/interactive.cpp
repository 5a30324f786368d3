// The interactive creation of a server (`create -i`): every list it offers is fetched
// side by side first, then the questions come in a fixed order, creating a VPC, a
// subnet or an SSH key on the way when the account has none to offer. Every failure is
// reported where it happens; the error returned then only carries the exit status.
#include "commands/bare_metal_servers/interactive.hpp"

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/prompts.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using plugin::FailGotError;
using plugin::FailWithError;
using plugin::TextId;
using plugin::TranslateText;

// Bounds for every VLAN prompt in this dialogue: the allowed-VLAN list of PCI and primary
// interfaces and the single VLAN tag of a vlan interface.
constexpr int64_t kVlanMin = 1, kVlanMax = 4094;

// The dialogue, one step per method, in the order they run; the steps that the
// instance dialogue asks alike are common::DialogueSteps'.
class Dialogue : public common::DialogueSteps {
 public:
  // p_ is the Provision each step writes its answer into; the dialogue only refers to it, so it
  // must outlive the dialogue.
  explicit Dialogue(Provision& p) : common::DialogueSteps(p), p_(p) {}

  Result<void> Fetch();
  Result<void> SetName();
  Result<void> SetProfile();
  Result<void> SetPrimaryNic();
  Result<void> SetSecondaryNics();
  Result<void> SetSecureBoot();
  Result<void> SetTPM();

 private:
  // Shared by the primary interface and every PCI secondary interface, so both ask the same
  // question with the same bounds.
  Result<std::vector<int64_t>> AllowedVlans();

  Provision& p_;
};

Result<std::vector<int64_t>> Dialogue::AllowedVlans() {
  auto vlans = common::NumberInputMany(
      w_,
      TranslateText("Optionally, enter the VLAN IDs seperated by whitespace can be used for this physical network "
                    "interface, VLAN ID should be between {{.Min}} and {{.Max}}:",
                    {{"Min", kVlanMin}, {"Max", kVlanMax}}),
      false, kVlanMin, kVlanMax);
  // The input error is reported on the UI here, so callers just pass the returned error up.
  if (!vlans) return Fail(FailGotError(vlans.error(), p_.ui));
  return *vlans;
}

// Only the profile list is fetched here; SetProfile reads p_.profile_list, so this step must run
// before it.
Result<void> Dialogue::Fetch() {
  return FetchLists({common::ListFetch(
      TranslateText("Failed to list bare metal server profiles."), [this] { return p_.cmd.FetchAllProfiles(); },
      p_.profile_list)});
}

Result<void> Dialogue::SetName() {
  auto name = Text(TextId("Enter a unique name for your bare metal server:"), "", true);
  if (!name) return Fail(name.error());
  p_.name = *name;
  return {};
}

Result<void> Dialogue::SetProfile() {
  // With no profiles there is nothing to choose from, so the step fails before printing a menu.
  if (p_.profile_list.empty())
    return Fail(FailWithError(TranslateText("No bare metal server profiles were found"), p_.ui));
  // The list is printed sorted and numbered, and the returned vector is in that printed order;
  // indexing it with the chosen index picks the row the user saw.
  auto shown = p_.cmd.PrintProfileList(p_.cli, p_.profile_list, true);
  auto i = Choose(TextId("Enter the number of the bare metal server profile that you want to select: "), shown.size());
  if (!i) return Fail(i.error());
  // A null entry in the list becomes a default-constructed profile rather than failing.
  p_.profile = shown[*i].value_or(models::BareMetalServerProfile{});
  return {};
}

Result<void> Dialogue::SetPrimaryNic() {
  models::BareMetalServerPrimaryNetworkInterfacePrototype& nic = p_.primary_nic;
  auto answers = AskPrimaryInterface();
  if (!answers) return Fail(answers.error());
  common::FillInterface(nic, *answers);
  // Only the IDs of the chosen groups go into the request; a group without an ID is sent with an
  // empty string.
  for (const models::SecurityGroup& g : answers->groups)
    nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID.value_or("")});

  // Behind the feature flag the question is skipped entirely and AllowIPSpoofing keeps its
  // default.
  if (plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) {
    auto spoofing = YesNo(TextId("Do you want to enable the source IP spoofing for the interface? [y/N]"));
    if (!spoofing) return Fail(spoofing.error());
    nic.AllowIPSpoofing = *spoofing;
  }
  auto nat = YesNo(TextId("Do you want to enable VPC infrastructure to perform any needed NAT operations? [y/N]"));
  if (!nat) return Fail(nat.error());
  nic.EnableInfrastructureNat = *nat;
  // The primary interface has no pci/vlan choice, so it always gets the allowed-VLAN question.
  auto vlans = AllowedVlans();
  if (!vlans) return Fail(vlans.error());
  nic.AllowedVlans = *vlans;
  return {};
}

Result<void> Dialogue::SetSecondaryNics() {
  // The subnets offered are computed once and reused for every secondary interface.
  commands::subnets::SubnetList offered = SecondarySubnets();
  // Each pass adds one interface; the loop ends when the name prompt yields no name, and the bound
  // caps it at 65535 interfaces.
  for (int pass = 1; pass < 65536; pass++) {
    auto name = AskSecondaryInterfaceName(pass);
    if (!name) return Fail(name.error());
    if (!*name) return {};
    models::BareMetalServerNetworkInterfacePrototype nic;
    // config mirrors nic with the same answers, which the chained assignments below keep in step.
    NetworkInterfaceConfig config;
    auto type = Menu(TextId("Interafce type"), {"pci", "vlan"}, TextId("Choose interface type: "));
    if (!type) return Fail(type.error());
    // Menu index 0 is "pci"; any other index is "vlan".
    config.InterfaceType = *type == 0 ? "pci" : "vlan";
    nic.InterfaceType = config.InterfaceType;
    auto answers = AskSecondaryInterface(**name, offered);
    if (!answers) return Fail(answers.error());
    common::FillInterface(nic, *answers);
    common::FillInterfaceConfig(config, *answers);
    for (const models::SecurityGroup& g : answers->groups)
      nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID.value_or("")});

    if (plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) {
      auto spoofing = YesNo(TextId("Do you want to enable the source IP spoofing for the interface? [y/N]"));
      if (!spoofing) return Fail(spoofing.error());
      nic.AllowIPSpoofing = config.AllowIPSpoofing = *spoofing;
    }
    auto nat = YesNo(TextId("Do you want to enable VPC infrastructure to perform any needed NAT operations? [y/N]"));
    if (!nat) return Fail(nat.error());
    nic.EnableInfrastructureNat = config.EnableInfrastructureNat = *nat;

    // PCI interfaces take a list of allowed VLANs, while vlan interfaces take one VLAN tag and the
    // float question instead.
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
      if (!vlan) return Fail(FailGotError(vlan.error(), p_.ui));
      nic.Vlan = config.Vlan = *vlan;
      auto floats = YesNo(TextId(
          "Do you want to enable that the interface can float to any other server within the same resource_group? "
          "[y/N]"));
      if (!floats) return Fail(floats.error());
      nic.AllowInterfaceToFloat = config.AllowInterfaceToFloat = *floats;
    }
    // Both vectors grow together, so element i of secondary_configs describes element i of
    // secondary_nics.
    p_.secondary_nics.push_back(std::move(nic));
    p_.secondary_configs.push_back(std::move(config));
  }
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
  // The mode is asked only when TPM is on; otherwise tpm_mode is left untouched.
  auto mode = Menu(TextId("TPM mode"), {"tpm_2", "tpm_2_with_txt"}, TextId("Choose TPM mode: "));
  if (!mode) return Fail(mode.error());
  p_.tpm_mode = *mode == 0 ? "tpm_2" : "tpm_2_with_txt";
  return {};
}

}  // namespace

Result<void> BareMetalServers::CreateInteractive(InvocationContext& ctx) {
  Provision p(*this, ui_, context_, ctx);
  Dialogue d(p);
  using Step = Result<void> (Dialogue::*)();
  // The order is the order of questions; Fetch must come first, since SetProfile needs its list.
  const Step steps[] = {&Dialogue::Fetch,         &Dialogue::SetName,       &Dialogue::SetImage,
                        &Dialogue::SetProfile,    &Dialogue::SetPrimaryNic, &Dialogue::SetSecondaryNics,
                        &Dialogue::SetUserData,   &Dialogue::SetSSHKeys,    &Dialogue::SetResourceGroup,
                        &Dialogue::SetSecureBoot, &Dialogue::SetTPM};
  // The first failing step ends the command with its error, before anything is sent.
  for (Step step : steps)
    if (auto r = (d.*step)(); !r) return r;

  client::bare_metal_servers::CreateBareMetalServerParams params;
  // The request body is built only after every answer is in, from the filled Provision.
  params.Body = ServerPrototype(p);
  PrintConfiguration(p, CommandWords(p));
  // Pressing enter accepts, since the default is yes.
  auto ready = ui_.ConfirmWithDefault(true, TranslateText("Are you ready to create this bare metal server? [Y/n]"));
  if (!ready) return Fail(FailGotError(ready.error(), ui_));
  // Declining is not an error: the command returns success without creating anything.
  if (!*ready) return {};
  auto created = client_->CreateBareMetalServer(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  // A response without a payload is printed as a default-constructed server.
  return Print(created->Payload.value_or(models::BareMetalServer{}));
}

}  // namespace qv::commands::bare_metal_servers

// The interactive creation of an instance or an instance template (`create -i`): every
// list it offers is fetched side by side first, then the questions come in a fixed
// order (name, placement, image or boot snapshot, profile, interfaces, volumes, user
// data, keys, resource group), a summary with the equivalent command line is shown and
// one create request is sent once the user confirms. A VPC, subnet or key made on the
// way stays, whatever comes later. Every failure is reported where it happens; the
// error returned then only carries the exit status.
#include "commands/instances/interactive.hpp"

#include "client/compute/compute.hpp"
#include "client/instances/instances.hpp"
#include "commands/common/capacity.hpp"
#include "commands/common/display.hpp"
#include "commands/common/prompts.hpp"
#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/instances/creation_flags.hpp"
#include "commands/instances/display.hpp"
#include "commands/placement_groups/placement_groups.hpp"
#include "models/instance_template.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::instances {

namespace dialogue {

namespace {

using plugin::FailGotError;
using plugin::FailWithError;
using plugin::TextId;
using plugin::TranslateText;

// The secondary interface loop runs passes 1 to 4, so at most four interfaces are added beside the
// primary one.
constexpr int kMostSecondaryNics = 4;
// The data volume loop runs passes 1 to 4, so at most four data volumes are asked for.
constexpr int kMostDataVolumes = 4;
// The volume profile name set on the boot volume whenever it comes from a snapshot or is
// customised.
const char* const kBootProfile = "general-purpose";

// Every snapshot of the region, fetched on first use and kept for the process.
std::optional<commands::snapshots::SnapshotList>& CachedSnapshots() {
  // A function-local static: the boot snapshot step and each data volume share one fetch. A failed
  // fetch leaves it unset, so the next use tries again.
  static std::optional<commands::snapshots::SnapshotList> cached;
  return cached;
}

// The question steps of the dialogue. Each step writes its answers into the shared Provision p_
// and returns a failure that has already been reported.
class Dialogue : public common::DialogueSteps {
 public:
  explicit Dialogue(Provision& p) : common::DialogueSteps(p), p_(p) {}

  Result<void> Fetch();
  Result<void> SetName();
  Result<void> SetPlacementTarget();
  Result<void> SetImageOrBootSnapshot();
  Result<void> SetProfile();
  Result<void> SetPrimaryNic();
  Result<void> SetSecondaryNics();
  Result<void> SetBootVolume();
  Result<void> SetDataVolumes();

 private:
  Result<void> FetchSnapshots();
  // The spoofing question of an interface, asked with the feature switch only.
  Result<std::optional<bool>> AskSpoofing();
  Result<int64_t> Number(const std::string& prompt, int64_t def, bool required, int64_t min, int64_t max);
  // One fetched pick list of the placement step: failure and empty texts, then the
  // numbered list printed by `print` and the chosen row.
  template <class List, class Print>
  Result<size_t> PickPlaced(const std::optional<Error>& error, List& list, const char* failed, const char* empty,
                            Print print, const char* prompt);

  Provision& p_;
};

// Reports an input failure through FailGotError, so the error returned only carries the exit
// status.
Result<int64_t> Dialogue::Number(const std::string& prompt, int64_t def, bool required, int64_t min, int64_t max) {
  auto n = common::NumberInput(w_, prompt, def, required, min, max);
  if (!n) return Fail(FailGotError(n.error(), p_.ui));
  return *n;
}

// The two instance profile fetches go in one group and share one failure text; the volume profiles
// go in a second group.
Result<void> Dialogue::Fetch() {
  const std::string profiles_failed = TranslateText("Failed to list instance profiles.");
  return FetchLists({common::ListFetch(
                         profiles_failed, [this] { return p_.cmd.FetchAllProfiles(); }, p_.profile_list),
                     common::ListFetch(
                         profiles_failed, [this] { return p_.cmd.FetchAllCatalogProfiles(); }, p_.catalog)},
                    {common::ListFetch(
                        TranslateText("Failed to list volume profiles."),
                        [this] { return p_.volumes.FetchAllProfiles(); }, p_.volume_profiles)});
}

// A required text answer with an empty default. Only the prompt depends on template mode.
Result<void> Dialogue::SetName() {
  auto name = Text(p_.is_template ? TextId("Enter a unique name for your instance template:")
                                  : TextId("Enter a unique name for your instance:"),
                   "", true);
  if (!name) return Fail(name.error());
  p_.name = *name;
  return {};
}

// The checks run in a fixed order: the fetch error is reported first, then an empty list fails,
// and only after that is the list printed and a row chosen. The chosen value indexes `list`
// directly, as in fetched.List[*i].
template <class List, class Print>
Result<size_t> Dialogue::PickPlaced(const std::optional<Error>& error, List& list, const char* failed,
                                    const char* empty, Print print, const char* prompt) {
  if (error) {
    return Fail(common::FailedTo(TranslateText(failed), *error, p_.ui));
  }
  if (list.empty()) return Fail(FailWithError(TranslateText(empty), p_.ui));
  print(list);
  return Choose(prompt, list.size());
}

Result<void> Dialogue::SetPlacementTarget() {
  // Without the DEDICATED_HOST switch the step asks nothing and leaves host, group and zone unset.
  if (!plugin::IsFeatureEnabled("DEDICATED_HOST")) return {};
  auto type =
      Menu(TextId("Virtual server type"), {TranslateText("Public (Multi-tenant)"), TranslateText("Custom placement")},
           TextId("Choose the placement type: "));
  if (!type) return Fail(type.error());
  // Choice 0 is the public type, so no placement is recorded.
  if (*type == 0) return {};
  std::vector<std::string> targets = {TranslateText("Dedicated host group"), TranslateText("Dedicated host")};
  // "Placement group" is only appended with its switch, so the else branch below is reached only
  // when it was offered.
  if (plugin::IsFeatureEnabled("PLACEMENT_GROUP")) targets.push_back(TranslateText("Placement group"));
  auto target = Menu(TextId("Target type"), targets, TextId("Choose host or group: "));
  if (!target) return Fail(target.error());

  // Gives the zone's name, or "" when the zone reference or its name is missing.
  auto zone_of = [](const auto& zone) { return zone ? zone->Name.value_or("") : ""; };
  if (*target == 0) {
    commands::dedicated_hosts::DedicatedHosts hosts(p_.ui, p_.context);
    // Spawn(...).Get() runs the fetch on a task and waits for it at once.
    auto fetched = Spawn([&] { return hosts.FetchAllGroups(); }).Get();
    auto i = PickPlaced(
        fetched.Error, fetched.List, TextId("Failed to list dedicated host groups."),
        TextId("No dedicated host group were found"), [&](auto& list) { hosts.PrintGroupList(p_.cli, list, true); },
        TextId("Select a dedicated host group: "));
    if (!i) return Fail(i.error());
    // A null list entry becomes an empty group. host_group is still engaged, so SetProfile treats
    // the instance as placed on a host group.
    p_.host_group = fetched.List[*i].value_or(models::DedicatedHostGroup{});
    // A host or host group sets the zone; the placement group branch leaves the zone unset.
    p_.zone = zone_of(p_.host_group->Zone);
  } else if (*target == 1) {
    commands::dedicated_hosts::DedicatedHosts hosts(p_.ui, p_.context);
    auto fetched = Spawn([&] { return hosts.FetchAll(); }).Get();
    auto i = PickPlaced(
        fetched.Error, fetched.List, TextId("Failed to list dedicated hosts."), TextId("No dedicated host were found"),
        [&](auto& list) { hosts.PrintList(p_.cli, list, true); }, TextId("Select a dedicated host: "));
    if (!i) return Fail(i.error());
    p_.host = fetched.List[*i].value_or(models::DedicatedHost{});
    p_.zone = zone_of(p_.host->Zone);
  } else {
    commands::placement_groups::PlacementGroup groups(p_.ui, p_.context);
    auto fetched = Spawn([&] { return groups.FetchAllGroups(); }).Get();
    auto i = PickPlaced(
        fetched.Error, fetched.List, TextId("Failed to list placement groups."),
        TextId("No placement group were found"), [&](auto& list) { groups.PrintGroupList(p_.cli, list, true); },
        TextId("Select a placement group: "));
    if (!i) return Fail(i.error());
    p_.placement_group = fetched.List[*i].value_or(models::PlacementGroup{});
  }
  return {};
}

// The emptiness check runs on every call, cached or not.
Result<void> Dialogue::FetchSnapshots() {
  auto& cached = CachedSnapshots();
  if (!cached) {
    auto fetched = Spawn([this] { return p_.snapshots.GetAllSnapshots(p_.cli); }).Get();
    if (fetched.Error) {
      return Fail(common::FailedTo(TranslateText("Failed to list snapshots."), *fetched.Error, p_.ui));
    }
    cached = std::move(fetched.Snapshots);
  }
  // An empty cached list fails every later use without fetching again, because the cache is
  // already set.
  if (cached->empty()) return Fail(FailWithError(TranslateText("No snapshot were found"), p_.ui));
  return {};
}

Result<void> Dialogue::SetImageOrBootSnapshot() {
  // When snapshots are not offered, the step goes straight to the image question.
  if (SnapshotsOffered(p_)) {
    auto source =
        Menu(TextId("Boot volume source type"), {TranslateText("Image"), TranslateText("Boot volume from snapshot")},
             TextId("Choose the boot volume source type: "));
    if (!source) return Fail(source.error());
    if (*source == 1) {
      if (auto fetched = FetchSnapshots(); !fetched) return fetched;
      commands::snapshots::SnapshotList bootable;
      // Copies the entries out of the cache, so the data volume step still sees the full snapshot
      // list.
      for (const auto& s : *CachedSnapshots())
        if (s && s->Bootable) bootable.push_back(s);
      if (bootable.empty()) return Fail(FailWithError(TranslateText("No bootable snapshot were found"), p_.ui));
      (void)p_.snapshots.PrintList(bootable, "", true);
      // The chosen index refers to `bootable`, not to the cached list.
      auto i = Choose(TextId("Select a snapshot: "), bootable.size());
      if (!i) return Fail(i.error());
      // Once a boot snapshot is set, SetProfile reads the architecture from it and SetBootVolume
      // builds the boot volume from it.
      p_.boot_snapshot = bootable[*i].value_or(models::Snapshot{});
      return {};
    }
  }
  return SetImage();
}

Result<void> Dialogue::SetProfile() {
  const std::string none = TranslateText("No instance profiles were found");
  if (p_.profile_list.empty()) return Fail(FailWithError(none, p_.ui));
  ProfileFilter filter;
  // For an image, a missing OS or an empty architecture falls back to "amd64". For a snapshot
  // without an architecture, filter.arch stays empty, so no architecture filter applies.
  if (!p_.boot_snapshot) {
    const auto& os = p_.image.OperatingSystem;
    filter.arch = os && os->Architecture && !os->Architecture->empty() ? *os->Architecture : "amd64";
  } else if (const auto& os = p_.boot_snapshot->OperatingSystem; os && os->Architecture) {
    filter.arch = *os->Architecture;
  }
  // With a host or host group, the family becomes "memory" and the profile list is taken from the
  // supported profiles. Per ProfileFilter, a non-empty list takes precedence over family and arch.
  // The host is checked before the group.
  if (p_.host || p_.host_group) {
    filter.family = "memory";
    auto supported = [](const auto& record) {
      const auto& names = record ? record->SupportedInstanceProfiles : std::nullopt;
      return names && !names->empty() ? *names : std::vector<std::optional<models::InstanceProfileReference>>{};
    };
    auto names = p_.host ? supported(p_.host) : supported(p_.host_group);
    for (const auto& ref : names)
      if (ref) filter.profileList.push_back(*ref);
  }
  // Rows are numbered, and row N of the table is element N of `shown`, so the chosen row indexes
  // it directly.
  auto shown = p_.cmd.PrintProfileList(p_.cli, p_.profile_list, &p_.catalog, filter, true);
  // Nothing of the architecture or family, or none of a host's profiles, is left.
  if (shown.empty()) return Fail(FailWithError(none, p_.ui));
  auto i = Choose(TextId("Enter the number of the instance profile that you want to select: "), shown.size());
  if (!i) return Fail(i.error());
  p_.profile = shown[*i].value_or(models::InstanceProfile{});
  return {};
}

Result<std::optional<bool>> Dialogue::AskSpoofing() {
  // With the switch off the answer is an empty optional, so AllowIPSpoofing stays unset in the
  // body.
  if (!plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) return std::optional<bool>();
  auto on = YesNoDefault(false, TextId("Do you want to enable the source IP spoofing for the interface? [y/N]"));
  if (!on) return Fail(on.error());
  return std::optional<bool>(*on);
}

Result<void> Dialogue::SetPrimaryNic() {
  models::NetworkInterfacePrototype& nic = p_.primary_nic;
  auto answers = AskPrimaryInterface();
  if (!answers) return Fail(answers.error());
  // Answers are copied into the prototype; security groups are added by ID only.
  common::FillInterface(nic, *answers);
  for (const models::SecurityGroup& g : answers->groups)
    nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID});
  auto spoofing = AskSpoofing();
  if (!spoofing) return Fail(spoofing.error());
  nic.AllowIPSpoofing = *spoofing;
  return {};
}

Result<void> Dialogue::SetSecondaryNics() {
  commands::subnets::SubnetList offered = SecondarySubnets();
  // An empty name answer (nullopt) ends the loop before the fourth pass.
  for (int pass = 1; pass <= kMostSecondaryNics; pass++) {
    auto name = AskSecondaryInterfaceName(pass);
    if (!name) return Fail(name.error());
    if (!*name) return {};
    auto answers = AskSecondaryInterface(**name, offered);
    if (!answers) return Fail(answers.error());
    models::NetworkInterfacePrototype nic;
    // The config is kept alongside the interface: entry k of secondary_configs belongs to entry k
    // of secondary_nics.
    NetworkInterfaceConfig config;
    common::FillInterface(nic, *answers);
    common::FillInterfaceConfig(config, *answers);
    for (const models::SecurityGroup& g : answers->groups)
      nic.SecurityGroups.push_back(models::SecurityGroupIdentity{g.ID});
    auto spoofing = AskSpoofing();
    if (!spoofing) return Fail(spoofing.error());
    nic.AllowIPSpoofing = *spoofing;
    // The config needs a plain bool, so a switched-off question counts as false.
    config.AllowIPSpoofing = spoofing->value_or(false);
    p_.secondary_nics.push_back(std::move(nic));
    p_.secondary_configs.push_back(std::move(config));
  }
  return {};
}

Result<void> Dialogue::SetBootVolume() {
  models::VolumeAttachmentPrototypeInstanceContext attachment;
  models::VolumePrototypeInstanceContext& volume = attachment.Volume.emplace();
  // A snapshot boot volume is stored before the customise question. Declining still sends a volume
  // built from the snapshot; without a snapshot, declining leaves boot_volume unset.
  if (p_.boot_snapshot) {
    volume.SourceSnapshot = models::SnapshotReference{};
    volume.SourceSnapshot->ID = p_.boot_snapshot->ID;
    volume.Profile = models::VolumeProfileIdentityByName{kBootProfile};
    p_.boot_volume = attachment;
  }
  auto customise = YesNo(TextId("Do you want to customize the boot volume setting? [y/N]"));
  if (!customise) return Fail(customise.error());
  if (!*customise) return {};
  auto name = Text(TextId("Optionally, enter a unique name for your boot volume:"), "", false);
  if (!name) return Fail(name.error());
  volume.Name = *name;
  volume.Profile = models::VolumeProfileIdentityByName{kBootProfile};
  auto key = Text(TextId("Optionally, enter your encryption key CRN:"), "", false);
  if (!key) return Fail(key.error());
  // An empty answer leaves EncryptionKey unset.
  if (!key->empty()) volume.EncryptionKey = api::EncryptionKey{*key};
  auto remove = YesNoDefault(false, TextId("Do you want to delete the boot volume when you delete the instance? "
                                           "[y/N]"));
  if (!remove) return Fail(remove.error());
  // Sent as answered, false too: the API deletes the boot volume when it is absent.
  attachment.DeleteVolumeOnInstanceDelete = *remove;
  // The copy taken at the snapshot branch was made before these edits. `volume` refers into
  // `attachment`, so this second copy carries them.
  p_.boot_volume = attachment;
  return {};
}

Result<void> Dialogue::SetDataVolumes() {
  const int64_t min = common::VolumeCapacityMin, max = common::VolumeCapacityMax;
  const plugin::Fields bounds = {{"Min", min}, {"Max", max}};
  for (int pass = 1; pass <= kMostDataVolumes; pass++) {
    auto more = YesNo(pass == 1 ? TextId("Do you want to add a data volume? [y/N]")
                                : TextId("Do you want to add another data volume? [y/N]"));
    if (!more) return Fail(more.error());
    if (!*more) return {};
    models::VolumeAttachmentPrototypeInstanceContext attachment;
    models::VolumePrototypeInstanceContext& volume = attachment.Volume.emplace();
    bool from_snapshot = false;
    // The restore question is asked only when snapshots are offered; otherwise the volume is new.
    if (SnapshotsOffered(p_)) {
      auto restore = YesNo(TextId("Do you want to restore data volume from snapshot? [y/N]"));
      if (!restore) return Fail(restore.error());
      from_snapshot = *restore;
    }
    if (from_snapshot) {
      if (auto fetched = FetchSnapshots(); !fetched) return fetched;
      auto& snapshots = *CachedSnapshots();
      (void)p_.snapshots.PrintList(snapshots, "", true);
      auto i = Choose(TextId("Select a snapshot: "), snapshots.size());
      if (!i) return Fail(i.error());
      volume.SourceSnapshot = models::SnapshotReference{};
      // A null snapshot entry leaves the source snapshot without an ID.
      volume.SourceSnapshot->ID = snapshots[*i] ? snapshots[*i]->ID : std::nullopt;
      // For a restored volume the capacity is optional with a default of 0. A new volume asks for
      // a required capacity further down, defaulting to VolumeCapacityDefault.
      auto capacity = Number(
          TranslateText("Optionally, enter the capacity of the data volume (in GB) between {{.Min}} and {{.Max}}:",
                        bounds),
          0, false, min, max);
      if (!capacity) return Fail(capacity.error());
      volume.Capacity = *capacity;
    }
    auto name = Text(TextId("Optionally, enter a unique name for your data volume:"), "", false);
    if (!name) return Fail(name.error());
    volume.Name = *name;
    if (!from_snapshot) {
      auto capacity =
          Number(TranslateText("Enter the capacity of the data volume (in GB) between {{.Min}} and {{.Max}}:", bounds),
                 common::VolumeCapacityDefault, true, min, max);
      if (!capacity) return Fail(capacity.error());
      volume.Capacity = *capacity;
    }
    // This check applies only once a data volume is actually being added.
    if (p_.volume_profiles.empty()) return Fail(FailWithError(TranslateText("No volume profiles were found."), p_.ui));
    auto shown = p_.volumes.PrintProfileList(p_.cli, p_.volume_profiles, true);
    auto i = Choose(TextId("Enter the number of the volume profile that you want to select: "), shown.size());
    if (!i) return Fail(i.error());
    const std::string profile = shown[*i] ? shown[*i]->Name.value_or("") : "";
    volume.Profile = models::VolumeProfileIdentityByName{profile};
    // For a "custom" profile the IOPS bounds come from the capacity, with the low end as the
    // default. For example, 250 GB falls in the 100–499 band, which gives 100 to 6000.
    if (profile == "custom") {
      auto [low, high] = VolumeIOPSRange(volume.Capacity);
      auto iops = Number(
          TranslateText("Please set the custom IOPS between {{.Min}} and {{.Max}}:", {{"Min", low}, {"Max", high}}),
          low, true, low, high);
      if (!iops) return Fail(iops.error());
      volume.Iops = *iops;
    }
    auto key = Text(TextId("Optionally, enter the CRN of your encryption key:"), "", false);
    if (!key) return Fail(key.error());
    if (!key->empty()) volume.EncryptionKey = api::EncryptionKey{*key};
    auto remove = YesNoDefault(false, TextId("Do you want to delete the data volume when you delete the "
                                             "instance? [y/N]"));
    if (!remove) return Fail(remove.error());
    attachment.DeleteVolumeOnInstanceDelete = *remove;
    p_.data_volumes.push_back(std::move(attachment));
  }
  return {};
}

}  // namespace

// Whether snapshot sources are offered depends only on template mode.
bool SnapshotsOffered(const Provision& p) {
  return BootFromSnapshotEnabled(p.is_template);
}

// Bands are inclusive capacity ranges in GB. 250 falls in {100, 499}, which gives {100, 6000}. A
// capacity outside 10 to 15999, such as 0 or 16000, falls through to {1000, 48000}.
std::pair<int64_t, int64_t> VolumeIOPSRange(int64_t capacity) {
  struct Band {
    int64_t first, last, low, high;
  };
  static constexpr Band kBands[] = {{10, 39, 100, 1000},        {40, 79, 100, 2000},      {80, 99, 100, 4000},
                                    {100, 499, 100, 6000},      {500, 999, 100, 10000},   {1000, 1999, 100, 20000},
                                    {2000, 3999, 200, 40000},   {4000, 7999, 300, 40000}, {8000, 9999, 500, 48000},
                                    {10000, 15999, 1000, 48000}};
  for (const Band& b : kBands)
    if (capacity >= b.first && capacity <= b.last) return {b.low, b.high};
  return {1000, 48000};
}

}  // namespace dialogue

// Runs the steps in array order and stops at the first failure, so no request is sent. Then it
// builds the body, shows the summary and asks for confirmation.
Result<void> Instances::CreateInteractive(InvocationContext& ctx, bool template_mode) {
  dialogue::Provision p(*this, ui_, context_, ctx, template_mode);
  dialogue::Dialogue d(p);
  using Step = Result<void> (dialogue::Dialogue::*)();
  // The order is required: SetProfile reads the image, boot snapshot and host chosen earlier, and
  // SetBootVolume reads the boot snapshot.
  const Step steps[] = {&dialogue::Dialogue::Fetch,
                        &dialogue::Dialogue::SetName,
                        &dialogue::Dialogue::SetPlacementTarget,
                        &dialogue::Dialogue::SetImageOrBootSnapshot,
                        &dialogue::Dialogue::SetProfile,
                        &dialogue::Dialogue::SetPrimaryNic,
                        &dialogue::Dialogue::SetSecondaryNics,
                        &dialogue::Dialogue::SetBootVolume,
                        &dialogue::Dialogue::SetDataVolumes,
                        &dialogue::Dialogue::SetUserData,
                        &dialogue::Dialogue::SetSSHKeys,
                        &dialogue::Dialogue::SetResourceGroup};
  for (Step step : steps)
    if (auto r = (d.*step)(); !r) return r;

  // The body is built before the summary, and the confirmed body is exactly what gets sent.
  models::InstancePrototype body = dialogue::InstanceBody(p);
  dialogue::PrintConfiguration(p, dialogue::CommandWords(p));
  auto ready = ui_.ConfirmWithDefault(
      true, template_mode ? plugin::TranslateText("Are you ready to create this instance template? [Y/n]")
                          : plugin::TranslateText("Are you ready to create this instance? [Y/n]"));
  if (!ready) return Fail(plugin::FailGotError(ready.error(), ui_));
  // Declining ends with success and sends nothing.
  if (!*ready) return {};
  // Template mode sends through the instances client and shows the template. Otherwise the compute
  // client creates the instance, which is printed as "post" with no interface list.
  if (template_mode) {
    client::instances::CreateInstanceTemplateParams params;
    params.Body = std::move(body);
    auto created = instances_client_->CreateInstanceTemplate(params);
    if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
    PrintTemplate(created->Payload.value_or(models::InstanceTemplate{}));
    return {};
  }
  client::compute::CreateInstanceParams params;
  params.Body = std::move(body);
  auto created = client_->CreateInstance(params);
  if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
  PrintInstance(ui_, created->Payload.value_or(models::Instance{}), "post", nullptr);
  return {};
}

}  // namespace qv::commands::instances

// The state of one interactive creation of an instance or an instance template
// (`instance create -i`, `instance-template create -i`): the shared dialogue state with
// the instance's own command objects, lists and answers. interactive.cpp asks the
// questions; interactive_summary.cpp turns the answers into the create body, the
// summary and the equivalent command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/services/catalog.hpp"
#include "commands/common/creation_dialogue.hpp"
#include "commands/instances/instances.hpp"
#include "commands/snapshots/snapshots.hpp"
#include "commands/volumes/volumes.hpp"
#include "models/dedicated_host.hpp"
#include "models/dedicated_host_group.hpp"
#include "models/instance.hpp"
#include "models/instance_profile.hpp"
#include "models/placement_group.hpp"
#include "models/snapshot.hpp"
#include "models/volume_profile.hpp"

namespace qv::commands::instances::dialogue {

// What the summary shows of one secondary interface.
struct NetworkInterfaceConfig {
  std::string Name, SubnetName, PrimaryIPv4Address, SecurityGroupNames;
  bool AllowIPSpoofing = false;
};

struct Provision : common::DialogueState {
  Provision(Instances& cmd, sdk::terminal::UI& ui, sdk::context::PluginContext& context, InvocationContext& cli,
            bool is_template)
      : common::DialogueState(ui, context, cli),
        cmd(cmd),
        volumes(ui, context),
        snapshots(ui, context),
        is_template(is_template) {}

  Instances& cmd;
  commands::volumes::Volumes volumes;
  commands::snapshots::Snapshots snapshots;
  bool is_template;

  // Fetched at the start.
  ProfileList profile_list;
  CatalogFigures catalog;
  commands::volumes::VolumeProfileList volume_profiles;

  // The answers; `image` of the shared state holds the image unless a boot snapshot
  // was chosen.
  std::optional<models::Snapshot> boot_snapshot;
  std::optional<models::DedicatedHostGroup> host_group;
  std::optional<models::DedicatedHost> host;
  std::optional<models::PlacementGroup> placement_group;
  models::InstanceProfile profile;
  models::NetworkInterfacePrototype primary_nic;
  std::vector<models::NetworkInterfacePrototype> secondary_nics;
  std::vector<NetworkInterfaceConfig> secondary_configs;
  std::optional<models::VolumeAttachmentPrototypeInstanceContext> boot_volume;
  std::vector<models::VolumeAttachmentPrototypeInstanceContext> data_volumes;
};

// Whether boot and data volumes may come from snapshots in this mode.
bool SnapshotsOffered(const Provision& p);
// The lowest and highest IOPS of a custom volume of this capacity (GB).
std::pair<int64_t, int64_t> VolumeIOPSRange(int64_t capacity);

// interactive_summary.cpp
models::InstancePrototype InstanceBody(const Provision& p);
// The words of the equivalent create command after its name: the four positional
// arguments, then options and their values.
std::vector<std::string> CommandWords(const Provision& p);
// The summary of the answers, then the command line(s).
void PrintConfiguration(const Provision& p, const std::vector<std::string>& words);

}  // namespace qv::commands::instances::dialogue

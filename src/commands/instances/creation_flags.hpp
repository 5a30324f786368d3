// The option block of every command that creates an instance or an instance template:
// image, volumes, keys, placement, user data, interfaces, resource group, output format
// and, when asked, the interactive switch. Each maker builds its flag with the feature
// flags and translations of the moment it runs (once per run, when the trees are built).
#pragma once

#include <optional>
#include <vector>

#include "plugin/definitions/syntax_flags.hpp"

namespace qv::commands::instances {

using plugin::definitions::SyntaxFlagPtr;

// Whether a boot volume may come from a snapshot, the image left out: SNAPSHOT for an
// instance, SNAPSHOT_INSTANCE_TEMPLATE for an instance template.
bool BootFromSnapshotEnabled(bool template_mode);

// --image-id | --image-name; `required` marks the group.
SyntaxFlagPtr CreationImageFlag(bool required);
SyntaxFlagPtr CreationBootVolumeFlag();
SyntaxFlagPtr CreationVolumeAttachFlag();
// --key-ids | --key-names.
SyntaxFlagPtr CreationSSHKeyFlag();
// (--dedicated-host | --dedicated-host-group) | --placement-group. The host pair is
// hidden as `hosts_hidden` says, else unless DEDICATED_HOST is on.
SyntaxFlagPtr CreationPlacementTargetFlag(std::optional<bool> hosts_hidden = std::nullopt);
SyntaxFlagPtr CreationUserDataFlag();
// ([--security-group-ids] [--ipv4] [--allow-ip-spoofing]) | --primary-network-interface
SyntaxFlagPtr CreationPrimaryNicFlag();
// (--subnet-id [--ipv4] [--security-group-ids] [--allow-ip-spoofing]) | --primary-network-interface
SyntaxFlagPtr CreationPrimaryNicWithSubnetFlag();
SyntaxFlagPtr CreationNetworkInterfaceFlag();
// --allow-ip-spoofing false | true; in square brackets of its own unless `top_level`.
SyntaxFlagPtr CreationAllowIPSpoofingFlag(bool top_level);

// The whole block in its order: image, boot volume, volume attachments, keys, placement,
// user data, primary interface (with or without the subnet options), secondary
// interfaces, resource group, output format and, when `interactive`, the switch.
std::vector<SyntaxFlagPtr> GetInstanceCreateCommonFlags(bool image_required, bool with_subnet, bool interactive);

}  // namespace qv::commands::instances

namespace qv::plugin::definitions {
struct Example;
}

namespace qv::commands::instances {

// The usage examples of instance create (`template_mode` off) or instance template
// create, for the generation and feature flags of the moment.
std::vector<plugin::definitions::Example> GetInstanceCreateExamples(bool template_mode);

}  // namespace qv::commands::instances

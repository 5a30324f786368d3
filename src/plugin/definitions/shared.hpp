// Texts and flags that all command families share: the descriptions of the command
// groups, the category titles of the help screen, the shared syntax flags and the
// beta marks. Built once, after the translations are bound; read-only afterwards.
#pragma once

#include <string>
#include <string_view>

#include "plugin/definitions/syntax_flags.hpp"

namespace qv::plugin::definitions {

struct SharedDefinitions {
  std::string NetworkCategory, StorageCategory, ComputeCategory, GeographyCategory;
  std::string SecurityGroupTargetsDescription;
  std::string InstanceNameUsage;

  SyntaxFlagPtr ForceFlag, InteractiveFlag, QuietFlag, VNCFlag;
  SyntaxFlagPtr OutputFormatFlags, OutputFlag, JSONFlag;
  SyntaxFlagPtr ResourceGroupFlags, ResourceGroupOrAllFlags, ResourceGroupIDFlag, ResourceGroupNameFlag,
      AllResourceGroupsFlag;
  SyntaxFlagPtr RequiredZoneFlag, OptionalZoneFlag, ZoneNameFlag;
  SyntaxFlagPtr TrafficDirectionFlag, TrafficProtocolFlag, UnbindReservedIPFlag;
  SyntaxFlagPtr VPCIDNameFlag, OptionalVPCIDNameFlag, RequiredVPCIDNameFlag;
  SyntaxFlagPtr ACLIDNameFlag, SubnetIDNameFlag, OptionalSubnetIDNameFlag;
};

// Builds the values from the translations and feature flags as they stand now.
SharedDefinitions BuildSharedDefinitions();

// The process-wide values, built at the first call (after the translations are bound).
const SharedDefinitions& Shared();

// The one-line descriptions of the command groups by group name; "qv" is the
// namespace's own. Each is translated when it is read, with the translations bound then.
class CommandDescriptionTable {
 public:
  bool contains(std::string_view name) const;
  // The translated description; std::out_of_range for a name that has none.
  std::string at(std::string_view name) const;
  size_t size() const;
};

const CommandDescriptionTable& CommandDescriptions();

// Names beginning with "share" are beta commands.
bool IsBetaCmd(std::string_view name);
// "[Beta] <text>" with "Beta" translated.
std::string AddBetaTag(std::string_view text);

}  // namespace qv::plugin::definitions

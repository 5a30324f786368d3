// Texts and flags that all command families share: the descriptions of the command
// groups, the category titles of the help screen, the shared syntax flags and the
// beta marks. Built once, after the translations are bound; read-only afterwards.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "plugin/definitions/syntax_flags.hpp"

namespace qv::plugin::definitions {

struct SharedDefinitions {
  // Translated one-line descriptions by group name; "qv" is the namespace's own.
  std::map<std::string, std::string, std::less<>> CommandDescriptions;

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

// The description of a group by name ("" when there is none).
const std::map<std::string, std::string, std::less<>>& CommandDescriptions();

// Names beginning with "share" are beta commands.
bool IsBetaCmd(std::string_view name);
// "[Beta] <text>" with "Beta" translated.
std::string AddBetaTag(std::string_view text);

}  // namespace qv::plugin::definitions

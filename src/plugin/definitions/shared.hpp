// Texts and flags that all command families share: the descriptions of the command
// groups, the category titles of the help screen, the shared syntax flags and the
// beta marks. Each is made on first use, after the translations are bound, and read
// only afterwards; the flags are functions so that definition tables can name them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/definitions/table.hpp"

namespace qv::plugin::definitions {

// The translated title of a category ("Network Commands"); "" for none.
std::string CategoryTitle(Category category);
// The name a leaf's record carries for its category ("Network"); "" for none.
std::string_view CategoryName(Category category);

std::string SecurityGroupTargetsDescription();
std::string InstanceNameUsage();

// The makers of the plain kinds, for the flags of one family: a switch, a text flag, a
// flag of fixed values (with the default a run sees when it is not given) and a group
// of alternatives shown as one element.
SyntaxFlagPtr Switch(std::string name, std::string usage, bool hidden = false);
SyntaxFlagPtr Text(std::string name, std::string usage, bool required, bool shown, std::string value_template = "");
// An integer flag whose help shows its default; PlainInteger's help shows none.
SyntaxFlagPtr Integer(std::string name, std::string usage, int64_t default_value, std::string value_template = "");
SyntaxFlagPtr PlainInteger(std::string name, std::string usage, bool required = false, std::string value_template = "");
// A text flag that may be given several times.
SyntaxFlagPtr RepeatedText(std::string name, std::string usage, bool required, bool shown,
                           std::string value_template = "");
SyntaxFlagPtr Enum(std::string name, std::string usage, bool required, bool shown, std::vector<std::string> values,
                   std::string default_value = "");
SyntaxFlagPtr Alternatives(std::vector<SyntaxFlagPtr> members);

SyntaxFlagPtr ForceFlag();
SyntaxFlagPtr InteractiveFlag();
SyntaxFlagPtr QuietFlag();
SyntaxFlagPtr VNCFlag();
SyntaxFlagPtr OutputFormatFlags();
SyntaxFlagPtr OutputFlag();
SyntaxFlagPtr JSONFlag();
SyntaxFlagPtr ResourceGroupFlags();
SyntaxFlagPtr ResourceGroupOrAllFlags();
SyntaxFlagPtr ResourceGroupIDFlag();
SyntaxFlagPtr ResourceGroupNameFlag();
SyntaxFlagPtr AllResourceGroupsFlag();
SyntaxFlagPtr RequiredZoneFlag();
SyntaxFlagPtr OptionalZoneFlag();
SyntaxFlagPtr ZoneNameFlag();
SyntaxFlagPtr TrafficDirectionFlag();
SyntaxFlagPtr TrafficProtocolFlag();
SyntaxFlagPtr UnbindReservedIPFlag();
SyntaxFlagPtr VPCIDNameFlag();
SyntaxFlagPtr OptionalVPCIDNameFlag();
SyntaxFlagPtr RequiredVPCIDNameFlag();
SyntaxFlagPtr ACLIDNameFlag();
SyntaxFlagPtr SubnetIDNameFlag();
SyntaxFlagPtr OptionalSubnetIDNameFlag();

// The flags of a command that only prints: the output format.
inline constexpr FlagRef kOutputFlags[] = {OutputFormatFlags};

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

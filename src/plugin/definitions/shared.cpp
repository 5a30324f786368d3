/*
 * Holds the help texts and flag objects that every command family shares, plus the makers that
 * wrap framework flags into syntax flags. Group descriptions live in a fixed table that is looked
 * up by name and translated on each read. Each shared flag is built by a function-local static on
 * its first call, so its translated usage and any visibility taken from a feature flag stay fixed
 * from then on. Composite groups such as the output-format and resource-group groups reuse the
 * single flags that the other functions return. Beta status is decided by a name prefix and shown
 * with a translated tag.
 */
#include "plugin/definitions/shared.hpp"

#include <array>
#include <stdexcept>

#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::definitions {

namespace {

// Group names and the ids of their descriptions, held in place (no pointers), so that
// the table is read-only data that loading the program does not have to relocate.
struct Description {
  // Sized for the longest group name plus its terminating null; a longer initializer does not
  // compile, so widen this before adding a longer name.
  char group[32];
  // English text that doubles as the translation id; it reaches TranslateText only when
  // CommandDescriptionTable::at reads it.
  char description[64];
};

// DescriptionId scans this front to back, so if a group name were listed twice only its first row
// would ever be found.
constexpr Description kDescriptions[] = {
    {.group = "qv", .description = "Manage Virtual Private Rorir infrastructure service"},
    {.group = "vpc", .description = "View and manage virtual private clouds"},
    {.group = "address-prefix", .description = "View and manage address prefixes"},
    {.group = "routing-table", .description = "View and manage routing tables"},
    {.group = "route", .description = "View and manage routes"},
    {.group = "default-security-group", .description = "View default security group"},
    {.group = "default-routing-table", .description = "View default routing table"},
    {.group = "subnet", .description = "View and manage subnets"},
    {.group = "floating-ip", .description = "View and manage floating ips"},
    {.group = "network-acl", .description = "View and manage network acls"},
    {.group = "security-group", .description = "View and manage security groups"},
    {.group = "public-gateway", .description = "View and manage public gateways"},
    {.group = "flow-log", .description = "View and manage flow logs"},
    {.group = "endpoint-gateway", .description = "View and manage endpoint gateways"},
    {.group = "target", .description = "View targets"},
    {.group = "reserved-ip", .description = "View and manage reserved ips"},
    {.group = "instance-template", .description = "View and manage instance templates"},
    {.group = "instance", .description = "View and manage instances"},
    {.group = "network-interface", .description = "View and manage network interfaces"},
    {.group = "volume-attachment", .description = "View and manage volume attachment"},
    {.group = "disk", .description = "View and manage instance storages"},
    {.group = "disk-bm", .description = "View and manage disks"},
    {.group = "operating-system", .description = "List and view operating systems"},
    {.group = "image", .description = "View and manage images"},
    {.group = "key", .description = "View and manage keys"},
    {.group = "profile", .description = "List and view profiles"},
    {.group = "dedicated-host", .description = "View and manage dedicated hosts"},
    {.group = "group", .description = "View and manage dedicated host groups"},
    {.group = "placement-group", .description = "View and manage placement groups"},
    {.group = "bare-metal-server", .description = "View and manage bare metal servers"},
    {.group = "vpn-gateway", .description = "View and manage vpn gateways"},
    {.group = "ike-policy", .description = "View and manage ike policies"},
    {.group = "ipsec-policy", .description = "View and manage ipsec policies"},
    {.group = "connection", .description = "View and manage vpn connections"},
    {.group = "local-cidr", .description = "Manage vpn connection local CIDR"},
    {.group = "peer-cidr", .description = "Manage vpn connection peer CIDR"},
    {.group = "vpn-server", .description = "View and manage vpn servers"},
    {.group = "client", .description = "View and manage clients"},
    {.group = "vpn-server-route", .description = "View and manage routes"},
    {.group = "load-balancer", .description = "View and manage load balancers"},
    {.group = "pool", .description = "View and manage load balancer pools"},
    {.group = "member", .description = "View and manage load balancer pool member"},
    {.group = "members", .description = "Manage load balancer pool members"},
    {.group = "listener", .description = "View and manage load balancer listeners"},
    {.group = "policy", .description = "View and manage load balancer listener policies"},
    {.group = "rule", .description = "View and manage rules"},
    {.group = "volume", .description = "View and manage volumes"},
    {.group = "snapshot", .description = "View and manage snapshots"},
    {.group = "backup-policy", .description = "View and manage backup policies"},
    {.group = "plan", .description = "View and manage backup policy plans"},
    {.group = "share", .description = "View and manage file shares"},
    {.group = "region", .description = "List and view regions"},
    {.group = "zone", .description = "List and view zones"},
    {.group = "instance-group", .description = "View and manage instance groups"},
    {.group = "instance-group-manager-policy", .description = "View and manage instance group manager policies"},
    {.group = "action", .description = "View and manage instance group manager actions"},
};

// Compared with starts_with, so share, shares or share-target all count as beta; adding a prefix
// means raising the array size as well.
constexpr std::array<std::string_view, 1> kBetaPrefixes = {"share"};

}  // namespace

// Sets hidden on both the framework flag and the syntax flag, so a hidden switch is left out of
// framework help and out of the syntax line that AppendFlagsSyntax builds.
SyntaxFlagPtr Switch(std::string name, std::string usage, bool hidden) {
  BoolSyntaxFlag b;
  b.BoolFlag.Name = std::move(name);
  b.BoolFlag.Usage = std::move(usage);
  b.BoolFlag.Hidden = hidden;
  b.Hidden = hidden;
  return Box(std::move(b));
}

// Delegates to TextSyntaxFlag, which hides the flag at both levels when shown is false; an empty
// value_template makes the syntax derive one from the name, so zone renders as --zone ZONE.
SyntaxFlagPtr Text(std::string name, std::string usage, bool required, bool shown, std::string value_template) {
  return Box(TextSyntaxFlag(std::move(name), std::move(usage), required, shown, std::move(value_template)));
}

namespace {

// Shared by Integer and PlainInteger: it names the given definition, wraps it in a
// GenericSyntaxFlag and never sets Hidden, so integer flags are always visible; the definition
// type decides how the framework prints the help line.
template <class Definition>
SyntaxFlagPtr IntegerOf(Definition d, std::string name, std::string usage, bool required, std::string value_template) {
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  GenericSyntaxFlag g;
  g.Flag = cli::MakeFlag(std::move(d));
  g.Required = required;
  g.ValueTemplate = std::move(value_template);
  return Box(std::move(g));
}

}  // namespace

// The default goes into the framework definition's Value, so a run without the flag reads it; the
// flag is always built as optional.
SyntaxFlagPtr Integer(std::string name, std::string usage, int64_t default_value, std::string value_template) {
  cli::Int64FlagDefinition d;
  d.Value = default_value;
  return IntegerOf(std::move(d), std::move(name), std::move(usage), false, std::move(value_template));
}

// Int64Flag renders its help through FlagStringer with only the name, placeholder and usage, so no
// default appears.
SyntaxFlagPtr PlainInteger(std::string name, std::string usage, bool required, std::string value_template) {
  return IntegerOf(Int64Flag{}, std::move(name), std::move(usage), required, std::move(value_template));
}

// Hidden is set on the slice definition and on the syntax flag alike; the syntax line shows two
// sample repetitions, as SliceSyntaxFlag::GetSyntax builds it.
SyntaxFlagPtr RepeatedText(std::string name, std::string usage, bool required, bool shown, std::string value_template) {
  SliceSyntaxFlag f;
  cli::StringSliceFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  f.Flag = cli::MakeFlag(std::move(d));
  f.Hidden = !shown;
  f.Required = required;
  f.ValueTemplate = std::move(value_template);
  return Box(std::move(f));
}

// The default goes onto the framework flag, while the allowed values stay only in Enums; they
// reach the usage text later, when EnumSyntaxFlag::AddFrameworkFlags registers a copy.
SyntaxFlagPtr Enum(std::string name, std::string usage, bool required, bool shown, std::vector<std::string> values,
                   std::string default_value) {
  EnumSyntaxFlag e;
  cli::StringFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  d.Value = std::move(default_value);
  e.Flag = cli::MakeFlag(std::move(d));
  e.Hidden = !shown;
  e.Required = required;
  e.Enums = std::move(values);
  return Box(std::move(e));
}

// Members render joined by " | ", and the group itself is never registered:
// CompositeSyntaxFlag::AddFrameworkFlags hands each member to the framework instead.
SyntaxFlagPtr Alternatives(std::vector<SyntaxFlagPtr> members) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = FlagsRelationship::Alternatives;
  return Box(std::move(c));
}

// Category::None and any unlisted value leave the switch and get the empty string; titles are
// translated on each call, so they follow the bound language.
std::string CategoryTitle(Category category) {
  switch (category) {
    case Category::Network:
      return TranslateText("Network Commands");
    case Category::Storage:
      return TranslateText("Storage Commands");
    case Category::Compute:
      return TranslateText("Compute Commands");
    case Category::Geography:
      return TranslateText("Geography Commands");
    case Category::None:
      break;
  }
  return "";
}

// Indexes by the enumerator's integer value, so kNames must list the categories in Category's
// declared order with None at 0; the value must lie in 0 to 4.
std::string_view CategoryName(Category category) {
  static constexpr std::string_view kNames[] = {"", "Network", "Storage", "Compute", "Geography"};
  return kNames[static_cast<size_t>(category)];
}

std::string SecurityGroupTargetsDescription() { return TranslateText("View and manage security group targets"); }
std::string InstanceNameUsage() { return TranslateText("The name of the instance"); }

// Each flag is made once, at its first use.

SyntaxFlagPtr ForceFlag() {
  // The static is built on the first call, so TranslateText runs then; a call made before the
  // translations are bound fixes the untranslated usage for the rest of the run.
  static const SyntaxFlagPtr f = Switch("force, f", TranslateText("Force the operation without confirmation"));
  return f;
}

SyntaxFlagPtr InteractiveFlag() {
  static const SyntaxFlagPtr f =
      Switch("interactive, i", TranslateText("Supply the parameters under interactive mode. This option is mutually "
                                             "exclusive with all other arguments and options."));
  return f;
}

SyntaxFlagPtr QuietFlag() {
  static const SyntaxFlagPtr f = Switch("q, quiet", TranslateText("Suppress verbose output"));
  return f;
}

SyntaxFlagPtr VNCFlag() {
  static const SyntaxFlagPtr f =
      Switch("vnc", TranslateText("Get the WebSocket URI for the VNC console, it doesn't open the VNC console."));
  return f;
}

SyntaxFlagPtr OutputFlag() {
  // Optional and shown, with JSON as its only value; EnumSyntaxFlag::GetSyntax renders it as
  // --output JSON with no parentheses.
  static const SyntaxFlagPtr f =
      Enum("output", TranslateText("Specify output format, only JSON is supported."), false, true, {"JSON"});
  return f;
}

SyntaxFlagPtr JSONFlag() {
  // Hidden, so syntax lines skip it, while CheckOutputFormat still reads its value.
  static const SyntaxFlagPtr f = Switch("json", TranslateText("Format output in JSON"), true);
  return f;
}

SyntaxFlagPtr OutputFormatFlags() {
  // JSONFlag is hidden, so only --output counts as visible and the group renders as --output JSON;
  // being optional, AppendFlagsSyntax then shows it as [--output JSON].
  static const SyntaxFlagPtr f = Alternatives({OutputFlag(), JSONFlag()});
  return f;
}

SyntaxFlagPtr ResourceGroupIDFlag() {
  // The translated sentence ends at the dashes and the other flag's name is appended untranslated,
  // so the name stays exact in every language.
  static const SyntaxFlagPtr f =
      Text("resource-group-id",
           TranslateText("ID of the resource group. This option is mutually exclusive with --") + "resource-group-name",
           false, true);
  return f;
}

SyntaxFlagPtr ResourceGroupNameFlag() {
  static const SyntaxFlagPtr f =
      Text("resource-group-name",
           TranslateText("Name of the resource group. This option is mutually exclusive with --") + "resource-group-id",
           false, true);
  return f;
}

SyntaxFlagPtr AllResourceGroupsFlag() {
  static const SyntaxFlagPtr f = Switch("all-resource-groups", TranslateText("Query all resource groups"));
  return f;
}

SyntaxFlagPtr ResourceGroupFlags() {
  static const SyntaxFlagPtr f = Alternatives({ResourceGroupIDFlag(), ResourceGroupNameFlag()});
  return f;
}

SyntaxFlagPtr ResourceGroupOrAllFlags() {
  // The same two members as ResourceGroupFlags plus the switch; renders as --resource-group-id
  // RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME | --all-resource-groups.
  static const SyntaxFlagPtr f =
      Alternatives({ResourceGroupIDFlag(), ResourceGroupNameFlag(), AllResourceGroupsFlag()});
  return f;
}

SyntaxFlagPtr RequiredZoneFlag() {
  // Visibility comes from the CONVERT_ARG_TO_FLAG feature as read on the first call; later changes
  // to that feature do not reach this flag.
  static const SyntaxFlagPtr f = Text("zone", TranslateText("Name of the zone"), true, ConvertArgToFlag());
  return f;
}

SyntaxFlagPtr OptionalZoneFlag() {
  static const SyntaxFlagPtr f = Text("zone", TranslateText("Name of the zone"), false, true);
  return f;
}

SyntaxFlagPtr ZoneNameFlag() {
  // Its placeholder is fixed, giving --zone ZONE_NAME rather than the derived --zone ZONE of the
  // two flags above.
  static const SyntaxFlagPtr f = Text("zone", TranslateText("Name of the zone"), true, true, "ZONE_NAME");
  return f;
}

SyntaxFlagPtr TrafficDirectionFlag() {
  static const SyntaxFlagPtr f = Enum("direction", TranslateText("Direction of traffic to enforce."), true,
                                      ConvertArgToFlag(), {"inbound", "outbound"});
  return f;
}

SyntaxFlagPtr TrafficProtocolFlag() {
  static const SyntaxFlagPtr f =
      Enum("protocol", TranslateText("Protocol to enforce."), true, ConvertArgToFlag(), {"all", "icmp", "tcp", "udp"});
  return f;
}

SyntaxFlagPtr UnbindReservedIPFlag() {
  static const SyntaxFlagPtr f =
      Text("reserved-ip-id", TranslateText("ID of the reserved IP address to be unbound."), false, true);
  return f;
}

SyntaxFlagPtr VPCIDNameFlag() {
  // Built through GetIDNameFlag, so the id member's visibility follows CONVERT_ARG_TO_FLAG; the
  // two variants below pass shown as true, which keeps the id always visible.
  static const SyntaxFlagPtr f =
      GetIDNameFlag(TranslateText("ID of the VPC."), TranslateText("Name of the VPC."), true, "vpc-id", "vpc-name");
  return f;
}

SyntaxFlagPtr OptionalVPCIDNameFlag() {
  static const SyntaxFlagPtr f = GetIDNameFlagFull(TranslateText("ID of the VPC."), TranslateText("Name of the VPC."),
                                                   false, "vpc-id", "vpc-name", true, false);
  return f;
}

SyntaxFlagPtr RequiredVPCIDNameFlag() {
  static const SyntaxFlagPtr f = GetIDNameFlagFull(TranslateText("ID of the VPC."), TranslateText("Name of the VPC."),
                                                   true, "vpc-id", "vpc-name", true, false);
  return f;
}

SyntaxFlagPtr ACLIDNameFlag() {
  static const SyntaxFlagPtr f =
      GetIDNameFlag(TranslateText("ID of the ACL."), TranslateText("Name of the ACL."), true, "acl-id", "acl-name");
  return f;
}

SyntaxFlagPtr SubnetIDNameFlag() {
  static const SyntaxFlagPtr f = GetIDNameFlag(TranslateText("ID of the subnet."), TranslateText("Name of the subnet."),
                                               true, "subnet-id", "subnet-name");
  return f;
}

SyntaxFlagPtr OptionalSubnetIDNameFlag() {
  static const SyntaxFlagPtr f =
      GetIDNameFlagFull(TranslateText("ID of the subnet."), TranslateText("Name of the subnet."), false, "subnet-id",
                        "subnet-name", true, false);
  return f;
}

namespace {

// A linear scan that returns a pointer into static storage, valid for the whole run, or nullptr
// when no row matches; contains and at both depend on that nullptr.
const char* DescriptionId(std::string_view name) {
  for (const Description& d : kDescriptions)
    if (std::string_view(d.group) == name) return d.description;
  return nullptr;
}

}  // namespace

bool CommandDescriptionTable::contains(std::string_view name) const { return DescriptionId(name) != nullptr; }

// Looks the name up first and translates only an id that was found, so an unknown name throws
// std::out_of_range naming the group.
std::string CommandDescriptionTable::at(std::string_view name) const {
  const char* id = DescriptionId(name);
  if (id == nullptr) throw std::out_of_range("no description for the command group " + std::string(name));
  return TranslateText(id);
}

// Counts the rows of the static table, the qv row included.
size_t CommandDescriptionTable::size() const { return std::size(kDescriptions); }

// The table class holds no data of its own, so one static instance serves every caller.
const CommandDescriptionTable& CommandDescriptions() {
  static const CommandDescriptionTable table;
  return table;
}

// One prefix test per entry of kBetaPrefixes; an empty name never matches because share is longer
// than it.
bool IsBetaCmd(std::string_view name) {
  for (auto p : kBetaPrefixes)
    if (name.starts_with(p)) return true;
  return false;  // no beta names besides the prefixes
}

// Only the tag is translated and text is appended as given, so pass text that is already
// translated, such as a value from CommandDescriptions().at.
std::string AddBetaTag(std::string_view text) { return "[" + TranslateText("Beta") + "] " + std::string(text); }

}  // namespace qv::plugin::definitions

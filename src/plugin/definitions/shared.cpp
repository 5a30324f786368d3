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
  char group[32];
  char id[64];
};

constexpr Description kDescriptions[] = {
    {"qv", "Manage Virtual Private Rorir infrastructure service"},
    {"vpc", "View and manage virtual private clouds"},
    {"address-prefix", "View and manage address prefixes"},
    {"routing-table", "View and manage routing tables"},
    {"route", "View and manage routes"},
    {"default-security-group", "View default security group"},
    {"default-routing-table", "View default routing table"},
    {"subnet", "View and manage subnets"},
    {"floating-ip", "View and manage floating ips"},
    {"network-acl", "View and manage network acls"},
    {"security-group", "View and manage security groups"},
    {"public-gateway", "View and manage public gateways"},
    {"flow-log", "View and manage flow logs"},
    {"endpoint-gateway", "View and manage endpoint gateways"},
    {"target", "View targets"},
    {"reserved-ip", "View and manage reserved ips"},
    {"instance-template", "View and manage instance templates"},
    {"instance", "View and manage instances"},
    {"network-interface", "View and manage network interfaces"},
    {"volume-attachment", "View and manage volume attachment"},
    {"disk", "View and manage instance storages"},
    {"disk-bm", "View and manage disks"},
    {"operating-system", "List and view operating systems"},
    {"image", "View and manage images"},
    {"key", "View and manage keys"},
    {"profile", "List and view profiles"},
    {"dedicated-host", "View and manage dedicated hosts"},
    {"group", "View and manage dedicated host groups"},
    {"placement-group", "View and manage placement groups"},
    {"bare-metal-server", "View and manage bare metal servers"},
    {"vpn-gateway", "View and manage vpn gateways"},
    {"ike-policy", "View and manage ike policies"},
    {"ipsec-policy", "View and manage ipsec policies"},
    {"connection", "View and manage vpn connections"},
    {"local-cidr", "Manage vpn connection local CIDR"},
    {"peer-cidr", "Manage vpn connection peer CIDR"},
    {"vpn-server", "View and manage vpn servers"},
    {"client", "View and manage clients"},
    {"vpn-server-route", "View and manage routes"},
    {"load-balancer", "View and manage load balancers"},
    {"pool", "View and manage load balancer pools"},
    {"member", "View and manage load balancer pool member"},
    {"members", "Manage load balancer pool members"},
    {"listener", "View and manage load balancer listeners"},
    {"policy", "View and manage load balancer listener policies"},
    {"rule", "View and manage rules"},
    {"volume", "View and manage volumes"},
    {"snapshot", "View and manage snapshots"},
    {"backup-policy", "View and manage backup policies"},
    {"plan", "View and manage backup policy plans"},
    {"share", "View and manage file shares"},
    {"region", "List and view regions"},
    {"zone", "List and view zones"},
    {"instance-group", "View and manage instance groups"},
    {"instance-group-manager-policy", "View and manage instance group manager policies"},
    {"action", "View and manage instance group manager actions"},
};

constexpr std::array<std::string_view, 1> kBetaPrefixes = {"share"};

SyntaxFlagPtr Switch(std::string name, std::string usage, bool hidden = false) {
  BoolSyntaxFlag b;
  b.BoolFlag.Name = std::move(name);
  b.BoolFlag.Usage = std::move(usage);
  b.BoolFlag.Hidden = hidden;
  b.Hidden = hidden;
  return Box(std::move(b));
}

SyntaxFlagPtr Text(std::string name, std::string usage, bool required, bool shown, std::string value_template = "") {
  return Box(TextSyntaxFlag(std::move(name), std::move(usage), required, shown, std::move(value_template)));
}

SyntaxFlagPtr Enum(std::string name, std::string usage, bool required, bool shown, std::vector<std::string> values) {
  EnumSyntaxFlag e;
  auto text = TextSyntaxFlag(std::move(name), std::move(usage), required, shown, "");
  e.Flag = text.Flag;
  e.Hidden = text.Hidden;
  e.Required = text.Required;
  e.Enums = std::move(values);
  return Box(std::move(e));
}

SyntaxFlagPtr Alternatives(std::vector<SyntaxFlagPtr> members) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = FlagsRelationship::Alternatives;
  return Box(std::move(c));
}

}  // namespace

SharedDefinitions BuildSharedDefinitions() {
  const bool convert = IsFeatureEnabled("CONVERT_ARG_TO_FLAG");
  SharedDefinitions s;

  s.NetworkCategory = TranslateText("Network Commands");
  s.StorageCategory = TranslateText("Storage Commands");
  s.ComputeCategory = TranslateText("Compute Commands");
  s.GeographyCategory = TranslateText("Geography Commands");
  s.SecurityGroupTargetsDescription = TranslateText("View and manage security group targets");
  s.InstanceNameUsage = TranslateText("The name of the instance");

  s.ForceFlag = Switch("force, f", TranslateText("Force the operation without confirmation"));
  s.InteractiveFlag = Switch("interactive, i", TranslateText("Supply the parameters under interactive mode. This "
                                                             "option is mutually exclusive with all other arguments "
                                                             "and options."));
  s.QuietFlag = Switch("q, quiet", TranslateText("Suppress verbose output"));
  s.VNCFlag =
      Switch("vnc", TranslateText("Get the WebSocket URI for the VNC console, it doesn't open the VNC console."));

  s.OutputFlag = Enum("output", TranslateText("Specify output format, only JSON is supported."), false, true, {"JSON"});
  s.JSONFlag = Switch("json", TranslateText("Format output in JSON"), true);
  s.OutputFormatFlags = Alternatives({s.OutputFlag, s.JSONFlag});

  s.ResourceGroupIDFlag =
      Text("resource-group-id",
           TranslateText("ID of the resource group. This option is mutually exclusive with --") + "resource-group-name",
           false, true);
  s.ResourceGroupNameFlag =
      Text("resource-group-name",
           TranslateText("Name of the resource group. This option is mutually exclusive with --") + "resource-group-id",
           false, true);
  s.AllResourceGroupsFlag = Switch("all-resource-groups", TranslateText("Query all resource groups"));
  s.ResourceGroupFlags = Alternatives({s.ResourceGroupIDFlag, s.ResourceGroupNameFlag});
  s.ResourceGroupOrAllFlags = Alternatives({s.ResourceGroupIDFlag, s.ResourceGroupNameFlag, s.AllResourceGroupsFlag});

  const std::string zone = TranslateText("Name of the zone");
  s.RequiredZoneFlag = Text("zone", zone, true, convert);
  s.OptionalZoneFlag = Text("zone", zone, false, true);
  s.ZoneNameFlag = Text("zone", zone, true, true, "ZONE_NAME");

  s.TrafficDirectionFlag =
      Enum("direction", TranslateText("Direction of traffic to enforce."), true, convert, {"inbound", "outbound"});
  s.TrafficProtocolFlag =
      Enum("protocol", TranslateText("Protocol to enforce."), true, convert, {"all", "icmp", "tcp", "udp"});
  s.UnbindReservedIPFlag =
      Text("reserved-ip-id", TranslateText("ID of the reserved IP address to be unbound."), false, true);

  const std::string vpc_id = TranslateText("ID of the VPC."), vpc_name = TranslateText("Name of the VPC.");
  s.VPCIDNameFlag = GetIDNameFlag(vpc_id, vpc_name, true, "vpc-id", "vpc-name");
  s.OptionalVPCIDNameFlag = GetIDNameFlagFull(vpc_id, vpc_name, false, "vpc-id", "vpc-name", true, false);
  s.RequiredVPCIDNameFlag = GetIDNameFlagFull(vpc_id, vpc_name, true, "vpc-id", "vpc-name", true, false);
  s.ACLIDNameFlag =
      GetIDNameFlag(TranslateText("ID of the ACL."), TranslateText("Name of the ACL."), true, "acl-id", "acl-name");
  const std::string subnet_id = TranslateText("ID of the subnet."), subnet_name = TranslateText("Name of the subnet.");
  s.SubnetIDNameFlag = GetIDNameFlag(subnet_id, subnet_name, true, "subnet-id", "subnet-name");
  s.OptionalSubnetIDNameFlag =
      GetIDNameFlagFull(subnet_id, subnet_name, false, "subnet-id", "subnet-name", true, false);
  return s;
}

const SharedDefinitions& Shared() {
  static const SharedDefinitions s = BuildSharedDefinitions();
  return s;
}

namespace {

const char* DescriptionId(std::string_view name) {
  for (const Description& d : kDescriptions)
    if (std::string_view(d.group) == name) return d.id;
  return nullptr;
}

}  // namespace

bool CommandDescriptionTable::contains(std::string_view name) const { return DescriptionId(name) != nullptr; }

std::string CommandDescriptionTable::at(std::string_view name) const {
  const char* id = DescriptionId(name);
  if (id == nullptr) throw std::out_of_range("no description for the command group " + std::string(name));
  return TranslateText(id);
}

size_t CommandDescriptionTable::size() const { return std::size(kDescriptions); }

const CommandDescriptionTable& CommandDescriptions() {
  static const CommandDescriptionTable table;
  return table;
}

bool IsBetaCmd(std::string_view name) {
  for (auto p : kBetaPrefixes)
    if (name.starts_with(p)) return true;
  return false;  // no beta names besides the prefixes
}

std::string AddBetaTag(std::string_view text) { return "[" + TranslateText("Beta") + "] " + std::string(text); }

}  // namespace qv::plugin::definitions

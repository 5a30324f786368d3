// The `subnet` command tree and every definition of the family, as constant data. The
// legacy names (subnets, subnet-create, ...) are the registry's flattening of this tree.
#include "commands/subnets/definitions.hpp"

#include "commands/subnets/subnets.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::subnets {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// The two conditions are complements, so for a given feature state each example list below shows
// exactly one form: flags when CONVERT_ARG_TO_FLAG is on, positional arguments otherwise.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// Used only on the resource group flags of list and create.
constexpr When kGen2 = InGeneration(2);
constexpr When kRoutingTables = IfFeature("ROUTING_TABLE_EGRESS");

// ---- flags ----

// An --<kind>-id / --<kind>-name pair; the name flag and the exclusion sentence are
// shown only with NAME_FLAG.
SyntaxFlagPtr AttachmentFlags(const std::string& kind, const std::string& id_usage,
                              const std::string& id_usage_exclusive, const std::string& name_usage, bool hidden) {
  // With NAME_FLAG on, the ID usage is the exclusive text with the sibling flag name appended; for
  // kind "network-acl" it ends "...mutually exclusive with --network-acl-name". With NAME_FLAG
  // off, the plain ID usage is used and the name flag is hidden.
  const bool names = plugin::IsFeatureEnabled("NAME_FLAG");
  CompositeSyntaxFlag c;
  // The name usage always gets "<kind>-id" appended, even when the name flag is hidden.
  c.Flags = {Text(kind + "-id", names ? id_usage_exclusive + kind + "-name" : id_usage, false, true),
             Text(kind + "-name", name_usage + kind + "-id", false, names)};
  // `hidden` hides the whole pair, on top of the per-flag visibility set above.
  c.Hidden = hidden;
  return Box(std::move(c));
}

QV_FLAG(SubnetFlag, GetIDNameFlag(TranslateText("ID of the subnet."), TranslateText("Name of the subnet."), true))
QV_FLAG(SubnetsFlag, GetIDNamesFlag(TranslateText("ID of the subnet."), TranslateText("Name of the subnet."), true))
QV_FLAG(SubnetNameFlag, GetNewNameFlag(TranslateText("Name of the subnet."), false))
QV_FLAG(NetworkACLFlags,
        AttachmentFlags("network-acl", TranslateText("The ID of the network ACL."),
                        TranslateText("The ID of the network ACL. This option is mutually exclusive with --"),
                        TranslateText("The name of the network ACL. This option is mutually exclusive with --"), false))
QV_FLAG(PublicGatewayFlags,
        AttachmentFlags("public-gateway", TranslateText("The ID of the public gateway."),
                        TranslateText("The ID of the public gateway. This option is mutually exclusive with --"),
                        TranslateText("The name of the public gateway. This option is mutually exclusive with --"),
                        false))
// Hidden outside generation 2 even where the feature is on.
SyntaxFlagPtr RoutingTableFlags() {
  // The pair is hidden unless the feature is on and the current generation is 2; the command lists
  // below include it only where the feature is on.
  return AttachmentFlags("routing-table", TranslateText("The ID of the routing table."),
                         TranslateText("The ID of the routing table. This option is mutually exclusive with --"),
                         TranslateText("The name of the routing table. This option is mutually exclusive with --"),
                         !plugin::IsFeatureEnabled("ROUTING_TABLE_EGRESS") || plugin::CurrentGeneration != 2);
}
// NEW_NAME names the value in help.
QV_FLAG(NewSubnetNameFlag, Text("name", TranslateText("New name of the subnet"), false, true, "NEW_NAME"))
QV_FLAG(ShowAttachedFlag,
        Switch("show-attached", TranslateText("View details of resources (instances, load balancers, VPN gateways) "
                                              "attached to the subnet.")))

// The reserved IPs of a subnet.
QV_FLAG(ReservedIPFlag,
        GetIDNameFlag(TranslateText("ID of the reserved IP."), TranslateText("Name of the reserved IP."), true))
QV_FLAG(ReservedIPsFlag,
        GetIDNamesFlag(TranslateText("ID of the reserved IP."), TranslateText("Name of the reserved IP."), true))
QV_FLAG(ReservedIPNameFlag,
        Text("name",
             TranslateText("The user-defined name for this reserved IP. Names must be unique within the subnet that "
                           "the reserved IP resides in. Names beginning with 'corvane-' are reserved for "
                           "provider-owned resources."),
             false, true))
// Accepted always, shown only with RESERVED_IP_PII.
QV_FLAG(ReservedIPAddressFlag,
        Text("address",
             TranslateText("The IP address to reserve, which must not already be reserved on the subnet. If not "
                           "specified, an available address on the subnet will automatically be selected."),
             false, plugin::IsFeatureEnabled("RESERVED_IP_PII")))
QV_FLAG(ReservedIPTargetFlag, Text("target", TranslateText("The target of the reserved IP."), false, true))
QV_FLAG(NewReservedIPNameFlag, Text("name", TranslateText("The new name of the reserved IP"), false, true, "NEW_NAME"))
SyntaxFlagPtr GetAutoDeleteFlag(const std::string& default_value) {
  // Accepts only "true" or "false"; `default_value` becomes the flag's default.
  return Enum("auto-delete",
              TranslateText("If set to 'true', this reserved IP automatically deletes when the target is deleted."),
              false, true, {"true", "false"}, default_value);
}
// Create defaults auto-delete to "true", while update passes an empty default instead.
QV_FLAG(CreateAutoDeleteFlag, GetAutoDeleteFlag("true"))
QV_FLAG(UpdateAutoDeleteFlag, GetAutoDeleteFlag(""))

// --ipv4-cidr-block, or --ipv4-address-count with --zone.
SyntaxFlagPtr AddressFlagsOnce() {
  // The required outer choice is --ipv4-cidr-block or a required Together group of
  // --ipv4-address-count and --zone. For example, `--ipv4-address-count 256 --zone na-south-2`
  // fills the group, and a count without a zone does not.
  auto count = PlainInteger("ipv4-address-count",
                            TranslateText("The total number of IPv4 addresses required, must be a power of 2 and "
                                          "minimum value is 8. This option is mutually exclusive with --") +
                                "ipv4-cidr-block",
                            false, "ADDR_COUNT");
  CompositeSyntaxFlag together;
  together.Relationship = FlagsRelationship::Together;
  together.Required = true;
  together.Flags = {std::move(count), Text("zone", TranslateText("Name of the zone"), true, true, "ZONE_NAME")};
  // The outer composite's relationship is left at its default; only the usage texts describe the
  // two choices as mutually exclusive.
  CompositeSyntaxFlag c;
  c.Required = true;
  c.Flags = {Text("ipv4-cidr-block",
                  TranslateText("the IPv4 range of the subnet. This option is mutually exclusive with --") +
                      "ipv4-address-count",
                  false, true, "CIDR_BLOCK"),
             Box(std::move(together))};
  return Box(std::move(c));
}
QV_FLAG(AddressFlags, AddressFlagsOnce())

constexpr ArgDef kSubnet[] = {{.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetFlag}};
// is_slice lets delete take several subnets, matching the plural ID/name form of SubnetsFlag.
constexpr ArgDef kSubnets[] = {
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetsFlag, .is_slice = true}};
// Create takes the new name first and the VPC second, as the positional examples show.
constexpr ArgDef kNewSubnet[] = {{.name = "SUBNET_NAME", .description = "Name of the subnet.", .flag = SubnetNameFlag},
                                 {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};

// The resource group flags are offered only in generation 2; the output flags are always offered.
constexpr FlagRef kListFlags[] = {{ResourceGroupOrAllFlags, kGen2}, OutputFormatFlags};
// The routing table pair is listed only with ROUTING_TABLE_EGRESS, and even then it stays hidden
// outside generation 2.
constexpr FlagRef kCreateFlags[] = {AddressFlags,
                                    NetworkACLFlags,
                                    PublicGatewayFlags,
                                    {RoutingTableFlags, kRoutingTables},
                                    {ResourceGroupFlags, kGen2},
                                    OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {
    NewSubnetNameFlag, NetworkACLFlags, PublicGatewayFlags, {RoutingTableFlags, kRoutingTables}, OutputFormatFlags};
// Delete adds the force flag, which list, create and update don't offer.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// Joins the two parts with a space: QV_CREATE(QV_POSITIONAL, QV_COUNT) gives "corvanecloud qv
// subnet-create my-subnet 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --ipv4-address-count 256 --zone
// na-south-2".
#define QV_CREATE(words, rest) "corvanecloud qv subnet-create " words " " rest
#define QV_POSITIONAL "my-subnet 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
#define QV_FLAGGED "--name my-subnet --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
#define QV_COUNT "--ipv4-address-count 256 --zone na-south-2"
#define QV_ID "8daca77a-4980-4d33-8f3e-7038797be8f9"
// Expands to five example initializers, each carrying `cond`: a CIDR block, an address count with
// zone, then the count with a network ACL, with a public gateway, and with a public gateway plus
// JSON output.
#define QV_CREATE_EXAMPLES(words, cond)                                                                \
  {.command = QV_CREATE(words, "--ipv4-cidr-block 10.10.10.0/24"), .when = cond},                      \
      {.command = QV_CREATE(words, QV_COUNT), .when = cond},                                           \
      {.command = QV_CREATE(words, QV_COUNT " --network-acl-id " QV_ID), .when = cond},                \
      {.command = QV_CREATE(words, QV_COUNT " --public-gateway-id " QV_ID), .when = cond}, {           \
    .command = QV_CREATE(words, QV_COUNT " --public-gateway-id " QV_ID " --output JSON"), .when = cond \
  }
// Holds ten entries, five per form; only one form's five apply for any setting of
// CONVERT_ARG_TO_FLAG.
constexpr ExampleDef kCreateExamples[] = {QV_CREATE_EXAMPLES(QV_POSITIONAL, kArgForm),
                                          QV_CREATE_EXAMPLES(QV_FLAGGED, kFlagForm)};

#define QV_UPDATE(words, rest) "corvanecloud qv subnet-update " words " " rest
#define QV_SUBNET_ID "ec8bb350-d802-4f1b-b362-b848abd5bb65"
// Gives four examples per form: a rename, a network ACL, a public gateway, and a rename with JSON
// output.
#define QV_UPDATE_EXAMPLES(words, cond)                                            \
  {.command = QV_UPDATE(words, "--name my-subnet"), .when = cond},                 \
      {.command = QV_UPDATE(words, "--network-acl-id " QV_ID), .when = cond},      \
      {.command = QV_UPDATE(words, "--public-gateway-id " QV_ID), .when = cond}, { \
    .command = QV_UPDATE(words, "--name my-subnet --output JSON"), .when = cond    \
  }
// The flagged form puts --id in front of the subnet ID, where the positional form gives the ID
// bare.
constexpr ExampleDef kUpdateExamples[] = {QV_UPDATE_EXAMPLES(QV_SUBNET_ID, kArgForm),
                                          QV_UPDATE_EXAMPLES("--id " QV_SUBNET_ID, kFlagForm)};

// The routing table example of each form, last, only with routing tables.
std::vector<Example> RoutingTableExample(const char* positional, const char* flagged) {
  // Without routing tables there is no extra example. Otherwise there is exactly one, picked by
  // ConvertArgToFlag() when this runs rather than through a When condition.
  if (!plugin::IsFeatureEnabled("ROUTING_TABLE_EGRESS")) return {};
  return {{.Command = ConvertArgToFlag() ? flagged : positional, .Purposes = {}}};
}
// Both forms use the same count and routing table ID; only the name and VPC part differs.
std::vector<Example> CreateRoutingTableExample() {
  return RoutingTableExample(QV_CREATE(QV_POSITIONAL, QV_COUNT " --routing-table-id " QV_ID),
                             QV_CREATE(QV_FLAGGED, QV_COUNT " --routing-table-id " QV_ID));
}
std::vector<Example> UpdateRoutingTableExample() {
  return RoutingTableExample(QV_UPDATE(QV_SUBNET_ID, "--routing-table-id " QV_ID),
                             QV_UPDATE("--id " QV_SUBNET_ID, "--routing-table-id " QV_ID));
}

// get takes the output flags; detach takes only the subnet and no flags.
constexpr CommandDef kPublicGatewayCommands[] = {
    {.name = "get",
     .description = "View details of public gateway attached to the subnet ",
     .aliases = {"subnet-pubgw"},
     .args = kSubnet,
     .flags = kOutputFlags,
     .action = Call<&Subnets::ShowPubGW>},
    {.name = "detach",
     .description = "Detach the public gateway from a subnet",
     .aliases = {"subnet-pubgwd"},
     .args = kSubnet,
     .action = Call<&Subnets::ClearPubGW>},
};
// A single read command; unlike the public gateway group, there is no detach here.
constexpr CommandDef kRoutingTableCommands[] = {
    {.name = "get",
     .description = "View details of routing table that is attached to the subnet ",
     .aliases = {"subnet-rt"},
     .args = kSubnet,
     .flags = kOutputFlags,
     .action = Call<&Subnets::ShowRoutingTable>},
};

// ---- reserved IPs ----

constexpr ArgDef kSubnetReservedIP[] = {
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetIDNameFlag},
    {.name = "RESERVED_IP", .description = "ID of the reserved IP.", .flag = ReservedIPFlag}};
// Delete takes one subnet and any number of reserved IPs; only the second argument is a slice.
constexpr ArgDef kSubnetReservedIPs[] = {
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetIDNameFlag},
    {.name = "RESERVED_IP", .description = "ID of the reserved IP.", .flag = ReservedIPsFlag, .is_slice = true}};

// Only create sets an address, a target and an auto-delete default of "true".
constexpr FlagRef kReservedIPCreateFlags[] = {ReservedIPNameFlag, ReservedIPAddressFlag, CreateAutoDeleteFlag,
                                              ReservedIPTargetFlag, OutputFormatFlags};
constexpr FlagRef kReservedIPUpdateFlags[] = {NewReservedIPNameFlag, UpdateAutoDeleteFlag, OutputFormatFlags};
constexpr FlagRef kReservedIPDeleteFlags[] = {ForceFlag, OutputFormatFlags};

// These are complements like the form conditions: the create examples show --address only when
// RESERVED_IP_PII is on.
constexpr When kPII = IfFeature("RESERVED_IP_PII");
constexpr When kNoPII = UnlessFeature("RESERVED_IP_PII");
#define QV_IP_CREATE \
  "corvanecloud qv subnet-reserved-ip-create 2201-3f2e33d4-2140-44b4-843c-d73e03d585f1 --name my-reserved-ip"
#define QV_IP_ADDRESS " --address 10.240.64.10"
#define QV_IP_TARGET " --target r134-5be98168-017a-459c-959f-7a6c1f7b813b"
// Holds six entries, three per PII state; each pair differs only by the --address part.
constexpr ExampleDef kReservedIPCreateExamples[] = {
    {.command = QV_IP_CREATE QV_IP_ADDRESS " --auto-delete true", .when = kPII},
    {.command = QV_IP_CREATE QV_IP_ADDRESS " --auto-delete true" QV_IP_TARGET, .when = kPII},
    {.command = QV_IP_CREATE QV_IP_ADDRESS " --output JSON", .when = kPII},
    {.command = QV_IP_CREATE " --auto-delete true", .when = kNoPII},
    {.command = QV_IP_CREATE " --auto-delete true" QV_IP_TARGET, .when = kNoPII},
    {.command = QV_IP_CREATE " --output JSON", .when = kNoPII},
};
// The subnet comes first and the reserved IP second, matching kSubnetReservedIP.
#define QV_IP_UPDATE                                                                     \
  "corvanecloud qv subnet-reserved-ip-update 2201-3f2e33d4-2140-44b4-843c-d73e03d585f1 " \
  "2201-7fc11925-47ff-4080-a314-be64c662c302"
// These carry no condition, unlike the create examples.
constexpr ExampleDef kReservedIPUpdateExamples[] = {
    {.command = QV_IP_UPDATE " --name my-reserved-ip2"},
    {.command = QV_IP_UPDATE " --auto-delete false"},
    {.command = QV_IP_UPDATE " --name my-reserved-ip2 --output JSON"},
};

// Every action goes through Call on a Subnets member. list takes only the subnet, get and update
// take a subnet and a reserved IP, and delete takes many IPs.
constexpr CommandDef kReservedIPCommands[] = {
    {.name = "list",
     .description = "List all reserved IPs in the subnet",
     .aliases = {"subnet-ips"},
     .args = kSubnet,
     .flags = kOutputFlags,
     .action = Call<&Subnets::ListReservedIPs>},
    {.name = "get",
     .description = "View details of reserved ip",
     .aliases = {"subnet-ip"},
     .args = kSubnetReservedIP,
     .flags = kOutputFlags,
     .action = Call<&Subnets::GetReservedIP>},
    {.name = "create",
     .description = "Reserve an IP in a subnet",
     .aliases = {"subnet-ipc"},
     .args = kSubnet,
     .flags = kReservedIPCreateFlags,
     .examples = kReservedIPCreateExamples,
     .action = Call<&Subnets::CreateReservedIP>},
    {.name = "update",
     .description = "Update a reserved ip",
     .aliases = {"subnet-ipu"},
     .args = kSubnetReservedIP,
     .flags = kReservedIPUpdateFlags,
     .examples = kReservedIPUpdateExamples,
     .action = Call<&Subnets::SetReservedIP>},
    {.name = "delete",
     .description = "Release reserved IPs",
     .aliases = {"subnet-ipd"},
     .args = kSubnetReservedIPs,
     .flags = kReservedIPDeleteFlags,
     .action = Call<&Subnets::DeleteReservedIP>},
};

// ---- the tree ----

constexpr FlagRef kGetFlags[] = {ShowAttachedFlag, OutputFormatFlags};

// list takes no positional argument, and list and get carry no aliases. The public-gateway group
// is always present, reserved-ip only with RESERVED_IP, and routing-table only with
// ROUTING_TABLE_EGRESS.
constexpr CommandDef kSubnetCommands[] = {
    {.name = "list", .description = "List all subnets", .flags = kListFlags, .action = Call<&Subnets::List>},
    {.name = "get",
     .description = "View details of a subnet",
     .args = kSubnet,
     .flags = kGetFlags,
     .action = Call<&Subnets::Get>},
    {.name = "create",
     .description = "Create a subnet",
     .aliases = {"subnetc"},
     .args = kNewSubnet,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .examples_of = CreateRoutingTableExample,
     .action = Call<&Subnets::Create>},
    {.name = "update",
     .description = "Update a subnet",
     .aliases = {"subnetu"},
     .args = kSubnet,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .examples_of = UpdateRoutingTableExample,
     .action = Call<&Subnets::Set>},
    {.name = "delete",
     .description = "Delete subnets",
     .aliases = {"subnetd"},
     .args = kSubnets,
     .flags = kDeleteFlags,
     .action = Call<&Subnets::Delete>},
    {.name = "public-gateway", .subcommands = kPublicGatewayCommands},
    {.name = "reserved-ip", .subcommands = kReservedIPCommands, .when = IfFeature("RESERVED_IP")},
    {.name = "routing-table", .subcommands = kRoutingTableCommands, .when = kRoutingTables},
};

// The single root: every command above hangs under `subnet` in the Network category.
constexpr CommandDef kSubnetTree[] = {
    {.name = "subnet", .category = Category::Network, .subcommands = kSubnetCommands}};

}  // namespace

// constinit gives the family static initialization; the family refers to the packed tree through a
// template argument.
constinit const plugin::core::Family kSubnetFamily = {"subnet", plugin::definitions::Pack<kSubnetTree>};

}  // namespace qv::commands::subnets

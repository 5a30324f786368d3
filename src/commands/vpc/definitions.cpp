// The `vpc` command tree and every definition of the family, as constant data. The
// legacy names (vpcs, vpc-create, vpc-address-prefixes, ...) are the registry's
// flattening of this same tree.
#include "commands/vpc/definitions.hpp"

#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpc {

namespace {

using namespace plugin::definitions;
using plugin::TextId;
using plugin::TranslateText;

// Examples tagged kFlagForm show only while the CONVERT_ARG_TO_FLAG feature is on, and kArgForm
// ones only while it is off. So a paired example list shows one form at a time: the flag form with
// --name, --vpc-id and --id, or the positional form.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
// The exact opposite condition of kFlagForm. Most example lists below carry entries of both kinds.
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// The CIDR of a new address prefix, by generation.
constexpr const char* kCIDRGen1 = TextId(
    "The IPv4 range of the address prefix, expressed in CIDR format. It must not overlap with any existing address "
    "prefixes in the VPC, or the reserved CIDR blocks 127.0.0.0/8, 161.26.0.0/16, 166.8.0.0/14, 169.254.0.0/16 and "
    "224.0.0.0/4. The prefix length of the address prefix's CIDR must be between `/9` (8,388,608 addresses) and "
    "`/29` (eight addresses).");
// kCIDRGen1 and kCIDRGen2 are text IDs that are not translated here. CIDRFlagGen1 and CIDRFlagGen2
// pass them through TranslateText for the flag usage, while QV_NEW_PREFIX_ARGS puts the same ID
// into the CIDR argument description. Generation 1 lists reserved blocks to avoid, generation 2
// requires the private ranges instead, and both allow prefix lengths from /9 to /29.
constexpr const char* kCIDRGen2 = TextId(
    "The IPv4 range of the address prefix, expressed in CIDR format. It must not overlap with any existing address "
    "prefixes in the VPC, and must fall within the [RFC 1918](https://tools.ietf.org/html/rfc1918) address ranges. "
    "The prefix length of the address prefix's CIDR must be between `/9` (8,388,608 addresses) and `/29` (eight "
    "addresses).");

// ---- flags ----

QV_FLAG(VpcFlag, GetIDNameFlag(TranslateText("ID of the VPC."), TranslateText("Name of the VPC."), true))
QV_FLAG(VpcsFlag, GetIDNamesFlag(TranslateText("ID of the VPC."), TranslateText("Name of the VPC."), true))
QV_FLAG(VpcNameFlag, GetNewNameFlag(TranslateText("Name of the VPC."), false))
QV_FLAG(ClassicAccessFilterFlag,
        Enum("classic-access",
             TranslateText("This flag lists VPCs that have classic access enabled. If unspecified, it returns all VPCs "
                           "with and without classic access enabled."),
             false, true, {"true", "false"}))
QV_FLAG(ShowAttachedFlag,
        Switch("show-attached", TranslateText("View details of resources (subnets, VPC routes and address prefix) "
                                              "attached to this VPC.")))
QV_FLAG(ClassicAccessFlag, Switch("classic-access", TranslateText("This flag indicates whether the VPC should be "
                                                                  "connected to Oldvane. The default value is false")))
QV_FLAG(AddressPrefixManagementFlag,
        Enum("address-prefix-management",
             TranslateText("This flag indicates if a default address prefix is automatically created for each zone in "
                           "this VPC. If 'manual', this VPC is created with no default address prefixes."),
             false, true, {"auto", "manual"}, "auto"))
QV_FLAG(NewVpcNameFlag, Text("name", TranslateText("New name of the VPC"), true, true, "NEW_NAME"))

QV_FLAG(PrefixFlag, GetIDNameFlag(TranslateText("ID of the VPC address prefix."),
                                  TranslateText("Name of the VPC address prefix."), true))
QV_FLAG(PrefixesFlag, GetIDNamesFlag(TranslateText("ID of the VPC address prefix."),
                                     TranslateText("Name of the VPC address prefix."), true))
QV_FLAG(PrefixNameFlag, GetNewNameFlag(TranslateText("Name of the VPC address prefix."), false))
QV_FLAG(CIDRFlagGen1, Box(GetCIDRFlag(TranslateText(kCIDRGen1), true)))
QV_FLAG(CIDRFlagGen2, Box(GetCIDRFlag(TranslateText(kCIDRGen2), true)))
QV_FLAG(DefaultPrefixCreateFlag,
        Enum("default",
             TranslateText("This flag indicates whether this is the default prefix for this zone in this VPC."), false,
             true, {"false", "true"}, "false"))
QV_FLAG(DefaultPrefixUpdateFlag,
        Enum("default",
             TranslateText("This flag indicates whether this is the default prefix for this zone in this VPC."), false,
             true, {"false", "true"}))
QV_FLAG(NewPrefixNameFlag, Text("name", TranslateText("New name of the address prefix"), false, true, "NEW_NAME"))

QV_FLAG(RouteFlag, GetIDNameFlag(TranslateText("ID of the VPC route."), TranslateText("Name of the VPC route."), true))
QV_FLAG(RoutesFlag,
        GetIDNamesFlag(TranslateText("ID of the VPC route."), TranslateText("Name of the VPC route."), true))
QV_FLAG(RouteNameFlag, GetNewNameFlag(TranslateText("Name of the VPC route."), false))
QV_FLAG(DestinationFlag,
        Text("destination", TranslateText("The destination CIDR of the route"), true, true, "DESTINATION_CIDR"))
QV_FLAG(NextHopIPFlag,
        Text("next-hop-ip", TranslateText("The IP address of the next hop to which to route packets"), true, true))
QV_FLAG(NewRouteNameFlag, Text("name", TranslateText("New name of the route"), true, true, "NEW_NAME"))

QV_FLAG(TableFlag, GetIDNameFlag(TranslateText("ID of the VPC routing table."),
                                 TranslateText("Name of the VPC routing table."), true))
QV_FLAG(TablesFlag, GetIDNamesFlag(TranslateText("ID of the VPC routing table."),
                                   TranslateText("Name of the VPC routing table."), true))
QV_FLAG(TableNameFlag, Text("name", TranslateText("Name of the VPC routing table."), false, true))
QV_FLAG(NewTableNameFlag, Text("name", TranslateText("New name of the routing table"), false, true, "NEW_NAME"))
// The ingress switches are hidden from help without ROUTING_TABLE, and still accepted.
QV_FLAG(FibrelaneIngressFlag,
        Enum("fibrelane-ingress, fibrelane",
             TranslateText("If set to \"true\", this routing table is used to route traffic that originates from "
                           "Fibrelane to this VPC. For the routing to succeed, the VPC must not already have a routing "
                           "table with this property set to \"true\"."),
             false, plugin::IsFeatureEnabled("ROUTING_TABLE"), {"false", "true"}))
QV_FLAG(HubspanIngressFlag,
        Enum("hubspan-ingress, hubspan",
             TranslateText("If set to \"true\", this routing table is used to route traffic that originates from "
                           "Hubspan to this VPC. For the routing to succeed, the VPC must not already have a routing "
                           "table with this property set to \"true\"."),
             false, plugin::IsFeatureEnabled("ROUTING_TABLE"), {"false", "true"}))
QV_FLAG(
    VPCZoneIngressFlag,
    Enum("vpc-zone-ingress, vpc-zone",
         TranslateText("If set to \"true\", this routing table is used to route traffic that originates from "
                       "subnets in other zones in this VPC to this VPC. For the routing to succeed, the VPC must not "
                       "already have a routing table with this property set to \"true\"."),
         false, plugin::IsFeatureEnabled("ROUTING_TABLE"), {"false", "true"}))

QV_FLAG(ParentTableFlag,
        GetIDNameFlag(TranslateText("ID of the VPC routing table."), TranslateText("Name of the VPC routing table."),
                      true, "routing-table-id", "routing-table-name"))
QV_FLAG(ActionFlag, Enum("action", TranslateText("The action to perform with a packet that matches the route."), false,
                         true, RouteActions()))
QV_FLAG(
    TableDestinationFlag,
    Text("destination",
         TranslateText("The destination CIDR of the route. At most two routes per zone in a table can have the same "
                       "destination, and only if both routes have an action of deliver."),
         true, true, "DESTINATION_CIDR"))
QV_FLAG(NextHopFlag,
        Text("next-hop",
             TranslateText("If the action is 'deliver', the IP address or VPN connection ID of the next hop to which "
                           "to route packets"),
             true, true))
QV_FLAG(TableRouteNameFlag, Text("name", TranslateText("Name of the VPC route."), false, true))

// ---- VPCs ----

constexpr ArgDef kVpc[] = {{.name = "VPC", .description = "ID of the VPC.", .flag = VpcFlag}};
// is_slice lets VPC take several IDs or names, so many VPCs can be deleted in one run.
constexpr ArgDef kVpcs[] = {{.name = "VPC", .description = "ID of the VPC.", .flag = VpcsFlag, .is_slice = true}};
// The new VPC's name, given positionally or, in flag form, as --name.
constexpr ArgDef kVpcName[] = {{.name = "VPC_NAME", .description = "Name of the VPC.", .flag = VpcNameFlag}};

// List flags: a resource group or all groups, the classic-access filter, and the output format.
constexpr FlagRef kVpcListFlags[] = {ResourceGroupOrAllFlags, ClassicAccessFilterFlag, OutputFormatFlags};
// --show-attached adds the attached subnets, routes and address prefixes to the get output.
constexpr FlagRef kVpcGetFlags[] = {ShowAttachedFlag, OutputFormatFlags};
// --address-prefix-management defaults to auto; manual creates the VPC with no default address
// prefixes. --classic-access is a switch that is off unless given.
constexpr FlagRef kVpcCreateFlags[] = {ClassicAccessFlag, AddressPrefixManagementFlag, ResourceGroupFlags,
                                       OutputFormatFlags};
// Shared by all five delete commands in the tree: VPCs, address prefixes, routes, routing-table
// routes and routing tables. Each takes the output format and the force flag.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
// The only change a VPC update offers is --name, shown with the NEW_NAME placeholder.
constexpr FlagRef kVpcUpdateFlags[] = {NewVpcNameFlag, OutputFormatFlags};

// Four examples in each form. The positional ones give the VPC name first and the flag ones use
// --name, so the feature state decides which four are shown.
constexpr ExampleDef kVpcCreateExamples[] = {
    {.command = "corvanecloud qv vpc-create my-vpc --classic-access", .when = kArgForm},
    {.command = "corvanecloud qv vpc-create my-vpc --address-prefix-management auto", .when = kArgForm},
    {.command = "corvanecloud qv vpc-create my-vpc --resource-group-id fee82deba12e4c0fb69c3b09d1f12345",
     .when = kArgForm},
    {.command = "corvanecloud qv vpc-create my-vpc --resource-group-name Default --output JSON", .when = kArgForm},
    {.command = "corvanecloud qv vpc-create --name my-vpc --classic-access", .when = kFlagForm},
    {.command = "corvanecloud qv vpc-create --name my-vpc --address-prefix-management auto", .when = kFlagForm},
    {.command = "corvanecloud qv vpc-create --name my-vpc --resource-group-id fee82deba12e4c0fb69c3b09d1f12345",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-create --name my-vpc --resource-group-name Default --output JSON",
     .when = kFlagForm},
};
// The only VPC update example. It carries no .when condition and gives the VPC ID positionally.
constexpr ExampleDef kVpcUpdateExamples[] = {
    {.command = "corvanecloud qv vpc-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name my-vpc"}};

// ---- address prefixes ----

constexpr ArgDef kParentVpc[] = {{.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};
// VPC then PREFIX. GetAddressPrefix and SetAddressPrefix read [0] as the VPC and [1] as the
// prefix, so this order must match what they resolve.
constexpr ArgDef kVpcPrefix[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "PREFIX", .description = "ID of the VPC address prefix.", .flag = PrefixFlag}};
// Same order as kVpcPrefix, but PREFIX is a slice, so DeleteAddressPrefix can remove several
// prefixes of one VPC.
constexpr ArgDef kVpcPrefixes[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "PREFIX", .description = "ID of the VPC address prefix.", .flag = PrefixesFlag, .is_slice = true}};
// The CIDR's description depends on the generation; it is the flag's usage too.
#define QV_NEW_PREFIX_ARGS(cidr_text, cidr_flag)                                                     \
  {.name = "PREFIX_NAME", .description = "Name of the VPC address prefix.", .flag = PrefixNameFlag}, \
      {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},                       \
      {.name = "ZONE_NAME", .description = "Name of the zone.", .flag = ZoneNameFlag}, {             \
    .name = "CIDR", .description = cidr_text, .flag = cidr_flag                                      \
  }
// Expands to four arguments in the order PREFIX_NAME, VPC, ZONE_NAME, CIDR, which
// CreateAddressPrefix reads as indices 0 to 3. Only the CIDR description and its flag differ
// between generations.
constexpr ArgDef kNewPrefixGen1[] = {QV_NEW_PREFIX_ARGS(kCIDRGen1, CIDRFlagGen1)};
// Generation 2's list has the same three leading arguments, then the CIDR with the private-range
// text and flag.
constexpr ArgDef kNewPrefixGen2[] = {QV_NEW_PREFIX_ARGS(kCIDRGen2, CIDRFlagGen2)};
#undef QV_NEW_PREFIX_ARGS

// On create, --default is an enum of false and true that defaults to false.
constexpr FlagRef kPrefixCreateFlags[] = {DefaultPrefixCreateFlag, OutputFormatFlags};
// The update's --default has no default value. When it is absent, SetAddressPrefix can tell it was
// not given, leaves IsDefault unset, and counts only --name toward its at-least-one check.
constexpr FlagRef kPrefixUpdateFlags[] = {NewPrefixNameFlag, DefaultPrefixUpdateFlag, OutputFormatFlags};

// The flag form passes VPC, zone and CIDR as --vpc-id, --zone and --cidr. The positional form
// gives name, VPC, zone and CIDR in argument order.
constexpr ExampleDef kPrefixCreateExamples[] = {
    {.command =
         "corvanecloud qv vpc-address-prefix-create --name my-prefix --vpc-id "
         "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --zone na-south-2 --cidr 10.0.0.0/24 --default true --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-address-prefix-create my-prefix 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 na-south-2 "
                "10.0.0.0/24 --default true --output JSON",
     .when = kArgForm},
};
// The prefix is addressed by VPC ID and prefix ID, through --vpc-id and --id in flag form or as
// two positionals.
constexpr ExampleDef kPrefixUpdateExamples[] = {
    {.command = "corvanecloud qv vpc-address-prefix-update --vpc-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --id "
                "fee82deba12e4c0fb69c3b09d1f12345 --name my-prefix --default false --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-address-prefix-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 "
                "fee82deba12e4c0fb69c3b09d1f12345 --name my-prefix --default false --output JSON",
     .when = kArgForm},
};

// The two create entries share name, alias, flags, examples and action. They differ only in args
// and in the generation that enables them, so generation 1 or 2 each sees one create command.
constexpr CommandDef kAddressPrefixCommands[] = {
    {.name = "list",
     .description = "List all address prefixes",
     .aliases = {"vpc-addrs"},
     .args = kVpc,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::ListAddressPrefixes>},
    {.name = "get",
     .description = "View details of a VPC address prefix",
     .aliases = {"vpc-addr"},
     .args = kVpcPrefix,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetAddressPrefix>},
    {.name = "create",
     .description = "Create an address prefix",
     .aliases = {"vpc-addrc"},
     .args = kNewPrefixGen1,
     .flags = kPrefixCreateFlags,
     .examples = kPrefixCreateExamples,
     .action = Call<&Vpcs::CreateAddressPrefix>,
     .when = InGeneration(1)},
    {.name = "create",
     .description = "Create an address prefix",
     .aliases = {"vpc-addrc"},
     .args = kNewPrefixGen2,
     .flags = kPrefixCreateFlags,
     .examples = kPrefixCreateExamples,
     .action = Call<&Vpcs::CreateAddressPrefix>,
     .when = InGeneration(2)},
    {.name = "delete",
     .description = "Delete address prefixes",
     .aliases = {"vpc-addrd"},
     .args = kVpcPrefixes,
     .flags = kDeleteFlags,
     .action = Call<&Vpcs::DeleteAddressPrefix>},
    {.name = "update",
     .description = "Update an address prefix",
     .aliases = {"vpc-addru"},
     .args = kVpcPrefix,
     .flags = kPrefixUpdateFlags,
     .examples = kPrefixUpdateExamples,
     .action = Call<&Vpcs::SetAddressPrefix>},
};

// ---- routes ----

constexpr ArgDef kVpcRoute[] = {{.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
                                {.name = "ROUTE", .description = "ID of the VPC route.", .flag = RouteFlag}};
// VPC then ROUTE as a slice, for deleting several routes of one VPC.
constexpr ArgDef kVpcRoutes[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTE", .description = "ID of the VPC route.", .flag = RoutesFlag, .is_slice = true}};
// Only the route name and the VPC are arguments. Zone, destination and next hop come as flags from
// kRouteCreateFlags.
constexpr ArgDef kNewRoute[] = {{.name = "ROUTE_NAME", .description = "Name of the VPC route.", .flag = RouteNameFlag},
                                {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};

// Zone, destination CIDR and next-hop IP, then the output format. The destination and next-hop
// flags carry their own syntax placeholders.
constexpr FlagRef kRouteCreateFlags[] = {ZoneNameFlag, DestinationFlag, NextHopIPFlag, OutputFormatFlags};
// A route update changes only the route's name.
constexpr FlagRef kRouteUpdateFlags[] = {NewRouteNameFlag, OutputFormatFlags};

// The two blanks after --destination have always been there.
constexpr ExampleDef kRouteCreateExamples[] = {
    {.command = "corvanecloud qv vpc-route-create --name my-vpc-route --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                "--zone na-south-1 --destination  10.2.2.0/24 --next-hop-ip 10.0.0.2 --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-route-create my-vpc-route 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --zone na-south-1 "
                "--destination  10.2.2.0/24 --next-hop-ip 10.0.0.2 --output JSON",
     .when = kArgForm},
};
// Same two forms as the prefix update: VPC and route through --vpc-id and --id, or as two
// positionals.
constexpr ExampleDef kRouteUpdateExamples[] = {
    {.command = "corvanecloud qv vpc-route-update --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --id "
                "72b27b5c-f4b0-48bb-b954-5becc7c1d456 --name my-vpc-route --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-route-update 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                "72b27b5c-f4b0-48bb-b954-5becc7c1d456 --name my-vpc-route --output JSON",
     .when = kArgForm},
};

// Each entry keeps its short legacy alias, so the old command names reach the same action.
constexpr CommandDef kRouteCommands[] = {
    {.name = "list",
     .description = "List all routes",
     .aliases = {"vpc-rts"},
     .args = kVpc,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::ListRoutes>},
    {.name = "get",
     .description = "View details of a VPC route",
     .aliases = {"vpc-rt"},
     .args = kVpcRoute,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetRoute>},
    {.name = "create",
     .description = "Create a route",
     .aliases = {"vpc-rtc"},
     .args = kNewRoute,
     .flags = kRouteCreateFlags,
     .examples = kRouteCreateExamples,
     .action = Call<&Vpcs::CreateRoute>},
    {.name = "delete",
     .description = "Delete routes",
     .aliases = {"vpc-rtd"},
     .args = kVpcRoutes,
     .flags = kDeleteFlags,
     .action = Call<&Vpcs::DeleteRoute>},
    {.name = "update",
     .description = "Update a route",
     .aliases = {"vpc-rtu"},
     .args = kVpcRoute,
     .flags = kRouteUpdateFlags,
     .examples = kRouteUpdateExamples,
     .action = Call<&Vpcs::SetRoute>},
};

// ---- routes of a routing table ----

constexpr ArgDef kVpcTableOfList[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = TableFlag}};
// Used by create, where the table is the parent of the new route. ParentTableFlag names the
// table's flags --routing-table-id and --routing-table-name.
constexpr ArgDef kVpcParentTable[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = ParentTableFlag}};
// The route takes the plain --id flag, as the update example shows, while the table uses
// --routing-table-id, so the two IDs never share a flag.
constexpr ArgDef kVpcTableRoute[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = ParentTableFlag},
    {.name = "ROUTE", .description = "ID of the VPC route.", .flag = RouteFlag}};
// The delete form of kVpcTableRoute, with ROUTE as a slice.
constexpr ArgDef kVpcTableRoutes[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = ParentTableFlag},
    {.name = "ROUTE", .description = "ID of the VPC route.", .flag = RoutesFlag, .is_slice = true}};

// The route name is a flag here, not an argument. --action takes RouteActions(), and --next-hop
// applies only when the action is deliver.
constexpr FlagRef kTableRouteCreateFlags[] = {ZoneNameFlag, ActionFlag,         TableDestinationFlag,
                                              NextHopFlag,  TableRouteNameFlag, OutputFormatFlags};

// Builds one example by joining string literals, so ids and tail must be literals. The two spaces
// after --destination come from the joined text.
#define QV_TABLE_ROUTE_CREATE(ids, tail)                                             \
  "corvanecloud qv vpc-routing-table-route-create " ids " --name my-vpc-route " tail \
  " --zone na-south-1 "                                                              \
  "--destination  10.2.2.0/24"
// The VPC and routing-table IDs as positionals, in argument order.
#define QV_POSITIONAL_IDS "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 72b27b5c-f4b0-48bb-b954-5becc7c1d456"
// The same two IDs, passed through --vpc-id and --routing-table-id.
#define QV_FLAG_IDS \
  "--vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --routing-table-id 72b27b5c-f4b0-48bb-b954-5becc7c1d456"
// Three actions in each form. Only deliver adds --next-hop; delegate and drop carry none.
constexpr ExampleDef kTableRouteCreateExamples[] = {
    {.command = QV_TABLE_ROUTE_CREATE(QV_POSITIONAL_IDS, "--action deliver") " --next-hop 10.0.0.2 --output JSON",
     .when = kArgForm},
    {.command = QV_TABLE_ROUTE_CREATE(QV_POSITIONAL_IDS, "--action delegate") " --output JSON", .when = kArgForm},
    {.command = QV_TABLE_ROUTE_CREATE(QV_POSITIONAL_IDS, "--action drop") " --output JSON", .when = kArgForm},
    {.command = QV_TABLE_ROUTE_CREATE(QV_FLAG_IDS, "--action deliver") " --next-hop 10.0.0.2 --output JSON",
     .when = kFlagForm},
    {.command = QV_TABLE_ROUTE_CREATE(QV_FLAG_IDS, "--action delegate") " --output JSON", .when = kFlagForm},
    {.command = QV_TABLE_ROUTE_CREATE(QV_FLAG_IDS, "--action drop") " --output JSON", .when = kFlagForm},
};
#undef QV_TABLE_ROUTE_CREATE
#undef QV_POSITIONAL_IDS
#undef QV_FLAG_IDS
// The three positional IDs map to VPC, routing table and route. The flag form names them --vpc-id,
// --routing-table-id and --id.
constexpr ExampleDef kTableRouteUpdateExamples[] = {
    {.command = "corvanecloud qv vpc-routing-table-route-update 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                "72b27b5c-f4b0-48bb-b954-5becc7c1d456 72b27b5c-f4b0-48bb-b954-5becc7c1d4ef --name my-vpc-route "
                "--output JSON",
     .when = kArgForm},
    {.command = "corvanecloud qv vpc-routing-table-route-update --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                "--routing-table-id 72b27b5c-f4b0-48bb-b954-5becc7c1d456 --id 72b27b5c-f4b0-48bb-b954-5becc7c1d4ef "
                "--name my-vpc-route --output JSON",
     .when = kFlagForm},
};

// update reuses kRouteUpdateFlags, so a routing-table route update, like a VPC route update,
// changes only the name.
constexpr CommandDef kTableRouteCommands[] = {
    {.name = "list",
     .description = "List all the routes of a VPC routing table",
     .aliases = {"vpc-rtbl-rts"},
     .args = kVpcTableOfList,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::ListRoutingTableRoutes>},
    {.name = "get",
     .description = "View details of a VPC route",
     .aliases = {"vpc-rtbl-rt"},
     .args = kVpcTableRoute,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetRoutingTableRoute>},
    {.name = "create",
     .description = "Create a VPC route",
     .aliases = {"vpc-rtbl-rtc"},
     .args = kVpcParentTable,
     .flags = kTableRouteCreateFlags,
     .examples = kTableRouteCreateExamples,
     .action = Call<&Vpcs::CreateRoutingTableRoute>},
    {.name = "delete",
     .description = "Delete VPC routes",
     .aliases = {"vpc-rtbl-rtd"},
     .args = kVpcTableRoutes,
     .flags = kDeleteFlags,
     .action = Call<&Vpcs::DeleteRoutingTableRoute>},
    {.name = "update",
     .description = "Update a VPC route",
     .aliases = {"vpc-rtbl-rtu"},
     .args = kVpcTableRoute,
     .flags = kRouteUpdateFlags,
     .examples = kTableRouteUpdateExamples,
     .action = Call<&Vpcs::SetRoutingTableRoute>},
};

// ---- routing tables ----

constexpr ArgDef kVpcTable[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = TableFlag}};
// ROUTING_TABLE as a slice, for deleting several tables of one VPC.
constexpr ArgDef kVpcTables[] = {
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ROUTING_TABLE", .description = "ID of the VPC routing table.", .flag = TablesFlag, .is_slice = true}};

// The three ingress enums are hidden from help unless ROUTING_TABLE is on, but they are accepted
// either way. Create takes the table name as a flag, not an argument.
constexpr FlagRef kTableCreateFlags[] = {TableNameFlag, FibrelaneIngressFlag, HubspanIngressFlag, VPCZoneIngressFlag,
                                         OutputFormatFlags};
// Same ingress flags as create, with NEW_NAME as the name placeholder.
constexpr FlagRef kTableUpdateFlags[] = {NewTableNameFlag, FibrelaneIngressFlag, HubspanIngressFlag, VPCZoneIngressFlag,
                                         OutputFormatFlags};

// The flag form uses --vpc-id, and the positional form gives the VPC ID as the only argument.
constexpr ExampleDef kTableCreateExamples[] = {
    {.command = "corvanecloud qv vpc-routing-table-create --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --name "
                "my-vpc-routing-table --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-routing-table-create 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --name "
                "my-vpc-routing-table --output JSON",
     .when = kArgForm},
};
// The table is addressed by VPC and table ID, through --vpc-id and --id or as two positionals.
constexpr ExampleDef kTableUpdateExamples[] = {
    {.command = "corvanecloud qv vpc-routing-table-update --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --id "
                "72b27b5c-f4b0-48bb-b954-5becc7c1d456 --name my-vpc-routing-table --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv vpc-routing-table-update 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                "72b27b5c-f4b0-48bb-b954-5becc7c1d456 --name my-vpc-routing-table --output JSON",
     .when = kArgForm},
};

// The nested route entry places the routing-table route commands below routing-table.
constexpr CommandDef kRoutingTableCommands[] = {
    {.name = "list",
     .description = "List all routing tables for a VPC",
     .aliases = {"vpc-rtbls"},
     .args = kVpc,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::ListRoutingTables>},
    {.name = "get",
     .description = "View details of a VPC routing table",
     .aliases = {"vpc-rtbl"},
     .args = kVpcTable,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetRoutingTable>},
    {.name = "create",
     .description = "Create a VPC routing table",
     .aliases = {"vpc-rtblc"},
     .args = kParentVpc,
     .flags = kTableCreateFlags,
     .examples = kTableCreateExamples,
     .action = Call<&Vpcs::CreateRoutingTable>},
    {.name = "delete",
     .description = "Delete VPC routing tables",
     .aliases = {"vpc-rtbld"},
     .args = kVpcTables,
     .flags = kDeleteFlags,
     .action = Call<&Vpcs::DeleteRoutingTable>},
    {.name = "update",
     .description = "Update a VPC routing table",
     .aliases = {"vpc-rtblu"},
     .args = kVpcTable,
     .flags = kTableUpdateFlags,
     .examples = kTableUpdateExamples,
     .action = Call<&Vpcs::SetRoutingTable>},
    {.name = "route", .subcommands = kTableRouteCommands},
};

// ---- defaults ----

constexpr CommandDef kDefaultSecurityGroupCommands[] = {
    {.name = "get",
     .description = "View details of the default security group of a VPC",
     .aliases = {"vpc-sg"},
     .args = kVpc,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetDefaultSecurityGroup>},
};
// A single get command. The whole default-routing-table subtree is gated by ROUTING_TABLE_EGRESS
// in kVpcCommands, as is routing-table.
constexpr CommandDef kDefaultRoutingTableCommands[] = {
    {.name = "get",
     .description = "View details of the default routing table of a VPC",
     .aliases = {"vpc-drt"},
     .args = kVpc,
     .flags = kOutputFlags,
     .action = Call<&Vpcs::GetDefaultRoutintTable>},
};

// ---- the tree ----

constexpr CommandDef kVpcCommands[] = {
    {.name = "list", .description = "List all VPCs", .flags = kVpcListFlags, .action = Call<&Vpcs::List>},
    {.name = "get",
     .description = "View details of a VPC",
     .args = kVpc,
     .flags = kVpcGetFlags,
     .action = Call<&Vpcs::Get>},
    {.name = "create",
     .description = "Create a VPC",
     .aliases = {"vpcc"},
     .args = kVpcName,
     .flags = kVpcCreateFlags,
     .examples = kVpcCreateExamples,
     .action = Call<&Vpcs::Create>},
    {.name = "delete",
     .description = "Delete VPCs",
     .aliases = {"vpcd"},
     .args = kVpcs,
     .flags = kDeleteFlags,
     .action = Call<&Vpcs::Delete>},
    {.name = "update",
     .description = "Update a VPC",
     .aliases = {"vpcu"},
     .args = kVpc,
     .flags = kVpcUpdateFlags,
     .examples = kVpcUpdateExamples,
     .action = Call<&Vpcs::Set>},
    {.name = "address-prefix", .subcommands = kAddressPrefixCommands},
    {.name = "route", .subcommands = kRouteCommands},
    {.name = "routing-table", .subcommands = kRoutingTableCommands, .when = IfFeature("ROUTING_TABLE_EGRESS")},
    {.name = "default-security-group", .subcommands = kDefaultSecurityGroupCommands},
    {.name = "default-routing-table",
     .subcommands = kDefaultRoutingTableCommands,
     .when = IfFeature("ROUTING_TABLE_EGRESS")},
};

// The single root entry: vpc in the Network category, holding kVpcCommands.
constexpr CommandDef kVpcTree[] = {{.name = "vpc", .category = Category::Network, .subcommands = kVpcCommands}};

}  // namespace

// constinit requires the family to be initialized statically, so it is ready before any dynamic
// initializer that reads it. Pack turns kVpcTree into the family's command data.
constinit const plugin::core::Family kVpcFamily = {"vpc", plugin::definitions::Pack<kVpcTree>};

}  // namespace qv::commands::vpc

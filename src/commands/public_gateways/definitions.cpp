// The `public-gateway` command tree and every definition of the family, as constant
// data. The legacy names (public-gateways, public-gateway-create, ...) are the
// registry's flattening of this same tree.
#include "commands/public_gateways/definitions.hpp"

#include "commands/public_gateways/public_gateways.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::public_gateways {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// kFlagForm and kArgForm hold the feature-on and feature-off conditions on CONVERT_ARG_TO_FLAG.
// They choose which group of create examples applies.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// kGen2 gates the resource group flags on list and create. This matches the CurrentGeneration == 2
// checks in the commands.
constexpr When kGen2 = InGeneration(2);

// GatewayFlag backs the single-gateway argument of get and update, and GatewaysFlag backs the
// slice argument of delete.
QV_FLAG(GatewayFlag,
        GetIDNameFlag(TranslateText("ID of the public gateway."), TranslateText("Name of the public gateway."), true))
QV_FLAG(GatewaysFlag,
        GetIDNamesFlag(TranslateText("ID of the public gateway."), TranslateText("Name of the public gateway."), true))
QV_FLAG(GatewayNameFlag, GetNewNameFlag(TranslateText("Name of the public gateway."), false))
// The name form is hidden, in help and in the syntax line, unless NAME_FLAG is on.
QV_FLAG(FloatingIPFlags,
        Alternatives({Text("floating-ip-id", TranslateText("ID of the floating IP bound to the public gateway"), false,
                           true, "IP_ID"),
                      Text("floating-ip-name", TranslateText("The name of the floating IP bound to the public gateway"),
                           false, plugin::IsFeatureEnabled("NAME_FLAG"), "IP_NAME"),
                      Text("floating-ip-address",
                           TranslateText("IP address of the floating IP bound to the public gateway"), false, true,
                           "IP_ADDRESS")}))
QV_FLAG(NewGatewayNameFlag, Text("name", TranslateText("New name of the public gateway"), true, true, "NEW_NAME"))

constexpr ArgDef kGateway[] = {{.name = "GATEWAY", .description = "ID of the public gateway.", .flag = GatewayFlag}};
// is_slice lets delete take several gateways. Delete resolves them with GetPubGWIDs(c, true).
constexpr ArgDef kGateways[] = {
    {.name = "GATEWAY", .description = "ID of the public gateway.", .flag = GatewaysFlag, .is_slice = true}};
// Create resolves these three through input specs in the same order: name, VPC, zone. It then
// reads the results by position, so the two orders must stay in step.
constexpr ArgDef kNewGateway[] = {
    {.name = "GATEWAY_NAME", .description = "Name of the public gateway.", .flag = GatewayNameFlag},
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ZONE_NAME", .description = "Name of the zone.", .flag = RequiredZoneFlag}};

// Pairing a flag group with a When condition attaches that flag only when the condition holds.
// Here the resource group choice applies to generation 2 only.
constexpr FlagRef kListFlags[] = {{ResourceGroupOrAllFlags, kGen2}, OutputFormatFlags};
// Create checks with ValidateExclusiveFlags that at most one of the three floating IP flags is
// given.
constexpr FlagRef kCreateFlags[] = {FloatingIPFlags, {ResourceGroupFlags, kGen2}, OutputFormatFlags};
// Set fails with a missing-option error when --name is empty.
constexpr FlagRef kUpdateFlags[] = {NewGatewayNameFlag, OutputFormatFlags};
// Delete does not read these flags itself; they go to NewDeleteParams.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// Adjacent string literals concatenate. QV_CREATE(words, rest) therefore builds one command string
// at compile time.
#define QV_CREATE(words, rest) "corvanecloud qv public-gateway-create " words rest
// QV_POSITIONAL and QV_FLAGGED name the same gateway, VPC and zone, in positional and in flag
// form.
#define QV_POSITIONAL "my-public-gateway 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 na-south-1"
#define QV_FLAGGED "--name my-public-gateway --vpc-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --zone na-south-1"
// This expands to four examples for one argument form: bare, with a floating IP ID, with an
// address, and with JSON output. All four carry the same condition.
#define QV_CREATE_EXAMPLES(words, cond)                                                                      \
  {.command = QV_CREATE(words, ""), .when = cond},                                                           \
      {.command = QV_CREATE(words, " --floating-ip-id 39300233-9995-4806-89a5-3c1b6eb88689"), .when = cond}, \
      {.command = QV_CREATE(words, " --floating-ip-address 203.0.113.1"), .when = cond}, {                   \
    .command = QV_CREATE(words, " --output JSON"), .when = cond                                              \
  }
// The two groups of four are conditioned on CONVERT_ARG_TO_FLAG being off or on. Each example
// matches the argument form that feature state selects.
constexpr ExampleDef kCreateExamples[] = {QV_CREATE_EXAMPLES(QV_POSITIONAL, kArgForm),
                                          QV_CREATE_EXAMPLES(QV_FLAGGED, kFlagForm)};
#undef QV_CREATE_EXAMPLES
#undef QV_FLAGGED
#undef QV_POSITIONAL
#undef QV_CREATE
// The ID is given positionally and only --name is changed, matching what Set sends.
constexpr ExampleDef kUpdateExamples[] = {
    {.command =
         "corvanecloud qv public-gateway-update 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --name my-gateway --output JSON"}};

// Each entry binds a subcommand to a member of Publicgateways through Call. "update" runs Set.
constexpr CommandDef kPublicGatewayCommands[] = {
    {.name = "list",
     .description = "List all public gateways",
     .aliases = {"pubgws"},
     .flags = kListFlags,
     .action = Call<&Publicgateways::List>},
    {.name = "get",
     .description = "View details of a public gateway",
     .aliases = {"pubgw"},
     .args = kGateway,
     .flags = kOutputFlags,
     .action = Call<&Publicgateways::Get>},
    {.name = "create",
     .description = "Create a public gateway",
     .aliases = {"pubgwc"},
     .args = kNewGateway,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&Publicgateways::Create>},
    {.name = "update",
     .description = "Update a public gateway",
     .aliases = {"pubgwu"},
     .args = kGateway,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Publicgateways::Set>},
    {.name = "delete",
     .description = "Delete public gateways",
     .aliases = {"pubgwd"},
     .args = kGateways,
     .flags = kDeleteFlags,
     .action = Call<&Publicgateways::Delete>},
};

// No shown condition is set here, unlike the placement group tree, so this tree is not hidden
// behind a feature.
constexpr CommandDef kPublicGatewayTree[] = {
    {.name = "public-gateway", .category = Category::Network, .subcommands = kPublicGatewayCommands}};

}  // namespace

// constinit forces compile-time initialization. The registry can read the family during static
// initialization elsewhere without depending on initialization order.
constinit const plugin::core::Family kPublicGatewayFamily = {"public-gateway",
                                                             plugin::definitions::Pack<kPublicGatewayTree>};

}  // namespace qv::commands::public_gateways

// The `vpn-gateway` command tree and every definition of the family, as constant data.
// The legacy names (vpn-gateways, vpn-gateway-create, ...) are the registry's flattening
// of this same tree.
#include "commands/vpn_gateways/definitions.hpp"

#include "commands/vpn_gateways/vpn_gateways.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
constexpr When kRoute = IfFeature("VPN_ROUTE");

QV_FLAG(VPNGatewayFlag,
        GetIDNameFlag(TranslateText("ID of the VPN gateway."), TranslateText("Name of the VPN gateway."), true))
QV_FLAG(VPNGatewaysFlag,
        GetIDNamesFlag(TranslateText("ID of the VPN gateway."), TranslateText("Name of the VPN gateway."), true))
QV_FLAG(VPNGatewayNameFlag, GetNewNameFlag(TranslateText("Name of the VPN gateway."), false))
QV_FLAG(ConnGatewayFlag, GetIDNameFlag(TranslateText("ID of the VPN gateway."), TranslateText("Name of the VPN gateway."),
                                       true, "vpn-id", "vpn-name"))
QV_FLAG(ConnectionFlag, GetIDNameFlag(TranslateText("ID of the VPN connection."), TranslateText("Name of the connection."),
                                      true))
QV_FLAG(ConnectionsFlag, GetIDNamesFlag(TranslateText("ID of the VPN connection."),
                                        TranslateText("Name of the connection."), true))
QV_FLAG(VPNModeFlag, Enum("mode", TranslateText("The mode of the VPN gateway."), false, true, {"policy", "route"}))
QV_FLAG(NewVPNGatewayNameFlag, Text("name", TranslateText("New name of the VPN gateway"), false, true, "NEW_NAME"))

constexpr ArgDef kGateway[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = VPNGatewayFlag}};
constexpr ArgDef kGateways[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = VPNGatewaysFlag, .is_slice = true}};
constexpr ArgDef kNewGateway[] = {
    {.name = "VPN_GATEWAY_NAME", .description = "Name of the VPN gateway.", .flag = VPNGatewayNameFlag},
    {.name = "SUBNET", .description = "ID of the subnet", .flag = SubnetIDNameFlag}};

constexpr ArgDef kConnection[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = ConnGatewayFlag},
    {.name = "CONNECTION_ID", .description = "ID of the VPN connection.", .flag = ConnectionFlag}};
constexpr ArgDef kConnections[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = ConnGatewayFlag},
    {.name = "CONNECTION_ID", .description = "ID of the VPN connection.", .flag = ConnectionsFlag, .is_slice = true}};

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {{VPNModeFlag, kRoute}, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewVPNGatewayNameFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// The base line, then its variants: with the mode flag while VPN_ROUTE is on.
std::vector<Example> CreateExamples() {
  const std::string base = plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG")
                               ? "corvanecloud qv vpn-gateway-create --name my-vpc-gateway --subnet-id "
                                 "fee82deba12e4c0fb69c3b09d1f12345"
                               : "corvanecloud qv vpn-gateway-create my-vpc-gateway fee82deba12e4c0fb69c3b09d1f12345";
  const std::string by_id = " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON";
  std::vector<std::string> rests = {"", " --resource-group-name Default", by_id};
  if (plugin::IsFeatureEnabled("VPN_ROUTE"))
    rests = {" --mode route", " --mode policy", " --mode route --resource-group-name Default", " --mode route" + by_id};
  std::vector<Example> examples;
  for (const auto& rest : rests) examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv vpn-gateway-update fee82deba12e4c0fb69c3b09d1f12345 --name my-gateway --output JSON",
     .when = kArgForm},
    {.command =
         "corvanecloud qv vpn-gateway-update --id fee82deba12e4c0fb69c3b09d1f12345 --name my-gateway --output JSON",
     .when = kFlagForm},
};

constexpr CommandDef kConnectionCommands[] = {
    {.name = "list",
     .description = "List all VPN gateway connections",
     .aliases = {"vpn-cns"},
     .args = kGateway,
     .flags = kOutputFlags,
     .action = Call<&VPNGateway::ConnectionsList>},
    {.name = "get",
     .description = "View details of a VPN gateway connection",
     .aliases = {"vpn-cn"},
     .args = kConnection,
     .flags = kOutputFlags,
     .action = Call<&VPNGateway::ConnectionsGet>},
    {.name = "delete",
     .description = "Delete VPN gateway connections",
     .aliases = {"vpn-cnd"},
     .args = kConnections,
     .flags = kDeleteFlags,
     .action = Call<&VPNGateway::ConnectionsDelete>},
};

constexpr CommandDef kGatewayCommands[] = {
    {.name = "list",
     .description = "List all VPN gateways",
     .aliases = {"vpns"},
     .flags = kListFlags,
     .action = Call<&VPNGateway::List>},
    {.name = "get",
     .description = "View details of a VPN gateway",
     .aliases = {"vpn"},
     .args = kGateway,
     .flags = kOutputFlags,
     .action = Call<&VPNGateway::Get>},
    {.name = "create",
     .description = "Create a VPN gateway",
     .aliases = {"vpnc"},
     .args = kNewGateway,
     .flags = kCreateFlags,
     .examples_of = CreateExamples,
     .action = Call<&VPNGateway::Create>},
    {.name = "update",
     .description = "Update a VPN gateway",
     .aliases = {"vpnu"},
     .args = kGateway,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&VPNGateway::Set>},
    {.name = "delete",
     .description = "Delete VPN gateways",
     .aliases = {"vpnd"},
     .args = kGateways,
     .flags = kDeleteFlags,
     .action = Call<&VPNGateway::Delete>},
    {.name = "connection", .subcommands = kConnectionCommands},
};

constexpr CommandDef kVPNGatewayTree[] = {
    {.name = "vpn-gateway", .category = Category::Network, .subcommands = kGatewayCommands}};

}  // namespace

constinit const plugin::core::Family kVPNGatewayFamily = {"vpn-gateway", kVPNGatewayTree};

}  // namespace qv::commands::vpn_gateways

// The `vpn-gateway` command tree and every definition of the family, as constant data.
// The legacy names (vpn-gateways, vpn-gateway-create, ...) are the registry's flattening
// of this same tree.
#include "commands/vpn_gateways/definitions.hpp"

#include "commands/vpn_gateways/vpn_gateways.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// The three conditions gate flags and examples on feature flags. kFlagForm and kArgForm test the
// same feature name, one through IfFeature and the other through UnlessFeature, so each pair of
// examples below is split between them by that one feature.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
constexpr When kRoute = IfFeature("VPN_ROUTE");

// The gateway and connection selectors come from GetIDNameFlag and GetIDNamesFlag. ConnGatewayFlag
// passes its own names, "vpn-id" and "vpn-name", so the gateway and the connection can be given
// together: the flag-form update example uses --vpn-id for the gateway and --id for the
// connection. The create variants of admin state and dead peer detection pass one more value than
// the update variants ("true", "restart", 2 and 10). The update interval and timeout use
// PlainInteger instead of Integer.
QV_FLAG(VPNGatewayFlag,
        GetIDNameFlag(TranslateText("ID of the VPN gateway."), TranslateText("Name of the VPN gateway."), true))
QV_FLAG(VPNGatewaysFlag,
        GetIDNamesFlag(TranslateText("ID of the VPN gateway."), TranslateText("Name of the VPN gateway."), true))
QV_FLAG(VPNGatewayNameFlag, GetNewNameFlag(TranslateText("Name of the VPN gateway."), false))
QV_FLAG(ConnGatewayFlag, GetIDNameFlag(TranslateText("ID of the VPN gateway."),
                                       TranslateText("Name of the VPN gateway."), true, "vpn-id", "vpn-name"))
QV_FLAG(ConnectionFlag,
        GetIDNameFlag(TranslateText("ID of the VPN connection."), TranslateText("Name of the connection."), true))
QV_FLAG(ConnectionsFlag,
        GetIDNamesFlag(TranslateText("ID of the VPN connection."), TranslateText("Name of the connection."), true))
QV_FLAG(NewConnectionNameFlag, GetNewNameFlag(TranslateText("Name of the connection."), false))
QV_FLAG(PeerAddressArgFlag, Text("peer-address", TranslateText("The IP address of the peer VPN gateway"), true,
                                 ConvertArgToFlag(), "ADDRESS"))
QV_FLAG(PskArgFlag, Text("psk", TranslateText("The preshared key"), true, ConvertArgToFlag(), "PSK"))
QV_FLAG(CreateAdminStateFlag,
        Enum("admin-state-up", TranslateText("If set to false, the VPN gateway connection is shut down."), false, true,
             {"true", "false"}, "true"))
QV_FLAG(UpdateAdminStateFlag,
        Enum("admin-state-up", TranslateText("If set to false, the VPN gateway connection is shut down."), false, true,
             {"true", "false"}))
QV_FLAG(CreateDPDActionFlag, Enum("dead-peer-detection-action", TranslateText("Dead Peer Detection actions."), false,
                                  true, {"restart", "clear", "hold", "none"}, "restart"))
QV_FLAG(UpdateDPDActionFlag, Enum("dead-peer-detection-action", TranslateText("Dead Peer Detection actions."), false,
                                  true, {"restart", "clear", "hold", "none"}))
QV_FLAG(CreateDPDIntervalFlag,
        plugin::definitions::Integer("dead-peer-detection-interval",
                                     TranslateText("Dead Peer Detection interval in seconds"), 2, "INTERVAL"))
QV_FLAG(CreateDPDTimeoutFlag,
        plugin::definitions::Integer("dead-peer-detection-timeout",
                                     TranslateText("Dead Peer Detection timeout in seconds"), 10, "TIMEOUT"))
QV_FLAG(UpdateDPDIntervalFlag,
        plugin::definitions::PlainInteger("dead-peer-detection-interval",
                                          TranslateText("Dead Peer Detection interval in seconds"), false, "INTERVAL"))
QV_FLAG(UpdateDPDTimeoutFlag,
        plugin::definitions::PlainInteger("dead-peer-detection-timeout",
                                          TranslateText("Dead Peer Detection timeout in seconds"), false, "TIMEOUT"))
QV_FLAG(IKEPolicyFlag, Text("ike-policy", TranslateText("ID of the IKE policy"), false, true, "IKE_POLICY_ID"))
QV_FLAG(IPsecPolicyFlag, Text("ipsec-policy", TranslateText("ID of the IPsec policy"), false, true, "IPSEC_POLICY_ID"))
QV_FLAG(UpdatePeerAddressFlag,
        Text("peer-address", TranslateText("The IP address of the peer VPN gateway"), false, true, "ADDRESS"))
QV_FLAG(UpdatePskFlag, Text("psk", TranslateText("The preshared key"), false, true, "PSK"))
QV_FLAG(NewConnectionNameUpdateFlag, Text("name", TranslateText("New name of the connection"), false, true, "NEW_NAME"))

// A repeatable CIDR option, required and written without enclosing brackets.
SyntaxFlagPtr CidrsFlag(std::string name, std::string usage) {
  plugin::cli::StringSliceFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  SliceSyntaxFlag f;
  f.Flag = plugin::cli::MakeFlag(std::move(d));
  f.Required = true;
  f.NoEnclosing = true;
  f.ValueTemplate = "CIDR";
  return Box(std::move(f));
}
// Both CIDR options are built by CidrsFlag, so both are required. They appear only in
// kConnectionCreateFlags; update has no CIDR flags, and CIDRs are changed through the local-cidr
// and peer-cidr subcommands.
QV_FLAG(LocalCidrsFlag, CidrsFlag("local-cidr", TranslateText("Local CIDR for the resource")))
QV_FLAG(PeerCidrsFlag, CidrsFlag("peer-cidr", TranslateText("Peer CIDRs for the resource")))

QV_FLAG(CidrGatewayFlag, GetIDNameFlag(TranslateText("ID of the VPN gateway."),
                                       TranslateText("Name of the VPN gateway."), true, "vpn-id", "vpn-name"))
QV_FLAG(CidrConnectionFlag,
        GetIDNameFlag(TranslateText("ID of the VPN connection."), TranslateText("Name of the connection."), true,
                      "connection-id", "connection-name"))
QV_FLAG(PrefixAddressFlag, Text("prefix-address", TranslateText("The prefix address part of the CIDR."), true,
                                ConvertArgToFlag(), "PREFIX_ADDRESS"))
QV_FLAG(PrefixLengthFlag, Text("prefix-length", TranslateText("The prefix length part of the CIDR."), true,
                               ConvertArgToFlag(), "PREFIX_LENGTH"))

QV_FLAG(VPNModeFlag, Enum("mode", TranslateText("The mode of the VPN gateway."), false, true, {"policy", "route"}))
QV_FLAG(NewVPNGatewayNameFlag, Text("name", TranslateText("New name of the VPN gateway"), false, true, "NEW_NAME"))

constexpr ArgDef kGateway[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = VPNGatewayFlag}};
// The argument is marked is_slice, so delete can take several gateway IDs at once, unlike
// kGateway, which get and update use.
constexpr ArgDef kGateways[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = VPNGatewaysFlag, .is_slice = true}};
// Create takes the new name and then the subnet, in that order. The subnet selector is the shared
// SubnetIDNameFlag, not one defined in this file.
constexpr ArgDef kNewGateway[] = {
    {.name = "VPN_GATEWAY_NAME", .description = "Name of the VPN gateway.", .flag = VPNGatewayNameFlag},
    {.name = "SUBNET", .description = "ID of the subnet", .flag = SubnetIDNameFlag}};

// The gateway comes first because a connection is looked up under its gateway. The gateway
// argument uses ConnGatewayFlag so its flag names do not clash with the connection's.
constexpr ArgDef kConnection[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = ConnGatewayFlag},
    {.name = "CONNECTION_ID", .description = "ID of the VPN connection.", .flag = ConnectionFlag}};
// Only the connection argument is a slice. Delete therefore removes many connections of one
// gateway, never connections across gateways.
constexpr ArgDef kConnections[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = ConnGatewayFlag},
    {.name = "CONNECTION_ID", .description = "ID of the VPN connection.", .flag = ConnectionsFlag, .is_slice = true}};

// Create takes four positional inputs in this order: name, gateway, peer address and key. The last
// two use flags built with ConvertArgToFlag(). On update, the peer address and key become optional
// flags instead (UpdatePeerAddressFlag and UpdatePskFlag).
constexpr ArgDef kNewConnection[] = {
    {.name = "CONNECTION_NAME", .description = "Name of the connection.", .flag = NewConnectionNameFlag},
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = ConnGatewayFlag},
    {.name = "PEER_ADDRESS", .description = "The IP address of the peer VPN gateway", .flag = PeerAddressArgFlag},
    {.name = "PRESHARED_KEY", .description = "The preshared key", .flag = PskArgFlag}};
// All four CIDR subcommands share these inputs. The CIDR is given as a prefix address plus a
// prefix length, and the gateway and connection flags get explicit "vpn-" and "connection-" names.
constexpr ArgDef kCidr[] = {
    {.name = "VPN_GATEWAY_ID", .description = "ID of the VPN gateway.", .flag = CidrGatewayFlag},
    {.name = "CONNECTION_ID", .description = "ID of the VPN connection.", .flag = CidrConnectionFlag},
    {.name = "PREFIX_ADDRESS", .description = "The prefix address part of the CIDR.", .flag = PrefixAddressFlag},
    {.name = "PREFIX_LENGTH", .description = "The prefix length part of the CIDR.", .flag = PrefixLengthFlag}};

// Create carries the admin state and dead peer detection variants that pass the extra values, and
// it carries the required local and peer CIDR options. OutputFormatFlags is listed last.
constexpr FlagRef kConnectionCreateFlags[] = {CreateAdminStateFlag, CreateDPDActionFlag, CreateDPDIntervalFlag,
                                              CreateDPDTimeoutFlag, IKEPolicyFlag,       IPsecPolicyFlag,
                                              LocalCidrsFlag,       PeerCidrsFlag,       OutputFormatFlags};
// Update has no CIDR options. It adds optional peer address, key and new name flags, and it uses
// the update variants of admin state and dead peer detection.
constexpr FlagRef kConnectionUpdateFlags[] = {
    UpdateAdminStateFlag, UpdateDPDActionFlag,   UpdateDPDIntervalFlag, UpdateDPDTimeoutFlag,        IKEPolicyFlag,
    IPsecPolicyFlag,      UpdatePeerAddressFlag, UpdatePskFlag,         NewConnectionNameUpdateFlag, OutputFormatFlags};
// Used only by the CIDR delete subcommands, which therefore take no output format flag.
constexpr FlagRef kForceFlags[] = {ForceFlag};

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// The mode flag is paired with kRoute, so gateway create offers --mode only while VPN_ROUTE is
// enabled. The resource group and output flags are always present.
constexpr FlagRef kCreateFlags[] = {{VPNModeFlag, kRoute}, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewVPNGatewayNameFlag, OutputFormatFlags};
// Shared by gateway delete and connection delete.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// The base line, then its variants: with the mode flag while VPN_ROUTE is on.
std::vector<Example> CreateExamples() {
  // The base line follows CONVERT_ARG_TO_FLAG. With the feature on it uses named --name and
  // --subnet-id options; otherwise it uses the two positional arguments in kNewGateway's order.
  const std::string base = plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG")
                               ? "corvanecloud qv vpn-gateway-create --name my-vpc-gateway --subnet-id "
                                 "fee82deba12e4c0fb69c3b09d1f12345"
                               : "corvanecloud qv vpn-gateway-create my-vpc-gateway fee82deba12e4c0fb69c3b09d1f12345";
  const std::string by_id = " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON";
  // Without VPN_ROUTE there are three examples: the bare base, the base with a resource group
  // name, and the base with a resource group ID plus JSON output.
  std::vector<std::string> rests = {"", " --resource-group-name Default", by_id};
  // With VPN_ROUTE the list is replaced by four endings, each carrying --mode, so every example
  // shows the mode. For instance, the first becomes base + " --mode route".
  if (plugin::IsFeatureEnabled("VPN_ROUTE"))
    rests = {" --mode route", " --mode policy", " --mode route --resource-group-name Default", " --mode route" + by_id};
  std::vector<Example> examples;
  // Each example's command is base + rest; Purposes is left empty.
  for (const auto& rest : rests) examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

// Only one of the two entries applies, by CONVERT_ARG_TO_FLAG: the positional gateway ID, or the
// same ID given through --id.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv vpn-gateway-update fee82deba12e4c0fb69c3b09d1f12345 --name my-gateway --output JSON",
     .when = kArgForm},
    {.command =
         "corvanecloud qv vpn-gateway-update --id fee82deba12e4c0fb69c3b09d1f12345 --name my-gateway --output JSON",
     .when = kFlagForm},
};

// GetVPNConnectionCreateMetadata's examples: the four inputs, then one of six endings,
// with the CIDRs; while VPN_ROUTE is on the six without CIDRs come first.
std::vector<Example> ConnectionCreateExamples() {
  // The form is chosen by calling ConvertArgToFlag() directly, where CreateExamples calls
  // IsFeatureEnabled. In flag form the four inputs become --name, --vpn-id, --peer-address and
  // --psk.
  const std::string base =
      "corvanecloud qv vpn-gateway-connection-create " +
      std::string(ConvertArgToFlag()
                      ? "--name my-connection --vpn-id fee82deba12e4c0fb69c3b09d1f12345 --peer-address "
                        "169.21.50.5 --psk qwz8rtv3mpx7hdyu2fgn"
                      : "my-connection fee82deba12e4c0fb69c3b09d1f12345 169.21.50.5 qwz8rtv3mpx7hdyu2fgn");
  const std::string policy = " --local-cidr 10.240.0.0/24 --peer-cidr 192.168.1.0/24";
  // Five endings. The empty ending gives the plain create, and the others each exercise one option
  // group: admin state, dead peer detection, IPsec policy and IKE policy.
  const std::string endings[] = {"", " --admin-state-up true",
                                 " --dead-peer-detection-action clear --dead-peer-detection-interval 33 "
                                 "--dead-peer-detection-timeout 100",
                                 " --ipsec-policy 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479",
                                 " --ike-policy 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"};
  std::vector<Example> examples;
  // Each call adds six examples: base + cidrs + each of the five endings, then base + last, where
  // last replaces the CIDRs instead of following them.
  auto add = [&](const std::string& cidrs, const std::string& last) {
    for (const auto& ending : endings) examples.push_back({.Command = base + cidrs + ending, .Purposes = {}});
    examples.push_back({.Command = base + last, .Purposes = {}});  // its own CIDRs, if any
  };
  // Only in route mode are examples without CIDRs shown first, ending with JSON output. That gives
  // 12 examples with VPN_ROUTE on and 6 with it off.
  if (plugin::IsFeatureEnabled("VPN_ROUTE")) add("", " --output JSON");
  // The policy group: each ending follows the single local and peer CIDR. The sixth example
  // repeats --local-cidr and --peer-cidr to show that the options can be given more than once.
  add(policy, " --local-cidr 16.3.4.5 --local-cidr 12.3.4.5 --peer-cidr 16.3.4.5 --peer-cidr 12.3.4.5  --output JSON");
  return examples;
}

// As with kUpdateExamples, the feature picks the positional gateway and connection IDs or the
// --vpn-id and --id form.
constexpr ExampleDef kConnectionUpdateExamples[] = {
    {.command = "corvanecloud qv vpn-gateway-connection-update fee82deba12e4c0fb69c3b09d1f12345 "
                "gfe82deba12e4c0fb69c3b09d1f23456 --admin-state-up true --dead-peer-detection-action clear "
                "--dead-peer-detection-interval 33 --dead-peer-detection-timeout 100  --ipsec-policy "
                "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479  --ipsec-policy 05251a2e-d6c5-42b4-97b0-b5f8e8d1f445 "
                "--peer-address 234.3.4.5 -psk vqzhmtbxwpl --name my-new-connection --output JSON",
     .when = kArgForm},
    {.command = "corvanecloud qv vpn-gateway-connection-update --vpn-id fee82deba12e4c0fb69c3b09d1f12345 --id "
                "gfe82deba12e4c0fb69c3b09d1f23456 --admin-state-up true --dead-peer-detection-action clear "
                "--dead-peer-detection-interval 33 --dead-peer-detection-timeout 100  --ipsec-policy "
                "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479  --ipsec-policy 05251a2e-d6c5-42b4-97b0-b5f8e8d1f445 "
                "--peer-address 234.3.4.5 -psk vqzhmtbxwpl --name my-new-connection --output JSON",
     .when = kFlagForm},
};

// Add takes the output flags and delete takes only --force. Both take kCidr, so the CIDR is
// addressed by gateway, connection, prefix address and prefix length.
constexpr CommandDef kLocalCidrCommands[] = {
    {.name = "add",
     .description = "Add a local CIDR to a VPN gateway connection",
     .aliases = {"vpn-lca"},
     .args = kCidr,
     .flags = kOutputFlags,
     .action = Call<&VPNGateway::LocalCIDRAdd>},
    {.name = "delete",
     .description = "Remove a local CIDR from the VPN gateway connection",
     .aliases = {"vpn-lcd"},
     .args = kCidr,
     .flags = kForceFlags,
     .action = Call<&VPNGateway::LocalCIDRRemove>},
};

// Same shape as kLocalCidrCommands, dispatched to the peer CIDR actions.
constexpr CommandDef kPeerCidrCommands[] = {
    {.name = "add",
     .description = "Add a peer CIDR to a VPN gateway connection",
     .aliases = {"vpn-pca"},
     .args = kCidr,
     .flags = kOutputFlags,
     .action = Call<&VPNGateway::PeerCIDRAdd>},
    {.name = "delete",
     .description = "Remove a peer CIDR from the VPN gateway connection",
     .aliases = {"vpn-pcd"},
     .args = kCidr,
     .flags = kForceFlags,
     .action = Call<&VPNGateway::PeerCIDRRemove>},
};

// The local-cidr and peer-cidr entries carry only a name and subcommands, with no action, so they
// act as grouping nodes under connection. Create builds its examples at run time through
// examples_of; update uses the fixed table.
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
    {.name = "create",
     .description = "Create a VPN gateway connection",
     .aliases = {"vpn-cnc"},
     .args = kNewConnection,
     .flags = kConnectionCreateFlags,
     .examples_of = ConnectionCreateExamples,
     .action = Call<&VPNGateway::ConnectionsCreate>},
    {.name = "update",
     .description = "Update a VPN gateway connection",
     .aliases = {"vpn-cnu"},
     .args = kConnection,
     .flags = kConnectionUpdateFlags,
     .examples = kConnectionUpdateExamples,
     .action = Call<&VPNGateway::ConnectionsSet>},
    {.name = "delete",
     .description = "Delete VPN gateway connections",
     .aliases = {"vpn-cnd"},
     .args = kConnections,
     .flags = kDeleteFlags,
     .action = Call<&VPNGateway::ConnectionsDelete>},
    {.name = "local-cidr", .subcommands = kLocalCidrCommands},
    {.name = "peer-cidr", .subcommands = kPeerCidrCommands},
};

// List takes no arguments, only the resource group selection and output flags. The connection
// entry nests the whole connection tree under the gateway.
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

// The single root node places the family under the Network category. Every command here is reached
// below "vpn-gateway".
constexpr CommandDef kVPNGatewayTree[] = {
    {.name = "vpn-gateway", .category = Category::Network, .subcommands = kGatewayCommands}};

}  // namespace

// constinit requires constant initialization of the family, so it is ready before any dynamic
// initializer that reads the registry runs.
constinit const plugin::core::Family kVPNGatewayFamily = {"vpn-gateway", plugin::definitions::Pack<kVPNGatewayTree>};

}  // namespace qv::commands::vpn_gateways

// The `vpn-server` command tree (servers, client configuration, clients and routes) and
// every definition of the family, as constant data. The legacy names (vpn-servers,
// vpn-server-create, vpn-server-route-create, ...) are the registry's flattening of it.
#include "commands/vpn_servers/definitions.hpp"

#include "commands/vpn_servers/vpn_servers.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpn_servers {

namespace {

using namespace plugin::definitions;
using plugin::TextId;
using plugin::TranslateText;

// ---- flags ----

const char* const kSubnetsUsage = TextId(
    "Comma-separated IDs of the subnets to provision this VPN server in. Use subnets in different zones for high "
    "availability, two subnets can be set at most");
// Shared by CreateIdleFlag and UpdateIdleFlag, whose Integer definitions differ only in their last
// argument, 600 versus 0. TranslateText is applied where each flag is built.
const char* const kIdleUsage = TextId(
    "The seconds a VPN client can be idle before this VPN server will disconnect it. Specify 0 to prevent the server "
    "from disconnecting idle clients");
// Usage text of DNSFlag, which appears in both the create and the update flag sets.
const char* const kDNSUsage = TextId(
    "Comma-separated of DNS server addresses that will be provided to VPN clients connected to this VPN server. Two "
    "DNS servers can be set at most");
// Usage text of SplitFlag, an enum of "false" and "true" whose listed default is "false".
const char* const kSplitUsage =
    TextId("Whether split tunnelling is on for this VPN server: true turns it on, false turns it off.");

// Each QV_FLAG defines one flag. The Required* variants (IP pool, cert, auth methods) differ from
// their plain twins only in the first boolean. The Required* ones go to kCreateFlags and the plain
// ones to kUpdateFlags. The create and update variants of protocol differ only in that the create
// one lists "udp" as its default. QV_AUTH_VALUES is undefined right after its two uses, so both
// auth flags offer the same four combinations.
QV_FLAG(SubnetsFlag, Text("subnets", TranslateText(kSubnetsUsage), true, true))
QV_FLAG(IPPoolFlag, Text("client-ip-pool", TranslateText("The VPN client IPv4 address pool, expressed in CIDR format."),
                         false, true))
QV_FLAG(RequiredIPPoolFlag,
        Text("client-ip-pool", TranslateText("The VPN client IPv4 address pool, expressed in CIDR format."), true,
             true))
QV_FLAG(CertFlag, Text("cert", TranslateText("The certificate instance CRN for this VPN server."), false, true))
QV_FLAG(RequiredCertFlag,
        Text("cert", TranslateText("The certificate instance CRN for this VPN server."), true, true))
#define QV_AUTH_VALUES {"certificate", "username", "certificate,username", "username,certificate"}
QV_FLAG(AuthFlag, Enum("client-auth-methods", TranslateText("Comma-separated of client authentication methods."), false,
                       true, QV_AUTH_VALUES))
QV_FLAG(RequiredAuthFlag, Enum("client-auth-methods",
                               TranslateText("Comma-separated of client authentication methods."), true, true,
                               QV_AUTH_VALUES))
#undef QV_AUTH_VALUES
QV_FLAG(CAFlag, Text("client-ca",
                     TranslateText("The CRN of the certificate instance to use for the VPN client certificate "
                                   "authority (CA)"),
                     false, true))
QV_FLAG(CRLFlag, Text("client-crl",
                      TranslateText("CRL | @CRL-file. The certificate revocation list contents, encoded in PEM format"),
                      false, true))
QV_FLAG(DNSFlag, Text("client-dns", TranslateText(kDNSUsage), false, true))
QV_FLAG(CreateIdleFlag, Integer("client-idle-timeout", TranslateText(kIdleUsage), 600))
QV_FLAG(UpdateIdleFlag, Integer("client-idle-timeout", TranslateText(kIdleUsage), 0))
QV_FLAG(SplitFlag, Enum("enable-split-tunnel", TranslateText(kSplitUsage), false, true, {"false", "true"}, "false"))
QV_FLAG(PortFlag, Integer("port", TranslateText("The port number to use for this VPN server."), 0))
QV_FLAG(CreateProtocolFlag, Enum("protocol", TranslateText("The transport protocol to use for this VPN server."), false,
                                 true, {"udp", "tcp"}, "udp"))
QV_FLAG(UpdateProtocolFlag, Enum("protocol", TranslateText("The transport protocol to use for this VPN server."), false,
                                 true, {"udp", "tcp"}))
QV_FLAG(SecurityGroupsFlag, GetSecurityGroupsFlag("SECURITY_GROUP_TARGET"))
QV_FLAG(NameFlag, Text("name", TranslateText("New name for the vpn server."), false, true))
QV_FLAG(NewNameFlag, Text("name", TranslateText("New name of the VPN server"), false, true, "NEW_NAME"))
QV_FLAG(FileFlag,
        Text("file", TranslateText("Save the client configuration to the specified file path name."), false, true))

QV_FLAG(ServerFlag,
        GetIDNameFlag(TranslateText("ID of the VPN server."), TranslateText("Name of the VPN server."), true))
QV_FLAG(ServersFlag,
        GetIDNamesFlag(TranslateText("ID of the VPN server."), TranslateText("Name of the VPN server."), true))
QV_FLAG(ParentServerFlag,
        GetIDNameFlag(TranslateText("ID of the VPN server."), TranslateText("Name of the VPN server."), true,
                      "vpn-server-id", "vpn-server-name"))
QV_FLAG(ClientFlag, GetIDOnlyFlag(TranslateText("ID of the VPN client."), true))
QV_FLAG(RouteFlag, GetIDNameFlag(TranslateText("ID of the VPN route."), TranslateText("Name of the VPN route."), true))
QV_FLAG(DestinationFlag,
        Text("destination",
             TranslateText("The destination to use for this VPN route in the VPN server. Must be unique within the VPN "
                           "server. If an incoming packet does not match any destination, it will be dropped."),
             true, true, "DESTINATION_CIDR"))
QV_FLAG(ActionFlag,
        Enum("action", TranslateText("The action to perform with a packet that matches the route."), false, true,
             {"translate", "deliver", "drop"}, "deliver"))
QV_FLAG(RouteNameFlag, Text("name", TranslateText("Name of the VPN route"), false, true))
QV_FLAG(NewRouteNameFlag, Text("name", TranslateText("New name of the VPN route"), false, true, "NAME"))

constexpr ArgDef kServer[] = {{.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ServerFlag}};
// Like kServer, but is_slice lets server delete take several servers.
constexpr ArgDef kServers[] = {
    {.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ServersFlag, .is_slice = true}};
// The server comes first, through ParentServerFlag with its explicit vpn-server-id and
// vpn-server-name names. The client is given by an ID-only flag.
constexpr ArgDef kClient[] = {
    {.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ParentServerFlag},
    {.name = "CLIENT_ID", .description = "ID of the VPN client.", .flag = ClientFlag}};
// The same shape for a route, whose own flag accepts either an ID or a name.
constexpr ArgDef kRoute[] = {
    {.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ParentServerFlag},
    {.name = "ROUTE_ID", .description = "ID of the VPN route.", .flag = RouteFlag}};
// kClient with a slice on the client, so client delete and disconnect accept several clients of
// one server.
constexpr ArgDef kClients[] = {
    {.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ParentServerFlag},
    {.name = "CLIENT_ID", .description = "ID of the VPN client.", .flag = ClientFlag, .is_slice = true}};
// kRoute with a slice on the route, used only by route delete.
constexpr ArgDef kRoutes[] = {
    {.name = "VPN_SERVER_ID", .description = "ID of the VPN server.", .flag = ParentServerFlag},
    {.name = "ROUTE_ID", .description = "ID of the VPN route.", .flag = RouteFlag, .is_slice = true}};

// Flags of server list.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Route list keeps its own array with the same entries as kListFlags.
constexpr FlagRef kRouteListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create takes no positional argument, so everything comes from flags. These include the Required*
// variants of IP pool, cert and auth, and the create variants of idle timeout and protocol.
// ResourceGroupFlags appears here and not in the update set.
constexpr FlagRef kCreateFlags[] = {SubnetsFlag,    RequiredIPPoolFlag, RequiredCertFlag,   RequiredAuthFlag,
                                    CAFlag,         CRLFlag,            DNSFlag,            CreateIdleFlag,
                                    SplitFlag,      PortFlag,           CreateProtocolFlag, SecurityGroupsFlag,
                                    NameFlag,       ResourceGroupFlags, OutputFormatFlags};
// Update uses the plain IP pool, cert and auth variants, UpdateIdleFlag and UpdateProtocolFlag,
// and NewNameFlag instead of NameFlag.
constexpr FlagRef kUpdateFlags[] = {IPPoolFlag, CertFlag,  AuthFlag,           CAFlag,      CRLFlag,
                                    DNSFlag,    UpdateIdleFlag, SplitFlag,     PortFlag,    UpdateProtocolFlag,
                                    NewNameFlag, OutputFormatFlags};
// Shared by server delete and route delete.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
// Used only by client-configuration.
constexpr FlagRef kFileFlags[] = {FileFlag};
// Client delete and disconnect take force without the output format flags.
constexpr FlagRef kForceFlags[] = {ForceFlag};
// Route create takes the action, whose listed default is "deliver", and the destination flag.
constexpr FlagRef kRouteCreateFlags[] = {ActionFlag, DestinationFlag, RouteNameFlag, OutputFormatFlags};
// Route update can change only the name, besides the output format.
constexpr FlagRef kRouteUpdateFlags[] = {NewRouteNameFlag, OutputFormatFlags};

// Two comma-joined subnet IDs, the most that kSubnetsUsage allows; the third create example passes
// a single one instead.
#define QV_SUBNETS "0726-a7191f77-7c87-4ad4-bb11-a37f9e9fc0f0,0736-4b871e22-e819-4f87-bb17-e457a88246a2"
// Adjacent string literals join at compile time, so the CRN is one literal. It has no trailing
// space, so each use adds a space before the next flag.
#define QV_CERT                                                                                                    \
  "crn:v1:velmora:public:certonix:na-south:a/aa5a471f75bc456fac416bf02c4ba6de:1862b0b4-c1f8-4eef-a6b5-e9c00c9f593d:" \
  "certificate:6c801ef768c139d986b4c6f91175e8cc"
// Same form as QV_CERT, and always placed right after --client-ca.
#define QV_CA                                                                                                      \
  "crn:v1:staging:public:certonix:na-south:a/aa5a471f75bc456fac416bf02c4ba6de:1862b0b4-c1f8-4eef-a6b5-e9c00c9f593d:" \
  "certificate:6c801ef768c139d986b4c6f91175e8cc"
// Ends with a space so that the flags follow directly. Each example below is a single literal
// built by concatenation.
#define QV_CREATE "corvanecloud qv vpn-server-create "
// Five examples, from the basic flags up to DNS, protocol, port, split tunnel, idle timeout,
// security groups, and a CRL read from a file with @.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_CREATE "--subnets " QV_SUBNETS " --cert " QV_CERT
                          " --client-ip-pool 190.165.7.0/20 --client-auth-methods certificate --client-ca " QV_CA},
    {.command = QV_CREATE "--name myvpnserver --subnets " QV_SUBNETS " --cert " QV_CERT
                          " --client-ip-pool 190.166.7.0/20 --client-auth-methods username"},
    {.command = QV_CREATE "--name myvpnserver2 --subnets 0726-a7191f77-7c87-4ad4-bb11-a37f9e9fc0f0 --cert " QV_CERT
                          " --client-ip-pool 190.167.7.0/20 --client-auth-methods username --client-dns "
                          "9.9.9.9,8.8.8.8 --protocol tcp --port 8888 --enable-split-tunnel true "
                          "--client-idle-timeout 1200"},
    {.command = QV_CREATE "--name myvpnserver3 --subnets " QV_SUBNETS " --cert " QV_CERT
                          " --client-ip-pool 190.168.7.0/20 --client-auth-methods username --security-group "
                          "r134-1a2b3c4d-0000-4000-8000-000000000001 --security-group "
                          "r134-1a2b3c4d-0000-4000-8000-000000000002"},
    {.command =
         QV_CREATE "--name vpnswithcrl --subnets " QV_SUBNETS " --cert " QV_CERT
                   " --client-ip-pool 192.170.0.0/22 --client-dns 172.34.1.100 --client-auth-methods "
                   "certificate,username --client-ca " QV_CA
                   " --client-crl @./openvpn/crl.pem --security-group r134-1a2b3c4d-0000-4000-8000-000000000001"},
};
// Carries the server ID as the positional argument, followed by a trailing space.
#define QV_UPDATE "corvanecloud qv vpn-server-update r134-aa88726e-8b34-4f97-992d-027df9c4bb36 "
// Three examples: a rename, a certificate and CA change, and network settings with JSON output.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = QV_UPDATE "--name my-server"},
    {.command = QV_UPDATE "--cert " QV_CERT " --client-auth-methods certificate --client-ca " QV_CA},
    {.command = QV_UPDATE "--client-ip-pool 190.171.7.0/20 --client-dns 9.9.9.9 --client-idle-timeout 120 --port 9090 "
                          "--protocol tcp --enable-split-tunnel true --output JSON"},
};
// Has no trailing space, so the second example starts its suffix with one.
#define QV_CFG "corvanecloud qv vpn-server-client-configuration r134-d0671da5-1646-449b-8390-6bd7d6abea01"
constexpr ExampleDef kConfigurationExamples[] = {{.command = QV_CFG}, {.command = QV_CFG " --file ./my_vpn.conf"}};
// Ends with "--action " so that each example supplies only the action value and the destination.
#define QV_ROUTE_CREATE \
  "corvanecloud qv vpn-server-route-create r134-77e21079-7291-44c2-866a-8f1848bc10f0 --name myroute --action "
// "deliver" and "drop", two of ActionFlag's three values.
constexpr ExampleDef kRouteCreateExamples[] = {{.command = QV_ROUTE_CREATE "deliver --destination 10.0.0.0/24"},
                                               {.command = QV_ROUTE_CREATE "drop --destination 10.0.0.0/24"}};
// The server ID comes before the route ID, matching the order of kRoute. The #undef lines that
// follow keep the example macros from reaching the code below.
constexpr ExampleDef kRouteUpdateExamples[] = {
    {.command = "corvanecloud qv vpn-server-route-update r134-77e21079-7291-44c2-866a-8f1848bc10f0 "
                "r134-0b2bd1d0-6e2c-4bd2-8c1a-1e7d3b6c0f43 --name myroute"}};
#undef QV_ROUTE_CREATE
#undef QV_CFG
#undef QV_UPDATE
#undef QV_CREATE
#undef QV_CA
#undef QV_CERT
#undef QV_SUBNETS

// ---- the tree ----

constexpr CommandDef kClientCommands[] = {
    {.name = "list",
     .description = "List all VPN clients for a VPN server",
     .aliases = {"vpn-svcts"},
     .args = kServer,
     .flags = kOutputFlags,
     .action = Call<&VPNServer::ListClient>},
    {.name = "get",
     .description = "View details of a VPN client",
     .aliases = {"vpn-svct"},
     .args = kClient,
     .flags = kOutputFlags,
     .action = Call<&VPNServer::GetClient>},
    {.name = "delete",
     .description = "Delete VPN client for a VPN server",
     .aliases = {"vpn-svctd"},
     .args = kClients,
     .flags = kForceFlags,
     .action = Call<&VPNServer::DeleteClient>},
    {.name = "disconnect",
     .description = "Disconnect VPN client",
     .aliases = {"vpn-svctdisc"},
     .args = kClients,
     .flags = kForceFlags,
     .action = Call<&VPNServer::DisConnectClient>},
};

// Create takes only the server (kServer); get and update name one route through kRoute. Delete
// takes the sliced kRoutes with kDeleteFlags.
constexpr CommandDef kRouteCommands[] = {
    {.name = "list",
     .description = "List all VPN routes for vpn server",
     .aliases = {"vpn-svrts"},
     .args = kServer,
     .flags = kRouteListFlags,
     .action = Call<&VPNServer::ListRoute>},
    {.name = "get",
     .description = "View details of a VPN route",
     .aliases = {"vpn-svrt"},
     .args = kRoute,
     .flags = kOutputFlags,
     .action = Call<&VPNServer::GetRoute>},
    {.name = "create",
     .description = "Create a VPN route",
     .aliases = {"vpn-svrtc"},
     .args = kServer,
     .flags = kRouteCreateFlags,
     .examples = kRouteCreateExamples,
     .action = Call<&VPNServer::CreateRoute>},
    {.name = "update",
     .description = "Update a VPN route",
     .aliases = {"vpn-svrtu"},
     .args = kRoute,
     .flags = kRouteUpdateFlags,
     .examples = kRouteUpdateExamples,
     .action = Call<&VPNServer::SetRoute>},
    {.name = "delete",
     .description = "Delete a VPN route",
     .aliases = {"vpn-svrtd"},
     .args = kRoutes,
     .flags = kDeleteFlags,
     .action = Call<&VPNServer::DeleteRoute>},
};

// List and create take no positional argument, and delete takes the sliced kServers. The last two
// entries nest kClientCommands and kRouteCommands. Those arrays must be defined above this one for
// the constexpr reference to compile.
constexpr CommandDef kServerCommands[] = {
    {.name = "list",
     .description = "List all VPN servers",
     .aliases = {"vpn-svs"},
     .flags = kListFlags,
     .action = Call<&VPNServer::List>},
    {.name = "get",
     .description = "View details of a VPN server",
     .aliases = {"vpn-sv"},
     .args = kServer,
     .flags = kOutputFlags,
     .action = Call<&VPNServer::Get>},
    {.name = "create",
     .description = "Create a VPN server",
     .aliases = {"vpn-svc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&VPNServer::Create>},
    {.name = "update",
     .description = "Update a VPN server",
     .aliases = {"vpn-svu"},
     .args = kServer,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&VPNServer::Set>},
    {.name = "delete",
     .description = "Delete VPN servers",
     .aliases = {"vpn-svd"},
     .args = kServers,
     .flags = kDeleteFlags,
     .action = Call<&VPNServer::Delete>},
    {.name = "client-configuration",
     .description = "Retrieve OpenVPN client configuration",
     .aliases = {"vpn-svcfg"},
     .args = kServer,
     .flags = kFileFlags,
     .examples = kConfigurationExamples,
     .action = Call<&VPNServer::ClientConfiguration>},
    {.name = "client", .description = "View and manage clients", .subcommands = kClientCommands},
    {.name = "route", .description = "View and manage routes", .subcommands = kRouteCommands},
};

// A single root, vpn-server, in the Network category, holding kServerCommands.
constexpr CommandDef kVPNServerTree[] = {
    {.name = "vpn-server", .category = Category::Network, .subcommands = kServerCommands}};

}  // namespace

// constinit requires compile-time initialization, so code running during static initialization
// elsewhere sees the family already filled. Pack receives the tree array as a template argument.
constinit const plugin::core::Family kVPNServerFamily = {"vpn-server", plugin::definitions::Pack<kVPNServerTree>};

}  // namespace qv::commands::vpn_servers

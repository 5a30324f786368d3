// The `endpoint-gateway` command tree, as constant data; hidden unless ENDPOINT_GATEWAY
// is on. The legacy names (endpoint-gateways, endpoint-gateway-update, ...) are the
// registry's flattening of this tree.
#include "commands/endpoint_gateways/definitions.hpp"

#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

QV_FLAG(EgwFlag, GetIDNameFlag(TranslateText("ID of the endpoint gateway."),
                               TranslateText("Name of the endpoint gateway."), true))
QV_FLAG(EgwsFlag, GetIDNamesFlag(TranslateText("ID of the endpoint gateway."),
                                 TranslateText("Name of the endpoint gateway."), true))
QV_FLAG(EgwNewNameFlag, Text("name", TranslateText("New name of the endpoint gateway"), true, true, "NEW_NAME"))

constexpr ArgDef kEgw[] = {{.name = "ENDPOINT_GATEWAY", .description = "ID of the endpoint gateway.", .flag = EgwFlag}};
constexpr ArgDef kEgws[] = {
    {.name = "ENDPOINT_GATEWAY", .description = "ID of the endpoint gateway.", .flag = EgwsFlag, .is_slice = true}};

constexpr FlagRef kEgwListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kEgwUpdateFlags[] = {EgwNewNameFlag, OutputFormatFlags};
constexpr FlagRef kEgwDeleteFlags[] = {OutputFormatFlags, ForceFlag};

constexpr CommandDef kEgwCommands[] = {
    {.name = "list",
     .description = "List all endpoint gateways in the region",
     .aliases = {"egs"},
     .flags = kEgwListFlags,
     .action = Call<&EndpointGateway::List>},
    {.name = "get",
     .description = "View details of an endpoint gateway",
     .aliases = {"eg"},
     .args = kEgw,
     .flags = kOutputFlags,
     .action = Call<&EndpointGateway::Get>},
    {.name = "update",
     .description = "Update an endpoint gateway",
     .aliases = {"egu"},
     .args = kEgw,
     .flags = kEgwUpdateFlags,
     .action = Call<&EndpointGateway::Set>},
    {.name = "delete",
     .description = "Delete endpoint gateways",
     .aliases = {"egd"},
     .args = kEgws,
     .flags = kEgwDeleteFlags,
     .action = Call<&EndpointGateway::Delete>},
};

constexpr CommandDef kEgwTree[] = {{.name = "endpoint-gateway",
                                    .category = Category::Network,
                                    .subcommands = kEgwCommands,
                                    .shown = IfFeature("ENDPOINT_GATEWAY")}};

}  // namespace

constinit const plugin::core::Family kEndpointGatewayFamily = {"endpoint-gateway", kEgwTree};

}  // namespace qv::commands::endpoint_gateways

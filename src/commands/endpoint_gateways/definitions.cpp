// The `endpoint-gateway` command tree, as constant data; hidden unless ENDPOINT_GATEWAY
// is on. The legacy names (endpoint-gateways, endpoint-gateway-update, ...) are the
// registry's flattening of this tree.
#include "commands/endpoint_gateways/definitions.hpp"

#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// The single-gateway ID-or-name flag, used through kEgw by get, update, bind and unbind.
QV_FLAG(EgwFlag, GetIDNameFlag(TranslateText("ID of the endpoint gateway."),
                               TranslateText("Name of the endpoint gateway."), true))
QV_FLAG(EgwsFlag, GetIDNamesFlag(TranslateText("ID of the endpoint gateway."),
                                 TranslateText("Name of the endpoint gateway."), true))
QV_FLAG(EgwNewNameFlag, Text("name", TranslateText("New name of the endpoint gateway"), true, true, "NEW_NAME"))
QV_FLAG(EgwNameFlag, Text("name", TranslateText("New name of the endpoint gateway"), false, true, "NAME"))
QV_FLAG(EgwTargetFlag,
        Text("target",
             TranslateText("The name of the provider infrastructure service or the CRN for a provider cloud service "
                           "instance. You can use command '{{.Command}}' to list the provider cloud and "
                           "infrastructure services that are qualified to be set as endpoint gateway target.",
                           {{"Command", "corvanecloud qv endpoint-gateway-targets"}}),
             true, true, "TARGET"))
QV_FLAG(EgwReservedIPsFlag,
        Alternatives({RepeatedText("reserved-ip-id",
                                   TranslateText("ID of the reserved IP to be bound to the endpoint gateway"), false,
                                   plugin::IsFeatureEnabled("RESERVED_IP"), "RESERVED_IP_ID"),
                      RepeatedText("new-reserved-ip",
                                   TranslateText("RESERVED_IP_JSON|@RESERVED_IP_JSON_FILE, new reserved ip "
                                                 "configuration in JSON or JSON file"),
                                   false, true, "NEW_RESERVED_IP")}))
QV_FLAG(EgwSecurityGroupsFlag, GetSecurityGroupsFlag("SECURITY_GROUP_TARGET_VPE"))
// The reserved IP of a bind or an unbind: the shared flag, required.
QV_FLAG(EgwReservedIPFlag, Text("reserved-ip-id", TranslateText("ID of the reserved IP address to be unbound."), true,
                                true, "RESERVED_IP_ID"))
QV_FLAG(EgwUnbindIPFlags, [] {
  // The unbind target may be named by address or by reserved IP ID. The two are alternatives, and
  // the composite as a whole is required.
  auto address = Text("address", TranslateText("The reserved IP address to be unbound."), false, true, "ADDRESS");
  CompositeSyntaxFlag c;
  c.Flags = {address, EgwReservedIPFlag()};
  c.Relationship = FlagsRelationship::Alternatives;
  c.Required = true;
  // The lambda is invoked at once, so the flag holds the built composite and not the lambda
  // itself.
  return SyntaxFlagPtr(Box(std::move(c)));
}())

constexpr ArgDef kEgw[] = {{.name = "ENDPOINT_GATEWAY", .description = "ID of the endpoint gateway.", .flag = EgwFlag}};
// is_slice lets the positional argument take several gateway IDs for delete.
constexpr ArgDef kEgws[] = {
    {.name = "ENDPOINT_GATEWAY", .description = "ID of the endpoint gateway.", .flag = EgwsFlag, .is_slice = true}};

constexpr FlagRef kEgwListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create has no positional argument. The VPC, target and every other input come from flags.
constexpr FlagRef kEgwCreateFlags[] = {RequiredVPCIDNameFlag, EgwTargetFlag,      EgwNameFlag,      EgwReservedIPsFlag,
                                       EgwSecurityGroupsFlag, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kEgwUpdateFlags[] = {EgwNewNameFlag, OutputFormatFlags};
// Delete and unbind carry ForceFlag. Bind, update and create do not.
constexpr FlagRef kEgwDeleteFlags[] = {OutputFormatFlags, ForceFlag};
constexpr FlagRef kEgwBindFlags[] = {EgwReservedIPFlag, OutputFormatFlags};
constexpr FlagRef kEgwUnbindFlags[] = {EgwUnbindIPFlags, ForceFlag};

// Ends with --vpc-id and a space, so each example appends its VPC ID literal right after it.
// Adjacent literals concatenate at compile time.
#define QV_EGW_CREATE "corvanecloud qv endpoint-gateway-create --vpc-id "
// Appends a --target CRN to the examples that use it.
#define QV_EGW_KMS \
  " --target "     \
  "crn:v1:velmora:public:kms:na-south:a/86e1130a970148348271c47ed80ac3f3:7372408d-b68a-47f5-b5e5-4b64390aebff::"
// The last three examples carry a when condition and are tied to their feature flags. The others
// have none.
constexpr ExampleDef kEgwCreateExamples[] = {
    {.command = QV_EGW_CREATE "417f1275-b11a-4077-8755-84e795bc3172" QV_EGW_KMS " --name myegw1",
     .purposes = {"Create endpoint gateway without binding reserved IP."}},
    {.command = QV_EGW_CREATE "4215db60-4515-4a5f-9822-341d8bea5985" QV_EGW_KMS
                              " --name myegw2 --new-reserved-ip '{\"subnet\": {\"id\": "
                              "\"a529e1b9-d4cf-48a0-a1bb-e9a1d32cb6e7\"}}'",
     .purposes = {"Create endpoint gateway with binding new reserved IP configuration that has only required subnet "
                  "ID data."}},
    {.command = QV_EGW_CREATE "4215db60-4515-4a5f-9822-341d8bea5985" QV_EGW_KMS
                              " --name myegw2 --new-reserved-ip '{\"subnet\": {\"id\": "
                              "\"a529e1b9-d4cf-48a0-a1bb-e9a1d32cb6e7\"},\"name\":\"my-reserved-ip1\","
                              "\"auto_delete\":false}'",
     .purposes = {"Create endpoint gateway with binding new reserved IP configuration with subnet ID, reserved IP "
                  "name, reserved IP auto_delete configuration."}},
    {.command = QV_EGW_CREATE "417f1275-b11a-4077-8755-84e795bc3172 --target corvane-ntp-server --name myegw3",
     .purposes = {"Create endpoint gateway with the provider infrastructure service 'corvane-ntp-server'."}},
    {.command = QV_EGW_CREATE "417f1275-b11a-4077-8755-84e795bc3172" QV_EGW_KMS
                              " --name myegw1 --security-group r006-dfd5e7a2-0f6d-47d3-b46a-567430f1d70c "
                              "--security-group r006-e60eba9b-7c88-49ae-b8e1-05bd76d39d66",
     .purposes = {"Create endpoint gateway with security groups."},
     .when = IfFeature("SECURITY_GROUP_TARGET_VPE")},
    {.command = QV_EGW_CREATE "4215db60-4515-4a5f-9822-341d8bea5985 --target my-instance-1 --name newEG1 "
                              "--new-reserved-ip '{\"subnet\": {\"id\": \"ab6599a8-12ac-4546-b983-8040458fd339\"}, "
                              "\"address\": \"34.218.28.200\", \"name\": \"myreservedip1\", \"auto_delete\": false}'",
     .purposes = {"Create endpoint gateway with binding specified new reserved IP configuration that has all of the "
                  "reserved IP configuration options."},
     .when = IfFeature("RESERVED_IP_PII")},
    {.command = QV_EGW_CREATE "417f1275-b11a-4077-8755-84e795bc3172 --target my-keyvarn-inst1 --name myegw1 "
                              "--reserved-ip-id 062d13f9-d46d-483d-bdc9-42c0326e73f0 --reserved-ip-id "
                              "6fcfb762-b9aa-41fa-9332-d228e76ee39b",
     .purposes = {"Create endpoint gateway with binding existing reserved IPs."},
     .when = IfFeature("RESERVED_IP")},
};
#undef QV_EGW_KMS
#undef QV_EGW_CREATE

// Reached as "endpoint-gateway target list". It uses only the plain output flags.
constexpr CommandDef kEgwTargetCommands[] = {
    {.name = "list",
     .description = "List all resources can be set as target for endpoint gateway in all regions",
     .aliases = {"egts"},
     .flags = kOutputFlags,
     .action = Call<&EndpointGateway::ListTargets>},
};

// Bind and unbind both take one gateway through kEgw. They differ only in how the reserved IP is
// named.
constexpr CommandDef kEgwReservedIPCommands[] = {
    {.name = "bind",
     .description = "Bind a reserved IP to an endpoint gateway",
     .aliases = {"egipb"},
     .args = kEgw,
     .flags = kEgwBindFlags,
     .action = Call<&EndpointGateway::BindIP>},
    {.name = "unbind",
     .description = "Unbind a reserved IP to an endpoint gateway",
     .aliases = {"egipu"},
     .args = kEgw,
     .flags = kEgwUnbindFlags,
     .action = Call<&EndpointGateway::UnbindIP>},
};

// The reserved-ip group is tied to RESERVED_IP through its when condition, and the whole tree's
// shown condition is tied to ENDPOINT_GATEWAY.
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
    {.name = "create",
     .description = "Create an endpoint gateway",
     .aliases = {"egc"},
     .flags = kEgwCreateFlags,
     .examples = kEgwCreateExamples,
     .action = Call<&EndpointGateway::Create>},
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
    {.name = "target", .subcommands = kEgwTargetCommands},
    {.name = "reserved-ip", .subcommands = kEgwReservedIPCommands, .when = IfFeature("RESERVED_IP")},
};

constexpr CommandDef kEgwTree[] = {{.name = "endpoint-gateway",
                                    .category = Category::Network,
                                    .subcommands = kEgwCommands,
                                    .shown = IfFeature("ENDPOINT_GATEWAY")}};

}  // namespace

// constinit makes the family constant-initialized, so it is ready before any dynamic
// initialization that might read it.
constinit const plugin::core::Family kEndpointGatewayFamily = {"endpoint-gateway", plugin::definitions::Pack<kEgwTree>};

}  // namespace qv::commands::endpoint_gateways

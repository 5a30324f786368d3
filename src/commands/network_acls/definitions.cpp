// The `network-acl` command tree and every definition of the family, as constant data.
// The legacy names (network-acls, network-acl-create, network-acl-rule-add, ...) are
// the registry's flattening of this same tree.
#include "commands/network_acls/definitions.hpp"

#include "commands/network_acls/network_acls.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::network_acls {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;
namespace cli = plugin::cli;

// The generation 2 condition, reused by every flag and command entry that exists only in that
// generation.
constexpr When kGen2 = InGeneration(2);

// ---- flags ----

// The rule a new or moved rule is inserted before; by name only with NAME_FLAG.
SyntaxFlagPtr MakeBeforeRuleFlags() {
  // The ID form is always offered, with RULE_ID as its value placeholder.
  std::vector<SyntaxFlagPtr> members{Text(
      "before-rule-id", TranslateText("ID of the rule that this rule is inserted before"), false, true, "RULE_ID")};
  // The name form is added only when the NAME_FLAG feature is enabled at the moment this function
  // runs.
  if (plugin::IsFeatureEnabled("NAME_FLAG"))
    members.push_back(Text("before-rule-name", TranslateText("The name of the rule that this rule is inserted before"),
                           false, true, "RULE_NAME"));
  // Alternatives bundles the members into one entry, so a flag list can include them all with a
  // single reference.
  return Alternatives(std::move(members));
}

// The rules of a new ACL: given, or copied from another ACL (by name with NAME_FLAG).
SyntaxFlagPtr MakeRulesFlags() {
  // Offers three ways to give the rules, and Create rejects more than one of them at run time.
  // source-acl-name passes the NAME_FLAG check where its siblings pass true, so that flag depends
  // on the feature.
  return Alternatives(
      {Text("rules", TranslateText("RULES_JSON|@RULES_JSON_FILE, rules for the ACL in JSON or JSON file"), false, true,
            "(RULES_JSON|@RULES_JSON_FILE)"),
       Text("source-acl-id", TranslateText("ID of the network ACL to copy rules from"), false, true),
       Text("source-acl-name", TranslateText("The name of the network ACL to copy rules from"), false,
            plugin::IsFeatureEnabled("NAME_FLAG"))});
}

// Each QV_FLAG names a flag definition used by the tables below. ACLFlag takes one network ACL by
// ID or name, while ACLsFlag takes several.
QV_FLAG(ACLFlag,
        GetIDNameFlag(TranslateText("ID of the network ACL."), TranslateText("Name of the network ACL."), true))
QV_FLAG(ACLsFlag,
        GetIDNamesFlag(TranslateText("ID of the network ACL."), TranslateText("Name of the network ACL."), true))
QV_FLAG(ACLNameFlag, GetNewNameFlag(TranslateText("Name of the network ACL."), false))
QV_FLAG(RulesFlags, MakeRulesFlags())
QV_FLAG(NewACLNameFlag, Text("name", TranslateText("New name of the network ACL"), true, true, "NEW_NAME"))

QV_FLAG(RuleFlag, GetIDNameFlag(TranslateText("ID of the rule."), TranslateText("Name of the rule."), true))
QV_FLAG(RulesIDFlag, GetIDNamesFlag(TranslateText("ID of the rule."), TranslateText("Name of the rule."), true))
// The flag forms of the arguments of add, with empty usages.
QV_FLAG(ActionArgFlag, Enum("action", "", true, ConvertArgToFlag(), {"allow", "deny"}))
QV_FLAG(DirectionArgFlag, Enum("direction", "", true, ConvertArgToFlag(), {"inbound", "outbound"}))
QV_FLAG(ProtocolArgFlag, Enum("protocol", "", true, ConvertArgToFlag(), {"all", "icmp", "tcp", "udp"}))
QV_FLAG(SourceArgFlag, Text("source", "", true, ConvertArgToFlag()))
QV_FLAG(DestArgFlag, Text("dest", "", true, ConvertArgToFlag()))

QV_FLAG(RuleNameFlag, Text("name", TranslateText("The name of the ACL rule"), false, true))
QV_FLAG(NewRuleNameFlag, Text("name", TranslateText("New name of the rule"), false, true, "NEW_NAME"))
QV_FLAG(DirectionFlag,
        Enum("direction", TranslateText("Direction of traffic to enforce."), false, true, {"inbound", "outbound"}))
QV_FLAG(ActionFlag, Enum("action", "", false, true, {"allow", "deny"}))
QV_FLAG(SourceFlag, Text("source", TranslateText("Source IP address or CIDR block"), false, true))
QV_FLAG(DestFlag, Text("dest", TranslateText("Destination IP address or CIDR block"), false, true))
QV_FLAG(ProtocolFlag,
        Enum("protocol", TranslateText("Protocol to enforce."), false, true, {"all", "icmp", "tcp", "udp"}))
QV_FLAG(ICMPTypeFlag,
        PlainInteger("icmp-type",
                     TranslateText("ICMP traffic type to allow. Valid values from 0 to 254. This option is "
                                   "specified only when protocol is set to icmp. If unspecified, all types are "
                                   "allowed")))
QV_FLAG(ICMPCodeFlag,
        PlainInteger("icmp-code",
                     TranslateText("ICMP traffic code to allow. Valid values from 0 to 255. This option is "
                                   "specified only when protocol is set to icmp. If unspecified, all codes are "
                                   "allowed")))
QV_FLAG(SourcePortMinFlag,
        Integer("source-port-min",
                TranslateText(
                    "Minimum source port number. Valid values are from 1 to 65535. This option is specified only when "
                    "protocol is set to tcp or udp"),
                1, "PORT_MIN"))
QV_FLAG(SourcePortMaxFlag,
        Integer("source-port-max",
                TranslateText(
                    "Maximum source port number. Valid values are from 1 to 65535. This option is specified only when "
                    "protocol is set to tcp or udp"),
                65535, "PORT_MAX"))
QV_FLAG(
    DestinationPortMinFlag,
    Integer("destination-port-min",
            TranslateText(
                "Minimum destination port number. Valid values are from 1 to 65535. This option is specified only when "
                "protocol is set to tcp or udp"),
            1, "PORT_MIN"))
QV_FLAG(
    DestinationPortMaxFlag,
    Integer("destination-port-max",
            TranslateText(
                "Maximum destination port number. Valid values are from 1 to 65535. This option is specified only when "
                "protocol is set to tcp or udp"),
            65535, "PORT_MAX"))
QV_FLAG(BeforeRuleFlags, MakeBeforeRuleFlags())

// ---- network ACLs ----

constexpr ArgDef kACL[] = {{.name = "ACL", .description = "ID of the network ACL.", .flag = ACLFlag}};
// is_slice lets delete take several ACLs in one command.
constexpr ArgDef kACLs[] = {
    {.name = "ACL", .description = "ID of the network ACL.", .flag = ACLsFlag, .is_slice = true}};
// In generation 1, an ACL is created from a name alone.
constexpr ArgDef kNewACLGen1[] = {{.name = "ACL_NAME", .description = "Name of the network ACL.", .flag = ACLNameFlag}};
// Generation 2 also takes the VPC. This matches Create, which gathers the VPC input only in
// generation 2.
constexpr ArgDef kNewACLGen2[] = {{.name = "ACL_NAME", .description = "Name of the network ACL.", .flag = ACLNameFlag},
                                  {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};

// The resource group or all-groups flags are listed for generation 2 only. List applies the same
// generation check when it calls BeginList.
constexpr FlagRef kListFlags[] = {{ResourceGroupOrAllFlags, kGen2}, OutputFormatFlags};
// RulesFlags brings rules and source-acl-id, plus source-acl-name when NAME_FLAG is enabled.
constexpr FlagRef kCreateFlags[] = {RulesFlags, {ResourceGroupFlags, kGen2}, OutputFormatFlags};
// Update offers only the new name, which Set requires to be non-empty.
constexpr FlagRef kUpdateFlags[] = {NewACLNameFlag, OutputFormatFlags};
// ForceFlag appears only in the delete flags, which both ACL delete and rule delete use.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// Builds the condition attached to each example through feature_off = !flags. Form(true, g) marks
// the flag style of generation g, and Form(false, g) marks the positional style.
constexpr When Form(bool flags, int generation) {
  // For example, Form(false, 2) applies when CONVERT_ARG_TO_FLAG is off and the generation is 2.
  return {.feature = "CONVERT_ARG_TO_FLAG", .feature_off = !flags, .generation = generation};
}

// These sample IDs are only text spliced into the example commands.
#define QV_ACL "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
#define QV_VPC "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// The rules sample is wrapped in single quotes so that a shell passes the whole JSON as one
// argument.
#define QV_RULES_JSON                                                                                        \
  "'[{ \"action\": \"allow\", \"destination\": \"192.168.0.0/24\", \"direction\": \"inbound\", \"source\": " \
  "\"10.0.0.0/24\",  \"protocol\": \"tcp\" }]'"
// Each use expands to four examples that share one condition: plain, copy from a source ACL,
// inline rules and JSON output. The words parameter carries the name and VPC in either positional
// or flag form.
#define QV_CREATE_EXAMPLES(words, cond)                                                                   \
  {.command = "corvanecloud qv network-acl-create " words, .when = cond},                                 \
      {.command = "corvanecloud qv network-acl-create " words " --source-acl-id " QV_ACL, .when = cond},  \
      {.command = "corvanecloud qv network-acl-create " words " --rules " QV_RULES_JSON, .when = cond}, { \
    .command = "corvanecloud qv network-acl-create " words " --output JSON", .when = cond                 \
  }
// Four forms times four examples give sixteen entries. Each form's words match its condition; for
// example, the --vpc-id words go with Form(true, 2).
constexpr ExampleDef kCreateExamples[] = {QV_CREATE_EXAMPLES("my-acl " QV_VPC, Form(false, 2)),
                                          QV_CREATE_EXAMPLES("--name my-acl --vpc-id " QV_VPC, Form(true, 2)),
                                          QV_CREATE_EXAMPLES("my-acl", Form(false, 1)),
                                          QV_CREATE_EXAMPLES("--name my-acl", Form(true, 1))};
#undef QV_CREATE_EXAMPLES
#undef QV_RULES_JSON

// The update prefix ends in a space so the ACL ID or --id can follow directly.
#define QV_UPDATE "corvanecloud qv network-acl-update "
// The two positional examples apply when CONVERT_ARG_TO_FLAG is off, and the two --id examples
// apply when it is on.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = QV_UPDATE QV_ACL " --name my-acl", .when = UnlessFeature("CONVERT_ARG_TO_FLAG")},
    {.command = QV_UPDATE QV_ACL " --name my-acl --output JSON", .when = UnlessFeature("CONVERT_ARG_TO_FLAG")},
    {.command = QV_UPDATE "--id " QV_ACL " --name my-acl", .when = IfFeature("CONVERT_ARG_TO_FLAG")},
    {.command = QV_UPDATE "--id " QV_ACL " --name my-acl --output JSON", .when = IfFeature("CONVERT_ARG_TO_FLAG")},
};
#undef QV_UPDATE

// ---- rules ----

constexpr std::string_view kActions[] = {"allow", "deny"};
// These lists give the accepted values of the positional arguments of add, and they match the
// values of the corresponding Enum flags.
constexpr std::string_view kDirections[] = {"inbound", "outbound"};
constexpr std::string_view kProtocols[] = {"all", "icmp", "tcp", "udp"};

// The rule commands take their ACL through ACLIDNameFlag rather than ACLFlag.
constexpr ArgDef kACLRule[] = {{.name = "ACL", .description = "ID of the network ACL.", .flag = ACLIDNameFlag},
                               {.name = "RULE", .description = "ID of the rule.", .flag = RuleFlag}};
// Only the rule group is a slice, so delete takes one ACL and several rules.
constexpr ArgDef kACLRules[] = {
    {.name = "ACL", .description = "ID of the network ACL.", .flag = ACLIDNameFlag},
    {.name = "RULE", .description = "ID of the rule.", .flag = RulesIDFlag, .is_slice = true}};
// The positional arguments of add, in order: ACL, action, direction, protocol, source and
// destination. Each has a flag counterpart used when arguments are converted to flags.
constexpr ArgDef kNewRule[] = {
    {.name = "ACL", .description = "ID of the network ACL.", .flag = ACLFlag},
    {.name = "ACTION", .flag = ActionArgFlag, .enums = kActions},
    {.name = "DIRECTION",
     .description = "Direction of traffic to enforce.",
     .flag = DirectionArgFlag,
     .enums = kDirections},
    {.name = "PROTOCOL", .description = "Protocol to enforce.", .flag = ProtocolArgFlag, .enums = kProtocols},
    {.name = "SOURCE", .description = "Source IP address or CIDR block", .flag = SourceArgFlag},
    {.name = "DESTINATION", .description = "Destination IP address or CIDR block", .flag = DestArgFlag}};

// Optional extras for add. According to their own usage texts, the ICMP flags apply only to icmp,
// and the port flags only to tcp and udp.
constexpr FlagRef kRuleAddFlags[] = {RuleNameFlag,           ICMPTypeFlag,      ICMPCodeFlag,
                                     SourcePortMinFlag,      SourcePortMaxFlag, DestinationPortMinFlag,
                                     DestinationPortMaxFlag, BeforeRuleFlags,   OutputFormatFlags};
// Protocol can be changed only in generation 1; every other field is offered in all generations.
constexpr FlagRef kRuleUpdateFlags[] = {NewRuleNameFlag,
                                        DirectionFlag,
                                        ActionFlag,
                                        BeforeRuleFlags,
                                        SourceFlag,
                                        DestFlag,
                                        {ProtocolFlag, InGeneration(1)},
                                        ICMPTypeFlag,
                                        ICMPCodeFlag,
                                        SourcePortMinFlag,
                                        SourcePortMaxFlag,
                                        DestinationPortMinFlag,
                                        DestinationPortMaxFlag,
                                        OutputFormatFlags};

// Expands to six add examples that share one condition. The literal "all", "icmp" or "tcp" follows
// proto directly, so " " gives a bare protocol word and " --protocol " gives the flag form.
#define QV_ADD_EXAMPLES(acl, allow, inbound, proto, source, dest, cond)                                               \
  {.command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "all" source dest, .when = cond},       \
      {.command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "all" source dest " --name my-acl", \
       .when = cond},                                                                                                 \
      {.command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "icmp" source dest                  \
                  " --icmp-type 8 --icmp-code 0",                                                                     \
       .when = cond},                                                                                                 \
      {.command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "tcp" source dest                   \
                  " --source-port-min 555  --source-port-max 666 --destination-port-min 11 --destination-port-max "   \
                  "55",                                                                                               \
       .when = cond},                                                                                                 \
      {.command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "all" source dest                   \
                  " --before-rule-id " QV_VPC,                                                                        \
       .when = cond},                                                                                                 \
  {                                                                                                                   \
    .command = "corvanecloud qv network-acl-rule-add " acl allow inbound proto "all" source dest " --output JSON",    \
    .when = cond                                                                                                      \
  }
constexpr ExampleDef kRuleAddExamples[] = {
    QV_ADD_EXAMPLES(QV_ACL, " allow", " inbound", " ", " 10.2.2.2", " 10.2.2.3", UnlessFeature("CONVERT_ARG_TO_FLAG")),
    QV_ADD_EXAMPLES("--id " QV_ACL, " --action allow", " --direction inbound", " --protocol ", " --source 10.2.2.2",
                    " --dest 10.2.2.3", IfFeature("CONVERT_ARG_TO_FLAG"))};
#undef QV_ADD_EXAMPLES

// Builds one positional update command in which only the protocol word varies; each example
// appends its extra flags after the destination.
#define QV_UPDATE_RULE(proto)                             \
  "corvanecloud qv network-acl-rule-update " QV_ACL       \
  " 8daca77a-4980-4d33-8f3e-7038797be8f9 --action allow " \
  "--direction inbound --protocol " proto " --source 10.2.2.2 --dest 10.2.2.3"
// Unlike the add examples, these entries set no .when.
constexpr ExampleDef kRuleUpdateExamples[] = {
    {.command = QV_UPDATE_RULE("all")},
    {.command = QV_UPDATE_RULE("all") " --name my-acl"},
    {.command = QV_UPDATE_RULE("icmp") " --icmp-type 8 --icmp-code 0"},
    {.command = QV_UPDATE_RULE("tcp") " --source-port-min 555 --source-port-max 666 --destination-port-min 11 "
                                      "--destination-port-max 55"},
    {.command = QV_UPDATE_RULE("all") " --before-rule-id " QV_VPC},
    {.command = QV_UPDATE_RULE("all") " --output JSON"},
};
#undef QV_UPDATE_RULE
#undef QV_VPC
#undef QV_ACL

// The rule subcommands. Each alias is an alternative name for the entry, and Call binds the entry
// to the NetworkACLs method that runs it.
constexpr CommandDef kRuleCommands[] = {
    {.name = "list",
     .description = "List all rules of a network ACL",
     .aliases = {"nwacl-rules"},
     .args = kACL,
     .flags = kOutputFlags,
     .action = Call<&NetworkACLs::ListRules>},
    {.name = "get",
     .description = "View details of a network ACL rule",
     .aliases = {"nwacl-rule"},
     .args = kACLRule,
     .flags = kOutputFlags,
     .action = Call<&NetworkACLs::GetRule>},
    {.name = "add",
     .description = "Add a rule to a network ACL",
     .aliases = {"nwacl-rulec"},
     .args = kNewRule,
     .flags = kRuleAddFlags,
     .examples = kRuleAddExamples,
     .action = Call<&NetworkACLs::CreateRule>},
    {.name = "update",
     .description = "Update a rule of a network ACL",
     .aliases = {"nwacl-ruleu"},
     .args = kACLRule,
     .flags = kRuleUpdateFlags,
     .examples = kRuleUpdateExamples,
     .action = Call<&NetworkACLs::SetRule>},
    {.name = "delete",
     .description = "Delete rules from a network ACL",
     .aliases = {"nwacl-ruled"},
     .args = kACLRules,
     .flags = kDeleteFlags,
     .action = Call<&NetworkACLs::DeleteRule>},
};

// ---- the tree ----

constexpr CommandDef kACLCommands[] = {
    {.name = "list",
     .description = "List all network ACLs",
     .aliases = {"nwacls"},
     .flags = kListFlags,
     .action = Call<&NetworkACLs::List>},
    {.name = "get",
     .description = "View details of a network ACL",
     .aliases = {"nwacl"},
     .args = kACL,
     .flags = kOutputFlags,
     .action = Call<&NetworkACLs::Get>},
    {.name = "create",
     .description = "Create a network ACL",
     .aliases = {"nwaclc"},
     .args = kNewACLGen1,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&NetworkACLs::Create>,
     .when = InGeneration(1)},
    {.name = "create",
     .description = "Create a network ACL",
     .aliases = {"nwaclc"},
     .args = kNewACLGen2,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&NetworkACLs::Create>,
     .when = kGen2},
    {.name = "update",
     .description = "Update a network ACL",
     .aliases = {"nwaclu"},
     .args = kACL,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&NetworkACLs::Set>},
    {.name = "delete",
     .description = "Delete network ACLs",
     .aliases = {"nwacld"},
     .args = kACLs,
     .flags = kDeleteFlags,
     .action = Call<&NetworkACLs::Delete>},
    {.name = "rule", .subcommands = kRuleCommands},
};

// The single root, network-acl, in the Network category. Its two create entries differ only in
// arguments and are chosen by generation, so each generation sees one create.
constexpr CommandDef kNetworkACLTree[] = {
    {.name = "network-acl", .category = Category::Network, .subcommands = kACLCommands}};

}  // namespace

// The exported family, in which Pack turns the constant tree into the form the registry loads.
constinit const plugin::core::Family kNetworkACLFamily = {"network-acl", plugin::definitions::Pack<kNetworkACLTree>};

}  // namespace qv::commands::network_acls

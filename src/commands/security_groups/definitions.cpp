// The `security-group` command tree and every definition of the family, as constant
// data. The legacy names (sgs, security-group-create, ...) are the registry's
// flattening of this same tree.
#include "commands/security_groups/definitions.hpp"

#include <type_traits>
#include "commands/security_groups/security_groups.hpp"

#include "plugin/cli/flags.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::security_groups {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;
namespace cli = plugin::cli;

// These two conditions are complementary on the same feature. Each example below carries one of
// them, so help shows either the positional-argument form or the flag form of a command, never
// both.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// `GroupFlag` names one group for get and update. `GroupsFlag` is its multi-value form, used by
// delete.
QV_FLAG(GroupFlag,
        GetIDNameFlag(TranslateText("ID of the security group."), TranslateText("Name of the security group."), true))
QV_FLAG(GroupsFlag,
        GetIDNamesFlag(TranslateText("ID of the security group."), TranslateText("Name of the security group."), true))
QV_FLAG(GroupNameFlag, GetNewNameFlag(TranslateText("Name of the security group."), false))
QV_FLAG(NewGroupNameFlag, Text("name", TranslateText("New name of the security group"), false, true, "NEW_NAME"))

// ---- rule flags ----

// An optional flag with one value, of framework kind D.
template <class D>
SyntaxFlagPtr Valued(std::string name, std::string usage, bool shown, int64_t default_value = 0) {
  // `Hidden` is the inverse of `shown`. It is set on the inner definition and again on the
  // wrapper, so both levels agree on whether help lists the flag.
  D d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  // Only a kind derived from `cli::IntFlagDefinition` receives `default_value`. For any other kind
  // the argument is dropped, which is why the string call for `remote-securitygroup-name` passes
  // none.
  if constexpr (std::is_base_of_v<cli::IntFlagDefinition, D>) d.Value = default_value;
  GenericSyntaxFlag g;
  g.Flag = cli::MakeFlag(std::move(d));
  g.Hidden = !shown;
  return Box(std::move(g));
}

// Wraps the members under one relationship. The remote pair below is marked `Alternatives` and the
// ICMP pair `Together`.
SyntaxFlagPtr Composite(std::vector<SyntaxFlagPtr> members, FlagsRelationship relationship) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = relationship;
  return Box(std::move(c));
}

// Offers two ways to give a rule's remote: the free `--remote` value, or a security group by name.
// The two are joined as alternatives.
SyntaxFlagPtr MakeRemotePair() {
  EnumSyntaxFlag remote;
  cli::StringFlagDefinition d;
  d.Name = "remote";
  d.Usage = TranslateText(
      "The set of network interfaces from which this rule allows traffic, Can be specified as either an "
      "REMOTE_ADDRESS, CIDR_BLOCK and SECURITY_GROUP_ID. If unspecified, then traffic is allowed from any source (or "
      "to any source, for outbound rules)");
  remote.Flag = cli::MakeFlag(std::move(d));
  // The three names describe the shapes the value may take. `HideEnumsInUsage` keeps them out of
  // the choice list, since the usage text already spells them out.
  remote.Enums = {"REMOTE_ADDRESS", "CIDR_BLOCK", "SECURITY_GROUP_ID"};
  remote.HideEnumsInUsage = true;
  // The by-name form is visible only while the `NAME_FLAG` feature is on. Otherwise `Valued` marks
  // it hidden, but it stays part of the pair.
  auto by_name = Valued<cli::StringFlagDefinition>(
      "remote-securitygroup-name",
      TranslateText("The security groups from which this rule will allow traffic (or to which, for outbound rules)"),
      plugin::IsFeatureEnabled("NAME_FLAG"));
  return Composite({Box(std::move(remote)), by_name}, FlagsRelationship::Alternatives);
}

SyntaxFlagPtr MakeICMPPair() {
  auto type = Valued<Int64Flag>(
      "icmp-type",
      TranslateText("ICMP traffic type to allow. Valid values from 0 to 254. This option is specified only when "
                    "protocol is set to icmp. If unspecified, all types are allowed"),
      true);
  // `Valued` hands back a boxed base pointer. It is cast back to the generic kind and copied so
  // `ForceOptionalBracket` can be set before boxing again. The cast matches because `Valued`
  // always boxes a `GenericSyntaxFlag`.
  GenericSyntaxFlag code = *std::static_pointer_cast<const GenericSyntaxFlag>(Valued<Int64Flag>(
      "icmp-code",
      TranslateText("ICMP traffic code to allow. Valid values from 0 to 255. This option is specified only when "
                    "protocol is set to icmp. If unspecified, all codes are allowed"),
      true));
  // Only the code gets the forced optional bracket. The type keeps the bracket the framework gives
  // by default.
  code.ForceOptionalBracket = true;
  return Composite({type, Box(std::move(code))}, FlagsRelationship::Together);
}

// Each `QV_FLAG` names a built flag so the argument and flag lists below can refer to it. The port
// flags pass 1 and 65535, the ends of the range their usage text states, as their integer
// defaults.
QV_FLAG(RemotePair, MakeRemotePair())
QV_FLAG(ICMPPair, MakeICMPPair())
QV_FLAG(PortMinFlag,
        Valued<cli::Int64FlagDefinition>("port-min",
                                         TranslateText("Minimum port number. Valid values are from 1 to 65535. This "
                                                       "option is specified only when protocol is set to tcp or udp. "
                                                       "If unspecified, all ports are allowed"),
                                         true, 1))
QV_FLAG(PortMaxFlag,
        Valued<cli::Int64FlagDefinition>("port-max",
                                         TranslateText("Maximum port number. Valid values are from 1 to 65535. This "
                                                       "option is specified only when protocol is set to tcp or udp. "
                                                       "If unspecified, all ports are allowed"),
                                         true, 65535))
QV_FLAG(UpdateDirectionFlag,
        Enum("direction", TranslateText("Direction of traffic to enforce."), false, true, {"inbound", "outbound"}))
QV_FLAG(ParentGroupFlag,
        GetIDNameFlag(TranslateText("ID of the security group."), TranslateText("Name of the security group."), true,
                      "security-group-id", "security-group-name"))
QV_FLAG(RuleFlag, GetIDOnlyFlag(TranslateText("ID of the security group rule."), true))
QV_FLAG(RulesFlag, GetIDsOnlyFlag(TranslateText("ID of the security group rule."), true))
QV_FLAG(NicFlag, GetNicIDWithInstanceNameFlag(TranslateText("ID of the network interface."),
                                              TranslateText("Name of the network interface."), true))
QV_FLAG(NicsFlag, GetIDsOnlyFlag(TranslateText("ID of the network interface."), true))
QV_FLAG(TargetFlag, GetIDOnlyFlag(TranslateText("ID of the target."), true))
QV_FLAG(TargetsFlag, GetIDsOnlyFlag(TranslateText("ID of the target."), true))

constexpr ArgDef kGroup[] = {{.name = "GROUP", .description = "ID of the security group.", .flag = GroupFlag}};
// `is_slice` lets delete take one or more groups through the single `GROUP` input.
constexpr ArgDef kGroups[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = GroupsFlag, .is_slice = true}};
// Create's two inputs, in order: the new group's name, then the VPC it belongs to.
constexpr ArgDef kNewGroup[] = {
    {.name = "GROUP_NAME", .description = "Name of the security group.", .flag = GroupNameFlag},
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};

// List can span all resource groups, while create targets one. Update takes only the new name.
// Delete is the only set with `ForceFlag`, and it is shared by the rule, interface and target
// removals below.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewGroupNameFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// A sample group ID. String-literal concatenation splices it into each example command, and it is
// undefined once the examples are done.
#define QV_SG "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// Four invocations appear once per form, eight entries in all. `kArgForm` and `kFlagForm` decide
// which half help shows.
constexpr ExampleDef kCreateExamples[] = {
    {.command = "corvanecloud qv security-group-create my-security-group " QV_SG, .when = kArgForm},
    {.command = "corvanecloud qv security-group-create my-security-group " QV_SG
                " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345",
     .when = kArgForm},
    {.command = "corvanecloud qv security-group-create my-security-group " QV_SG " --resource-group-name Default",
     .when = kArgForm},
    {.command = "corvanecloud qv security-group-create my-security-group " QV_SG " --output JSON", .when = kArgForm},
    {.command = "corvanecloud qv security-group-create --name my-security-group --vpc-id " QV_SG, .when = kFlagForm},
    {.command = "corvanecloud qv security-group-create --name my-security-group --vpc-id " QV_SG
                " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345",
     .when = kFlagForm},
    {.command = "corvanecloud qv security-group-create --name my-security-group --vpc-id " QV_SG
                " --resource-group-name Default",
     .when = kFlagForm},
    {.command = "corvanecloud qv security-group-create --name my-security-group --vpc-id " QV_SG " --output JSON",
     .when = kFlagForm},
};
// The same update written in each form. In flag form the group moves from the positional argument
// to `--id`.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv security-group-update " QV_SG " --name my-security-group-name --output JSON",
     .when = kArgForm},
    {.command = "corvanecloud qv security-group-update --id " QV_SG " --name my-security-group-name --output JSON",
     .when = kFlagForm},
};

// ---- rules ----

constexpr std::string_view kDirections[] = {"inbound", "outbound"};
// The accepted values of the `DIRECTION` and `PROTOCOL` inputs of rule add.
constexpr std::string_view kProtocols[] = {"all", "icmp", "tcp", "udp"};
// Get and update address one rule inside one group. The group goes through `ParentGroupFlag`,
// whose flag names are `security-group-id` and `security-group-name`, so `--id` is left for the
// rule, as the update examples show.
constexpr ArgDef kGroupRule[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
    {.name = "RULE_ID", .description = "ID of the security group rule.", .flag = RuleFlag}};
// Only the rule input is a slice, so delete removes several rules of a single group.
constexpr ArgDef kGroupRules[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
    {.name = "RULE_ID", .description = "ID of the security group rule.", .flag = RulesFlag, .is_slice = true}};
// Rule add names its group through `GroupFlag`, not `ParentGroupFlag`, so in flag form the group
// is `--id`, as the add examples show. Direction and protocol become flags in that form.
constexpr ArgDef kNewRule[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = GroupFlag},
    {.name = "DIRECTION",
     .description = "Direction of traffic to enforce.",
     .flag = TrafficDirectionFlag,
     .enums = kDirections},
    {.name = "PROTOCOL", .description = "Protocol to enforce.", .flag = TrafficProtocolFlag, .enums = kProtocols}};

// Add and update share the remote, ICMP and port flags. Update also takes `--direction` as a flag,
// since on add direction is a positional input.
constexpr FlagRef kRuleAddFlags[] = {RemotePair, ICMPPair, PortMinFlag, PortMaxFlag, OutputFormatFlags};
constexpr FlagRef kRuleUpdateFlags[] = {UpdateDirectionFlag, RemotePair,  ICMPPair,
                                        PortMinFlag,         PortMaxFlag, OutputFormatFlags};

// The command prefix spliced into each rule add example. It is undefined right after the array.
#define QV_ADD "corvanecloud qv security-group-rule-add "
// Four invocations per form: all traffic, ICMP with type and code, a remote, and a TCP port range
// with JSON output.
constexpr ExampleDef kRuleAddExamples[] = {
    {.command = QV_ADD QV_SG " inbound all", .when = kArgForm},
    {.command = QV_ADD QV_SG " inbound icmp --icmp-type 8 --icmp-code 0", .when = kArgForm},
    {.command = QV_ADD QV_SG " inbound all --remote 12.2.2.3", .when = kArgForm},
    {.command = QV_ADD QV_SG " inbound tcp --port-min 4 --port-max 22 --output JSON", .when = kArgForm},
    {.command = QV_ADD "--id " QV_SG " --direction inbound --protocol all", .when = kFlagForm},
    {.command = QV_ADD "--id " QV_SG " --direction inbound --protocol icmp --icmp-type 8 --icmp-code 0",
     .when = kFlagForm},
    {.command = QV_ADD "--id " QV_SG " --direction inbound --protocol all --remote 12.2.2.3", .when = kFlagForm},
    {.command = QV_ADD "--id " QV_SG " --direction inbound --protocol tcp --port-min 4 --port-max 22 --output JSON",
     .when = kFlagForm},
};
#undef QV_ADD
// A sample rule ID, reused with the sample group ID by the update, network interface and target
// examples.
#define QV_RULE "8daca77a-4980-4d33-8f3e-7038797be8f9"
// `QV_POS` and `QV_FLAGS` write the same base update in the two forms. The first gives the group
// and rule positionally, the second through `--security-group-id` and `--id`. Each example appends
// its options to one of them.
#define QV_POS "corvanecloud qv security-group-rule-update " QV_SG " " QV_RULE " --direction inbound"
#define QV_FLAGS \
  "corvanecloud qv security-group-rule-update --security-group-id " QV_SG " --id " QV_RULE " --direction inbound"
// Five variants per form, each built on the matching prefix.
constexpr ExampleDef kRuleUpdateExamples[] = {
    {.command = QV_POS, .when = kArgForm},
    {.command = QV_POS " --icmp-type 8 --icmp-code 0", .when = kArgForm},
    {.command = QV_POS " --port-min 4 --port-max 22 ", .when = kArgForm},
    {.command = QV_POS " --remote 12.2.2.3", .when = kArgForm},
    {.command = QV_POS " --output JSON", .when = kArgForm},
    {.command = QV_FLAGS, .when = kFlagForm},
    {.command = QV_FLAGS " --icmp-type 8 --icmp-code 0", .when = kFlagForm},
    {.command = QV_FLAGS " --port-min 4 --port-max 22 ", .when = kFlagForm},
    {.command = QV_FLAGS " --remote 12.2.2.3", .when = kFlagForm},
    {.command = QV_FLAGS " --output JSON", .when = kFlagForm},
};
#undef QV_FLAGS
#undef QV_POS

// ---- network interfaces and targets ----

constexpr ArgDef kGroupNic[] = {{.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
                                {.name = "NIC", .description = "ID of the network interface.", .flag = NicFlag}};
// `NIC` is a slice, so remove can detach several interfaces from one group in one call.
constexpr ArgDef kGroupNics[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
    {.name = "NIC", .description = "ID of the network interface.", .flag = NicsFlag, .is_slice = true}};
// Get and add work on one target of one group.
constexpr ArgDef kGroupTarget[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
    {.name = "TARGET", .description = "ID of the target.", .flag = TargetFlag}};
// The target input is a slice, so remove takes several targets of one group.
constexpr ArgDef kGroupTargets[] = {
    {.name = "GROUP", .description = "ID of the security group.", .flag = ParentGroupFlag},
    {.name = "TARGET", .description = "ID of the target.", .flag = TargetsFlag, .is_slice = true}};

// `QV_IDS` and `QV_FLAGS` now hold the two IDs in positional and flag form for the add examples.
// `QV_FLAGS` is redefined here after the `#undef` above. Its leading space joins it to a command
// prefix written without a trailing space.
#define QV_IDS QV_SG " " QV_RULE " --output JSON"
#define QV_FLAGS " --security-group-id " QV_SG " --id " QV_RULE " --output JSON"
// One example per form, matching the interface add command's `kGroupNic` inputs.
constexpr ExampleDef kNicAddExamples[] = {
    {.command = "corvanecloud qv security-group-network-interface-add " QV_IDS, .when = kArgForm},
    {.command = "corvanecloud qv security-group-network-interface-add" QV_FLAGS, .when = kFlagForm},
};
constexpr ExampleDef kTargetAddExamples[] = {
    {.command = "corvanecloud qv security-group-target-add " QV_IDS, .when = kArgForm},
    {.command = "corvanecloud qv security-group-target-add" QV_FLAGS, .when = kFlagForm},
};
#undef QV_FLAGS
#undef QV_IDS
#undef QV_RULE
#undef QV_SG

// Each entry's name is its place in the tree, and its alias is the flat command name. List takes
// one group. Get and add take a group and one interface. Remove takes a group and several
// interfaces, plus the force flag through `kDeleteFlags`.
constexpr CommandDef kNicCommands[] = {
    {.name = "list",
     .description = "List all network interfaces of a security group",
     .aliases = {"sg-nics"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::ListNics>},
    {.name = "get",
     .description = "View details of a network interface of a security group",
     .aliases = {"sg-nic"},
     .args = kGroupNic,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::GetNic>},
    {.name = "add",
     .description = "Add a network interface to a security group",
     .aliases = {"sg-nica"},
     .args = kGroupNic,
     .flags = kOutputFlags,
     .examples = kNicAddExamples,
     .action = Call<&SecurityGroups::CreateNic>},
    {.name = "remove",
     .description = "Remove network interfaces from a security group",
     .aliases = {"sg-nicd"},
     .args = kGroupNics,
     .flags = kDeleteFlags,
     .action = Call<&SecurityGroups::DeleteNic>},
};

// Hidden from help without the feature, but callable.
constexpr When kTargetsShown = IfFeature("SECURITY_GROUP_TARGET");
// Every entry carries `kTargetsShown`, so the whole target subtree's visibility follows the
// `SECURITY_GROUP_TARGET` feature.
constexpr CommandDef kTargetCommands[] = {
    {.name = "list",
     .description = "List all targets of a security group",
     .aliases = {"sg-ts"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::ListTargets>,
     .shown = kTargetsShown},
    {.name = "get",
     .description = "View details of a target of a security group",
     .aliases = {"sg-t"},
     .args = kGroupTarget,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::GetTarget>,
     .shown = kTargetsShown},
    {.name = "add",
     .description = "Add a target to a security group",
     .aliases = {"sg-ta"},
     .args = kGroupTarget,
     .flags = kOutputFlags,
     .examples = kTargetAddExamples,
     .action = Call<&SecurityGroups::CreateTarget>,
     .shown = kTargetsShown},
    {.name = "remove",
     .description = "Remove targets from a security group",
     .aliases = {"sg-td"},
     .args = kGroupTargets,
     .flags = kDeleteFlags,
     .action = Call<&SecurityGroups::DeleteTarget>,
     .shown = kTargetsShown},
};

// Add is the one command with `kNewRule`, so only it takes direction and protocol as inputs.
// Update finds the rule through `kGroupRule` and accepts a new direction as a flag.
constexpr CommandDef kRuleCommands[] = {
    {.name = "list",
     .description = "List all rules of a security group",
     .aliases = {"sg-rules"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::ListRules>},
    {.name = "get",
     .description = "View details of a security group rule",
     .aliases = {"sg-rule"},
     .args = kGroupRule,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::GetRule>},
    {.name = "add",
     .description = "Add a rule to a security group",
     .aliases = {"sg-rulec"},
     .args = kNewRule,
     .flags = kRuleAddFlags,
     .examples = kRuleAddExamples,
     .action = Call<&SecurityGroups::CreateRule>},
    {.name = "update",
     .description = "Update a rule of a security group",
     .aliases = {"sg-ruleu"},
     .args = kGroupRule,
     .flags = kRuleUpdateFlags,
     .examples = kRuleUpdateExamples,
     .action = Call<&SecurityGroups::UpdateRule>},
    {.name = "delete",
     .description = "Delete rules from a security group",
     .aliases = {"sg-ruled"},
     .args = kGroupRules,
     .flags = kDeleteFlags,
     .action = Call<&SecurityGroups::DeleteRule>},
};

// ---- the tree ----

constexpr CommandDef kGroupCommands[] = {
    {.name = "list",
     .description = "List all security groups",
     .aliases = {"sgs"},
     .flags = kListFlags,
     .action = Call<&SecurityGroups::List>},
    {.name = "get",
     .description = "View details of a security group",
     .aliases = {"sg"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&SecurityGroups::Get>},
    {.name = "create",
     .description = "Create a security group",
     .aliases = {"sgc"},
     .args = kNewGroup,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&SecurityGroups::Create>},
    {.name = "update",
     .description = "Update a security group",
     .aliases = {"sgu"},
     .args = kGroup,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&SecurityGroups::Set>},
    {.name = "delete",
     .description = "Delete security groups",
     .aliases = {"sgd"},
     .args = kGroups,
     .flags = kDeleteFlags,
     .action = Call<&SecurityGroups::Delete>},
    {.name = "rule", .subcommands = kRuleCommands},
    {.name = "network-interface", .subcommands = kNicCommands},
    {.name = "target", .description = "View and manage security group targets", .subcommands = kTargetCommands},
};

// The single root under the network category. Its subcommands hold the group actions and the rule,
// network-interface and target branches. Of the three branches, only target has its own
// description.
constexpr CommandDef kSecurityGroupTree[] = {
    {.name = "security-group", .category = Category::Network, .subcommands = kGroupCommands}};

}  // namespace

// `Pack` turns the constant tree into the family that `definitions.hpp` exports. `constinit`
// requires this initialization to be constant, so it cannot depend on runtime state.
constinit const plugin::core::Family kSecurityGroupFamily = {"security-group",
                                                             plugin::definitions::Pack<kSecurityGroupTree>};

}  // namespace qv::commands::security_groups

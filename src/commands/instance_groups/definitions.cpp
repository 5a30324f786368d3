// The `instance-group` command tree and every definition of the family, as constant
// data: the groups themselves, their managers with the managers' policies and scheduled
// actions, their memberships and the load balancer detach. The legacy names
// (instance-groups, instance-group-manager-policies, ...) are the registry's flattening
// of this same tree.
#include "commands/instance_groups/definitions.hpp"

#include "commands/instance_groups/instance_groups.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instance_groups {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;
namespace cli = plugin::cli;

// Every example carries one of these two conditions: the flag form is shown when
// CONVERT_ARG_TO_FLAG is on, the argument form when it is off, so each example list holds one set
// for each state.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// The fields of "... Range {{.Min}}-{{.Max}}" in a member-count usage.
plugin::Fields MemberRange() { return {{"Min", 1}, {"Max", 1000}}; }

// Builds a composite whose members must be given together; required defaults to false, so the
// whole group may be left out. LoadBalancerGroup uses it to bind lb-id, lb-pool-id and
// application-port.
SyntaxFlagPtr Together(std::vector<SyntaxFlagPtr> members, bool required = false) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = FlagsRelationship::Together;
  c.Required = required;
  return Box(std::move(c));
}

// ---- the arguments ----

QV_FLAG(GroupNameFlag, GetNewNameFlag(TranslateText("Name of the instance group."), false))
QV_FLAG(GroupFlag,
        GetIDNameFlag(TranslateText("ID of the instance group."), TranslateText("Name of the instance group."), true))
QV_FLAG(GroupsFlag,
        GetIDNamesFlag(TranslateText("ID of the instance group."), TranslateText("Name of the instance group."), true))
QV_FLAG(ParentGroupFlag, GetIDNameFlag(TranslateText("ID of the instance group."),
                                       TranslateText("Name of the instance group."), true, "group-id", "group-name"))
QV_FLAG(ManagerIDFlag, GetIDOnlyFlag(TranslateText("ID of the manager."), true))
QV_FLAG(ManagerIDsFlag, GetIDsOnlyFlag(TranslateText("ID of the manager."), true))
QV_FLAG(ParentManagerFlag, GetIDNameFlag(TranslateText("ID of the manager."), TranslateText("Name of the manager."),
                                         true, "manager-id", "manager-name"))
QV_FLAG(ActionIDFlag, GetIDOnlyFlag(TranslateText("ID of the action."), true))
QV_FLAG(ActionIDsFlag, GetIDsOnlyFlag(TranslateText("ID of the action."), true))
QV_FLAG(PolicyIDFlag, GetIDOnlyFlag(TranslateText("ID of the policy."), true))
QV_FLAG(PolicyIDsFlag, GetIDsOnlyFlag(TranslateText("ID of the policy."), true))
QV_FLAG(MemberFlag,
        GetIDNameFlag(TranslateText("ID of the membership."), TranslateText("Name of the membership."), true))
QV_FLAG(MembersFlag,
        GetIDNamesFlag(TranslateText("ID of the membership."), TranslateText("Name of the membership."), true))

constexpr ArgDef kGroupName[] = {
    {.name = "INSTANCE_GROUP_NAME", .description = "Name of the instance group.", .flag = GroupNameFlag}};
// A single group by ID or name; its flag-form examples pass the group as --id, since here the
// group is the command's own item.
constexpr ArgDef kGroup[] = {{.name = "INSTANCE_GROUP", .description = "ID of the instance group.", .flag = GroupFlag}};
// is_slice lets the last argument take several values; in this tree it appears only on delete
// commands, which can remove several items in one call.
constexpr ArgDef kGroups[] = {
    {.name = "INSTANCE_GROUP", .description = "ID of the instance group.", .flag = GroupsFlag, .is_slice = true}};
// When the group is the parent of another item its flag names become group-id and group-name,
// leaving --id free for the item itself, as in "--group-id G --id M".
constexpr ArgDef kParentGroup = {
    .name = "INSTANCE_GROUP", .description = "ID of the instance group.", .flag = ParentGroupFlag};
// Here the manager is the item and is taken by ID only through ManagerIDFlag; kParentManager below
// also accepts a name.
constexpr ArgDef kGroupManager[] = {kParentGroup,
                                    {.name = "MANAGER", .description = "ID of the manager.", .flag = ManagerIDFlag}};
constexpr ArgDef kGroupManagers[] = {
    kParentGroup, {.name = "MANAGER", .description = "ID of the manager.", .flag = ManagerIDsFlag, .is_slice = true}};
// As a parent the manager's flags become manager-id and manager-name, so an action or policy under
// it can use --id.
constexpr ArgDef kParentManager = {.name = "MANAGER", .description = "ID of the manager.", .flag = ParentManagerFlag};
// Three positions for one action: group, manager and the action ID.
constexpr ArgDef kGroupManagerAction[] = {
    kParentGroup, kParentManager, {.name = "ACTION", .description = "ID of the action.", .flag = ActionIDFlag}};
// Same as kGroupManagerAction, but ACTION takes several IDs for delete.
constexpr ArgDef kGroupManagerActions[] = {
    kParentGroup,
    kParentManager,
    {.name = "ACTION", .description = "ID of the action.", .flag = ActionIDsFlag, .is_slice = true}};
// Three positions for one policy, with the same renamed parent flags as actions.
constexpr ArgDef kGroupManagerPolicy[] = {
    kParentGroup, kParentManager, {.name = "POLICY", .description = "ID of the policy.", .flag = PolicyIDFlag}};
// Several policy IDs under one group and manager, used by policy delete.
constexpr ArgDef kGroupManagerPolicies[] = {
    kParentGroup,
    kParentManager,
    {.name = "POLICY", .description = "ID of the policy.", .flag = PolicyIDsFlag, .is_slice = true}};
// A membership under a group, taken by ID or name.
constexpr ArgDef kGroupMember[] = {kParentGroup,
                                   {.name = "MEMBER", .description = "ID of the membership.", .flag = MemberFlag}};
// Several memberships under one group, used by membership delete.
constexpr ArgDef kGroupMembers[] = {
    kParentGroup, {.name = "MEMBER", .description = "ID of the membership.", .flag = MembersFlag, .is_slice = true}};

// ---- groups ----

SyntaxFlagPtr LoadBalancerGroup(bool plugin_port) {
  // Create uses a PlainInteger with no default, while update uses an Integer whose default is 0;
  // both share the same name and usage text.
  auto port =
      plugin_port
          ? PlainInteger("application-port", TranslateText("The application port to route load balancer traffic"),
                         false, "APPLICATION_PORT")
          : Integer("application-port", TranslateText("The application port to route load balancer traffic"), 0,
                    "APPLICATION_PORT");
  // The pool ID, the load balancer ID and the port belong to one Together group, so giving one of
  // them alone is refused by the group's rule.
  return Together({Text("lb-id", TranslateText("ID of the load balancer"), false, true, "LB_ID"),
                   Text("lb-pool-id", TranslateText("ID of the load balancer pool"), false, true, "LB_POOL_ID"), port});
}
// A composite of a single flag, used only to carry Required: create builds it with true, so
// subnets must be given, and update with false.
SyntaxFlagPtr SubnetIDs(bool required) {
  CompositeSyntaxFlag c;
  c.Flags = {Text("subnet-ids", TranslateText("Comma-separated IDs of subnets"), false, true, "IDS")};
  c.Required = required;
  return Box(std::move(c));
}
QV_FLAG(CreateTemplateFlag,
        Text("instance-template", TranslateText("ID of an instance template"), true, true, "INSTANCE_TEMPLATE"))
QV_FLAG(UpdateTemplateFlag,
        Text("instance-template", TranslateText("ID of an instance template"), false, true, "INSTANCE_TEMPLATE"))
QV_FLAG(MembershipCountFlag,
        Integer("membership-count", TranslateText("The membership count of the instance group"), 0, "MEMBERSHIP_COUNT"))
QV_FLAG(CreateSubnetsFlag, SubnetIDs(true))
QV_FLAG(UpdateSubnetsFlag, SubnetIDs(false))
QV_FLAG(CreateLBFlag, LoadBalancerGroup(true))
QV_FLAG(UpdateLBFlag, LoadBalancerGroup(false))
QV_FLAG(NewGroupNameFlag, Text("name", TranslateText("New name of the instance group"), false, true, "NEW_NAME"))

constexpr FlagRef kGroupListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create and update share MembershipCountFlag; subnets and load balancer take the create or update
// variants built above, only create takes a resource group, and only update takes a new name.
constexpr FlagRef kGroupCreateFlags[] = {CreateTemplateFlag, MembershipCountFlag, CreateSubnetsFlag,
                                         CreateLBFlag,       ResourceGroupFlags,  OutputFormatFlags};
// Update has no ResourceGroupFlags, so the group stays in its resource group; NewGroupNameFlag
// supplies the rename.
constexpr FlagRef kGroupUpdateFlags[] = {UpdateTemplateFlag, MembershipCountFlag, UpdateSubnetsFlag,
                                         NewGroupNameFlag,   UpdateLBFlag,        OutputFormatFlags};
// Group delete and action delete also take --output; the manager, policy, membership, memberships
// and load-balancer deletes take only --force.
constexpr FlagRef kDeleteWithOutputFlags[] = {OutputFormatFlags, ForceFlag};
constexpr FlagRef kForceOnly[] = {ForceFlag};

// Sample IDs spliced into the group examples by literal concatenation; both are #undef'd once
// those examples are built.
#define QV_ID "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
#define QV_SUB "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// For example QV_GROUP_CREATE("group-name", " --membership-count 2") yields the create command
// with the name, the template ID, the same subnet ID twice joined by a comma, then the tail.
#define QV_GROUP_CREATE(name, rest) \
  "corvanecloud qv instance-group-create " name " --instance-template " QV_ID " --subnet-ids " QV_SUB "," QV_SUB rest
// Expands to four entries under one condition: plain, with a membership count, with JSON output,
// and with a load balancer, pool and application port.
#define QV_GROUP_CREATE_EXAMPLES(name, cond)                                               \
  {.command = QV_GROUP_CREATE(name, ""), .when = cond},                                    \
      {.command = QV_GROUP_CREATE(name, " --membership-count 2"), .when = cond},           \
      {.command = QV_GROUP_CREATE(name, " --output JSON"), .when = cond}, {                \
    .command = QV_GROUP_CREATE(name, " --lb-id " QV_ID                                     \
                                     " --lb-pool-id d728d126-f2b9-48e8-ab67-16bb694b88f2 " \
                                     "--application-port 2323"),                           \
    .when = cond                                                                           \
  }
// Eight entries: four with the positional name under kArgForm and four with --name under
// kFlagForm, so exactly four are shown in either feature state.
constexpr ExampleDef kGroupCreateExamples[] = {QV_GROUP_CREATE_EXAMPLES("group-name", kArgForm),
                                               QV_GROUP_CREATE_EXAMPLES("--name group-name", kFlagForm)};
// The id part is either the bare ID for the argument form or "--id ID" for the flag form.
#define QV_GROUP_UPDATE(id, rest) "corvanecloud qv instance-group-update " id rest
// The load-balancer tail shared by both update forms; every flag of the Together group is present.
#define QV_LB_UPDATE " --lb-id " QV_ID " --lb-pool-id d728d126-f2b9-48e8-ab67-16bb694b88f3 --application-port 80"
// Five argument-form and four flag-form entries; the membership-count example exists only in the
// argument form.
constexpr ExampleDef kGroupUpdateExamples[] = {
    {.command = QV_GROUP_UPDATE(QV_ID, " --name new-name --instance-template " QV_ID), .when = kArgForm},
    {.command = QV_GROUP_UPDATE(QV_ID, " --membership-count 2"), .when = kArgForm},
    {.command = QV_GROUP_UPDATE(QV_ID, " --subnet-ids " QV_SUB "," QV_SUB " "), .when = kArgForm},
    {.command = QV_GROUP_UPDATE(QV_ID, " --name new-name --output JSON"), .when = kArgForm},
    {.command = QV_GROUP_UPDATE(QV_ID, QV_LB_UPDATE), .when = kArgForm},
    {.command = QV_GROUP_UPDATE("--id " QV_ID, " --name new-name --instance-template " QV_ID), .when = kFlagForm},
    {.command = QV_GROUP_UPDATE("--id " QV_ID, " --subnet-ids " QV_SUB "," QV_SUB " "), .when = kFlagForm},
    {.command = QV_GROUP_UPDATE("--id " QV_ID, " --name new-name --output JSON"), .when = kFlagForm},
    {.command = QV_GROUP_UPDATE("--id " QV_ID, QV_LB_UPDATE), .when = kFlagForm},
};
#undef QV_LB_UPDATE
#undef QV_GROUP_UPDATE
#undef QV_GROUP_CREATE_EXAMPLES
#undef QV_GROUP_CREATE
#undef QV_SUB
#undef QV_ID

// ---- managers ----

QV_FLAG(ManagerTypeFlag, Enum("manager-type", TranslateText("The type of instance group manager."), false,
                              plugin::IsFeatureEnabled("AUTOSCALE_SCHEDULED"), {"autoscale", "scheduled"}, "autoscale"))
QV_FLAG(CreateWindowFlag,
        Integer("aggregation-window",
                TranslateText("The time window in seconds to aggregate metrics prior to evaluation. Range 90-600. "
                              "Divisible by 30."),
                90))
QV_FLAG(CreateCooldownFlag,
        Integer("cooldown",
                TranslateText("The duration of time in seconds to pause further scale actions after scaling has taken "
                              "place. Range 120-3600."),
                300))
QV_FLAG(UpdateWindowFlag,
        PlainInteger("aggregation-window",
                     TranslateText("The time window in seconds to aggregate metrics prior to evaluation. Range 90-600. "
                                   "Divisible by 30.")))
QV_FLAG(UpdateCooldownFlag,
        PlainInteger("cooldown", TranslateText("The duration of time in seconds to pause further scale actions after "
                                               "scaling has taken place. Range 120-3600.")))
SyntaxFlagPtr GetMaxMembersFlag(bool required) {
  // The usage is filled from MemberRange, giving "Range 1-1000", and required comes from the
  // caller, so create and update share one builder.
  return PlainInteger(
      "max-members",
      TranslateText("The maximum number of members in a managed instance group. Range {{.Min}}-{{.Max}}",
                    MemberRange()),
      required);
}
// Max members is required on create only while AUTOSCALE_SCHEDULED is off; with it on, a scheduled
// manager can be created without one, as ScheduledManagerExamples shows.
QV_FLAG(CreateMaxMembersFlag, GetMaxMembersFlag(!plugin::IsFeatureEnabled("AUTOSCALE_SCHEDULED")))
QV_FLAG(UpdateMaxMembersFlag, GetMaxMembersFlag(false))
QV_FLAG(MinMembersFlag,
        PlainInteger("min-members",
                     TranslateText("The minimum number of members in a managed instance group. Range {{.Min}}-{{.Max}}",
                                   MemberRange())))
QV_FLAG(ManagerNameFlag, Text("name", TranslateText("Name of the manager"), false, true))
QV_FLAG(NewManagerNameFlag,
        Text("name", TranslateText("New name of the instance group manager"), false, true, "NEW_NAME"))
QV_FLAG(CreateManagementFlag,
        Enum("management-enabled",
             TranslateText("If set to false, the manager will not manipulate the instance group."), false, true,
             {"true", "false"}, "true"))
QV_FLAG(UpdateManagementFlag,
        Enum("management-enabled",
             TranslateText("If set to false, the manager will not manipulate the instance group."), false, true,
             {"true", "false"}))

constexpr FlagRef kManagerCreateFlags[] = {ManagerTypeFlag,      CreateWindowFlag, CreateCooldownFlag,
                                           CreateMaxMembersFlag, MinMembersFlag,   ManagerNameFlag,
                                           CreateManagementFlag, OutputFormatFlags};
// Update has no manager type; its window and cooldown are plain integers with no default, while
// create's come with 90 and 300.
constexpr FlagRef kManagerUpdateFlags[] = {UpdateWindowFlag, UpdateCooldownFlag,   UpdateMaxMembersFlag,
                                           MinMembersFlag,   UpdateManagementFlag, NewManagerNameFlag,
                                           OutputFormatFlags};

// Sample group and manager IDs shared by the manager, policy, action and membership examples until
// the #undef after the membership section.
#define QV_GROUP "2251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
#define QV_MGR "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// The group is the command's item here, so it is passed either positionally or as --id.
#define QV_CREATE_MGR(group, rest) "corvanecloud qv instance-group-manager-create " group rest
// Three entries per form, each with --max-members 20; the third adds the count, cooldown, window
// and name flags.
constexpr ExampleDef kManagerCreateExamples[] = {
    {.command = QV_CREATE_MGR(QV_GROUP, " --max-members 20"), .when = kArgForm},
    {.command = QV_CREATE_MGR(QV_GROUP, " --max-members 20 --output JSON"), .when = kArgForm},
    {.command = QV_CREATE_MGR(QV_GROUP,
                              " --max-members 20 --min-members 2 --cooldown 400 --aggregation-window 120 "
                              "--name my--autoscale-manager --management-enabled false"),
     .when = kArgForm},
    {.command = QV_CREATE_MGR("--id " QV_GROUP, " --max-members 20"), .when = kFlagForm},
    {.command = QV_CREATE_MGR("--id " QV_GROUP, " --max-members 20 --output JSON"), .when = kFlagForm},
    {.command = QV_CREATE_MGR("--id " QV_GROUP,
                              " --max-members 20 --min-members 2 --cooldown 400 "
                              "--aggregation-window 120 --name my--autoscale-manager"),
     .when = kFlagForm},
};
// Built at run time through examples_of rather than as constant data, because it depends on two
// feature states and joins std::string values; it returns nothing when AUTOSCALE_SCHEDULED is off
// and uses "--id" plus the group when CONVERT_ARG_TO_FLAG is on.
std::vector<Example> ScheduledManagerExamples() {
  if (!plugin::IsFeatureEnabled("AUTOSCALE_SCHEDULED")) return {};
  const std::string group = plugin::IsFeatureEnabled("CONVERT_ARG_TO_FLAG") ? "--id " QV_GROUP : QV_GROUP;
  return {{.Command = "corvanecloud qv instance-group-manager-create " + group +
                      " --name my-scheduled-manager --manager-type scheduled",
           .Purposes = {}}};
}
// The argument form gives group and manager positionally; the flag form uses --group-id and --id,
// matching the renamed parent flag of kParentGroup.
#define QV_UPDATE_MGR(rest) "corvanecloud qv instance-group-manager-update " QV_GROUP " " QV_MGR rest
#define QV_UPDATE_MGR_FLAGS(rest) \
  "corvanecloud qv instance-group-manager-update --group-id " QV_GROUP " --id " QV_MGR rest
// Seven argument-form and six flag-form entries, one changed setting each apart from the JSON
// ones; only the argument form has a --name example.
constexpr ExampleDef kManagerUpdateExamples[] = {
    {.command = QV_UPDATE_MGR(" --aggregation-window 120"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --cooldown 400"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --max-members 20"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --min-members 2"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --management-enabled false --output JSON"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --management-enabled false"), .when = kArgForm},
    {.command = QV_UPDATE_MGR(" --name new_name"), .when = kArgForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --management-enabled false"), .when = kFlagForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --aggregation-window 120"), .when = kFlagForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --cooldown 400"), .when = kFlagForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --max-members 20"), .when = kFlagForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --min-members 2"), .when = kFlagForm},
    {.command = QV_UPDATE_MGR_FLAGS(" --management-enabled false --output JSON"), .when = kFlagForm},
};
#undef QV_UPDATE_MGR_FLAGS
#undef QV_UPDATE_MGR
#undef QV_CREATE_MGR

// ---- policies ----

SyntaxFlagPtr MetricTypeFlag(bool required) {
  // Built by hand instead of through Enum so HideEnumsInUsage can be set: the usage text already
  // names the four values with their units, so listing them again would repeat it.
  EnumSyntaxFlag e;
  cli::StringFlagDefinition d;
  d.Name = "metric-type";
  d.Usage = TranslateText(
      "The type of metric to be evaluated: cpu (utilization percent), memory (utilization percent), network_in "
      "(Mbps), network_out (Mbps).");
  e.Flag = cli::MakeFlag(std::move(d));
  e.Required = required;
  e.Enums = {"cpu", "memory", "network_in", "network_out"};
  e.HideEnumsInUsage = true;
  return Box(std::move(e));
}
// The metric type is required on create and optional on update; both accept the same four values.
QV_FLAG(CreateMetricTypeFlag, MetricTypeFlag(true))
QV_FLAG(UpdateMetricTypeFlag, MetricTypeFlag(false))
QV_FLAG(CreateMetricValueFlag,
        PlainInteger("metric-value", TranslateText("The metric value to be evaluated"), true, "METRIC_VALUE"))
QV_FLAG(UpdateMetricValueFlag,
        Integer("metric-value", TranslateText("The metric value to be evaluated"), 0, "METRIC_VALUE"))
QV_FLAG(PolicyNameFlag, Text("name", TranslateText("Name of the policy"), false, true, "NAME"))
QV_FLAG(NewPolicyNameFlag,
        Text("name", TranslateText("New name of the instance group manager policy"), false, true, "NEW_NAME"))

constexpr FlagRef kPolicyCreateFlags[] = {CreateMetricTypeFlag, CreateMetricValueFlag, PolicyNameFlag,
                                          OutputFormatFlags};
// Update takes a new name and an Integer metric value with default 0, while create's value is a
// required PlainInteger.
constexpr FlagRef kPolicyUpdateFlags[] = {UpdateMetricTypeFlag, UpdateMetricValueFlag, NewPolicyNameFlag,
                                          OutputFormatFlags};

// Every create example sets metric type cpu and value 50, then appends its tail.
#define QV_PCREATE(head, rest) \
  "corvanecloud qv instance-group-manager-policy-create " head " --metric-type cpu --metric-value 50" rest
// Three entries per form: plain, with JSON output, and with a name.
#define QV_PCREATE_EXAMPLES(head, cond)                                                                             \
  {.command = QV_PCREATE(head, ""), .when = cond}, {.command = QV_PCREATE(head, " --output JSON"), .when = cond}, { \
    .command = QV_PCREATE(head, " --name new_name"), .when = cond                                                   \
  }
// The argument form passes group and manager positionally; the flag form uses --group-id and --id,
// since the manager is the parent item's owner here.
constexpr ExampleDef kPolicyCreateExamples[] = {QV_PCREATE_EXAMPLES(QV_GROUP " " QV_MGR, kArgForm),
                                                QV_PCREATE_EXAMPLES("--group-id " QV_GROUP " --id " QV_MGR, kFlagForm)};
// A sample policy ID, used only by the update examples below.
#define QV_POLICY "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8"
#define QV_PUPDATE(rest) "corvanecloud qv instance-group-manager-policy-update " QV_GROUP " " QV_MGR " " QV_POLICY rest
// Three IDs in flag form, --group-id, --manager-id and --id, matching the two renamed parent flags
// of kGroupManagerPolicy.
#define QV_PUPDATE_FLAGS(rest)                                                                        \
  "corvanecloud qv instance-group-manager-policy-update --group-id " QV_GROUP " --manager-id " QV_MGR \
  " --id " QV_POLICY rest
// Four entries per form, changing metric value, metric type, both with JSON, or type with a name.
constexpr ExampleDef kPolicyUpdateExamples[] = {
    {.command = QV_PUPDATE(" --metric-value 50"), .when = kArgForm},
    {.command = QV_PUPDATE(" --metric-type cpu"), .when = kArgForm},
    {.command = QV_PUPDATE(" --metric-value 50 --metric-type cpu --output JSON"), .when = kArgForm},
    {.command = QV_PUPDATE(" --metric-type cpu --name policy-name"), .when = kArgForm},
    {.command = QV_PUPDATE_FLAGS(" --metric-value 50"), .when = kFlagForm},
    {.command = QV_PUPDATE_FLAGS(" --metric-type cpu"), .when = kFlagForm},
    {.command = QV_PUPDATE_FLAGS(" --metric-type cpu --name policy-name"), .when = kFlagForm},
    {.command = QV_PUPDATE_FLAGS(" --metric-value 50 --metric-type cpu --output JSON"), .when = kFlagForm},
};
#undef QV_PUPDATE_FLAGS
#undef QV_PUPDATE
#undef QV_PCREATE_EXAMPLES
#undef QV_PCREATE

// ---- scheduled actions ----

SyntaxFlagPtr ScheduleFlag(bool required) {
  // run-at and cron are grouped in one composite whose Required comes from the caller;
  // CreateAction itself checks at run time that one of them is non-empty and that the two are not
  // both typed.
  CompositeSyntaxFlag c;
  c.Flags = {
      Text("run-at",
           TranslateText("The date and time specified for the scheduled action. It should be in ISO 8601 "
                         "format like '2024-03-05T15:31:50.701Z' or '2024-03-05T15:31:50.701+8:00'"),
           false, true, "RUN_AT"),
      Text("cron", TranslateText("The cron specification for a recurring scheduled action."), false, true, "CRON")};
  c.Required = required;
  return Box(std::move(c));
}
// Shared by both the create and update targets, so the membership count has one usage text.
SyntaxFlagPtr ActionMembershipFlag() {
  return PlainInteger("membership-count",
                      TranslateText("The number of members the instance group should have at the scheduled time"),
                      false, "MEMBERSHIP_COUNT");
}
// Offers membership-count or a Together group of counts, the same split the exclusive checks in
// CreateAction and SetAction apply. On create the group is max-members (marked required),
// min-members and target-manager; on update only min-members and max-members, both optional.
SyntaxFlagPtr ActionTargetsOnce(bool create) {
  std::vector<SyntaxFlagPtr> counts;
  if (create) {
    counts = {PlainInteger("max-members",
                           TranslateText("The maximum number of members in a managed instance group. Range "
                                         "{{.Min}}-{{.Max}}",
                                         MemberRange()),
                           true, "MAX_MEMBERS"),
              PlainInteger("min-members",
                           TranslateText("The minimum number of members in a managed instance group. Range "
                                         "{{.Min}}-{{.Max}}",
                                         MemberRange()),
                           false, "MIN_MEMBERS"),
              Text("target-manager",
                   TranslateText("ID of the target autoscale manager to be updated by the scheduled "
                                 "action."),
                   false, false, "TARGET_MANAGER")};
  } else {
    counts = {PlainInteger("min-members",
                           TranslateText("The minimum number of members the instance group should have at "
                                         "the scheduled time. Range {{.Min}}-{{.Max}}",
                                         MemberRange()),
                           false, "MIN_MEMBERS"),
              PlainInteger("max-members",
                           TranslateText("The maximum number of members the instance group should have at "
                                         "the scheduled time. Range {{.Min}}-{{.Max}}",
                                         MemberRange()),
                           false, "MAX_MEMBERS")};
  }
  // Alternatives makes the single membership count and the count group a choice of one.
  return Alternatives({ActionMembershipFlag(), Together(std::move(counts))});
}
QV_FLAG(CreateScheduleFlag, ScheduleFlag(false))
QV_FLAG(UpdateScheduleFlag, ScheduleFlag(true))
QV_FLAG(CreateActionTargetsFlag, ActionTargetsOnce(true))
QV_FLAG(UpdateActionTargetsFlag, ActionTargetsOnce(false))
QV_FLAG(ActionNameFlag, Text("name", TranslateText("Name of the action"), false, true, "NAME"))
QV_FLAG(NewActionNameFlag,
        Text("name", TranslateText("New name of the instance group manager action"), false, true, "NEW_NAME"))

constexpr FlagRef kActionCreateFlags[] = {CreateScheduleFlag, CreateActionTargetsFlag, ActionNameFlag,
                                          OutputFormatFlags};
// Update swaps in the update schedule and targets, and a new-name flag in place of the name.
constexpr FlagRef kActionUpdateFlags[] = {UpdateScheduleFlag, UpdateActionTargetsFlag, NewActionNameFlag,
                                          OutputFormatFlags};

#define QV_ACREATE(head, rest) "corvanecloud qv instance-group-manager-action-create " head rest
// Four entries per condition: two one-time runs with --run-at and two recurring runs with --cron,
// each either setting max and min counts or a membership count, each with its own purpose text.
#define QV_ACREATE_EXAMPLES(head, year, cond)                                                                    \
  {.command = QV_ACREATE(head, " --run-at '" year "-10-28T21:13:32+08:00' --max-members 20 --min-members 10"),   \
   .purposes = {"Create a one-time scheduled action to update the instance group autoscale manager."},           \
   .when = cond},                                                                                                \
      {.command =                                                                                                \
           QV_ACREATE(head, " --run-at '" year "-10-28T21:13:32+08:00' --membership-count 10 --name my-action"), \
       .purposes = {"Create a one-time scheduled action to update the instance group."},                         \
       .when = cond},                                                                                            \
      {.command = QV_ACREATE(head, " --cron '*/5 1,2,3 * * *' --max-members 20 --min-members 5 --output JSON"),  \
       .purposes = {"Create a recurring scheduled action with cron specification to update the instance group "  \
                    "autoscale manager."},                                                                       \
       .when = cond},                                                                                            \
  {                                                                                                              \
    .command = QV_ACREATE(head, " --cron '*/5 1,2,3 * * *' --membership-count 10 --name my-action"),             \
    .purposes = {"Create a recurring scheduled action with cron specification to update the instance group."},   \
    .when = cond                                                                                                 \
  }
// The argument form passes group and manager positionally; the flag form uses --group-id and --id.
constexpr ExampleDef kActionCreateExamples[] = {
    QV_ACREATE_EXAMPLES(QV_GROUP " " QV_MGR, "2024", kArgForm),
    QV_ACREATE_EXAMPLES("--group-id " QV_GROUP " --id " QV_MGR, "2020", kFlagForm)};
// Five entries per condition, changing the name, the two counts, the membership count with JSON,
// the run time, or the cron text.
#define QV_AUPDATE_EXAMPLES(head, cond)                                                                                \
  {.command = "corvanecloud qv instance-group-manager-action-update " head " --name updatedName", .when = cond},       \
      {.command = "corvanecloud qv instance-group-manager-action-update " head " --max-members 20 --min-members 5",    \
       .when = cond},                                                                                                  \
      {.command = "corvanecloud qv instance-group-manager-action-update " head " --membership-count 10 --output JSON", \
       .when = cond},                                                                                                  \
      {.command = "corvanecloud qv instance-group-manager-action-update " head " --run-at 2020-10-28T21:13:32+08:00",  \
       .when = cond},                                                                                                  \
  {                                                                                                                    \
    .command = "corvanecloud qv instance-group-manager-action-update " head " --cron '*/5 1,2,3 * * *'", .when = cond  \
  }
// The argument form passes three positional IDs; the flag form uses --group-id, --manager-id and
// --id.
constexpr ExampleDef kActionUpdateExamples[] = {
    QV_AUPDATE_EXAMPLES(QV_GROUP " " QV_MGR " " QV_POLICY, kArgForm),
    QV_AUPDATE_EXAMPLES("--group-id " QV_GROUP " --manager-id " QV_MGR " --id " QV_POLICY, kFlagForm)};
#undef QV_AUPDATE_EXAMPLES
#undef QV_ACREATE_EXAMPLES
#undef QV_ACREATE

// ---- memberships ----

QV_FLAG(DeleteInstanceFlag, Enum("delete_instance_on_membership_delete",
                                 TranslateText("If set to true, deleting membership will delete the instance."), false,
                                 false, {"true", "false"}))
QV_FLAG(NewMemberNameFlag,
        Text("name", TranslateText("New name of the instance group membership"), false, true, "NEW_NAME"))
constexpr FlagRef kMemberUpdateFlags[] = {DeleteInstanceFlag, NewMemberNameFlag, OutputFormatFlags};

// Two entries that carry no condition.
constexpr ExampleDef kMemberUpdateExamples[] = {
    {.command = "corvanecloud qv instance-group-membership-update " QV_GROUP " " QV_MGR " --name membership-name"},
    {.command = "corvanecloud qv instance-group-membership-update " QV_GROUP " " QV_MGR
                " --name membership-name --output JSON"},
};
#undef QV_POLICY
#undef QV_MGR
#undef QV_GROUP

// ---- the tree ----

constexpr CommandDef kActionCommands[] = {
    {.name = "list",
     .description = "List actions for instance group manager",
     .aliases = {"igmas"},
     .args = kGroupManager,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::ListActions>},
    {.name = "get",
     .description = "View details of an instance group manager action",
     .aliases = {"igma"},
     .args = kGroupManagerAction,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::GetAction>},
    {.name = "create",
     .description = "Create an instance group manager action",
     .aliases = {"igmac"},
     .args = kGroupManager,
     .flags = kActionCreateFlags,
     .examples = kActionCreateExamples,
     .action = Call<&InstanceGroups::CreateAction>},
    {.name = "update",
     .description = "Update an instance group manager action",
     .aliases = {"igmau"},
     .args = kGroupManagerAction,
     .flags = kActionUpdateFlags,
     .examples = kActionUpdateExamples,
     .action = Call<&InstanceGroups::SetAction>},
    {.name = "delete",
     .description = "Delete instance group manager action",
     .aliases = {"igmad"},
     .args = kGroupManagerActions,
     .flags = kDeleteWithOutputFlags,
     .action = Call<&InstanceGroups::DeleteAction>},
};

// List and create take group and manager; get and update add one policy; delete takes several
// policy IDs and only --force.
constexpr CommandDef kPolicyCommands[] = {
    {.name = "list",
     .description = "List policies for instance group manager",
     .aliases = {"igmps"},
     .args = kGroupManager,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::ListPolicies>},
    {.name = "get",
     .description = "View details of  an instance group manager policy",
     .aliases = {"igmp"},
     .args = kGroupManagerPolicy,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::GetPolicy>},
    {.name = "create",
     .description = "Create an instance group manager policy",
     .aliases = {"igmpc"},
     .args = kGroupManager,
     .flags = kPolicyCreateFlags,
     .examples = kPolicyCreateExamples,
     .action = Call<&InstanceGroups::CreatePolicy>},
    {.name = "update",
     .description = "Update an instance group manager policy",
     .aliases = {"igmpu"},
     .args = kGroupManagerPolicy,
     .flags = kPolicyUpdateFlags,
     .examples = kPolicyUpdateExamples,
     .action = Call<&InstanceGroups::SetPolicy>},
    {.name = "delete",
     .description = "Delete instance group manager policies",
     .aliases = {"igmpd"},
     .args = kGroupManagerPolicies,
     .flags = kForceOnly,
     .action = Call<&InstanceGroups::DeletePolicy>},
};

// The manager subtree is also the parent of the action and policy subtrees; the action subtree is
// shown only with AUTOSCALE_SCHEDULED on, and create shows both its constant examples and those of
// ScheduledManagerExamples.
constexpr CommandDef kManagerCommands[] = {
    {.name = "list",
     .description = "List all managers for an instance group",
     .aliases = {"igms"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::ListManagers>},
    {.name = "get",
     .description = "View details of a manager",
     .aliases = {"igm"},
     .args = kGroupManager,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::GetManager>},
    {.name = "create",
     .description = "Create a manager for in instance group",
     .aliases = {"igmc"},
     .args = kGroup,
     .flags = kManagerCreateFlags,
     .examples = kManagerCreateExamples,
     .examples_of = ScheduledManagerExamples,
     .action = Call<&InstanceGroups::CreateManager>},
    {.name = "update",
     .description = "Update a manager for instance group",
     .aliases = {"igmu"},
     .args = kGroupManager,
     .flags = kManagerUpdateFlags,
     .examples = kManagerUpdateExamples,
     .action = Call<&InstanceGroups::SetManager>},
    {.name = "delete",
     .description = "Delete a manager",
     .aliases = {"igmd"},
     .args = kGroupManagers,
     .flags = kForceOnly,
     .action = Call<&InstanceGroups::DeleteManager>},
    {.name = "action", .subcommands = kActionCommands, .shown = IfFeature("AUTOSCALE_SCHEDULED")},
    {.name = "policy",
     .description = "View and manage instance group manager policies",
     .subcommands = kPolicyCommands},
};

// "memberships" holds one command, which deletes every membership of one group; single memberships
// live under "membership".
constexpr CommandDef kMembershipsCommands[] = {
    {.name = "delete",
     .description = "Delete all memberships for an instance group",
     .aliases = {"igmbrsd"},
     .args = kGroup,
     .flags = kForceOnly,
     .action = Call<&InstanceGroups::DeleteMemberships>},
};

// Get and update act on one membership, delete on several, and list on a whole group through
// GetMemberships.
constexpr CommandDef kMembershipCommands[] = {
    {.name = "get",
     .description = "View details of a member of instance group",
     .aliases = {"igmbr"},
     .args = kGroupMember,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::GetMembership>},
    {.name = "delete",
     .description = "Delete membership for an instance group",
     .aliases = {"igmbrd"},
     .args = kGroupMembers,
     .flags = kForceOnly,
     .action = Call<&InstanceGroups::DeleteMembership>},
    {.name = "list",
     .description = "List all members for an instance group",
     .aliases = {"igmbrs"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::GetMemberships>},
    {.name = "update",
     .description = "Update an instance group membership",
     .aliases = {"igmbru"},
     .args = kGroupMember,
     .flags = kMemberUpdateFlags,
     .examples = kMemberUpdateExamples,
     .action = Call<&InstanceGroups::UpdateMembership>},
};

// Takes only the group, with no load balancer ID, and only --force.
constexpr CommandDef kLoadBalancerCommands[] = {
    {.name = "delete",
     .description = "Delete instance group load balancer",
     .aliases = {"iglbd"},
     .args = kGroup,
     .flags = kForceOnly,
     .action = Call<&InstanceGroups::DeleteInstanceGroupLoadBalancer>},
};

// List takes no positional argument and filters by resource group or all groups; delete takes
// several groups; the last four entries hang the manager, membership and load-balancer subtrees
// under the group.
constexpr CommandDef kGroupCommands[] = {
    {.name = "list",
     .description = "List all instance groups in the region",
     .aliases = {"igs"},
     .flags = kGroupListFlags,
     .action = Call<&InstanceGroups::List>},
    {.name = "get",
     .description = "View details of an instance group",
     .aliases = {"ig"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&InstanceGroups::Get>},
    {.name = "create",
     .description = "Create an instance group",
     .aliases = {"igc"},
     .args = kGroupName,
     .flags = kGroupCreateFlags,
     .examples = kGroupCreateExamples,
     .action = Call<&InstanceGroups::Create>},
    {.name = "update",
     .description = "Update an instance group",
     .aliases = {"igu"},
     .args = kGroup,
     .flags = kGroupUpdateFlags,
     .examples = kGroupUpdateExamples,
     .action = Call<&InstanceGroups::Set>},
    {.name = "delete",
     .description = "Delete instance groups",
     .aliases = {"igd"},
     .args = kGroups,
     .flags = kDeleteWithOutputFlags,
     .action = Call<&InstanceGroups::Delete>},
    {.name = "manager", .subcommands = kManagerCommands},
    {.name = "memberships", .subcommands = kMembershipsCommands},
    {.name = "membership", .subcommands = kMembershipCommands},
    {.name = "load-balancer", .subcommands = kLoadBalancerCommands},
};

// The family's root, filed under Compute and shown only when the AUTOSCALE feature is on.
constexpr CommandDef kGroupTree[] = {{.name = "instance-group",
                                      .category = Category::Compute,
                                      .subcommands = kGroupCommands,
                                      .shown = IfFeature("AUTOSCALE")}};

}  // namespace

// constinit makes the family constant-initialized, so code that reads it during static
// initialization already finds the name and tree set.
constinit const plugin::core::Family kInstanceGroupFamily = {"instance-group", kGroupTree};

}  // namespace qv::commands::instance_groups

// The `backup-policy` command tree, its `plan` subgroup included, and every definition
// of the family, as constant data. The legacy names (backup-policies,
// backup-policy-plan-create, ...) are the registry's flattening of this same tree.
#include "commands/backup_policies/definitions.hpp"

#include "commands/backup_policies/backup_policies.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::backup_policies {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// Where the usage of --plans sends the reader for the schema of a plan.
constexpr const char* kPlansSchemaLink = "https://cloud.corvane.example/apidocs/vpc#create-a-backup-policy";

// --retention-days: an integer whose help shows no default.
SyntaxFlagPtr MakeRetentionDaysFlag() {
  // CreatePlan sends a retention only when this flag is set, so leaving the flag out is not the
  // same as passing 0.
  return PlainInteger("retention-days", TranslateText("Denotes the number of days the backup need to be retained"));
}

// GetResourceBackupTagsFlag, GetPlansFlag and GetBackupTagsFlag, with their required mark.
SyntaxFlagPtr GetResourceBackupTagsFlag(bool required) {
  // Built by a function so that each user picks the required mark; ResourceBackupTagsFlag below
  // asks for it as required on policy create.
  return Text("resource-backup-tags",
              TranslateText("Comma-separated key:value tags for associating this backup policy to resources requiring "
                            "backup"),
              required, true);
}
// The schema reference is appended after translation, so only the sentence before it goes through
// the catalogue. PlansFlag passes false, so a policy can be created without plans.
SyntaxFlagPtr GetPlansFlag(bool required) {
  return Text("plans",
              TranslateText("PLANS_JSON|@PLANS_JSON_FILE, plans in JSON or JSON file, list of policy plans. For the "
                            "data schema, please check 'plans' property in API docs") +
                  " '" + kPlansSchemaLink + "'",
              required, true);
}
// Feeds plan create, where CreatePlan splits the value into the list of tags to apply.
SyntaxFlagPtr GetBackupTagsFlag(bool required) {
  return Text("backup-tags", TranslateText("Comma-separated key:value tags to apply on new backup resources"), required,
              true);
}

// Single and plural ID-or-name flags for policies and plans. ParentPolicyFlag renames its pair to
// policy-id and policy-name because plan commands also carry the plan's own id and n flags; these
// names match the IDFlag and NameFlag that GetPolicyAndPlanIDs resolves.
QV_FLAG(PolicyFlag,
        GetIDNameFlag(TranslateText("ID of the backup policy."), TranslateText("Name of the backup policy."), true))
QV_FLAG(PoliciesFlag,
        GetIDNamesFlag(TranslateText("ID of the backup policy."), TranslateText("Name of the backup policy."), true))
QV_FLAG(ParentPolicyFlag, GetIDNameFlag(TranslateText("ID of the backup policy."),
                                        TranslateText("Name of the backup policy."), true, "policy-id", "policy-name"))
QV_FLAG(PlanFlag, GetIDNameFlag(TranslateText("ID of the backup policy plan."),
                                TranslateText("Name of the backup policy plan."), true))
QV_FLAG(PlansIDFlag, GetIDNamesFlag(TranslateText("ID of the backup policy plan."),
                                    TranslateText("Name of the backup policy plan."), true))

QV_FLAG(ResourceBackupTagsFlag, GetResourceBackupTagsFlag(true))
QV_FLAG(PlansFlag, GetPlansFlag(false))
QV_FLAG(PolicyNameFlag, Text("name", TranslateText("Name of the backup policy."), false, true))
QV_FLAG(NewPolicyNameFlag, Text("name", TranslateText("New name of the backup policy"), false, true, "NEW_NAME"))

QV_FLAG(ActiveFlag, Switch("active", TranslateText("This flag indicates whether the plan is active or not.")))
QV_FLAG(BackupTagsFlag, GetBackupTagsFlag(false))
QV_FLAG(PropagateTagsFlag,
        Switch("propagate-resource-tags",
               TranslateText("This flag indicates whether the resource tags need to be copied to new resource or not")))
QV_FLAG(RetentionDaysFlag, MakeRetentionDaysFlag())
QV_FLAG(TriggerFrequencyFlag,
        Enum("trigger-frequency",
             TranslateText("The frequency of the backup job trigger. For daily, time of day to start the backup in "
                           "hh:mm format For weekly, d:hh:mm where d is day of the week (0-7), Sunday=0 or 7 For "
                           "monthly, d:hh:mm where d is day of the month (1-31) For cron, cron expression."),
             true, true, {"daily", "weekly", "monthly", "cron"}))
QV_FLAG(TriggerStartTimeFlag,
        Text("trigger-start-time",
             TranslateText("A time expression specifying when the Backup service initiates a backup job. Time Zone in "
                           "UTC."),
             true, true))
QV_FLAG(PlanNameFlag, Text("name", TranslateText("Name of the backup policy plan"), false, true))
QV_FLAG(NewPlanNameFlag, Text("name", TranslateText("New name of the bakcup policy plan"), false, true))

// ---- backup policies ----

constexpr ArgDef kPolicy[] = {{.name = "POLICY_ID", .description = "ID of the backup policy.", .flag = PolicyFlag}};
// is_slice lets POLICY_ID take several values, so the delete command, which takes this list, can
// remove several policies in one call.
constexpr ArgDef kPolicies[] = {
    {.name = "POLICY_ID", .description = "ID of the backup policy.", .flag = PoliciesFlag, .is_slice = true}};

// List takes no positional argument, only resource group and output flags.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create has no positional argument either. The name comes from --name, and the resource backup
// tags are the flag marked required.
constexpr FlagRef kCreateFlags[] = {ResourceBackupTagsFlag, PlansFlag, PolicyNameFlag, ResourceGroupFlags,
                                    OutputFormatFlags};
// Policy update can change only the name.
constexpr FlagRef kUpdateFlags[] = {NewPolicyNameFlag, OutputFormatFlags};
// Shared by policy delete and plan delete.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// Prefix shared by both create examples. Adjacent string literals join it to the plans JSON at
// compile time, and it is undefined right after the array so the macro stays local.
#define QV_CREATE \
  "corvanecloud qv backup-policy-create --resource-backup-tags dept:dev,dept:test --name my-backup-policy"
// The first example passes two plans inline as a JSON array whose fields mirror what the plan
// create flags set (active, tags to apply, tag propagation, retention days, trigger). The second
// example shows that --plans can be left out.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_CREATE
     " --plans '[{\"active\": true, \"backup_tags_to_apply\": [\"dept:dev\", \"project:finance\"], \"name\": "
     "\"my-plan1\", \"propagate_resource_backup_tags\": true, \"retention\": {\"delete_after_days\": 30},  "
     "\"trigger\": { \"frequency\": \"daily\", \"start_time\": \"0:03:00\"}}, {\"active\": true, "
     "\"backup_tags_to_apply\": [\"dept:test\", \"project:finance_test\"], \"name\": \"my-plan2\", "
     "\"propagate_resource_backup_tags\": true, \"retention\": {\"delete_after_days\": 30},  \"trigger\": { "
     "\"frequency\": \"weekly\", \"start_time\": \"1:03:00\"}}]'"},
    {.command = QV_CREATE},
};
#undef QV_CREATE
// Takes the policy positionally and the new name by flag.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv backup-policy-update r134-aa88726e-8b34-4f97-992d-027df9c4bb36 --name my-policy2"}};

// ---- plans ----

constexpr ArgDef kPolicyPlan[] = {
    {.name = "POLICY_ID", .description = "ID of the backup policy.", .flag = ParentPolicyFlag},
    {.name = "PLAN_ID", .description = "ID of the backup policy plan.", .flag = PlanFlag}};
// Used by plan delete: the policy stays a single value, while the plans can repeat. This is the
// shape GetPolicyAndPlanIDs(ctx, true) resolves.
constexpr ArgDef kPolicyPlans[] = {
    {.name = "POLICY_ID", .description = "ID of the backup policy.", .flag = ParentPolicyFlag},
    {.name = "PLAN_ID", .description = "ID of the backup policy plan.", .flag = PlansIDFlag, .is_slice = true}};

// The trigger frequency accepts the same four values that ReadTrigger checks again before the
// request is built.
constexpr FlagRef kPlanCreateFlags[] = {ActiveFlag,        BackupTagsFlag,       PropagateTagsFlag,
                                        RetentionDaysFlag, TriggerFrequencyFlag, TriggerStartTimeFlag,
                                        PlanNameFlag,      OutputFormatFlags};
// Plan update, like policy update, can only rename.
constexpr FlagRef kPlanUpdateFlags[] = {NewPlanNameFlag, OutputFormatFlags};

// Each macro ends with a space, so the concatenated literals form a single, correctly spaced
// command line.
#define QV_PLAN_CREATE                                                                   \
  "corvanecloud qv backup-policy-plan-create r134-77e21079-7291-44c2-866a-8f1848bc10f0 " \
  "--name myplan "
#define QV_PLAN_TAGS "--backup-tags dept:dev,dept:QA --propagate-resource-tags --retention-days 30 "
// One example per accepted frequency. Only the first passes --active; the others leave it out, so
// CreatePlan sets active to false for them.
constexpr ExampleDef kPlanCreateExamples[] = {
    {.command = QV_PLAN_CREATE "--active " QV_PLAN_TAGS "--trigger-frequency daily --trigger-start-time 0:03:00"},
    {.command = QV_PLAN_CREATE QV_PLAN_TAGS "--trigger-frequency weekly --trigger-start-time 1:03:00"},
    {.command = QV_PLAN_CREATE QV_PLAN_TAGS "--trigger-frequency monthly --trigger-start-time 21:03:00"},
    {.command = QV_PLAN_CREATE QV_PLAN_TAGS "--trigger-frequency cron --trigger-start-time '*/5 1,2,3 * * *'"},
};
#undef QV_PLAN_TAGS
#undef QV_PLAN_CREATE
// Policy ID, then plan ID, both positional, in the order of kPolicyPlan.
constexpr ExampleDef kPlanUpdateExamples[] = {
    {.command = "corvanecloud qv backup-policy-plan-update r134-77e21079-7291-44c2-866a-8f1848bc10f0 "
                "r134-fc8e15d9-02f2-4599-a216-8afe0dfeb969 --name myplan"}};

// Nested under the plan entry of the policy tree. List and create take only the policy; get and
// update take the policy and one plan; delete takes several plans. Each action runs the Policy
// member named in its Call.
constexpr CommandDef kPlanCommands[] = {
    {.name = "list",
     .description = "List all plan for the backup policy",
     .aliases = {"bakp-ps"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&Policy::ListPlans>},
    {.name = "get",
     .description = "View details of a backup policy plan",
     .aliases = {"bakp-p"},
     .args = kPolicyPlan,
     .flags = kOutputFlags,
     .action = Call<&Policy::GetPlan>},
    {.name = "create",
     .description = "Create a backup policy plan",
     .aliases = {"bakp-pc"},
     .args = kPolicy,
     .flags = kPlanCreateFlags,
     .examples = kPlanCreateExamples,
     .action = Call<&Policy::CreatePlan>},
    {.name = "update",
     .description = "Update a bakcup policy plan",
     .aliases = {"bakp-pu"},
     .args = kPolicyPlan,
     .flags = kPlanUpdateFlags,
     .examples = kPlanUpdateExamples,
     .action = Call<&Policy::SetPlan>},
    {.name = "delete",
     .description = "Delete bakcup policy plans",
     .aliases = {"bakp-pd"},
     .args = kPolicyPlans,
     .flags = kDeleteFlags,
     .action = Call<&Policy::DeletePlan>},
};

// ---- the tree ----

constexpr CommandDef kPolicyCommands[] = {
    {.name = "list",
     .description = "List all backup policies",
     .aliases = {"bakps"},
     .flags = kListFlags,
     .action = Call<&Policy::List>},
    {.name = "get",
     .description = "View details of a backup policy",
     .aliases = {"bakp"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&Policy::Get>},
    {.name = "create",
     .description = "Create a backup policy",
     .aliases = {"bakpc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&Policy::Create>},
    {.name = "update",
     .description = "Update a backup policy",
     .aliases = {"bakpu"},
     .args = kPolicy,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Policy::Set>},
    {.name = "delete",
     .description = "Delete backup policies",
     .aliases = {"bakpd"},
     .args = kPolicies,
     .flags = kDeleteFlags,
     .action = Call<&Policy::Delete>},
    {.name = "plan", .subcommands = kPlanCommands},
};

// Hidden from help unless BACKUP_POLICY is on; its commands run either way.
constexpr CommandDef kBackupPolicyTree[] = {{.name = "backup-policy",
                                             .category = Category::Storage,
                                             .subcommands = kPolicyCommands,
                                             .shown = IfFeature("BACKUP_POLICY")}};

}  // namespace

// constinit requires constant initialization, so other translation units can read this family
// during their own static initialization without depending on initialization order.
constinit const plugin::core::Family kBackupPolicyFamily = {"backup-policy",
                                                            plugin::definitions::Pack<kBackupPolicyTree>};

}  // namespace qv::commands::backup_policies

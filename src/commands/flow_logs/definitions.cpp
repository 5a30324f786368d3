// The `flow-log` command tree, as constant data; hidden unless FLOW_LOGS_NG is on. The
// legacy names (flow-logs, flow-log-create, ...) are the registry's flattening of it.
#include "commands/flow_logs/definitions.hpp"

#include "commands/flow_logs/flow_logs.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::flow_logs {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// FlowLogFlag is bound to the single FLOW_LOG argument in kFlowLog, which get and update use. It
// carries the ID/name pair that GetFlowLogIDs reads back as --id and -n. FlowLogsFlag is the same
// pair for delete's repeatable argument.
QV_FLAG(FlowLogFlag, GetIDNameFlag(TranslateText("ID of the flow log."), TranslateText("Name of the flow log."), true))
QV_FLAG(FlowLogsFlag,
        GetIDNamesFlag(TranslateText("ID of the flow log."), TranslateText("Name of the flow log."), true))
QV_FLAG(FlowLogBucketFlag, Text("bucket", TranslateText("Name of STOVAN bucket."), true, true, "STORAGE_BUCKET_NAME"))
QV_FLAG(FlowLogTargetFlag, Text("target", TranslateText("The target for flow log."), true, true, "TARGET_ID"))
QV_FLAG(FlowLogNameFlag, Text("name", TranslateText("New name for the flow log."), false, true, "NAME"))
QV_FLAG(FlowLogNewNameFlag, Text("name", TranslateText("New name of the flow log"), false, true, "NEW_NAME"))
QV_FLAG(FlowLogCreateActiveFlag,
        Enum("active", TranslateText("Indicates whether this collector is active."), false, true, {"TRUE", "FALSE"}))
QV_FLAG(FlowLogUpdateActiveFlag,
        Enum("active",
             TranslateText("Indicates whether this collector is active. Updating to false deactivates the collector "
                           "and updating to true activates the collector."),
             false, true, {"TRUE", "FALSE"}))

constexpr ArgDef kFlowLog[] = {{.name = "FLOW_LOG", .description = "ID of the flow log.", .flag = FlowLogFlag}};
// Marked as a slice, so delete accepts several collectors. GetFlowLogIDs receives the same choice
// through its slice parameter, which it passes on as IsSlice.
constexpr ArgDef kFlowLogs[] = {
    {.name = "FLOW_LOG", .description = "ID of the flow log.", .flag = FlowLogsFlag, .is_slice = true}};

// list takes no argument. It is narrowed only by resource group (or all groups) and shaped by the
// output format.
constexpr FlagRef kFlowLogListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// create has no positional argument: bucket and target pass true where the optional name and
// active pass false. Resource group flags appear only here, not on update.
constexpr FlagRef kFlowLogCreateFlags[] = {FlowLogBucketFlag,       FlowLogTargetFlag,  FlowLogNameFlag,
                                           FlowLogCreateActiveFlag, ResourceGroupFlags, OutputFormatFlags};
// update names the collector through FLOW_LOG, so its flags carry only the changes.
// FlowLogNewNameFlag differs from create's name flag only in usage text and the NEW_NAME value
// label.
constexpr FlagRef kFlowLogUpdateFlags[] = {FlowLogNewNameFlag, FlowLogUpdateActiveFlag, OutputFormatFlags};
// Only delete takes ForceFlag.
constexpr FlagRef kFlowLogDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// This base command is joined to each tail by adjacent-literal concatenation. For example,
// QV_FL_CREATE " --name my-flow-log" becomes one literal ending in "--target 72251a2e-... --name
// my-flow-log". The #undef right after the table keeps the macro local to it.
#define QV_FL_CREATE \
  "corvanecloud qv flow-log-create --bucket bucket-name --target 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// Each example adds one option to the base command. None depends on a feature, because create has
// no argument that CONVERT_ARG_TO_FLAG could turn into a flag.
constexpr ExampleDef kFlowLogCreateExamples[] = {
    {.command = QV_FL_CREATE},
    {.command = QV_FL_CREATE " --name my-flow-log"},
    {.command = QV_FL_CREATE " --name my-flow-log --active false"},
    {.command = QV_FL_CREATE " --name my-flow-log --output JSON"},
};
#undef QV_FL_CREATE
// This is the positional form: the collector ID follows the command name directly.
#define QV_FL_UPDATE "corvanecloud qv flow-log-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name new-name-flow-log"
// This is the flag form of the same command, with the ID given through --id.
#define QV_FL_UPDATE_ID \
  "corvanecloud qv flow-log-update --id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name new-name-flow-log"
// kArgs and kFlags test the same feature in opposite senses. So for any state of
// CONVERT_ARG_TO_FLAG, exactly one of the two update forms is shown.
constexpr When kArgs = UnlessFeature("CONVERT_ARG_TO_FLAG");
constexpr When kFlags = IfFeature("CONVERT_ARG_TO_FLAG");
// Six entries, but only three are shown at a time. Each tail appears once under kArgs and once
// under kFlags.
constexpr ExampleDef kFlowLogUpdateExamples[] = {
    {.command = QV_FL_UPDATE, .when = kArgs},
    {.command = QV_FL_UPDATE " --active false", .when = kArgs},
    {.command = QV_FL_UPDATE " --output JSON", .when = kArgs},
    {.command = QV_FL_UPDATE_ID, .when = kFlags},
    {.command = QV_FL_UPDATE_ID " --active false", .when = kFlags},
    {.command = QV_FL_UPDATE_ID " --output JSON", .when = kFlags},
};
#undef QV_FL_UPDATE_ID
#undef QV_FL_UPDATE

// Each action binds a FlowLogCollectors member through Call. Note that update dispatches to Set.
// get takes its output flags from kOutputFlags, while the other commands list OutputFormatFlags in
// their own arrays.
constexpr CommandDef kFlowLogCommands[] = {
    {.name = "list",
     .description = "List all flow logs in the region",
     .aliases = {"fls"},
     .flags = kFlowLogListFlags,
     .action = Call<&FlowLogCollectors::List>},
    {.name = "get",
     .description = "View details of a flow log",
     .aliases = {"fl"},
     .args = kFlowLog,
     .flags = kOutputFlags,
     .action = Call<&FlowLogCollectors::Get>},
    {.name = "create",
     .description = "Create a flow log",
     .aliases = {"flc"},
     .flags = kFlowLogCreateFlags,
     .examples = kFlowLogCreateExamples,
     .action = Call<&FlowLogCollectors::Create>},
    {.name = "update",
     .description = "Update a flow log",
     .aliases = {"flu"},
     .args = kFlowLog,
     .flags = kFlowLogUpdateFlags,
     .examples = kFlowLogUpdateExamples,
     .action = Call<&FlowLogCollectors::Set>},
    {.name = "delete",
     .description = "Delete flow logs",
     .aliases = {"fld"},
     .args = kFlowLogs,
     .flags = kFlowLogDeleteFlags,
     .action = Call<&FlowLogCollectors::Delete>},
};

// A single root, "flow-log", in the Network category, holding the five subcommands above. The
// whole tree is shown only while FLOW_LOGS_NG is on.
constexpr CommandDef kFlowLogTree[] = {{.name = "flow-log",
                                        .category = Category::Network,
                                        .subcommands = kFlowLogCommands,
                                        .shown = IfFeature("FLOW_LOGS_NG")}};

}  // namespace

// constinit forces static initialization at compile time. This means the registry can read the
// family from another translation unit without depending on dynamic initialization order.
constinit const plugin::core::Family kFlowLogFamily = {"flow-log", plugin::definitions::Pack<kFlowLogTree>};

}  // namespace qv::commands::flow_logs

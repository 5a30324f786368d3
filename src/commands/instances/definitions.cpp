// The `instance` command tree and every definition of the family, as constant data.
// The legacy names (instances, instance, instance-profiles, ...) are the registry's
// flattening of this same tree. Each leaf's definition stands in the section of its
// resource; the groups of the tree are at the end.
#include "commands/instances/definitions.hpp"

#include "commands/instances/instances.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

constexpr When kGen1 = InGeneration(1);
constexpr When kGen2 = InGeneration(2);

// ---- the instance argument ----

QV_FLAG(InstanceFlag,
        GetIDNameFlag(TranslateText("ID of the instance."), TranslateText("Name of the instance."), true))
QV_FLAG(InstancesFlag,
        GetIDNamesFlag(TranslateText("ID of the instance."), TranslateText("Name of the instance."), true))

constexpr ArgDef kInstance[] = {{.name = "INSTANCE", .description = "ID of the instance.", .flag = InstanceFlag}};
constexpr ArgDef kInstances[] = {
    {.name = "INSTANCE", .description = "ID of the instance.", .flag = InstancesFlag, .is_slice = true}};

// ---- instances ----

QV_FLAG(PrivateKeyFlag,
        Text("private-key",
             TranslateText("key|@key-file. The private key in PEM format to decrypt Windows administrator default "
                           "password."),
             false, true, "(KEY | @KEY_FILE)"))
QV_FLAG(NoWaitFlag, Switch("no-wait", TranslateText("Execute the action immediately and drop all queued actions.")))

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
constexpr FlagRef kInitFlags[] = {PrivateKeyFlag, OutputFormatFlags};
constexpr FlagRef kStopFlags[] = {{NoWaitFlag, kGen2}, ForceFlag, OutputFormatFlags};
constexpr FlagRef kResetFlags[] = {ForceFlag, OutputFormatFlags};
constexpr FlagRef kConsoleFlags[] = {VNCFlag};

constexpr CommandDef kList = {.name = "list",
                              .description = "List all virtual server instances",
                              .aliases = {"ins"},
                              .flags = kListFlags,
                              .action = Call<&Instances::List>};
constexpr CommandDef kGet = {.name = "get",
                             .description = "View details of a virtual server instance",
                             .aliases = {"in"},
                             .args = kInstance,
                             .flags = kOutputFlags,
                             .action = Call<&Instances::Get>};
constexpr CommandDef kDelete = {.name = "delete",
                                .description = "Delete virtual server instances",
                                .aliases = {"ind"},
                                .args = kInstances,
                                .flags = kDeleteFlags,
                                .action = Call<&Instances::Delete>};
constexpr CommandDef kInit = {.name = "initialization-values",
                              .description = "View initialization details of a virtual instance",
                              .aliases = {"in-init"},
                              .args = kInstance,
                              .flags = kInitFlags,
                              .action = Call<&Instances::GetInitParms>};
constexpr CommandDef kStart = {.name = "start",
                               .description = "Start a virtual server instance",
                               .aliases = {"in-start"},
                               .args = kInstance,
                               .flags = kOutputFlags,
                               .action = Call<&Instances::Start>};
constexpr CommandDef kStop = {.name = "stop",
                              .description = "Stop a virtual server instance",
                              .aliases = {"in-stop"},
                              .args = kInstance,
                              .flags = kStopFlags,
                              .action = Call<&Instances::Stop>};
constexpr CommandDef kReboot = {.name = "reboot",
                                .description = "Restart the operating system of an instance",
                                .aliases = {"in-reboot"},
                                .args = kInstance,
                                .flags = kStopFlags,
                                .action = Call<&Instances::Reboot>};
constexpr CommandDef kConsole = {.name = "console",
                                 .description = "Open an interactive console to the virtual server instance. This "
                                                "command opens an interactive serial console by default.",
                                 .aliases = {"in-con"},
                                 .args = kInstance,
                                 .flags = kConsoleFlags,
                                 .action = Call<&Instances::GetConsole>,
                                 .when = kGen2,
                                 .shown = IfFeature("INSTANCE_CONSOLE")};
constexpr CommandDef kReset = {.name = "reset",
                               .description = "Power off and then power on an instance",
                               .aliases = {"in-reset"},
                               .args = kInstance,
                               .flags = kResetFlags,
                               .action = Call<&Instances::Reset>,
                               .when = kGen1};

// ---- profiles ----

QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))
constexpr ArgDef kProfileName[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};

constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all virtual server instance profiles in the region",
     .aliases = {"in-prs"},
     .flags = kOutputFlags,
     .action = Call<&Instances::ListProfiles>},
    {.name = "get",
     .description = "View details of a virtual server instance profile",
     .aliases = {"in-pr"},
     .args = kProfileName,
     .flags = kOutputFlags,
     .action = Call<&Instances::GetProfile>},
};

// ---- the tree ----

// The order of the listing: list, get, create, update, delete, initialization-values,
// start, stop, reboot, network-interface, profile, volume-attachment, console,
// create-from-template, disk, reset. The leaves and groups not yet here take their
// places in it.
constexpr CommandDef kInstanceCommands[] = {
    kList,
    kGet,
    kDelete,
    kInit,
    kStart,
    kStop,
    kReboot,
    {.name = "profile", .subcommands = kProfileCommands},
    kConsole,
    kReset,
};

constexpr CommandDef kInstanceTree[] = {
    {.name = "instance", .category = Category::Compute, .subcommands = kInstanceCommands}};

}  // namespace

constinit const plugin::core::Family kInstanceFamily = {"instance", kInstanceTree};

}  // namespace qv::commands::instances

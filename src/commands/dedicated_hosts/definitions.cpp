// The `dedicated-host` command tree, with its `group`, `profile` and `disk` subgroups,
// as constant data. The legacy names (dedicated-hosts, dedicated-host-group-create,
// dedicated-host-disks, ...) are the registry's flattening of this same tree.
#include "commands/dedicated_hosts/definitions.hpp"

#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::dedicated_hosts {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// Both conditions test the same feature in opposite senses. The update examples below tag their
// positional-ID variants with kArgForm and their --id variants with kFlagForm, so each setting of
// the feature gets the examples that match its syntax.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// The disk commands are hidden, though they still run, unless this is on.
constexpr When kDisksShown = IfFeature("DEDICATED_HOST_DISKS");

// ---- arguments and flags ----

QV_FLAG(HostFlag, GetIDNameFlag(TranslateText("ID of the host."), TranslateText("Name of the host."), true))
QV_FLAG(HostsFlag, GetIDNamesFlag(TranslateText("ID of the host."), TranslateText("Name of the host."), true))
QV_FLAG(HostGroupFlag,
        GetIDNameFlag(TranslateText("ID of the host group."), TranslateText("Name of the host group."), true))
QV_FLAG(HostGroupsFlag,
        GetIDNamesFlag(TranslateText("ID of the host group."), TranslateText("Name of the host group."), true))
QV_FLAG(DiskHostFlag, GetIDNameFlag(TranslateText("ID of the host."), TranslateText("Name of the host."), true,
                                    "host-id", "host-name"))
QV_FLAG(DiskFlag, GetIDNameFlag(TranslateText("ID of the dedicated host disk."),
                                TranslateText("Name of the dedicated host disks."), true))
QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))

// The group of a new host: the ID option always shown, the name option with NAME_FLAG.
QV_FLAG(NewHostGroupFlag,
        GetIDNameFlagFull(TranslateText("ID of the host group."), TranslateText("Name of the host group."), true,
                          "host-group-id", "host-group-name", true, false))
QV_FLAG(ProfileFlag, Text("profile", TranslateText("Name of the host profile"), true, true, "PROFILE"))
QV_FLAG(NewHostNameFlag, Text("name", TranslateText("New name for the host."), false, true, "NAME"))
QV_FLAG(HostNewNameFlag, Text("name", TranslateText("New name of the host"), false, true, "NEW_NAME"))
// --enabled of create and update; the default is never sent: the actions read the
// option only when it is given.
SyntaxFlagPtr EnabledFlag(std::string default_value) {
  // The choices are limited to "true" and "false". The default is moved into the definition, and
  // the two flags below differ only in that default.
  return Enum("enabled", TranslateText("Enable or disable the instance placement in the host."), false, true,
              {"true", "false"}, std::move(default_value));
}
// Create shows true as its default. Update has an empty default, so an update run without
// --enabled implies no value; the actions read the option only when it is given.
QV_FLAG(CreateEnabledFlag, EnabledFlag("true"))
QV_FLAG(UpdateEnabledFlag, EnabledFlag(""))

QV_FLAG(NewGroupNameFlag, Text("name", TranslateText("New name for the host group."), false, true))
QV_FLAG(FamilyFlag,
        Text("family", TranslateText("The dedicated host profile family for hosts in this group."), true, true))
QV_FLAG(ClassFlag,
        Text("class", TranslateText("The dedicated host profile class for hosts in this group."), true, true))
QV_FLAG(GroupNewNameFlag, Text("name", TranslateText("New name of the host group"), true, true, "NEW_NAME"))
QV_FLAG(DiskNewNameFlag, Text("name", TranslateText("New name of the disk"), true, true, "NEW_NAME"))

constexpr ArgDef kHost[] = {{.name = "HOST", .description = "ID of the host.", .flag = HostFlag}};
// is_slice lets delete take one or more hosts, paired with the plural HostsFlag rather than
// HostFlag.
constexpr ArgDef kHosts[] = {{.name = "HOST", .description = "ID of the host.", .flag = HostsFlag, .is_slice = true}};
constexpr ArgDef kHostGroup[] = {{.name = "HOST_GROUP", .description = "ID of the host group.", .flag = HostGroupFlag}};
// Like kHosts: group delete takes several groups through the plural HostGroupsFlag.
constexpr ArgDef kHostGroups[] = {
    {.name = "HOST_GROUP", .description = "ID of the host group.", .flag = HostGroupsFlag, .is_slice = true}};
// Profiles are addressed by name only, so this argument has no ID form.
constexpr ArgDef kProfileName[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};
// The disk commands take two positional arguments, the host and then the disk. DiskHostFlag passes
// its own option names "host-id" and "host-name", so the host options keep names of their own
// beside DiskFlag's on the same command.
constexpr ArgDef kHostDisk[] = {{.name = "HOST", .description = "ID of the host.", .flag = DiskHostFlag},
                                {.name = "DISK", .description = "ID of the dedicated host disk.", .flag = DiskFlag}};

// The list commands can be scoped to a resource group or all of them, and take an output format.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Delete adds ForceFlag to the output format.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
// Create takes no positional argument, because everything about the new host comes from these
// options.
constexpr FlagRef kHostCreateFlags[] = {ProfileFlag,     NewHostGroupFlag,   CreateEnabledFlag,
                                        NewHostNameFlag, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kHostUpdateFlags[] = {HostNewNameFlag, UpdateEnabledFlag, OutputFormatFlags};
// ZoneNameFlag comes from the shared definitions; family and class are required for a new group.
constexpr FlagRef kGroupCreateFlags[] = {ZoneNameFlag, NewGroupNameFlag,   FamilyFlag,
                                         ClassFlag,    ResourceGroupFlags, OutputFormatFlags};
// Only the name can be changed on a group, so update offers just the new name and the output
// format.
constexpr FlagRef kGroupUpdateFlags[] = {GroupNewNameFlag, OutputFormatFlags};
// The new name is the disk's only updatable field, and SetDisk fails when it is empty.
constexpr FlagRef kDiskUpdateFlags[] = {DiskNewNameFlag, OutputFormatFlags};

// ---- examples ----

#define QV_HOST_CREATE                                                                                               \
  "corvanecloud qv dedicated-host-create --profile dh2-56x344 --host-group-id 74213016-f179-4055-b161-46fd42a9d98a " \
  "--name my-host"
// Each example is the shared command string joined at compile time with an optional suffix: the
// plain form, one that turns placement off, and one with JSON output.
constexpr ExampleDef kHostCreateExamples[] = {{.command = QV_HOST_CREATE},
                                              {.command = QV_HOST_CREATE " --enabled false"},
                                              {.command = QV_HOST_CREATE " --output JSON"}};
#undef QV_HOST_CREATE

#define QV_ID "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// Expands to four example initializers. The first two pass the ID positionally and are shown under
// kArgForm; the last two pass it with --id and are shown under kFlagForm. The `more` text is
// spliced in before " --output JSON" in the second and fourth.
#define QV_UPDATE_EXAMPLES(cmd, more)                                                                    \
  {.command = cmd " " QV_ID " --name new-name-host-group", .when = kArgForm},                            \
      {.command = cmd " " QV_ID " --name new-name-host-group" more " --output JSON", .when = kArgForm},  \
      {.command = cmd " --id " QV_ID " --name new-name-host-group", .when = kFlagForm}, {                \
    .command = cmd " --id " QV_ID " --name new-name-host-group" more " --output JSON", .when = kFlagForm \
  }
// The host update examples add " --enabled false" to their JSON variants; the group update passes
// "", so its JSON variants only add the output option.
constexpr ExampleDef kHostUpdateExamples[] = {
    QV_UPDATE_EXAMPLES("corvanecloud qv dedicated-host-update", " --enabled false")};
constexpr ExampleDef kGroupUpdateExamples[] = {QV_UPDATE_EXAMPLES("corvanecloud qv dedicated-host-group-update", "")};
#undef QV_UPDATE_EXAMPLES
#undef QV_ID

// The group create examples, like the host ones, are the base command with and without JSON
// output.
#define QV_GROUP_CREATE \
  "corvanecloud qv dedicated-host-group-create --family memory --class mx2 --zone na-south-1 --name my-host-group"
constexpr ExampleDef kGroupCreateExamples[] = {{.command = QV_GROUP_CREATE},
                                               {.command = QV_GROUP_CREATE " --output JSON"}};
#undef QV_GROUP_CREATE

// ---- the tree ----

constexpr CommandDef kGroupCommands[] = {
    {.name = "list",
     .description = "List all host groups",
     .aliases = {"dhgs"},
     .flags = kListFlags,
     .action = Call<&DedicatedHosts::ListGroups>},
    {.name = "get",
     .description = "View details of a host group",
     .aliases = {"dhg"},
     .args = kHostGroup,
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::GetGroup>},
    {.name = "create",
     .description = "Create a host group",
     .aliases = {"dhgc"},
     .flags = kGroupCreateFlags,
     .examples = kGroupCreateExamples,
     .action = Call<&DedicatedHosts::CreateGroup>},
    {.name = "update",
     .description = "Update a host group",
     .aliases = {"dhgu"},
     .args = kHostGroup,
     .flags = kGroupUpdateFlags,
     .examples = kGroupUpdateExamples,
     .action = Call<&DedicatedHosts::SetGroup>},
    {.name = "delete",
     .description = "Delete host groups",
     .aliases = {"dhgd"},
     .args = kHostGroups,
     .flags = kDeleteFlags,
     .action = Call<&DedicatedHosts::DeleteGroup>},
};

// Profiles are read-only, so only list and get exist. Neither takes a resource group flag; list is
// region-wide and takes only the output format.
constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all host profiles in the region",
     .aliases = {"dhps"},
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::ListProfiles>},
    {.name = "get",
     .description = "View details of a host profile",
     .aliases = {"dhp"},
     .args = kProfileName,
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::GetProfile>},
};

// Each disk command carries kDisksShown itself, while the "disk" group entry that holds them has
// no condition of its own. list takes a single host, and get and update take the host-and-disk
// pair.
constexpr CommandDef kDiskCommands[] = {
    {.name = "list",
     .description = "List all disks of a dedicated host",
     .aliases = {"dhdks"},
     .args = kHost,
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::ListDisks>,
     .shown = kDisksShown},
    {.name = "get",
     .description = "View details of a dedicated host disk",
     .aliases = {"dhdk"},
     .args = kHostDisk,
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::GetDisk>,
     .shown = kDisksShown},
    {.name = "update",
     .description = "Update a dedicated host disk",
     .aliases = {"dhdku"},
     .args = kHostDisk,
     .flags = kDiskUpdateFlags,
     .action = Call<&DedicatedHosts::SetDisk>,
     .shown = kDisksShown},
};

// Five actions sit at this level, next to three entries that only hold subcommands and have no
// action of their own. Every action names a DedicatedHosts member through Call and gives a short
// alias.
constexpr CommandDef kDedicatedHostCommands[] = {
    {.name = "list",
     .description = "List all hosts",
     .aliases = {"dhs"},
     .flags = kListFlags,
     .action = Call<&DedicatedHosts::List>},
    {.name = "get",
     .description = "View details of a host",
     .aliases = {"dh"},
     .args = kHost,
     .flags = kOutputFlags,
     .action = Call<&DedicatedHosts::Get>},
    {.name = "create",
     .description = "Create a host",
     .aliases = {"dhc"},
     .flags = kHostCreateFlags,
     .examples = kHostCreateExamples,
     .action = Call<&DedicatedHosts::Create>},
    {.name = "update",
     .description = "Update a host",
     .aliases = {"dhu"},
     .args = kHost,
     .flags = kHostUpdateFlags,
     .examples = kHostUpdateExamples,
     .action = Call<&DedicatedHosts::Set>},
    {.name = "delete",
     .description = "Delete hosts",
     .aliases = {"dhd"},
     .args = kHosts,
     .flags = kDeleteFlags,
     .action = Call<&DedicatedHosts::Delete>},
    {.name = "group", .subcommands = kGroupCommands},
    {.name = "profile", .subcommands = kProfileCommands},
    {.name = "disk", .subcommands = kDiskCommands},
};

// Hidden, though it still runs, unless DEDICATED_HOST is on (a generation 2 feature).
constexpr CommandDef kDedicatedHostTree[] = {{.name = "dedicated-host",
                                              .category = Category::Compute,
                                              .subcommands = kDedicatedHostCommands,
                                              .shown = IfFeature("DEDICATED_HOST")}};

}  // namespace

// constinit makes the family constant-initialized, so code in other translation units that reads
// it during static initialization sees it already built. Pack turns the one-entry tree into the
// form the Family takes.
constinit const plugin::core::Family kDedicatedHostFamily = {"dedicated-host",
                                                             plugin::definitions::Pack<kDedicatedHostTree>};

}  // namespace qv::commands::dedicated_hosts

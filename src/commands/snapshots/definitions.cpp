// The `snapshot` command tree and every definition of the family, as constant data.
// The legacy names (snapshots, snapshot-create, snapshot-delete-from-source, ...) are
// the registry's flattening of this same tree.
#include "commands/snapshots/definitions.hpp"

#include "commands/snapshots/snapshots.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::snapshots {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// ---- flags ----

QV_FLAG(SnapshotFlag, GetIDNameFlag(TranslateText("ID of the snapshot."), TranslateText("Name of the snapshot."), true))
QV_FLAG(SnapshotsFlag,
        GetIDNamesFlag(TranslateText("ID of the snapshot."), TranslateText("Name of the snapshot."), true))
QV_FLAG(SourceVolumesFlag, GetIDsOnlyFlag(TranslateText("ID of the source volume."), true, "volume"))
QV_FLAG(ListVolumeFlag, Text("volume", TranslateText("ID of the volume to snapshot."), false, true, "VOLUME"))
QV_FLAG(CreateVolumeFlag, Text("volume", TranslateText("ID of the volume to snapshot."), true, true, "VOLUME"))
QV_FLAG(SnapshotNameFlag, Text("name", TranslateText("New name for the snapshot."), false, true, "NAME"))
QV_FLAG(NewSnapshotNameFlag, Text("name", TranslateText("New name of the snapshot"), true, true, "NEW_NAME"))

constexpr ArgDef kSnapshot[] = {{.name = "SNAPSHOT", .description = "ID of the snapshot.", .flag = SnapshotFlag}};
// The delete form takes several snapshots, hence is_slice with the plural ID-or-name flag.
constexpr ArgDef kSnapshots[] = {
    {.name = "SNAPSHOT", .description = "ID of the snapshot.", .flag = SnapshotsFlag, .is_slice = true}};
// delete-from-source takes source volume IDs only, with no name form, one or more per call.
constexpr ArgDef kSourceVolumes[] = {
    {.name = "VOLUME", .description = "ID of the source volume.", .flag = SourceVolumesFlag, .is_slice = true}};

// The list variant of --volume differs from the create variant only in the third argument of Text.
// The list offers the resource group or all-groups options, while create takes a single group.
constexpr FlagRef kListFlags[] = {ListVolumeFlag, ResourceGroupOrAllFlags, OutputFormatFlags};
// Create pairs the volume with an optional name and a resource group, and then prints the new
// record in the chosen format.
constexpr FlagRef kCreateFlags[] = {CreateVolumeFlag, SnapshotNameFlag, ResourceGroupFlags, OutputFormatFlags};
// Update keeps only the new name and the output format, and the action bound to update is
// Snapshots::Set.
constexpr FlagRef kUpdateFlags[] = {NewSnapshotNameFlag, OutputFormatFlags};
// Both the delete and the delete-from-source commands share these flags, with ForceFlag skipping
// the confirmation.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// ---- examples ----

#define QV_SNAPC "corvanecloud qv snapshot-create --name my-snapshot --volume r006-1772e102-0671-48c7-a97a-504247e61e48"
// Each example appends to one base command by string literal concatenation, giving four forms:
// plain, by group ID, by group name and with JSON output. The macro is undefined right after, so
// it stays local.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_SNAPC},
    {.command = QV_SNAPC " --resource-group-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"},
    {.command = QV_SNAPC " --resource-group-name Default"},
    {.command = QV_SNAPC " --output JSON"}};
#undef QV_SNAPC
// Exactly one of the two examples applies, since IfFeature and UnlessFeature test the same
// feature: with it the snapshot is passed as --id, without it as a positional argument.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv snapshot-update --id 64bec87d-d175-4fa5-b240-b092fdbcedd6 --name my-snapshot "
                "--output JSON",
     .when = IfFeature("CONVERT_ARG_TO_FLAG")},
    {.command = "corvanecloud qv snapshot-update 64bec87d-d175-4fa5-b240-b092fdbcedd6 --name my-snapshot --output "
                "JSON",
     .when = UnlessFeature("CONVERT_ARG_TO_FLAG")}};

// ---- the tree ----

constexpr CommandDef kSnapshotCommands[] = {
    {.name = "list", .description = "List all snapshots", .flags = kListFlags, .action = Call<&Snapshots::List>},
    {.name = "get",
     .description = "View details of a snapshot",
     .args = kSnapshot,
     .flags = kOutputFlags,
     .action = Call<&Snapshots::Get>},
    {.name = "create",
     .description = "Create a snapshot from a volume",
     .aliases = {"snapshotc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&Snapshots::Create>},
    {.name = "update",
     .description = "Update a snapshot",
     .aliases = {"snapshotu"},
     .args = kSnapshot,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Snapshots::Set>},
    {.name = "delete",
     .description = "Delete snapshots",
     .aliases = {"snapshotd"},
     .args = kSnapshots,
     .flags = kDeleteFlags,
     .action = Call<&Snapshots::Delete>},
    {.name = "delete-from-source",
     .description = "Delete snapshots by source volume",
     .aliases = {"snapshotsd", "snapshots-delete"},
     .args = kSourceVolumes,
     .flags = kDeleteFlags,
     .action = Call<&Snapshots::DeleteByVolume>},
};

// A single root named snapshot in the Storage category, holding the six subcommands and shown only
// when the SNAPSHOT feature is on.
constexpr CommandDef kSnapshotTree[] = {{.name = "snapshot",
                                         .category = Category::Storage,
                                         .subcommands = kSnapshotCommands,
                                         .shown = IfFeature("SNAPSHOT")}};

}  // namespace

// constinit forces the family to be initialized at compile time, so a registry reading it during
// static initialization never sees it unset.
constinit const plugin::core::Family kSnapshotFamily = {"snapshot", plugin::definitions::Pack<kSnapshotTree>};

}  // namespace qv::commands::snapshots

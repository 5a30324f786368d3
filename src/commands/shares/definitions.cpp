// The `share` command tree, its `profile` and `target` subgroups included, and every
// definition of the family, as constant data. The legacy names (shares, share-create,
// share-profiles, share-target-create, ...) are the registry's flattening of this tree;
// the registry marks every top-level name beginning with "share" as beta.
#include "commands/shares/definitions.hpp"

#include "commands/shares/shares.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::shares {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// The two conditions are complementary: each argument-taking example carries one, so help shows
// only the --id/--share-id forms when CONVERT_ARG_TO_FLAG is on and only the positional forms when
// it is off.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// --size: a required integer whose help shows no default.
SyntaxFlagPtr MakeSizeFlag() {
  // Create also checks --zone, --profile and --size itself and names all the missing ones in one
  // error.
  return PlainInteger("size", TranslateText("The size of the file share rounded up to the next gigabyte."), true);
}

// --targets: any text, shown as its two forms.
SyntaxFlagPtr MakeTargetsFlag() {
  // A plain string flag wrapped as an enum for display: the two Enums are the shapes ReadTargets
  // in file_shares.cpp accepts, JSON text or @ and a file path, and HideEnumsInUsage is set while
  // Usage already spells them out.
  plugin::cli::StringFlagDefinition d;
  d.Name = "targets";
  d.Usage = TranslateText("TARGETS_JSON|@TARGETS_JSON_FILE, file share targets in JSON or JSON file");
  EnumSyntaxFlag targets;
  targets.Flag = plugin::cli::MakeFlag(std::move(d));
  targets.Enums = {"TARGETS_JSON", "@TARGETS_JSON_FILE"};
  targets.HideEnumsInUsage = true;
  return Box(std::move(targets));
}

// --vpc, or the hidden --subnet, one of them required.
SyntaxFlagPtr MakeMountFlags() {
  CompositeSyntaxFlag c;
  c.Flags = {
      Text("vpc", TranslateText("The VPC to which this share target will allow to mount the file share."), false, true),
      Text("subnet", TranslateText("The subnet associated with this file share target."), false, false)};
  c.Relationship = FlagsRelationship::Alternatives;
  c.Required = true;
  return Box(std::move(c));
}

// The parent flavour renames the flags to --share-id/--share-name, which leaves --id and --name
// free for the target in the same command, as the target examples show.
QV_FLAG(ShareFlag,
        GetIDNameFlag(TranslateText("ID of the file share."), TranslateText("Name of the file share."), true))
QV_FLAG(SharesFlag,
        GetIDNamesFlag(TranslateText("ID of the file share."), TranslateText("Name of the file share."), true))
QV_FLAG(ParentShareFlag, GetIDNameFlag(TranslateText("ID of the file share."), TranslateText("Name of the file share."),
                                       true, "share-id", "share-name"))
QV_FLAG(TargetFlag,
        GetIDNameFlag(TranslateText("ID of the share target."), TranslateText("Name of the share target."), true))
QV_FLAG(TargetsIDFlag,
        GetIDNamesFlag(TranslateText("ID of the share target."), TranslateText("Name of the share target."), true))
QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))

QV_FLAG(ShareNameFlag, Text("name", TranslateText("The user-defined name for this file share."), false, true))
QV_FLAG(ProfileFlag, Text("profile", TranslateText("The profile the file share uses"), true, true))
QV_FLAG(SizeFlag, MakeSizeFlag())
QV_FLAG(TargetsFlag, MakeTargetsFlag())
QV_FLAG(NewShareNameFlag, Text("name", TranslateText("New name of the file share"), true, true, "NEW_NAME"))
QV_FLAG(MountFlags, MakeMountFlags())

// ---- file shares ----

constexpr ArgDef kShare[] = {{.name = "SHARE_ID", .description = "ID of the file share.", .flag = ShareFlag}};
// is_slice pairs with the plural SharesFlag, so delete can take several shares.
constexpr ArgDef kShares[] = {
    {.name = "SHARE_ID", .description = "ID of the file share.", .flag = SharesFlag, .is_slice = true}};

// List can narrow the result by resource group or take all groups; create takes its inputs only as
// flags, with no positional argument.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {ShareNameFlag, ZoneNameFlag,       ProfileFlag,      SizeFlag,
                                    TargetsFlag,   ResourceGroupFlags, OutputFormatFlags};
// Shared by share update and target update; Set rejects the call when --name is empty.
constexpr FlagRef kUpdateFlags[] = {NewShareNameFlag, OutputFormatFlags};
// Share delete takes only --force, while target delete also takes --output.
constexpr FlagRef kForceFlags[] = {ForceFlag};

// A literal prefix: the examples append their options by literal concatenation, so QV_CREATE "
// --output JSON" becomes one string, and the #undef below keeps the name from reaching later code.
#define QV_CREATE "corvanecloud qv share-create --name my-file-share --zone na-south-1 --profile tier-3iops --size 40"
// These carry no .when, so they show in both forms: create takes no positional argument that could
// be converted.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_CREATE},
    {.command = QV_CREATE
     " --targets '[{\"name\": \"my-target1\", \"vpc\": {\"id\": \"84710432-9473-4a29-b67d-9d0c92eecf6f\"}}, "
     "{\"name\": \"my-target2\", \"vpc\": {\"id\": \"93ee28fc-2d6c-4b56-b55d-ec8586042963 \"}}]'"},
    {.command = QV_CREATE " --output JSON"},
};
#undef QV_CREATE

#define QV_SHARE "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// One pair per form: the share ID as a positional argument or after --id.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv share-update " QV_SHARE " --name new-share", .when = kArgForm},
    {.command = "corvanecloud qv share-update " QV_SHARE " --name new-share --output JSON", .when = kArgForm},
    {.command = "corvanecloud qv share-update --id " QV_SHARE " --name new-share", .when = kFlagForm},
    {.command = "corvanecloud qv share-update --id " QV_SHARE " --name new-share --output JSON", .when = kFlagForm},
};
#undef QV_SHARE

// ---- share profiles ----

constexpr ArgDef kProfile[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};

// profile get takes only a name, through PROFILE_NAME and a name-only flag, never an ID.
constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all file share profiles in the region",
     .aliases = {"shrps"},
     .flags = kOutputFlags,
     .action = Call<&Shares::ListProfiles>},
    {.name = "get",
     .description = "View details of a file share profile",
     .aliases = {"shrp"},
     .args = kProfile,
     .flags = kOutputFlags,
     .action = Call<&Shares::GetProfile>},
};

// ---- share targets ----

constexpr ArgDef kShareTarget[] = {
    {.name = "SHARE_ID", .description = "ID of the file share.", .flag = ParentShareFlag},
    {.name = "TARGET_ID", .description = "ID of the share target.", .flag = TargetFlag}};
// Only the last argument is a slice, so the command takes one share and then several targets, e.g.
// target delete SHARE_ID T1 T2.
constexpr ArgDef kShareTargets[] = {
    {.name = "SHARE_ID", .description = "ID of the file share.", .flag = ParentShareFlag},
    {.name = "TARGET_ID", .description = "ID of the share target.", .flag = TargetsIDFlag, .is_slice = true}};
// create names only the parent share; the target's own details come from flags.
constexpr ArgDef kParentShare[] = {
    {.name = "SHARE_ID", .description = "ID of the file share.", .flag = ParentShareFlag}};

constexpr FlagRef kTargetCreateFlags[] = {MountFlags, ShareNameFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// QV_SHARE is defined again here, after the #undef above and with another value, for the target
// examples.
#define QV_SHARE "78ff9c4c97d013fb2a95b21dddde7758"
#define QV_VPC "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// share is either the bare ID or "--share-id " and the ID, so QV_MOUNT("--share-id " QV_SHARE)
// expands to one literal: the command, --share-id and the share ID, then --vpc and the VPC ID.
#define QV_MOUNT(share) "corvanecloud qv share-target-create " share " --vpc " QV_VPC
constexpr ExampleDef kTargetCreateExamples[] = {
    {.command = QV_MOUNT(QV_SHARE), .when = kArgForm},
    {.command = QV_MOUNT(QV_SHARE) " --name target-name", .when = kArgForm},
    {.command = QV_MOUNT(QV_SHARE) " --name target-name --output JSON", .when = kArgForm},
    {.command = QV_MOUNT("--share-id " QV_SHARE), .when = kFlagForm},
    {.command = QV_MOUNT("--share-id " QV_SHARE) " --name target-name", .when = kFlagForm},
    {.command = QV_MOUNT("--share-id " QV_SHARE) " --name target-name --output JSON", .when = kFlagForm},
};
#undef QV_MOUNT
// ids carries both the share part and the target part, either as two positional words or as
// --share-id ... --id ....
#define QV_RENAME(ids) "corvanecloud qv share-target-update " ids " --name new-share"
constexpr ExampleDef kTargetUpdateExamples[] = {
    {.command = QV_RENAME(QV_SHARE " " QV_VPC), .when = kArgForm},
    {.command = QV_RENAME(QV_SHARE " " QV_VPC) " --output JSON", .when = kArgForm},
    {.command = QV_RENAME("--share-id " QV_SHARE " --id " QV_VPC), .when = kFlagForm},
    {.command = QV_RENAME("--share-id " QV_SHARE " --id " QV_VPC) " --output JSON", .when = kFlagForm},
};
#undef QV_RENAME
#undef QV_VPC
#undef QV_SHARE

// list takes kShare, the plain share flag, so in flag form it reads the share from --id, while
// get, create, update and delete use --share-id.
constexpr CommandDef kTargetCommands[] = {
    {.name = "list",
     .description = "List all share targets for a file share",
     .aliases = {"shrts"},
     .args = kShare,
     .flags = kOutputFlags,
     .action = Call<&Shares::TargetsList>},
    {.name = "get",
     .description = "View details of a share target",
     .aliases = {"shrt"},
     .args = kShareTarget,
     .flags = kOutputFlags,
     .action = Call<&Shares::TargetGet>},
    {.name = "create",
     .description = "Create a file share target",
     .aliases = {"shrtc"},
     .args = kParentShare,
     .flags = kTargetCreateFlags,
     .examples = kTargetCreateExamples,
     .action = Call<&Shares::TargetCreate>},
    {.name = "update",
     .description = "Update a share target",
     .aliases = {"shrtu"},
     .args = kShareTarget,
     .flags = kUpdateFlags,
     .examples = kTargetUpdateExamples,
     .action = Call<&Shares::TargetSet>},
    {.name = "delete",
     .description = "Delete file share targets",
     .aliases = {"shrtd"},
     .args = kShareTargets,
     .flags = kDeleteFlags,
     .action = Call<&Shares::TargetDelete>},
};

// ---- the tree ----

constexpr CommandDef kShareCommands[] = {
    {.name = "list",
     .description = "List all file shares in the region",
     .aliases = {"shrs"},
     .flags = kListFlags,
     .action = Call<&Shares::List>},
    {.name = "get",
     .description = "View details of a file share",
     .aliases = {"shr"},
     .args = kShare,
     .flags = kOutputFlags,
     .action = Call<&Shares::Get>},
    {.name = "create",
     .description = "Create a file share",
     .aliases = {"shrc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&Shares::Create>},
    {.name = "update",
     .description = "Update a file share",
     .aliases = {"shru"},
     .args = kShare,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Shares::Set>},
    {.name = "delete",
     .description = "Delete file shares",
     .aliases = {"shrd"},
     .args = kShares,
     .flags = kForceFlags,
     .action = Call<&Shares::Delete>},
    {.name = "profile", .subcommands = kProfileCommands},
    {.name = "target", .category = Category::Storage, .subcommands = kTargetCommands},
};

// Hidden from help unless FILESHARE is on; its commands run either way.
constexpr CommandDef kShareTree[] = {
    {.name = "share", .category = Category::Storage, .subcommands = kShareCommands, .shown = IfFeature("FILESHARE")}};

}  // namespace

// constinit requires constant initialization, so the family is in place before any dynamic
// initializer runs; Pack turns the one-entry tree into the form Family holds.
constinit const plugin::core::Family kShareFamily = {"share", plugin::definitions::Pack<kShareTree>};

}  // namespace qv::commands::shares

// The `volume` command tree and every definition of the family, as constant data. The
// legacy names (volumes, volume-create, volume-profiles, ...) are the registry's
// flattening of this same tree.
#include "commands/volumes/definitions.hpp"

#include "commands/common/capacity.hpp"
#include "commands/volumes/volume_flags.hpp"
#include "commands/volumes/volumes.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::volumes {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// kFlagForm and kArgForm are exact opposites, so for any feature state exactly one of the two
// update examples that use them applies.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// Gates the update command's capacity flag and its example on the VOLUME_EXPAND feature.
constexpr When kExpand = IfFeature("VOLUME_EXPAND");

// Generation 2 offers the encryption key only with BYOK_NG; generation 1 always.
bool OffersEncryptionKey() { return plugin::CurrentGeneration != 2 || plugin::IsFeatureEnabled("BYOK_NG"); }

// ---- flags ----

QV_FLAG(VolumeFlag, GetIDNameFlag(TranslateText("ID of the volume."), TranslateText("Name of the volume."), true))
QV_FLAG(VolumesFlag, GetIDNamesFlag(TranslateText("ID of the volume."), TranslateText("Name of the volume."), true))
QV_FLAG(VolumeNameFlag, GetNewNameFlag(TranslateText("Name of the volume."), false))
QV_FLAG(CreateProfileFlag, GetVolumeProfileFlag(!ConvertArgToFlag()))
QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))
QV_FLAG(CapacityFlag, GetVolumeCapacityFlag(false, true))
QV_FLAG(IOPSFlag, GetVolumeIOPSFlag(false))
QV_FLAG(EncryptionKeyFlag, OffersEncryptionKey() ? GetVolumeEncryptionKeyFlag(false) : nullptr)
QV_FLAG(NewVolumeNameFlag, Text("name", TranslateText("New name of the volume"), true, true, "NEW_NAME"))

// The growth of a volume; its usage shows the limits as start-up left them.
SyntaxFlagPtr MakeExpandCapacityFlag() {
  // The flag is named "capacity" like CapacityFlag of create, but the two never meet: this one is
  // listed only for update.
  return PlainInteger("capacity", common::VolumeExpandCapacityUsage() + " " +
                                      TranslateText("It is applicable only for attached data volume (not boot volume). "
                                                    "Size can be only increased, not decreased."));
}
QV_FLAG(ExpandCapacityFlag, MakeExpandCapacityFlag())

constexpr ArgDef kVolume[] = {{.name = "VOLUME", .description = "ID of the volume.", .flag = VolumeFlag}};
// is_slice lets VOLUME take several values, which is how delete accepts more than one volume.
constexpr ArgDef kVolumes[] = {
    {.name = "VOLUME", .description = "ID of the volume.", .flag = VolumesFlag, .is_slice = true}};
// The order here (name, profile, zone) matches the positional examples and the order in which
// Volumes::Create reads its three inputs by index.
constexpr ArgDef kNewVolume[] = {
    {.name = "VOLUME_NAME", .description = "Name of the volume.", .flag = VolumeNameFlag},
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = CreateProfileFlag},
    {.name = "ZONE_NAME", .description = "Name of the zone.", .flag = RequiredZoneFlag}};
constexpr ArgDef kProfile[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// EncryptionKeyFlag's maker yields nullptr when the current generation does not offer the key.
constexpr FlagRef kCreateFlags[] = {CapacityFlag, IOPSFlag, EncryptionKeyFlag, ResourceGroupFlags, OutputFormatFlags};
// The capacity entry carries its own condition, so update shows it only under kExpand.
constexpr FlagRef kUpdateFlags[] = {NewVolumeNameFlag, {ExpandCapacityFlag, kExpand}, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// ---- examples ----

#define QV_KEY                                                                                                 \
  "crn:v1:velmora:public:kms:na-south:adffc98a0f1f0f95f6613b3b752286b87:e4a29d1a-2ef0-42a6-8fd2-350deb1c647e:" \
  "key:5437653b-c4b1-447f-9646-b2a2a4cd6179"
// Sample resource-group ID used as the --resource-group-id value in the fifth example of each
// form.
#define QV_GROUP "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// These macros build the example strings by literal concatenation at compile time, and they are
// undefined right after the two arrays so they do not leak.
#define QV_VOLC "corvanecloud qv volume-create "
// Positional values in the same order as kNewVolume; QV_VOLC_FLAGS gives the same three values by
// flag.
#define QV_VOLC_ARGS QV_VOLC "my-volume general-purpose na-south-1"
#define QV_VOLC_FLAGS QV_VOLC "--name my-volume --profile general-purpose --zone na-south-1"

// The seven examples of each form; the fourth names an encryption key.
constexpr const char* kPositionalExamples[] = {QV_VOLC_ARGS,
                                               QV_VOLC_ARGS " --capacity 500",
                                               QV_VOLC "my-volume custom na-south-1 --iops 10000 --capacity 1000",
                                               QV_VOLC_ARGS " --encryption-key " QV_KEY,
                                               QV_VOLC_ARGS " --resource-group-id " QV_GROUP,
                                               QV_VOLC_ARGS " --resource-group-name Default",
                                               QV_VOLC_ARGS " --output JSON"};
// Both example arrays hold seven entries of the same type, and CreateExamples relies on that.
constexpr const char* kFlaggedExamples[] = {QV_VOLC_FLAGS,
                                            QV_VOLC_FLAGS " --capacity 500",
                                            QV_VOLC_FLAGS " --iops 10000",
                                            QV_VOLC_FLAGS " --encryption-key " QV_KEY,
                                            QV_VOLC_FLAGS " --resource-group-id " QV_GROUP,
                                            QV_VOLC_FLAGS " --resource-group-name Default",
                                            QV_VOLC_FLAGS " --output JSON"};
#undef QV_VOLC_FLAGS
#undef QV_VOLC_ARGS
#undef QV_VOLC
#undef QV_GROUP
#undef QV_KEY
// Index 3 is the fourth example, the --encryption-key line in both arrays; moving that line in
// either array requires changing this index.
constexpr size_t kEncryptionKeyExample = 3;

// Built when called rather than as constant data, because the form and the key offer depend on
// feature flags and the generation.
std::vector<Example> CreateExamples() {
  // The two arrays have the same type, const char* [7], which the conditional needs in order to
  // yield one array reference; arrays of different sizes would not compile here.
  const auto& lines = ConvertArgToFlag() ? kFlaggedExamples : kPositionalExamples;
  std::vector<Example> examples;
  // Drops only the key example when the key is not offered, giving 6 examples instead of 7, in the
  // same order.
  for (size_t i = 0; i < std::size(lines); ++i)
    if (i != kEncryptionKeyExample || OffersEncryptionKey()) examples.push_back({.Command = lines[i], .Purposes = {}});
  return examples;
}

#define QV_VOLUME_ID "64bec87d-d175-4fa5-b240-b092fdbcedd6"
// Of the first two entries only the one matching the current form applies; the capacity example is
// added under VOLUME_EXPAND.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv volume-update " QV_VOLUME_ID " --name my-volume --output JSON", .when = kArgForm},
    {.command = "corvanecloud qv volume-update --id " QV_VOLUME_ID " --name my-volume --output JSON",
     .when = kFlagForm},
    {.command = "corvanecloud qv volume-update " QV_VOLUME_ID " --capacity 250 --output JSON", .when = kExpand}};
#undef QV_VOLUME_ID

// ---- the tree ----

constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all volume profiles",
     .aliases = {"volps"},
     .flags = kOutputFlags,
     .action = Call<&Volumes::ListProfiles>},
    {.name = "get",
     .description = "View details of a volume profile",
     .aliases = {"volp"},
     .args = kProfile,
     .flags = kOutputFlags,
     .action = Call<&Volumes::GetProfile>},
};

// Each alias is a legacy short name. Update is wired to Volumes::Set, and "profile" nests the
// profile commands one level down.
constexpr CommandDef kVolumeCommands[] = {
    {.name = "list",
     .description = "List all volumes",
     .aliases = {"vols"},
     .flags = kListFlags,
     .action = Call<&Volumes::List>},
    {.name = "get",
     .description = "View details of a volume",
     .aliases = {"vol"},
     .args = kVolume,
     .flags = kOutputFlags,
     .action = Call<&Volumes::Get>},
    {.name = "create",
     .description = "Create a volume",
     .aliases = {"volc"},
     .args = kNewVolume,
     .flags = kCreateFlags,
     .examples_of = CreateExamples,
     .action = Call<&Volumes::Create>},
    {.name = "update",
     .description = "Update a volume",
     .aliases = {"volu"},
     .args = kVolume,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Volumes::Set>},
    {.name = "delete",
     .description = "Delete volumes",
     .aliases = {"vold"},
     .args = kVolumes,
     .flags = kDeleteFlags,
     .action = Call<&Volumes::Delete>},
    {.name = "profile", .subcommands = kProfileCommands},
};

// The single root, "volume", filed under the Storage category; every command of the family hangs
// below it.
constexpr CommandDef kVolumeTree[] = {
    {.name = "volume", .category = Category::Storage, .subcommands = kVolumeCommands}};

}  // namespace

// constinit forces constant initialization, so other translation units can read the family during
// start-up without depending on static initialization order.
constinit const plugin::core::Family kVolumeFamily = {"volume", plugin::definitions::Pack<kVolumeTree>};

}  // namespace qv::commands::volumes

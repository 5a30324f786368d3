// The `instance-template` command tree and every definition of the family, as constant
// data. The create definition is the instance create definition in template mode: the
// same arguments and creation options, made by the instance commands' makers.
#include "commands/instance_templates/definitions.hpp"

#include "commands/instance_templates/instance_templates.hpp"
#include "commands/instances/creation_flags.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instance_templates {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// kFlagForm and kArgForm test the same feature name from opposite sides. Each update example
// carries one of them, so one pair of examples is written for the positional TEMPLATE_ID form and
// the other pair for the --id form.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// ---- the template argument ----

QV_FLAG(TemplateFlag,
        GetIDNameFlag(TranslateText("ID of the template."), TranslateText("Name of the instance template."), true))
QV_FLAG(TemplatesFlag,
        GetIDNamesFlag(TranslateText("ID of the template."), TranslateText("Name of the instance template."), true))

constexpr ArgDef kTemplate[] = {{.name = "TEMPLATE_ID", .description = "ID of the template.", .flag = TemplateFlag}};
// It has the same argument name as kTemplate, but it uses the slice flag and is_slice, so delete
// can take several templates. This matches getTemplateIDs(ctx, true), which sets IsSlice from its
// `slice` parameter.
constexpr ArgDef kTemplates[] = {
    {.name = "TEMPLATE_ID", .description = "ID of the template.", .flag = TemplatesFlag, .is_slice = true}};

// ---- list, get, update, delete ----

QV_FLAG(NewTemplateNameFlag, Text("name", TranslateText("New name of an instance template"), true, true, "NEW_NAME"))

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// The new name is the only field that Set sends in its patch. Set also rejects an empty --name
// itself, before any request is made.
constexpr FlagRef kUpdateFlags[] = {NewTemplateNameFlag, OutputFormatFlags};
// Only delete is given ForceFlag here. The list, get and update commands take output flags without
// it.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// The shared ID is spliced in by string-literal concatenation. It is #undef'd right after the
// array so the macro does not reach the rest of the unit.
#define QV_TPL "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// There are four examples: for each argument form, one with the default output and one with
// --output JSON.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv instance-template-update " QV_TPL " --name new-name-template", .when = kArgForm},
    {.command = "corvanecloud qv instance-template-update " QV_TPL " --name new-name-template --output JSON",
     .when = kArgForm},
    {.command = "corvanecloud qv instance-template-update --id " QV_TPL " --name new-name-template", .when = kFlagForm},
    {.command = "corvanecloud qv instance-template-update --id " QV_TPL " --name new-name-template --output JSON",
     .when = kFlagForm},
};
#undef QV_TPL

// ---- create ----

QV_FLAG(TemplateNameFlag, GetNewNameFlag(TranslateText("Name of the instance template."), false))
QV_FLAG(TemplateProfileFlag,
        Text("profile", TranslateText("Name of the instance profile"), true, ConvertArgToFlag(), "PROFILE"))
constexpr ArgDef kCreateArgs[] = {
    {.name = "INSTANCE_TEMPLATE_NAME", .description = "Name of the instance template.", .flag = TemplateNameFlag},
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ZONE_NAME", .description = "Name of the zone.", .flag = RequiredZoneFlag},
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = TemplateProfileFlag},
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetIDNameFlag},
};

// The image is needed unless a template's boot volume may come from a snapshot.
QV_FLAG(TemplateImageFlag, instances::CreationImageFlag(!plugin::IsFeatureEnabled("SNAPSHOT_INSTANCE_TEMPLATE")))
QV_FLAG(OverrideImageFlag, instances::CreationImageFlag(false))
QV_FLAG(TemplateBootVolumeFlag, instances::CreationBootVolumeFlag())
QV_FLAG(TemplateVolumeAttachFlag, instances::CreationVolumeAttachFlag())
QV_FLAG(TemplateSSHKeyFlag, instances::CreationSSHKeyFlag())
QV_FLAG(TemplatePlacementFlag, instances::CreationPlacementTargetFlag())
QV_FLAG(TemplateUserDataFlag, instances::CreationUserDataFlag())
QV_FLAG(TemplatePrimaryNicFlag, instances::CreationPrimaryNicFlag())
QV_FLAG(OverridePrimaryNicFlag, instances::CreationPrimaryNicWithSubnetFlag())
QV_FLAG(TemplateNetworkInterfaceFlag, instances::CreationNetworkInterfaceFlag())

constexpr FlagRef kCreateFlags[] = {
    TemplateImageFlag,     TemplateBootVolumeFlag, TemplateVolumeAttachFlag, TemplateSSHKeyFlag,
    TemplatePlacementFlag, TemplateUserDataFlag,   TemplatePrimaryNicFlag,   TemplateNetworkInterfaceFlag,
    ResourceGroupFlags,    OutputFormatFlags,      InteractiveFlag};

// This is a function, hooked in through examples_of instead of a constant examples array. The
// examples are built at call time by the instance commands with `true`, the same template mode
// that Create later passes to CreatePrototypeObject.
std::vector<Example> CreateTemplateExamples() { return instances::GetInstanceCreateExamples(true); }

// ---- create-override-source-template ----

QV_FLAG(SourceTemplateFlag,
        Text("source-template-id", TranslateText("ID of the source template."), true, true, "SOURCE_TEMPLATE_ID"))
QV_FLAG(OverrideNameFlag, Text("name", TranslateText("Name of instance template"), false, true, "NAME"))
QV_FLAG(OverrideProfileFlag, Text("profile", TranslateText("Name of the instance profile"), false, true, "PROFILE"))

constexpr FlagRef kOverrideFlags[] = {
    SourceTemplateFlag,           OverrideNameFlag,      OverrideProfileFlag,    OptionalZoneFlag,
    OptionalVPCIDNameFlag,        OverrideImageFlag,     TemplateBootVolumeFlag, TemplateVolumeAttachFlag,
    TemplateSSHKeyFlag,           TemplatePlacementFlag, TemplateUserDataFlag,   OverridePrimaryNicFlag,
    TemplateNetworkInterfaceFlag, ResourceGroupFlags,    OutputFormatFlags};

// This is the common prefix of both override examples. The second example appends overriding
// options to it, and the macro is #undef'd after the array.
#define QV_OVERRIDE                                                                         \
  "corvanecloud qv instance-template-create-override-source-template --source-template-id " \
  "e4a29d1a-2ef0-42a6-8fd2-350deb1c647e"
// The override command declares no positional args, so every input is a flag.
// CreateWithSourceTemplate builds its body with all_optional set, which is why name, profile, zone
// and VPC appear here only as optional flags.
constexpr ExampleDef kOverrideExamples[] = {
    {.command = QV_OVERRIDE, .purposes = {"Create instance template copying from a source template"}},
    {.command = QV_OVERRIDE " --name my-template-name --image-id r123-72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 "
                            "--profile bx2-2x8",
     .purposes = {"Create instance template by overriding a source template and providing overriding options"}},
};
#undef QV_OVERRIDE

// ---- the tree ----

constexpr CommandDef kTemplateCommands[] = {
    {.name = "list",
     .description = "List all templates in the region",
     .aliases = {"its"},
     .flags = kListFlags,
     .action = Call<&InstanceTemplateCollectors::List>},
    {.name = "get",
     .description = "View details of an instance template",
     .aliases = {"it"},
     .args = kTemplate,
     .flags = kOutputFlags,
     .action = Call<&InstanceTemplateCollectors::Get>},
    {.name = "create",
     .description = "Create an instance template",
     .aliases = {"itc"},
     .args = kCreateArgs,
     .flags = kCreateFlags,
     .examples_of = CreateTemplateExamples,
     .action = Call<&InstanceTemplateCollectors::Create>},
    {.name = "update",
     .description = "Update an instance template",
     .aliases = {"itu"},
     .args = kTemplate,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&InstanceTemplateCollectors::Set>},
    {.name = "delete",
     .description = "Delete instance templates",
     .aliases = {"itd"},
     .args = kTemplates,
     .flags = kDeleteFlags,
     .action = Call<&InstanceTemplateCollectors::Delete>},
    {.name = "create-override-source-template",
     .description = "Create an instance template by overriding a source template",
     .aliases = {"itc-st"},
     .flags = kOverrideFlags,
     .examples = kOverrideExamples,
     .action = Call<&InstanceTemplateCollectors::CreateWithSourceTemplate>},
};

// This is the single top node whose subcommands are the six entries above. Its `shown` condition
// is tied to the AUTOSCALE feature name. The "update" entry runs InstanceTemplateCollectors::Set,
// and the override entry runs CreateWithSourceTemplate.
constexpr CommandDef kTemplateTree[] = {{.name = "instance-template",
                                         .category = Category::Compute,
                                         .subcommands = kTemplateCommands,
                                         .shown = IfFeature("AUTOSCALE")}};

}  // namespace

// The family is declared extern in the header. constinit makes the compiler initialize it as a
// constant, so code that reads it during static initialization never sees it unset. Pack receives
// the whole tree as a template argument.
constinit const plugin::core::Family kInstanceTemplateFamily = {"instance-template",
                                                                plugin::definitions::Pack<kTemplateTree>};

}  // namespace qv::commands::instance_templates

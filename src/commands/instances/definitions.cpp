// The `instance` command tree and every definition of the family, as constant data.
// The legacy names (instances, instance, instance-profiles, ...) are the registry's
// flattening of this same tree. Each leaf's definition stands in the section of its
// resource; the groups of the tree are at the end.
#include "commands/instances/definitions.hpp"

#include "commands/instances/creation_flags.hpp"
#include "commands/instances/instances.hpp"
#include "commands/volumes/volume_flags.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// Limits a command, leaf or flag to generation 1 of the service. Here only reset carries it.
constexpr When kGen1 = InGeneration(1);
// Limits a command, leaf or flag to generation 2. Here it gates console, the --no-wait option of
// stop and reboot, the network-interface create, update and delete leaves, and the disk group.
constexpr When kGen2 = InGeneration(2);

// ---- the instance argument ----

QV_FLAG(InstanceFlag,
        GetIDNameFlag(TranslateText("ID of the instance."), TranslateText("Name of the instance."), true))
QV_FLAG(InstancesFlag,
        GetIDNamesFlag(TranslateText("ID of the instance."), TranslateText("Name of the instance."), true))

constexpr ArgDef kInstance[] = {{.name = "INSTANCE", .description = "ID of the instance.", .flag = InstanceFlag}};
// The plural form of the instance argument, used by delete. Because of is_slice and the plural
// maker, several instances can be named in one call.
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
// Delete takes only the output format and --force. Network-interface delete and volume-attachment
// detach reuse the same array, so a change here changes all three.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
// --private-key is only used to decrypt the Windows administrator default password that
// initialization-values returns.
constexpr FlagRef kInitFlags[] = {PrivateKeyFlag, OutputFormatFlags};
// The FlagRef with kGen2 adds --no-wait only in generation 2, while --force and output stay in
// both generations. Reboot reuses this array, so it gets the same gated option.
constexpr FlagRef kStopFlags[] = {{NoWaitFlag, kGen2}, ForceFlag, OutputFormatFlags};
// Reset has --force and output but no --no-wait; it exists only in generation 1, where --no-wait
// is never offered.
constexpr FlagRef kResetFlags[] = {ForceFlag, OutputFormatFlags};
// Console takes only the VNC option and no output format, since the console opens an interactive
// session.
constexpr FlagRef kConsoleFlags[] = {VNCFlag};

// List takes no argument. ResourceGroupOrAllFlags lets the listing be narrowed to one resource
// group or widened to all of them.
constexpr CommandDef kList = {.name = "list",
                              .description = "List all virtual server instances",
                              .aliases = {"ins"},
                              .flags = kListFlags,
                              .action = Call<&Instances::List>};
// Get takes one instance by ID or name and only the output format.
constexpr CommandDef kGet = {.name = "get",
                             .description = "View details of a virtual server instance",
                             .aliases = {"in"},
                             .args = kInstance,
                             .flags = kOutputFlags,
                             .action = Call<&Instances::Get>};
// Delete takes the plural instance argument, so one call can remove several instances.
constexpr CommandDef kDelete = {.name = "delete",
                                .description = "Delete virtual server instances",
                                .aliases = {"ind"},
                                .args = kInstances,
                                .flags = kDeleteFlags,
                                .action = Call<&Instances::Delete>};
// Initialization-values is bound to Instances::GetInitParms and takes one instance plus the
// private-key option.
constexpr CommandDef kInit = {.name = "initialization-values",
                              .description = "View initialization details of a virtual instance",
                              .aliases = {"in-init"},
                              .args = kInstance,
                              .flags = kInitFlags,
                              .action = Call<&Instances::GetInitParms>};
// Start needs no options beyond the output format.
constexpr CommandDef kStart = {.name = "start",
                               .description = "Start a virtual server instance",
                               .aliases = {"in-start"},
                               .args = kInstance,
                               .flags = kOutputFlags,
                               .action = Call<&Instances::Start>};
// Stop uses kStopFlags. On generation 2 that includes --no-wait, which drops queued actions and
// acts at once.
constexpr CommandDef kStop = {.name = "stop",
                              .description = "Stop a virtual server instance",
                              .aliases = {"in-stop"},
                              .args = kInstance,
                              .flags = kStopFlags,
                              .action = Call<&Instances::Stop>};
// Reboot shares kStopFlags with stop, so it gets the same --no-wait (generation 2 only), --force
// and output options.
constexpr CommandDef kReboot = {.name = "reboot",
                                .description = "Restart the operating system of an instance",
                                .aliases = {"in-reboot"},
                                .args = kInstance,
                                .flags = kStopFlags,
                                .action = Call<&Instances::Reboot>};
// Console has two separate conditions. .when keeps it to generation 2, and .shown puts it behind
// the INSTANCE_CONSOLE feature flag.
constexpr CommandDef kConsole = {.name = "console",
                                 .description = "Open an interactive console to the virtual server instance. This "
                                                "command opens an interactive serial console by default.",
                                 .aliases = {"in-con"},
                                 .args = kInstance,
                                 .flags = kConsoleFlags,
                                 .action = Call<&Instances::GetConsole>,
                                 .when = kGen2,
                                 .shown = IfFeature("INSTANCE_CONSOLE")};
// Reset exists only in generation 1. In this family only reset is gated to generation 1; every
// other gated leaf or flag belongs to generation 2.
constexpr CommandDef kReset = {.name = "reset",
                               .description = "Power off and then power on an instance",
                               .aliases = {"in-reset"},
                               .args = kInstance,
                               .flags = kResetFlags,
                               .action = Call<&Instances::Reset>,
                               .when = kGen1};

// ---- create, create-from-template and update ----

QV_FLAG(CreateNameFlag, GetNewNameFlag(TranslateText("Name of the instance."), false))
QV_FLAG(CreateProfileFlag, Text("profile", TranslateText("Name of the instance profile"), true, ConvertArgToFlag(),
                                "PROFILE"))
constexpr ArgDef kCreateArgs[] = {
    {.name = "INSTANCE_NAME", .description = "Name of the instance.", .flag = CreateNameFlag},
    {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag},
    {.name = "ZONE_NAME", .description = "Name of the zone.", .flag = RequiredZoneFlag},
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = CreateProfileFlag},
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetIDNameFlag},
};

// The image is needed unless the boot volume may come from a snapshot.
QV_FLAG(CreateImageFlag, CreationImageFlag(!plugin::IsFeatureEnabled("SNAPSHOT")))
QV_FLAG(OptionalImageFlag, CreationImageFlag(false))
QV_FLAG(BootVolumeFlag, CreationBootVolumeFlag())
QV_FLAG(VolumeAttachFlag, CreationVolumeAttachFlag())
QV_FLAG(SSHKeyFlag, CreationSSHKeyFlag())
QV_FLAG(PlacementTargetFlag, CreationPlacementTargetFlag())
QV_FLAG(UserDataFlag, CreationUserDataFlag())
QV_FLAG(PrimaryNicFlag, CreationPrimaryNicFlag())
QV_FLAG(PrimaryNicWithSubnetFlag, CreationPrimaryNicWithSubnetFlag())
QV_FLAG(NetworkInterfaceFlag, CreationNetworkInterfaceFlag())

constexpr FlagRef kCreateFlags[] = {CreateImageFlag,  BootVolumeFlag,       VolumeAttachFlag,     SSHKeyFlag,
                                    PlacementTargetFlag, UserDataFlag,      PrimaryNicFlag,       NetworkInterfaceFlag,
                                    ResourceGroupFlags,  OutputFormatFlags, InteractiveFlag};

// The examples are built by a function rather than a constant table because
// GetInstanceCreateExamples reads the generation and feature flags when it runs. kCreate points to
// this function through .examples_of.
std::vector<Example> CreateExamples() { return GetInstanceCreateExamples(false); }

// The template is named with --template-id or --template-name, as passed to GetIDNameFlagFull.
// These are the names the examples below use.
QV_FLAG(TemplateFlag, GetIDNameFlagFull(TranslateText("ID of the instance template."),
                                        TranslateText("Name of the instance template."), true, "template-id",
                                        "template-name", true, false))
QV_FLAG(FromTemplateNameFlag, Text("name", TranslateText("Name of the instance."), false, true, "Name"))
QV_FLAG(FromTemplateProfileFlag, Text("profile", TranslateText("Name of the instance profile"), false, true, "PROFILE"))

constexpr FlagRef kFromTemplateFlags[] = {TemplateFlag,
                                          FromTemplateNameFlag,
                                          FromTemplateProfileFlag,
                                          OptionalZoneFlag,
                                          OptionalVPCIDNameFlag,
                                          OptionalImageFlag,
                                          BootVolumeFlag,
                                          VolumeAttachFlag,
                                          SSHKeyFlag,
                                          PlacementTargetFlag,
                                          UserDataFlag,
                                          PrimaryNicWithSubnetFlag,
                                          NetworkInterfaceFlag,
                                          ResourceGroupFlags,
                                          OutputFormatFlags};

// The from-template examples are built by joining string literals. Each macro adds to the one
// before it, so changing the base command changes every example below.
#define QV_FROM_TEMPLATE \
  "corvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d"
// The base command plus --name my-instance. The boot-volume, secondary-interface, volume-attach
// and image/profile examples all start from this.
#define QV_FT_NAMED QV_FROM_TEMPLATE " --name my-instance"
// Adds the VPC and the zone to the named command. Only the primary-interface examples use it,
// because a subnet-based primary interface is given with them.
#define QV_FT_NET QV_FT_NAMED " --vpc-id r006-beca4c2f-625f-45de-bd95-c8eb12f6842a --zone na-south-1"
// The subnet ID is shared by the flag-style and JSON-style primary-interface examples, so both
// show the same subnet.
#define QV_FT_SUBNET "0717-fe2e13d0-9ba8-43bd-ab6b-a1fad51557ac"
// Security group used by the primary-interface examples.
#define QV_FT_SG "r006-19c2ce0d-d35d-47bc-8147-120edddd3de5"
// Security group used by both secondary interfaces in the network-interface examples.
#define QV_FT_SG2 "r006-caba3deb-136b-42c8-831a-1dbcc0f1912e"
// The spoofing examples show only when ALLOW_IP_SPOOFING is on. Each one has a twin under
// kNoSpoofing that leaves out allow-ip-spoofing, so for one run exactly one of each pair is
// listed.
constexpr When kSpoofing = IfFeature("ALLOW_IP_SPOOFING");
// The complement of kSpoofing. It keeps allow_ip_spoofing out of the examples when the option is
// not offered.
constexpr When kNoSpoofing = UnlessFeature("ALLOW_IP_SPOOFING");
// These examples print in table order, and entries with no .when always appear. For example, with
// ALLOW_IP_SPOOFING off and DEDICATED_HOST on, the three kSpoofing entries are dropped and both
// dedicated-host entries are kept.
constexpr ExampleDef kFromTemplateExamples[] = {
    {.command = QV_FROM_TEMPLATE},
    {.command = QV_FROM_TEMPLATE " --resource-group-id 7494aacb866142fba11a88d75cb37bd8 --output JSON"},
    {.command = QV_FT_NAMED " --boot-volume '{\"delete_volume_on_instance_delete\": false, \"name\": "
                "\"my-volume-attachment\", \"volume\": {\"name\": \"myvol2\", \"profile\": {\"name\": "
                "\"general-purpose\"}}}'",
     .purposes = {"Create instance from instance template with the boot volume configuration"}},
    {.command = QV_FT_NET " --subnet-id " QV_FT_SUBNET " --ipv4 10.240.1.100 --security-group-ids " QV_FT_SG
                " --allow-ip-spoofing true",
     .purposes = {"Create instance from instance template with the primary network interface configuration"},
     .when = kSpoofing},
    {.command = QV_FT_NET " --subnet-id " QV_FT_SUBNET " --ipv4 10.240.1.100 --security-group-ids " QV_FT_SG,
     .purposes = {"Create instance from instance template with the primary network interface configuration"},
     .when = kNoSpoofing},
    {.command = QV_FT_NET " --primary-network-interface '{\"name\": \"primary-nic\", \"allow_ip_spoofing\": "
                "true, \"subnet\": {\"id\": \"" QV_FT_SUBNET "\"}, \"primary_ipv4_address\": \"10.240.1.100\", "
                "\"security_groups\": [{\"id\": \"" QV_FT_SG "\"}]}'",
     .purposes = {"Create instance from instance template with the primary network interface configuration in json "
                  "format"},
     .when = kSpoofing},
    {.command = QV_FT_NET " --primary-network-interface '{\"name\": \"primary-nic\", \"subnet\": {\"id\": \""
                QV_FT_SUBNET "\"}, \"primary_ipv4_address\": \"10.240.1.100\", \"security_groups\": [{\"id\": "
                "\"" QV_FT_SG "\"}]}'",
     .purposes = {"Create instance from instance template with the primary network interface configuration in json "
                  "format"},
     .when = kNoSpoofing},
    {.command = QV_FT_NAMED " --network-interface '[{\"name\": \"secondary-nic\", \"allow_ip_spoofing\": true, "
                "\"subnet\": {\"id\": \"0737-f6b5a638-1fda-476b-9e2f-7a550fbb62b8\"}, \"primary_ipv4_address\": "
                "\"10.240.128.100\", \"security_groups\": [{\"id\": \"" QV_FT_SG2 "\"}]}, {\"name\": "
                "\"third-nic\", \"allow_ip_spoofing\": true, \"subnet\": {\"id\": "
                "\"0737-6b939577-4839-47b0-b42f-a4b29a94c7d9\"}, \"primary_ipv4_address\": \"10.240.129.100\", "
                "\"security_groups\": [{\"id\": \"" QV_FT_SG2 "\"}]}]'",
     .purposes = {"Create instance from instance template with the second network interfaces configuration"},
     .when = kSpoofing},
    {.command = QV_FT_NAMED " --network-interface '[{\"name\": \"secondary-nic\", \"subnet\": {\"id\": "
                "\"0737-f6b5a638-1fda-476b-9e2f-7a550fbb62b8\"}, \"primary_ipv4_address\": \"10.240.128.100\", "
                "\"security_groups\": [{\"id\": \"" QV_FT_SG2 "\"}]}, {\"name\": \"third-nic\", "
                "\"subnet\": {\"id\": \"0737-6b939577-4839-47b0-b42f-a4b29a94c7d9\"}, "
                "\"primary_ipv4_address\": \"10.240.129.100\", \"security_groups\": [{\"id\": \"" QV_FT_SG2
                "\"}]}]'",
     .purposes = {"Create instance from instance template with the second network interfaces configuration"},
     .when = kNoSpoofing},
    {.command = QV_FT_NAMED " --volume-attach '[{\"delete_volume_on_instance_delete\": false, \"name\": "
                "\"my-volume-attachment1\", \"volume\": {\"name\": \"myvol2\", \"capacity\": 200, "
                "\"profile\": {\"name\": \"general-purpose\"}}}, {\"delete_volume_on_instance_delete\": true, "
                "\"name\": \"my-volume-attachment2\", \"volume\": {\"name\": \"myvol3\", \"capacity\": 300, "
                "\"iops\": 1000, \"profile\": {\"name\": \"custom\"}}}]'",
     .purposes = {"Create instance from instance template with the data volumes configuration"}},
    {.command = QV_FT_NAMED " --image-id r006-ed3f775f-ad7e-4e37-ae62-7199b4988b00 --profile cx2-2x4 --key-ids "
                "r006-02a07b78-6e5f-40a2-86a2-99e01916128c,r006-29e19fb1-e2b9-49d0-ab6e-9702e99f5021 --user-data "
                "@/tmp/userdata.sh",
     .purposes = {"Create instance from instance template with image/profile/key/user data configuration"}},
    {.command = QV_FROM_TEMPLATE " --dedicated-host 0737-4ab6b37d-4695-4efb-9439-0528b5550dfe --profile mx2-2x16",
     .purposes = {"Create instance from instance template with the desired dedicated host"},
     .when = IfFeature("DEDICATED_HOST")},
    {.command = QV_FROM_TEMPLATE " --dedicated-host-group 0737-7290ea56-7543-4590-8558-ca8cd51b12c4 --profile mx2-2x16",
     .purposes = {"Create instance from instance template with the desired dedicated host group"},
     .when = IfFeature("DEDICATED_HOST")},
};

// --name is required only when no other change can be asked for.
bool UpdateNameRequired() {
  // Each of the three feature flags adds another change that update can make (placement, dedicated
  // host, profile). For example, with only INSTANCE_RESIZE on, this returns false and --name
  // becomes optional, because --profile alone can make the update.
  return !plugin::IsFeatureEnabled("PLACEMENT_GROUP") && !plugin::IsFeatureEnabled("PATCH_INSTANCE_DH") &&
         !plugin::IsFeatureEnabled("INSTANCE_RESIZE");
}
// Whether --name is required is decided once, when the flag is built. The placement flag that
// follows passes hosts_hidden explicitly, so for update the dedicated-host pair depends only on
// PATCH_INSTANCE_DH and not on DEDICATED_HOST.
QV_FLAG(UpdateNameFlag,
        Text("name", TranslateText("New name of the virtual server instance"), UpdateNameRequired(), true, "NEW_NAME"))
QV_FLAG(
    UpdateProfileFlag,
    Text("profile",
         TranslateText("The profile to use for this virtual server instance. To change the profile, the instance "
                       "status must be \"stopping\" or \"stopped\". In addition, the requested profile must: 1. "
                       "Match the current profile's instance disk support. (Note: If the current profile supports "
                       "instance storage disks, the requested profile can have a different instance storage disk "
                       "configuration.) 2. Be compatible with any placement target constraints. For example, if the "
                       "instance is placed on a dedicated host, the requested profile \"family\" must be the same as "
                       "the dedicated host \"family\"."),
         false, plugin::IsFeatureEnabled("INSTANCE_RESIZE"), "PROFILE"))
QV_FLAG(UpdatePlacementFlag, CreationPlacementTargetFlag(!plugin::IsFeatureEnabled("PATCH_INSTANCE_DH")))
constexpr FlagRef kUpdateFlags[] = {UpdateNameFlag, UpdateProfileFlag, UpdatePlacementFlag, OutputFormatFlags};

// The instance ID shared by every update example, so the positional and --id forms show the same
// value.
#define QV_UPDATE_ID "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// Examples that give the resource positionally appear only while CONVERT_ARG_TO_FLAG is off.
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// The flag-style twin of kArgForm. With CONVERT_ARG_TO_FLAG on, the examples give the resource
// with --id and related options instead.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
// The name examples come in kArgForm/kFlagForm pairs, so one of each pair shows. The
// dedicated-host, host-group and placement-group entries are in positional form and are gated only
// by their own feature flags.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv instance-update " QV_UPDATE_ID " --name my-instance", .when = kArgForm},
    {.command = "corvanecloud qv instance-update --id " QV_UPDATE_ID " --name my-instance", .when = kFlagForm},
    {.command = "corvanecloud qv instance-update " QV_UPDATE_ID " --name my-instance --output JSON", .when = kArgForm},
    {.command = "corvanecloud qv instance-update --id " QV_UPDATE_ID " --name my-instance --output JSON",
     .when = kFlagForm},
    {.command =
         "corvanecloud qv instance-update " QV_UPDATE_ID " --dedicated-host d7e9969b-1453-4b51-89a6-6b5531c3d959",
     .when = IfFeature("PATCH_INSTANCE_DH")},
    {.command =
         "corvanecloud qv instance-update " QV_UPDATE_ID " --dedicated-host-group c05ecb00-701d-4ad1-8c84-2256f0a53f70",
     .when = IfFeature("PATCH_INSTANCE_DH")},
    {.command =
         "corvanecloud qv instance-update " QV_UPDATE_ID " --placement-group 77c3a5a7-cd77-46c5-aa0c-b8efc631496a",
     .when = IfFeature("PLACEMENT_GROUP")},
};

// Create has five positional arguments (name, VPC, zone, profile, subnet) plus the creation block.
// It uses .examples_of rather than .examples so its examples follow the feature flags at run time.
constexpr CommandDef kCreate = {.name = "create",
                                .description = "Create a virtual server instance",
                                .aliases = {"inc"},
                                .args = kCreateArgs,
                                .flags = kCreateFlags,
                                .examples_of = CreateExamples,
                                .action = Call<&Instances::Create>};
// Update is bound to Instances::Set. It takes a single instance, and each of its options is shaped
// by the feature flags read when its flag is built.
constexpr CommandDef kUpdate = {.name = "update",
                                .description = "Update a virtual server instance",
                                .aliases = {"inu"},
                                .args = kInstance,
                                .flags = kUpdateFlags,
                                .examples = kUpdateExamples,
                                .action = Call<&Instances::Set>};
// Create-from-template has no positional arguments; everything comes through kFromTemplateFlags.
// The whole command, not just its examples, depends on the AUTOSCALE feature flag.
constexpr CommandDef kCreateFromTemplate = {.name = "create-from-template",
                                            .description = "Create a virtual server instance from instance template",
                                            .aliases = {"incft"},
                                            .flags = kFromTemplateFlags,
                                            .examples = kFromTemplateExamples,
                                            .action = Call<&Instances::CreateFromTemplate>,
                                            .when = IfFeature("AUTOSCALE")};

// ---- profiles ----

QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))
constexpr ArgDef kProfileName[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};

// The profile list takes no argument. Get identifies a profile by name alone, since
// GetNameOnlyFlag offers no ID form.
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

// ---- network interfaces, their floating IPs, volume attachments, disks ----

// The instance as the parent of what a command acts on.
QV_FLAG(ParentInstanceFlag, GetIDNameFlag(TranslateText("ID of the instance."), TranslateText("Name of the instance."),
                                          true, "instance-id", "instance-name"))
QV_FLAG(NicFlag, GetIDNameFlag(TranslateText("ID of the network interface."),
                               TranslateText("Name of the network interface."), true))
QV_FLAG(NicsFlag, GetIDNamesFlag(TranslateText("ID of the network interface."),
                                 TranslateText("Name of the network interface."), true))
QV_FLAG(NicByNicFlag, GetIDNameFlag(TranslateText("ID of the network interface."),
                                    TranslateText("Name of the network interface."), true, "nic-id", "nic-name"))
QV_FLAG(FloatingIPFlag,
        GetIDNameFlag(TranslateText("ID of the floating IP."), TranslateText("Name of the floating IP."), true))
QV_FLAG(NicNameFlag, GetNewNameFlag(TranslateText("Name of the network interface."), false))
QV_FLAG(AttachmentFlag, GetIDNameFlag(TranslateText("ID of the volume attachment."),
                                      TranslateText("Name of the volume attachment."), true))
QV_FLAG(AttachmentsFlag, GetIDNamesFlag(TranslateText("ID of the volume attachment."),
                                        TranslateText("Name of the volume attachment."), true))
QV_FLAG(AttachmentNameFlag, GetNewNameFlag(TranslateText("Name of the volume attachment."), false))
QV_FLAG(VolumeFlag, GetIDNameFlag(TranslateText("ID of the volume."), TranslateText("Name of the volume."), true,
                                  "volume-id", "volume-name"))
QV_FLAG(DiskFlag, GetIDNameFlag(TranslateText("ID of the instance disk."), TranslateText("Name of the instance disks."),
                                true))

// The options that describe a new volume in place of VOLUME, written together; shown
// only with SNAPSHOT.
SyntaxFlagPtr NewVolumeGroup() {
  // The SNAPSHOT check is read once and drives every member of the group. The volume makers get
  // `hidden`, and the two text options get !hidden in the slot that controls whether they are
  // shown.
  const bool hidden = !plugin::IsFeatureEnabled("SNAPSHOT");
  // Groups the new-volume options into one composite, so VOLUME can take either an existing volume
  // or this group as a whole.
  CompositeSyntaxFlag c;
  // Together means the options are presented as one unit. It is the same relationship the header
  // comment describes as written together.
  c.Relationship = FlagsRelationship::Together;
  // Hiding the composite as well as each member keeps the whole group out of the help when
  // SNAPSHOT is off.
  c.Hidden = hidden;
  // The capacity maker gets a second argument, false, besides `hidden`; the other volume makers
  // get only `hidden`.
  c.Flags = {Box(TextSyntaxFlag("new-volume-name", TranslateText("The name of new volume."), false, !hidden, "")),
             volumes::GetVolumeProfileFlag(hidden),
             volumes::GetVolumeIOPSFlag(hidden),
             volumes::GetVolumeEncryptionKeyFlag(hidden),
             volumes::GetVolumeCapacityFlag(hidden, false),
             Box(TextSyntaxFlag("source-snapshot", TranslateText("The ID of the snapshot to clone volume."), false,
                                !hidden, ""))};
  // Box moves the composite into the SyntaxFlagPtr that QV_FLAG stores. The local `c` must not be
  // used after this.
  return Box(std::move(c));
}
// Used only as the alt_flag of the VOLUME argument in kCreateAttachmentArgs.
QV_FLAG(NewVolumeFlag, NewVolumeGroup())

constexpr ArgDef kParentInstance = {
    .name = "INSTANCE", .description = "ID of the instance.", .flag = ParentInstanceFlag};
// kParentInstance comes first here, so these commands read INSTANCE then NIC.
constexpr ArgDef kInstanceNic[] = {
    kParentInstance, {.name = "NIC", .description = "ID of the network interface.", .flag = NicFlag}};
// Only the NIC position is a slice, so one call removes several interfaces of a single instance.
constexpr ArgDef kInstanceNics[] = {
    kParentInstance,
    {.name = "NIC", .description = "ID of the network interface.", .flag = NicsFlag, .is_slice = true}};
// The NIC uses nic-id/nic-name rather than the plain pair, which leaves --id for the floating IP.
// The flag-form floating-IP examples match this: --instance-id, --nic-id, --id.
constexpr ArgDef kInstanceNicFip[] = {
    kParentInstance,
    {.name = "NIC", .description = "ID of the network interface.", .flag = NicByNicFlag},
    {.name = "FLOATING_IP", .description = "ID of the floating IP.", .flag = FloatingIPFlag}};
// The new interface's name comes first and the parent instance second. This differs from the other
// arrays, where the instance leads.
constexpr ArgDef kCreateNicArgs[] = {
    {.name = "NIC_NAME", .description = "Name of the network interface.", .flag = NicNameFlag},
    kParentInstance,
    {.name = "SUBNET", .description = "ID of the subnet.", .flag = SubnetIDNameFlag}};
// One instance and one volume attachment, for get and update.
constexpr ArgDef kInstanceAttachment[] = {
    kParentInstance,
    {.name = "VOLUME_ATTACHMENT", .description = "ID of the volume attachment.", .flag = AttachmentFlag}};
// The attachment position is a slice, so detach can remove several attachments of one instance in
// a single call.
constexpr ArgDef kInstanceAttachments[] = {kParentInstance,
                                           {.name = "VOLUME_ATTACHMENT",
                                            .description = "ID of the volume attachment.",
                                            .flag = AttachmentsFlag,
                                            .is_slice = true}};
// VOLUME accepts either an existing volume (--volume-id/--volume-name) or, through alt_flag, the
// new-volume group. The SNAPSHOT example below gives only two positional values and describes the
// volume with --profile and --source-snapshot.
constexpr ArgDef kCreateAttachmentArgs[] = {
    {.name = "NAME", .description = "Name of the volume attachment.", .flag = AttachmentNameFlag},
    kParentInstance,
    {.name = "VOLUME", .description = "ID of the volume.", .flag = VolumeFlag, .alt_flag = NewVolumeFlag}};
// One instance and one of its disks, for disk get and update.
constexpr ArgDef kInstanceDisk[] = {
    kParentInstance, {.name = "INSTANCE_DISK", .description = "ID of the instance disk.", .flag = DiskFlag}};

// --ipv4 is the only option here that sets the primary address of a new interface.
QV_FLAG(IPv4Flag, Text("ipv4", TranslateText("Primary IPv4 address"), false, true, "IPV4_ADDRESS"))
// The name option always names its alternative (the pair maker adds that only with
// CONVERT_ARG_TO_FLAG).
std::string NicSecurityGroupNameUsage() {
  // The base sentence is always present. With ConvertArgToFlag false the result is "Name of the
  // security group." followed by the translated exclusivity sentence ending in
  // --security-group-id; with it true, only the first sentence.
  std::string usage = TranslateText("Name of the security group.");
  // The note is added only when the pair maker will not add it, so it never appears twice.
  if (!ConvertArgToFlag())
    usage += " " + TranslateText("This option is mutually exclusive with --") + "security-group-id";
  // The string is built when NicSecurityGroupsFlag is made, so it reflects the feature flags of
  // that moment.
  return usage;
}
QV_FLAG(NicSecurityGroupsFlag,
        GetIDNameFlagFull(TranslateText("ID of the security group."), NicSecurityGroupNameUsage(), false,
                          "security-group-id", "security-group-name", true, true))
QV_FLAG(SpoofingFlag, CreationAllowIPSpoofingFlag(true))
QV_FLAG(NicNewNameFlag, Text("name", TranslateText("New name of NIC"), true, true, "NEW_NAME"))
QV_FLAG(AttachAutoDeleteFlag,
        Enum("auto-delete", TranslateText("The attached volume is deleted when the instance is deleted."), false, true,
             {"false", "true"}, "false"))
QV_FLAG(UpdateAutoDeleteFlag,
        Enum("auto-delete", TranslateText("The attached volume is deleted when the instance is deleted."), false, true,
             {"true", "false"}))
QV_FLAG(AttachmentNewNameFlag, Text("name", TranslateText("New name of the volume"), false, true, "NEW_NAME"))
QV_FLAG(DiskNewNameFlag, Text("name", TranslateText("New name of instance disk"), true, true, "NEW_NAME"))

constexpr FlagRef kCreateNicFlags[] = {IPv4Flag, NicSecurityGroupsFlag, SpoofingFlag, OutputFormatFlags};
// Update for an interface changes only its name and the spoofing setting.
constexpr FlagRef kUpdateNicFlags[] = {NicNewNameFlag, SpoofingFlag, OutputFormatFlags};
// Floating-IP remove takes only --force and has no output format.
constexpr FlagRef kForceFlags[] = {ForceFlag};
// For add, auto-delete lists false first and defaults to "false", so a new attachment keeps its
// volume when the instance is deleted unless --auto-delete true is given.
constexpr FlagRef kAttachFlags[] = {AttachAutoDeleteFlag, OutputFormatFlags};
// For update, auto-delete has no default. Leaving it out does not reset the setting, and only
// --name can be given instead.
constexpr FlagRef kUpdateAttachmentFlags[] = {AttachmentNewNameFlag, UpdateAutoDeleteFlag, OutputFormatFlags};
// A disk can only be renamed. DiskNewNameFlag is built with true in the same slot where the name
// flags of interface update and instance update also pass true.
constexpr FlagRef kUpdateDiskFlags[] = {DiskNewNameFlag, OutputFormatFlags};

// The network-interface create examples join a command prefix, the resource part in positional or
// flag form, and the optional parts.
#define QV_NIC_CREATE "corvanecloud qv instance-network-interface-create "
// Positional values in kCreateNicArgs order: the name, then the instance, then the subnet.
#define QV_NIC_POS "my-vnic 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// The same three values given as --name, --instance-id and --subnet-id, for when
// CONVERT_ARG_TO_FLAG is on.
#define QV_NIC_OPT \
  "--name my-vnic --instance-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --subnet-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// Adds the primary IPv4 address to an example.
#define QV_NIC_IPV4 " --ipv4 10.2.3.4"
// --security-group-id is repeated to attach two groups, relying on the repeatable form passed to
// GetIDNameFlagFull.
#define QV_NIC_SGS \
  " --security-group-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --security-group-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8"
// Each positional example under kArgForm has a flag-form twin under kFlagForm with the same
// suffixes, so each run lists three create examples.
constexpr ExampleDef kCreateNicExamples[] = {
    {.command = QV_NIC_CREATE QV_NIC_POS, .when = kArgForm},
    {.command = QV_NIC_CREATE QV_NIC_POS QV_NIC_IPV4, .when = kArgForm},
    {.command = QV_NIC_CREATE QV_NIC_POS QV_NIC_IPV4 QV_NIC_SGS, .when = kArgForm},
    {.command = QV_NIC_CREATE QV_NIC_OPT, .when = kFlagForm},
    {.command = QV_NIC_CREATE QV_NIC_OPT QV_NIC_IPV4, .when = kFlagForm},
    {.command = QV_NIC_CREATE QV_NIC_OPT QV_NIC_IPV4 QV_NIC_SGS, .when = kFlagForm},
};

// Prefix for the floating-IP add examples.
#define QV_FIP_ADD "corvanecloud qv instance-network-interface-floating-ip-add "
// Three positional values in kInstanceNicFip order: instance, network interface, floating IP.
#define QV_FIP_POS \
  "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 1a6b7274-678d-4dfb-8981-c71dd9d4daa5 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// Flag form of the same three values. --nic-id and --id follow the names chosen for NicByNicFlag
// and FloatingIPFlag.
#define QV_FIP_OPT                                                                       \
  "--instance-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --nic-id 1a6b7274-678d-4dfb-8981-" \
  "c71dd9d4daa5 --id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// Two examples per form, with and without --output JSON.
constexpr ExampleDef kFloatingIPAddExamples[] = {
    {.command = QV_FIP_ADD QV_FIP_POS, .when = kArgForm},
    {.command = QV_FIP_ADD QV_FIP_POS " --output JSON", .when = kArgForm},
    {.command = QV_FIP_ADD QV_FIP_OPT, .when = kFlagForm},
    {.command = QV_FIP_ADD QV_FIP_OPT " --output JSON", .when = kFlagForm},
};

// Prefix for the volume-attachment update examples.
#define QV_VOL_UPDATE "corvanecloud qv instance-volume-attachment-update "
// Positional values in kInstanceAttachment order: the instance, then the attachment.
#define QV_VOL_UPDATE_POS "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 1a6b7274-678d-4dfb-8981-c71dd9d4daa5"
// Flag form of the instance and the attachment, the attachment given with --id.
#define QV_VOL_UPDATE_OPT "--instance-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --id 1a6b7274-678d-4dfb-8981-c71dd9d4daa5"
// Each form shows --name alone, --auto-delete alone, and both together with JSON output. These are
// the only changes kUpdateAttachmentFlags offers.
constexpr ExampleDef kUpdateAttachmentExamples[] = {
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_POS " --name name2", .when = kArgForm},
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_POS " --auto-delete true", .when = kArgForm},
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_POS " --name name2 --auto-delete true --output JSON", .when = kArgForm},
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_OPT " --name name2", .when = kFlagForm},
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_OPT " --auto-delete true", .when = kFlagForm},
    {.command = QV_VOL_UPDATE QV_VOL_UPDATE_OPT " --name name2 --auto-delete true --output JSON", .when = kFlagForm},
};

// Prefix for the volume-attachment add examples.
#define QV_VOL_ADD "corvanecloud qv instance-volume-attachment-add "
// Positional values in kCreateAttachmentArgs order: attachment name, instance, existing volume.
#define QV_VOL_ADD_POS \
  "data-vol-name 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 1a6b7274-678d-4dfb-8981-c71dd9d4daa5"
// Flag form, with the existing volume given as --volume-id.
#define QV_VOL_ADD_OPT                                                                  \
  "--name data-vol-name --instance-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --volume-id " \
  "1a6b7274-678d-4dfb-8981-c71dd9d4daa5"
// The last entry is gated only by SNAPSHOT. It replaces the VOLUME position with the new-volume
// options, which are shown only under that same flag.
constexpr ExampleDef kAttachExamples[] = {
    {.command = QV_VOL_ADD QV_VOL_ADD_POS, .when = kArgForm},
    {.command = QV_VOL_ADD QV_VOL_ADD_POS " --auto-delete true", .when = kArgForm},
    {.command = QV_VOL_ADD QV_VOL_ADD_POS " --auto-delete true --output JSON", .when = kArgForm},
    {.command = QV_VOL_ADD QV_VOL_ADD_OPT, .when = kFlagForm},
    {.command = QV_VOL_ADD QV_VOL_ADD_OPT " --auto-delete true", .when = kFlagForm},
    {.command = QV_VOL_ADD QV_VOL_ADD_OPT " --auto-delete true --output JSON", .when = kFlagForm},
    {.command = QV_VOL_ADD "data-vol-name 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --profile general-purpose "
                           "--source-snapshot eaf9d6ca-35bf-4ac7-bc45-d0f2507f2830 --auto-delete true --output JSON",
     .when = IfFeature("SNAPSHOT")},
};
#undef QV_NIC_CREATE
#undef QV_NIC_POS
#undef QV_NIC_OPT
#undef QV_NIC_IPV4
#undef QV_NIC_SGS
#undef QV_FIP_ADD
#undef QV_FIP_POS
#undef QV_FIP_OPT
#undef QV_VOL_UPDATE
#undef QV_VOL_UPDATE_POS
#undef QV_VOL_UPDATE_OPT
#undef QV_VOL_ADD
#undef QV_VOL_ADD_POS
#undef QV_VOL_ADD_OPT

// List needs only the instance and the interface. Get, add and remove also need the floating IP,
// and remove takes --force instead of an output format.
constexpr CommandDef kFloatingIPCommands[] = {
    {.name = "list",
     .description = "List all floating IPs associated with a network interface",
     .aliases = {"in-nic-ips"},
     .args = kInstanceNic,
     .flags = kOutputFlags,
     .action = Call<&Instances::ListInterfaceFloatingIP>},
    {.name = "get",
     .description = "View details of a floating IP associated with a network interface",
     .aliases = {"in-nic-ip"},
     .args = kInstanceNicFip,
     .flags = kOutputFlags,
     .action = Call<&Instances::GetInterfaceFloatingIP>},
    {.name = "add",
     .description = "Associate a floating IP with a network interface",
     .aliases = {"in-nic-ipc"},
     .args = kInstanceNicFip,
     .flags = kOutputFlags,
     .examples = kFloatingIPAddExamples,
     .action = Call<&Instances::AddInterfaceFloatingIP>},
    {.name = "remove",
     .description = "Disassociate a floating IP from a network interface",
     .aliases = {"in-nic-ipd"},
     .args = kInstanceNicFip,
     .flags = kForceFlags,
     .action = Call<&Instances::RemoveInterfaceFloatingIP>},
};

// The floating-ip group sits between get and create in the listing. Create, update and delete
// exist only in generation 2, while list, get and floating-ip are in both generations.
constexpr CommandDef kNetworkInterfaceCommands[] = {
    {.name = "list",
     .description = "List all network interfaces of a virtual server instance",
     .aliases = {"in-nics"},
     .args = kInstance,
     .flags = kOutputFlags,
     .action = Call<&Instances::ListInterfaces>},
    {.name = "get",
     .description = "View details of a network interface of a virtual server instance",
     .aliases = {"in-nic"},
     .args = kInstanceNic,
     .flags = kOutputFlags,
     .action = Call<&Instances::GetInterface>},
    {.name = "floating-ip", .subcommands = kFloatingIPCommands},
    {.name = "create",
     .description = "Create a network interface for a virtual server instance",
     .aliases = {"in-nicc"},
     .args = kCreateNicArgs,
     .flags = kCreateNicFlags,
     .examples = kCreateNicExamples,
     .action = Call<&Instances::CreateInterface>,
     .when = kGen2},
    {.name = "update",
     .description = "Update a network interface of a virtual server instance",
     .aliases = {"in-nicu"},
     .args = kInstanceNic,
     .flags = kUpdateNicFlags,
     .action = Call<&Instances::SetInterface>,
     .when = kGen2},
    {.name = "delete",
     .description = "Remove network interfaces from a virtual server instance",
     .aliases = {"in-nicd"},
     .args = kInstanceNics,
     .flags = kDeleteFlags,
     .action = Call<&Instances::DeleteInterface>,
     .when = kGen2},
};

// Add takes the attachment name first (kCreateAttachmentArgs). Detach takes a slice of attachments
// and shares kDeleteFlags with instance delete.
constexpr CommandDef kVolumeAttachmentCommands[] = {
    {.name = "list",
     .description = "List all volume attachments to an instance",
     .aliases = {"in-vols"},
     .args = kInstance,
     .flags = kOutputFlags,
     .action = Call<&Instances::ListVolAttachments>},
    {.name = "get",
     .description = "View details of a volume attachment",
     .aliases = {"in-vol"},
     .args = kInstanceAttachment,
     .flags = kOutputFlags,
     .action = Call<&Instances::GetVolAttachment>},
    {.name = "add",
     .description = "Create a volume attachment, connecting a volume to an instance",
     .aliases = {"in-vola"},
     .args = kCreateAttachmentArgs,
     .flags = kAttachFlags,
     .examples = kAttachExamples,
     .action = Call<&Instances::CreateVolAttachment>},
    {.name = "update",
     .description = "Update a volume attachment",
     .aliases = {"in-volu"},
     .args = kInstanceAttachment,
     .flags = kUpdateAttachmentFlags,
     .examples = kUpdateAttachmentExamples,
     .action = Call<&Instances::SetVolAttachment>},
    {.name = "detach",
     .description = "Delete volume attachments, detaching volume from an instance",
     .aliases = {"in-vold"},
     .args = kInstanceAttachments,
     .flags = kDeleteFlags,
     .action = Call<&Instances::DeleteVolAttachment>},
};

// The disk leaves are shown only with INSTANCE_STORAGE. The disk group itself is limited to
// generation 2 in kInstanceCommands, so both conditions must hold for them to appear.
constexpr When kStorageShown = IfFeature("INSTANCE_STORAGE");
// Each of the three disk leaves carries kStorageShown, and none offers create or delete.
constexpr CommandDef kDiskCommands[] = {
    {.name = "list",
     .description = "List all disks of a virtual server instance",
     .aliases = {"in-disks"},
     .args = kInstance,
     .flags = kOutputFlags,
     .action = Call<&Instances::ListDisks>,
     .shown = kStorageShown},
    {.name = "get",
     .description = "View details of a virtual server instance disk",
     .aliases = {"in-disk"},
     .args = kInstanceDisk,
     .flags = kOutputFlags,
     .action = Call<&Instances::GetDisk>,
     .shown = kStorageShown},
    {.name = "update",
     .description = "Update a virtual server instance disk",
     .aliases = {"in-disku"},
     .args = kInstanceDisk,
     .flags = kUpdateDiskFlags,
     .action = Call<&Instances::SetDisk>,
     .shown = kStorageShown},
};

// ---- the tree ----

// The order of the listing: list, get, create, update, delete, initialization-values,
// start, stop, reboot, network-interface, profile, volume-attachment, console,
// create-from-template, disk, reset.
constexpr CommandDef kInstanceCommands[] = {
    kList,
    kGet,
    kCreate,
    kUpdate,
    kDelete,
    kInit,
    kStart,
    kStop,
    kReboot,
    {.name = "network-interface", .subcommands = kNetworkInterfaceCommands},
    {.name = "profile", .subcommands = kProfileCommands},
    {.name = "volume-attachment", .subcommands = kVolumeAttachmentCommands},
    kConsole,
    kCreateFromTemplate,
    {.name = "disk", .subcommands = kDiskCommands, .when = kGen2},
    kReset,
};

// A single root named instance in the Compute category. Every leaf above is reached through
// kInstanceCommands under it.
constexpr CommandDef kInstanceTree[] = {
    {.name = "instance", .category = Category::Compute, .subcommands = kInstanceCommands}};

}  // namespace

// Pack is instantiated over kInstanceTree, which gives the family its packed command data at
// compile time. constinit makes the family constant-initialized, so it is ready before any dynamic
// initialization runs.
constinit const plugin::core::Family kInstanceFamily = {"instance", plugin::definitions::Pack<kInstanceTree>};

}  // namespace qv::commands::instances

// The creation option block shared by instance and instance template commands.
#include "commands/instances/creation_flags.hpp"

#include "plugin/cli/cli.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

using namespace plugin::definitions;
using plugin::TextId;
using plugin::TranslateText;

// Shared by the boot-volume and volume-attach help texts, where it is appended in single quotes
// after the translated sentence so both point at the same schema reference.
constexpr const char* kCreateInstanceDocs = "https://cloud.corvane.example/apidocs/vpc#create-instance";

// Read on every call rather than cached, so each builder sees the feature state at the moment it
// builds its flags; it drives both the wording of the ID flags and whether the matching name flags
// are shown.
bool NamesShown() { return plugin::IsFeatureEnabled("NAME_FLAG"); }

// "<text>" or, with NAME_FLAG, "<exclusive text><other>".
std::string IDUsage(const std::string& plain, const std::string& exclusive, const std::string& other) {
  // Example: for the image flag, NAME_FLAG off returns "ID of the image."; NAME_FLAG on returns
  // the exclusive sentence with "image-name" appended, giving "...mutually exclusive with
  // --image-name". The other flag's name is concatenated after translation, so it stays a literal
  // option name.
  return NamesShown() ? exclusive + other : plain;
}

// A flag whose value is JSON text or "@" and a file: its two forms stand in the syntax
// line and are not listed in the help.
SyntaxFlagPtr JSONValueFlag(std::string name, std::string usage, std::vector<std::string> forms) {
  // The value is parsed through a plain string flag definition; the caller's forms, such as a JSON
  // placeholder and its "@" file variant, become the enum entries that are printed in the syntax
  // line.
  EnumSyntaxFlag e;
  plugin::cli::StringFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  e.Flag = plugin::cli::MakeFlag(std::move(d));
  e.Enums = std::move(forms);
  e.HideEnumsInUsage = true;
  return Box(std::move(e));
}

// Packs members into one boxed composite; only the placement builder uses it, with hidden set from
// feature state so a whole group can drop out of the syntax.
SyntaxFlagPtr CreationComposite(std::vector<SyntaxFlagPtr> members, FlagsRelationship relationship, bool hidden) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = relationship;
  c.Hidden = hidden;
  return Box(std::move(c));
}

SyntaxFlagPtr CreationIPv4Flag() {
  // In this file the fourth argument of Text and TextSyntaxFlag receives the visibility flags
  // (NamesShown(), feature states), and here it is always true. ForceOptionalBracket makes ipv4
  // print in brackets even inside the NIC group that is marked Required.
  GenericSyntaxFlag f = TextSyntaxFlag("ipv4", TranslateText("Primary IPv4 address for the primary network interface"),
                                       false, true, "IPV4_ADDRESS");
  f.ForceOptionalBracket = true;
  return Box(std::move(f));
}

SyntaxFlagPtr CreationSecurityGroupsFlag() {
  CompositeSyntaxFlag c;
  // The ID flag is always visible, and its usage mentions exclusivity only when names are shown;
  // the names flag is visible only with NAME_FLAG, and its usage always names
  // --security-group-ids.
  c.Flags = {Text("security-group-ids",
                  IDUsage(TranslateText("Comma-separated security group IDs for primary network interface."),
                          TranslateText("Comma-separated security group IDs for primary network interface. This "
                                        "option is mutually exclusive with --"),
                          "security-group-names"),
                  false, true, "SECURITY_GROUP_IDS"),
             Text("security-group-names",
                  TranslateText("Comma-separated security group Names for primary network interface. This option is "
                                "mutually exclusive with --") +
                      "security-group-ids",
                  false, NamesShown(), "SECURITY_GROUP_NAMES")};
  // Prints the ID and name pair inside brackets in the syntax line, as one unit within the primary
  // NIC group.
  c.EnclosingBracket = true;
  return Box(std::move(c));
}

SyntaxFlagPtr PrimaryNicJSONFlag() {
  // Used as the JSON alternative in both primary NIC builders, so the with-subnet and plain
  // variants accept the same JSON option.
  return JSONValueFlag("primary-network-interface",
                       TranslateText("PRIMARY_NETWORK_INTERFACE_JSON|@PRIMARY_NETWORK_INTERFACE_JSON_FILE, primary "
                                     "network interface in JSON or JSON file"),
                       {"PRIMARY_NETWORK_INTERFACE_JSON", "@PRIMARY_NETWORK_INTERFACE_JSON_FILE"});
}

}  // namespace

bool BootFromSnapshotEnabled(bool template_mode) {
  // Instances and instance templates are gated by separate features, so snapshot booting can be on
  // for one command and off for the other; the examples builder calls this with its own
  // template_mode.
  return plugin::IsFeatureEnabled(template_mode ? "SNAPSHOT_INSTANCE_TEMPLATE" : "SNAPSHOT");
}

// Same ID/name pattern as the security groups: the name flag's visibility and the ID flag's
// exclusivity wording both follow NAME_FLAG.
SyntaxFlagPtr CreationImageFlag(bool required) {
  CompositeSyntaxFlag c;
  c.Flags = {
      Text("image-id",
           IDUsage(TranslateText("ID of the image."),
                   TranslateText("ID of the image. This option is mutually exclusive with --"), "image-name"),
           false, true, "IMAGE_ID"),
      Text("image-name", TranslateText("Name of the image. This option is mutually exclusive with --") + "image-id",
           false, NamesShown(), "IMAGE_NAME")};
  // Only this property depends on the argument; callers choose it through image_required in
  // GetInstanceCreateCommonFlags.
  c.Required = required;
  return Box(std::move(c));
}

SyntaxFlagPtr CreationBootVolumeFlag() {
  // The usage ends with the docs reference in quotes, so the help text itself tells the user which
  // property of the request the JSON must match.
  return JSONValueFlag("boot-volume",
                       TranslateText("BOOT_VOLUME_JSON|@BOOT_VOLUME_JSON_FILE, boot volume attachment in JSON or JSON "
                                     "file. For the data schema, check 'boot_volume_attachment' property in API docs") +
                           " '" + kCreateInstanceDocs + "'",
                       {"BOOT_VOLUME_JSON", "@BOOT_VOLUME_JSON_FILE"});
}

SyntaxFlagPtr CreationVolumeAttachFlag() {
  return JSONValueFlag(
      "volume-attach",
      TranslateText("VOLUME_ATTACH_JSON|@VOLUME_ATTACH_JSON_FILE, volume attachment in JSON or JSON file, list of "
                    "volumes. For the data schema, check 'volume_attachments' property in API docs") +
          " '" + kCreateInstanceDocs + "'",
      {"VOLUME_ATTACH_JSON", "@VOLUME_ATTACH_JSON_FILE"});
}

SyntaxFlagPtr CreationSSHKeyFlag() {
  // Another ID/name pair, grouped as alternatives; key-names is shown only with NAME_FLAG.
  return Alternatives(
      {Text("key-ids",
            IDUsage(TranslateText("Comma-separated IDs of SSH keys."),
                    TranslateText("Comma-separated IDs of SSH keys. This option is mutually exclusive with --"),
                    "key-names"),
            false, true, "IDS"),
       Text("key-names",
            TranslateText("Comma-separated Names of SSH keys. This option is mutually exclusive with --") + "key-ids",
            false, NamesShown(), "NAMES")});
}

SyntaxFlagPtr CreationPlacementTargetFlag(std::optional<bool> hosts_hidden) {
  // An explicit hosts_hidden overrides the feature check; std::nullopt falls back to it. Example:
  // nullopt with DEDICATED_HOST enabled gives hosts_off false, so both host flags are visible;
  // passing true hides them regardless of the feature.
  const bool hosts_off = hosts_hidden.value_or(!plugin::IsFeatureEnabled("DEDICATED_HOST"));
  const bool groups_on = plugin::IsFeatureEnabled("PLACEMENT_GROUP");
  // The two host options are grouped as alternatives of each other, and the group is hidden along
  // with its members when hosts_off is true.
  SyntaxFlagPtr hosts = CreationComposite(
      {Text("dedicated-host", TranslateText("The host destination where the instance will be placed."), false,
            !hosts_off, "HOST_ID"),
       Text("dedicated-host-group", TranslateText("The host group destination where the instance will be placed."),
            false, !hosts_off, "HOST_GROUP_ID")},
      FlagsRelationship::Alternatives, hosts_off);
  // The outer group is hidden only when both features are off. Example: DEDICATED_HOST off and
  // PLACEMENT_GROUP on gives hidden false, so placement-group appears while the inner host group
  // stays hidden.
  return CreationComposite(
      {hosts, Text("placement-group", TranslateText("The placement group restrictions for the virtual server instance"),
                   false, groups_on, "PLACEMENT_GROUP_ID")},
      FlagsRelationship::Alternatives, hosts_off && !groups_on);
}

SyntaxFlagPtr CreationUserDataFlag() {
  // A single text flag whose usage names both inline data and the @file form; unlike the JSON
  // flags it carries no form list.
  return Text("user-data", TranslateText("data|@data-file. User data to transfer to the virtual server instance"),
              false, true, "DATA");
}

SyntaxFlagPtr CreationAllowIPSpoofingFlag(bool top_level) {
  // The same feature state hides both the string flag definition and its enum syntax entry, so the
  // option is shown or hidden in both places together.
  const bool shown = plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING");
  EnumSyntaxFlag e;
  plugin::cli::StringFlagDefinition d;
  d.Name = "allow-ip-spoofing";
  d.Usage = TranslateText(
      "Disables the source/destination checks on this interface. If false, source IP spoofing is not allowed on this "
      "interface.");
  d.Hidden = !shown;
  e.Flag = plugin::cli::MakeFlag(std::move(d));
  e.Hidden = !shown;
  e.Enums = {"false", "true"};
  // Both NIC builders pass false, so inside a NIC group the option prints in optional brackets; a
  // caller passing true gets it without forced brackets.
  e.ForceOptionalBracket = !top_level;
  return Box(std::move(e));
}

SyntaxFlagPtr CreationPrimaryNicFlag() {
  CompositeSyntaxFlag inner;
  // The order of this list is the order the options appear in the syntax line.
  inner.Flags = {CreationSecurityGroupsFlag(), CreationIPv4Flag(), CreationAllowIPSpoofingFlag(false)};
  inner.Relationship = FlagsRelationship::Together;
  // Unlike the subnet variant, this group is marked Required and has no enclosing parenthesis, and
  // it is offered as an alternative to the JSON flag.
  inner.Required = true;
  return Alternatives({Box(std::move(inner)), PrimaryNicJSONFlag()});
}

SyntaxFlagPtr CreationPrimaryNicWithSubnetFlag() {
  CompositeSyntaxFlag inner;
  inner.Flags = {OptionalSubnetIDNameFlag(), CreationIPv4Flag(), CreationSecurityGroupsFlag(),
                 CreationAllowIPSpoofingFlag(false)};
  inner.Relationship = FlagsRelationship::Together;
  // Leads with the subnet ID/name flag and wraps the group in parentheses in the syntax line; it
  // is not marked Required, unlike the plain variant.
  inner.EnclosingParenthesis = true;
  return Alternatives({Box(std::move(inner)), PrimaryNicJSONFlag()});
}

SyntaxFlagPtr CreationNetworkInterfaceFlag() {
  // Secondary interfaces use only the JSON form; there is no per-option alternative as there is
  // for the primary interface.
  return JSONValueFlag("network-interface",
                       TranslateText("NETWORK_INTERFACE_JSON|@NETWORK_INTERFACE_JSON_FILE, network interface "
                                     "attachment in JSON or JSON file"),
                       {"NETWORK_INTERFACE_JSON", "@NETWORK_INTERFACE_JSON_FILE"});
}

std::vector<SyntaxFlagPtr> GetInstanceCreateCommonFlags(bool image_required, bool with_subnet, bool interactive) {
  // The list order is the order the options are printed. with_subnet picks which primary NIC block
  // is used; the placement block uses the feature checks because no override is passed.
  std::vector<SyntaxFlagPtr> flags = {CreationImageFlag(image_required),
                                      CreationBootVolumeFlag(),
                                      CreationVolumeAttachFlag(),
                                      CreationSSHKeyFlag(),
                                      CreationPlacementTargetFlag(),
                                      CreationUserDataFlag(),
                                      with_subnet ? CreationPrimaryNicWithSubnetFlag() : CreationPrimaryNicFlag(),
                                      CreationNetworkInterfaceFlag(),
                                      ResourceGroupFlags(),
                                      OutputFormatFlags()};
  // Appended after the resource group and output format flags, so interactive is always last when
  // present.
  if (interactive) flags.push_back(InteractiveFlag());
  return flags;
}

}  // namespace qv::commands::instances

namespace qv::commands::instances {

namespace {

// Fixed placeholder IDs reused across the examples; kExampleID3 is the second item wherever a list
// of two IDs is shown.
constexpr const char* kExampleID = "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8";
constexpr const char* kExampleID3 = "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
constexpr const char* kExampleSnapshot = "150847e3-ef0d-4927-9341-6d0a7bae424f";

// The command line up to the example's own part: the positional values, or the same as
// options with CONVERT_ARG_TO_FLAG.
struct CreateExampleLine {
  // flat is the subcommand word; flagged is taken from ConvertArgToFlag() once, when the examples
  // builder creates the line.
  std::string flat, name, profile, image;
  bool flagged;

  // Example: flagged false, subnet true and profile "bx2-2x8" give the prefix, "instance-create
  // my-instance-name", kExampleID, "na-south-1", "bx2-2x8", then kExampleID again as the subnet.
  // With flagged true the same values follow --name, --vpc-id, --zone, --profile and --subnet-id.
  std::string Head(bool subnet, const std::string& profile_used) const {
    std::string out = "corvanecloud qv " + flat + " ";
    if (flagged) {
      out += "--name " + name + " --vpc-id " + kExampleID + " --zone na-south-1 --profile " + profile_used;
      // The subnet is added last in both forms, matching where the positional subnet value goes.
      if (subnet) out += std::string(" --subnet-id ") + kExampleID;
    } else {
      out += name + " " + kExampleID + " na-south-1 " + profile_used;
      if (subnet) out += std::string(" ") + kExampleID;
    }
    return out;
  }
  // An empty profile_used falls back to the line's default profile. rest is appended directly
  // after the image ID, so callers start it with a space or pass "" for none.
  std::string WithImage(const std::string& rest, bool subnet = true, const std::string& profile_used = "") const {
    return Head(subnet, profile_used.empty() ? profile : profile_used) + " --image-id " + image + rest;
  }
};

}  // namespace

std::vector<plugin::definitions::Example> GetInstanceCreateExamples(bool template_mode) {
  using plugin::definitions::Example;
  // Generation 2 changes the default profile and prefixes the image ID; the encrypted boot volume
  // example below also depends on it.
  const bool gen2 = plugin::CurrentGeneration == 2;
  const bool spoofing = plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING");
  const CreateExampleLine line{.flat = template_mode ? "instance-template-create" : "instance-create",
                               .name = template_mode ? "my-template-name" : "my-instance-name",
                               .profile = gen2 ? "bx2-2x8" : "bc1-4x16",
                               .image = std::string(gen2 ? "r123-" : "") + kExampleID,
                               .flagged = ConvertArgToFlag()};
  // Returns a one-element description list in the wording for the current mode, translated when
  // the example is built.
  auto purpose = [&](const char* instance_text, const char* template_text) {
    return std::vector<std::string>{TranslateText(template_mode ? template_text : instance_text)};
  };
  // The same two-group JSON fragment goes into both the secondary and primary NIC examples.
  const std::string groups = std::string("\"security_groups\": [{\"id\": \"") + kExampleID + "\"}, {\"id\": \"" +
                             kExampleID3 + "\"}]";
  // Empty when the feature is off, so the key is dropped from the JSON; the trailing comma and
  // space let it sit directly before the subnet key.
  const std::string spoof = spoofing ? "\"allow_ip_spoofing\": true, " : "";

  std::vector<Example> out;
  // The first example has an empty description list.
  out.push_back({line.WithImage(""), {}});
  out.push_back({line.WithImage(" --volume-attach '[{\"volume\": {\"name\":\"my-volume-name\", \"capacity\":10, "
                                "\"profile\": {\"name\": \"general-purpose\"}}}]'"),
                 purpose(TextId("Create instance with volume attachment."),
                         TextId("Create instance template with volume attachment."))});
  out.push_back({line.WithImage(" --volume-attach '[{\"volume\": {\"id\":\"67531475-bd8a-478e-bcfe-2e53365cd0aa\"}}]'"),
                 purpose(TextId("Create instance with existing volume in volume attachment."),
                         TextId("Create instance template with existing volume in volume attachment."))});
  out.push_back({line.WithImage(std::string(" --key-ids ") + kExampleID + "," + kExampleID3),
                 purpose(TextId("Create instance with multiple SSH keys."),
                         TextId("Create instance template with multiple SSH keys."))});
  // On generation 1 this example is always added; on generation 2 it is added only when BYOK_NG is
  // enabled.
  if (!gen2 || plugin::IsFeatureEnabled("BYOK_NG"))
    out.push_back(
        {line.WithImage(" --boot-volume '{\"name\": \"boot-vol-name\", \"volume\": {\"profile\": {\"name\": "
                        "\"general-purpose\"},\"encryption_key\": {\"crn\": \"crn:v1:velmora:public:kms:na-south:"
                        "adffc98a0f1f0f95f6613b3b752286b87:e4a29d1a-2ef0-42a6-8fd2-350deb1c647e:key:5437653b-c4b1-"
                        "447f-9646-b2a2a4cd6179\"}}}'"),
         purpose(TextId("Create instance with encrypted boot volume."),
                 TextId("Create instance template with encrypted boot volume."))});
  out.push_back({line.WithImage(" --network-interface '[{\"name\": \"secondary-nic\", " + spoof +
                                "\"subnet\": {\"id\":\"" + kExampleID3 + "\"}, " + groups + "}]'"),
                 purpose(TextId("Create instance that is attached to secondary network interface."),
                         TextId("Create instance template that is attached to secondary network interface."))});
  // subnet is false because the JSON carries the subnet, so the line has no positional subnet or
  // --subnet-id.
  out.push_back(
      {line.WithImage(" --primary-network-interface '{\"name\": \"primary-nic\", " + spoof + "\"subnet\": {\"id\":\"" +
                          kExampleID3 + "\"}, \"primary_ipv4_address\": \"10.240.129.10\", " + groups + "}'",
                      false),
       purpose(TextId("Create instance with primary network interface configuration in JSON."),
               TextId("Create instance template with primary network interface configuration in JSON."))});
  // The description is picked with the same spoofing test as the command line, so the text only
  // mentions the spoofing setting when --allow-ip-spoofing true is present.
  out.push_back(
      {line.WithImage(std::string(" --security-group-ids ") + kExampleID + "," + kExampleID3 + " --ipv4 10.240.129.10" +
                      (spoofing ? " --allow-ip-spoofing true" : "")),
       spoofing
           ? purpose(
                 TextId("Create instance with primary network interface configuration that includes security groups, "
                        "primary IPv4 address, source IP spoofing setting."),
                 TextId("Create instance template with primary network interface configuration that includes "
                        "security groups, primary IPv4 address, source IP spoofing setting."))
           : purpose(
                 TextId("Create instance with primary network interface configuration that includes security groups "
                        "and primary IPv4 address"),
                 TextId("Create instance template with primary network interface configuration that includes "
                        "security groups and primary IPv4 address."))});
  if (plugin::IsFeatureEnabled("DEDICATED_HOST")) {
    // Both host examples override the default profile with "mx2-2x16" and keep the subnet.
    out.push_back({line.WithImage(" --dedicated-host c019b1f7-c4d6-430c-aaa4-e0cc25d47277", true, "mx2-2x16"),
                   purpose(TextId("Create instance to be placed to the desired dedicated host."),
                           TextId("Create instance template to be placed to the desired dedicated host."))});
    out.push_back({line.WithImage(" --dedicated-host-group a4738ceb-5e59-4601-849a-61d7895740ee", true, "mx2-2x16"),
                   purpose(TextId("Create instance to be placed to the desired dedicated host group."),
                           TextId("Create instance template to be placed to the desired dedicated host group."))});
  }
  // Unlike the others, this description does not go through purpose, so template mode also shows
  // the instance wording.
  if (plugin::IsFeatureEnabled("PLACEMENT_GROUP"))
    out.push_back({line.WithImage(" --placement-group 1d2afa0f-b9f2-4d85-ae35-a08885269644", true, "mx2-2x16"),
                   {TranslateText("Create instance to be placed to the desired placement group.")}});
  // Built without Head: only the subcommand and --interactive, with no positional values or other
  // options.
  out.push_back({"corvanecloud qv " + line.flat + " --interactive",
                 purpose(TextId("Create instance interactively."), TextId("Create instance template interactively."))});
  if (BootFromSnapshotEnabled(template_mode)) {
    // Uses Head directly with no --image-id, because the boot volume JSON gives its source
    // snapshot instead of an image.
    out.push_back(
        {line.Head(true, line.profile) +
             " --boot-volume '{\"name\": \"boot-vol-attachment-name\", \"volume\": {\"name\": "
             "\"boot-vol-name\", \"profile\": {\"name\": \"general-purpose\"}, \"source_snapshot\": {\"id\": \"" +
             kExampleSnapshot + "\"}}}'",
         purpose(TextId("Create instance with boot volume attachment from volume snapshot."),
                 TextId("Create instance template with boot volume attachment from volume snapshot."))});
    // This one keeps the image; only the extra data volume is sourced from the snapshot.
    out.push_back({line.WithImage(" --volume-attach '[{\"volume\": {\"name\":\"my-volume-name\", \"capacity\":10, "
                                  "\"profile\": {\"name\": \"general-purpose\"}, \"source_snapshot\": {\"id\": \"" +
                                  std::string(kExampleSnapshot) + "\"}}}]'"),
                   purpose(TextId("Create instance with volume attachment from volume snapshot."),
                           TextId("Create instance template with volume attachment from volume snapshot."))});
  }
  // Examples appear in insertion order, and their count depends on generation and on the
  // DEDICATED_HOST, PLACEMENT_GROUP, BYOK_NG and snapshot features.
  return out;
}

}  // namespace qv::commands::instances

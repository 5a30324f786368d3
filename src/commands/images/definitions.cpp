// The `image` and `operating-system` command trees and every definition of the family,
// as constant data. The legacy names (images, image-create, operating-systems, ...) are
// the registry's flattening of these same trees.
#include "commands/images/definitions.hpp"

#include "commands/images/images.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::images {

namespace {

using namespace plugin::definitions;
using plugin::IsFeatureEnabled;
using plugin::TranslateText;

// kFlagForm and kArgForm test the same feature in opposite senses. Each update example therefore
// pairs with its counterpart.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// The example file location: a VHD image in generation 1, QCOW2 otherwise.
std::string ExampleImageFile() {
  // Generation 1 gets the .vhd file and any other generation gets .qcow2. Both the file flag's
  // usage text and CreateExamples call this function, so the two always agree.
  return plugin::CurrentGeneration == 1 ? "stovan://na-south/custom-image-vpc-bucket/customImage-0.vhd"
                                        : "stovan://na-south/custom-image-vpc-bucket/customImage-0.qcow2";
}

// A group of flags shown together as one element.
SyntaxFlagPtr Together(std::vector<SyntaxFlagPtr> members, bool bracket, bool hidden = false) {
  // The members are bound with the Together relationship. bracket controls the enclosing brackets,
  // and hidden hides the whole group.
  CompositeSyntaxFlag c;
  c.Relationship = FlagsRelationship::Together;
  c.Flags = std::move(members);
  c.EnclosingBracket = bracket;
  c.Hidden = hidden;
  return Box(std::move(c));
}

// ---- list ----

QV_FLAG(VisibilityFilterFlag, Enum("visibility",
                                   TranslateText("List images with given visibility. Default is {{.DefaultValue}}.",
                                                 {{"DefaultValue", "all"}}),
                                   false, true, {"all", "public", "private"}))
// GetOnwerTypeFlag
QV_FLAG(OwnerTypeFlag, Enum("owner-type",
                            TranslateText("Filters images with given owner type. Default is {{.DefaultValue}}.",
                                          {{"DefaultValue", "all"}}),
                            false, IsFeatureEnabled("IMAGE_VENDOR"), {"all", "provider", "user"}))
// GetProvisionableFlag
QV_FLAG(ProvisionableFlag,
        Enum("provisionable",
             TranslateText("Filters the collection to images with provisionable value. Default is {{.DefaultValue}}.",
                           {{"DefaultValue", "true"}}),
             false, IsFeatureEnabled("IMAGE_OBSOLETE"), {"true", "false", "all"}))

// ---- one image ----

QV_FLAG(ImageFlag, GetIDNameFlag(TranslateText("ID of the image."), TranslateText("Name of the image."), true))
QV_FLAG(ImagesFlag, GetIDNamesFlag(TranslateText("ID of the image."), TranslateText("Name of the image."), true))
QV_FLAG(ImageNameFlag, GetNewNameFlag(TranslateText("Name of the image."), false))

// ---- create ----

// The file way, in brackets beside the volume way.
SyntaxFlagPtr FromFileOnce() {
  // Read once so that both key flags' shown setting and the group's hidden setting come from the
  // same check.
  const bool encrypted = IsFeatureEnabled("ENCRYPTED_IMAGE");
  // Both key flags pass false for the position where the file path passes true. They are bracketed
  // together and hidden as a group when ENCRYPTED_IMAGE is off.
  SyntaxFlagPtr keys = Together(
      {Text("encrypted-data-key",
            TranslateText("A base64-encoded, encrypted representation of the key that was used to encrypt the data "
                          "for this image."),
            false, encrypted),
       Text("encryption-key",
            TranslateText("The CRN of the root key that was used to wrap the data key (which is ultimately "
                          "represented as 'encrypted_data_key'). Additionally, the root key is used to encrypt "
                          "volumes created from this image (unless an alternate 'encryption_key' is provided at "
                          "volume creation)."),
            false, encrypted)},
      true, !encrypted);
  // Brackets appear only under IMAGE_FROM_VOLUME, which is also when the volume way is shown
  // beside this one.
  return Together({Text("file",
                        TranslateText("The Stovan (STOVAN) location of the image file, for example: '{{.ImageFile}}'.",
                                      {{"ImageFile", ExampleImageFile()}}),
                        true, true, "IMAGE_FILE_LOCATION"),
                   Text("os-name", TranslateText("Name of the operating system for this image."), true, true,
                        "OPERATING_SYSTEM_NAME"),
                   keys},
                  IsFeatureEnabled("IMAGE_FROM_VOLUME"));
}

// The volume way is hidden as a whole unless IMAGE_FROM_VOLUME is on.
SyntaxFlagPtr FromVolumeOnce() {
  const bool shown = IsFeatureEnabled("IMAGE_FROM_VOLUME");
  return Together(
      {Text("source-volume",
            TranslateText("The volume from which to create the image. The specified volume must originate from "
                          "image. The volume's active and busy property value must be 'false', and the volume "
                          "attached instance must be in stopped status."),
            true, shown),
       Text("encryption-key-volume",
            TranslateText("A reference to the root key to be used to wrap the system-generated data encryption key "
                          "for the image. If this property is not provided, the root key from source volume will be "
                          "used."),
            false, shown)},
      true, !shown);
}

// Only this outer composite sets Required. It holds the file way first and the volume way second,
// and no Relationship is set here.
SyntaxFlagPtr ImageSourceOnce() {
  CompositeSyntaxFlag c;
  c.Required = true;
  c.Flags = {FromFileOnce(), FromVolumeOnce()};
  return Box(std::move(c));
}
QV_FLAG(ImageSourceFlag, ImageSourceOnce())

// GetRequiredImageFlag: repeatable, without brackets of its own.
SyntaxFlagPtr RequiredImageFlagOnce() {
  // One feature check drives both the definition's Hidden and the syntax entry's Hidden, so the
  // flag and its syntax line hide together.
  const bool shown = IsFeatureEnabled("BARE_METAL_SERVER");
  plugin::cli::StringSliceFlagDefinition d;
  d.Name = "required-image-flag";
  d.Usage = TranslateText(
      "An image may be only applicable to certain instance or bare metal server profiles. For the image to be "
      "applicable, all of its required_image_flags values must also appear in the profile's supported_image_flags "
      "array");
  d.Hidden = !shown;
  SliceSyntaxFlag s;
  s.Flag = plugin::cli::MakeFlag(std::move(d));
  s.Hidden = !shown;
  // NoEnclosing gives the repeatable flag no brackets of its own.
  s.NoEnclosing = true;
  return Box(std::move(s));
}
QV_FLAG(RequiredImageFlag, RequiredImageFlagOnce())

// ---- update ----

QV_FLAG(NewImageNameFlag, Text("name", TranslateText("New name of the image"), true, true, "NEW_NAME"))
// GetVisibilityPatchFlag
QV_FLAG(VisibilityPatchFlag,
        Enum("visibility", TranslateText("Whether the image is publicly visible, or private to the account."), false,
             IsFeatureEnabled("IMAGE_VENDOR_PATCH"), {"public", "private"}))

// ---- operating systems ----

QV_FLAG(OSNameFlag, GetNameOnlyFlag(TranslateText("Name of the operating system."), true))

constexpr ArgDef kImage[] = {{.name = "IMAGE", .description = "ID of the image.", .flag = ImageFlag}};
// A slice, so delete accepts several images.
constexpr ArgDef kImages[] = {
    {.name = "IMAGE", .description = "ID of the image.", .flag = ImagesFlag, .is_slice = true}};
// create takes the image name as its argument. CreateExamples writes it first in the argument form
// and as --name in the flag form.
constexpr ArgDef kImageName[] = {{.name = "IMAGE_NAME", .description = "Name of the image.", .flag = ImageNameFlag}};
constexpr ArgDef kOSName[] = {
    {.name = "OPERATING_SYSTEM_NAME", .description = "Name of the operating system.", .flag = OSNameFlag}};

// owner-type and provisionable are shown only under IMAGE_VENDOR and IMAGE_OBSOLETE, but they are
// always part of this list.
constexpr FlagRef kListFlags[] = {VisibilityFilterFlag, OwnerTypeFlag, ProvisionableFlag, ResourceGroupOrAllFlags,
                                  OutputFormatFlags};
// ImageSourceFlag carries both the file way and the volume way.
constexpr FlagRef kCreateFlags[] = {ImageSourceFlag, RequiredImageFlag, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewImageNameFlag, VisibilityPatchFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// ---- examples ----

constexpr const char* kExampleKeyCRN =
    "crn:v1:cloud:public:kms:na-south:a/a1234567:e1234567-1234-1234-1234-123456789012:key:"
    "k1234567-1234-1234-1234-123456789012";
constexpr const char* kExampleVolume = "r006-6e7c9a2b-3f4d-4e5f-8a9b-0c1d2e3f4a5b";

// 192 base64 characters.
std::string ExampleDataKey() {
  // The 23-character piece is repeated until the string reaches 188 characters. That takes nine
  // rounds, giving 207, which are then cut back to 188.
  std::string key;
  while (key.size() < 188) key += "eyJjaXBoZXJ0ZXh0IjoiQWR";
  key.resize(188);
  // 188 plus the 4-character tail gives the 192 characters noted above.
  return key + "Zz0=";
}

// Made at run time: the file location depends on the generation, and the lines on
// two features.
std::vector<Example> CreateExamples() {
  // This runs when the examples are requested, through examples_of, not at compile time. It checks
  // the argument-to-flag switch through ConvertArgToFlag.
  const bool flag_form = ConvertArgToFlag();
  const std::string file = ExampleImageFile();
  const std::string cmd = "corvanecloud qv image-create ";
  const std::string from_file = "--file " + file + " --os-name ubuntu-16-amd64";
  // The flag form appends --name after the file options. The argument form puts the bare name
  // first, giving "image-create My-ubuntu-16-amd64 --file ... --os-name ubuntu-16-amd64".
  const std::string named = flag_form ? from_file + " --name My-ubuntu-16-amd64" : "My-ubuntu-16-amd64 " + from_file;
  std::vector<Example> out;
  // Four base lines: plain, by group ID, by group name, and with JSON output.
  for (const char* tail : {"", " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345",
                           " --resource-group-name Default", " --output JSON"})
    out.push_back({cmd + named + tail, {}});
  if (IsFeatureEnabled("ENCRYPTED_IMAGE")) {
    std::string keys = " --encrypted-data-key " + ExampleDataKey() + " --encryption-key " + kExampleKeyCRN;
    // Unlike the base lines, the flag form here puts --name before the file options.
    out.push_back({cmd + (flag_form ? "--name My-ubuntu-16-amd64 " : "My-ubuntu-16-amd64 ") + from_file + keys, {}});
  }
  if (IsFeatureEnabled("IMAGE_FROM_VOLUME")) {
    // In the argument form the name stands bare, with no --name before it.
    const std::string volume =
        std::string(flag_form ? "--name " : "") + "My-image-from-volume --source-volume " + kExampleVolume;
    // This line keeps a trailing space after the volume ID.
    out.push_back({cmd + volume + " ", {}});
    out.push_back({cmd + volume + " --encryption-key-volume " + kExampleKeyCRN, {}});
  }
  // Four lines always, plus one under ENCRYPTED_IMAGE and two under IMAGE_FROM_VOLUME, for at most
  // seven.
  return out;
}

#define QV_IMAGE "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
// The visibility example uses the positional ID under either form. It depends only on
// IMAGE_VENDOR_PATCH.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv image-update " QV_IMAGE " --name my-image", .when = kArgForm},
    {.command = "corvanecloud qv image-update --id " QV_IMAGE " --name my-image", .when = kFlagForm},
    {.command = "corvanecloud qv image-update " QV_IMAGE " --visibility public",
     .when = IfFeature("IMAGE_VENDOR_PATCH")},
};
#undef QV_IMAGE

// ---- the trees ----

constexpr CommandDef kImageCommands[] = {
    {.name = "list",
     .description = "List all images in the region",
     .flags = kListFlags,
     .action = Call<&Images::List>},
    {.name = "get",
     .description = "View details of an image",
     .args = kImage,
     .flags = kOutputFlags,
     .action = Call<&Images::Get>},
    {.name = "create",
     .description = "Create an image",
     .aliases = {"img-c"},
     .args = kImageName,
     .flags = kCreateFlags,
     .examples_of = CreateExamples,
     .action = Call<&Images::Create>},
    {.name = "update",
     .description = "Update an image",
     .aliases = {"img-u"},
     .args = kImage,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Images::Set>},
    {.name = "delete",
     .description = "Delete images",
     .aliases = {"img-d"},
     .args = kImages,
     .flags = kDeleteFlags,
     .action = Call<&Images::Delete>},
};

// Only the operating-system subcommands carry aliases for list and get, since the image list and
// get have none.
constexpr CommandDef kOperatingSystemCommands[] = {
    {.name = "list",
     .description = "List all operating systems",
     .aliases = {"oses"},
     .flags = kOutputFlags,
     .action = Call<&Images::ListOperatingSystems>},
    {.name = "get",
     .description = "View details of an operating system",
     .aliases = {"os"},
     .args = kOSName,
     .flags = kOutputFlags,
     .action = Call<&Images::GetOperatingSystem>},
};

// Two roots in one family, both in the Compute category.
constexpr CommandDef kImageTree[] = {
    {.name = "image", .category = Category::Compute, .subcommands = kImageCommands},
    {.name = "operating-system", .category = Category::Compute, .subcommands = kOperatingSystemCommands},
};

}  // namespace

// The family is registered under "image" but carries the operating-system root as well.
constinit const plugin::core::Family kImageFamily = {"image", plugin::definitions::Pack<kImageTree>};

}  // namespace qv::commands::images

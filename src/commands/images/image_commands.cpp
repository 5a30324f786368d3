// The commands on images: list, get, create, update and delete.
#include "client/images/images.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/images/display.hpp"
#include "commands/images/images.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"

namespace qv::commands::images {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// A filter of the image list, lower-cased, when it is one of `allowed`.
Result<std::string> ListFilter(const InvocationContext& ctx, const std::string& flag,
                               const std::vector<std::string>& allowed) {
  // The value is lower-cased before checking, so "Public" passes as "public". An unset or empty
  // flag skips validation and returns "", which the fetch treats as no filter.
  std::string value = AsciiLower(ctx.String(flag));
  if (!value.empty())
    if (auto r = common::ValidateEnum(allowed, value, flag, ""); !r) return Fail(r.error());
  return value;
}

// A null record is never treated as public.
bool IsPublic(const std::optional<models::Image>& image) { return image && image->Visibility == "public"; }

// The two ways to make an image, as the usage errors name their options.
constexpr const char* kVolumeOptions = "--source-volume, --encryption-key-volume";
constexpr const char* kFileOptions = "--file, --os-name, --encrypted-data-key, --encryption-key";

// The create options of both ways.
struct ImageSource {
  // Each field holds the flag's text, "" when the flag is not given; which fields are non-empty is
  // what tells the two ways apart.
  std::string file, os_name, data_key, key;  // from a file
  std::string volume, volume_key;            // from a volume

  // Setting any one file option makes the source count as a file source, even when the others of
  // that way are missing; CheckSource reports those.
  bool FromFile() const { return !file.empty() || !os_name.empty() || !data_key.empty() || !key.empty(); }
  bool FromVolume() const { return !volume.empty() || !volume_key.empty(); }
};

// One way, complete: the usage error otherwise.
Result<void> CheckSource(const ImageSource& s) {
  // Both usage messages fill the same two placeholders with the option lists.
  const plugin::Fields options = {{"Options1", kVolumeOptions}, {"Options2", kFileOptions}};
  auto usage = [](std::string message) { return Fail(plugin::errors::InvalidUsageError(std::move(message))); };
  if (s.FromFile() && s.FromVolume())
    return usage(TranslateText(
        "Options for {{.Options1}} are for creating image from source volume, options {{.Options2}} for are for "
        "creating image from file, those options are exclusive.",
        options));
  if (!s.FromFile() && !s.FromVolume())
    return usage(
        TranslateText("Missing the options for {{.Options1}} are for creating image from source volume, or the options "
                      "{{.Options2}} for are for creating image from file.",
                      options));
  // A volume source needs --source-volume; --encryption-key-volume alone fails here.
  if (s.FromVolume()) {
    if (s.volume.empty()) return Fail(plugin::errors::NewMissingInputOptionError("source-volume"));
    return {};
  }
  // File-source checks run in this order, so a missing file is reported before a missing OS name.
  if (s.file.empty())
    return usage(
        TranslateText("The image file location is required, for example: "
                      "'stovan://na-south/custom-image-vpc-bucket/customImage-0.vhd'. Please check help."));
  if (s.os_name.empty()) return usage(TranslateText("The operating system name is required, Please check help."));
  // The data key and the encryption key go together: if only one is given, the error names the
  // other.
  if (!s.data_key.empty() && s.key.empty())
    return Fail(plugin::errors::NewMissingInputOptionsError({"encryption-key"}));
  if (s.data_key.empty() && !s.key.empty())
    return Fail(plugin::errors::NewMissingInputOptionsError({"encrypted-data-key"}));
  return {};
}

// Expects a source that has passed CheckSource, so exactly one of the two ways is in use.
models::ImagePrototype Prototype(const ImageSource& s) {
  models::ImagePrototype body;
  if (s.FromVolume()) {
    body.SourceVolume = models::VolumeIdentity{s.volume};
    // The volume key is sent only when given.
    if (!s.volume_key.empty()) body.EncryptionKey = api::EncryptionKey{s.volume_key};
    return body;
  }
  body.File = models::ImageFileTemplate{s.file};
  body.OperatingSystem = models::OperatingSystemIdentityByName{s.os_name};
  // Both keys are sent only as a pair; CheckSource has already rejected either one on its own.
  if (!s.data_key.empty() && !s.key.empty()) {
    body.EncryptedDataKey = s.data_key;
    body.EncryptionKey = api::EncryptionKey{s.key};
  }
  return body;
}

}  // namespace

Result<void> Images::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // All filters and the group are resolved before anything is printed or fetched, so a bad value
  // fails first.
  auto visibility = ListFilter(ctx, "visibility", {"all", "public", "private"});
  if (!visibility) return Fail(visibility.error());
  auto owner_type = ListFilter(ctx, "owner-type", {"all", "provider", "user"});
  if (!owner_type) return Fail(owner_type.error());
  auto provisionable = ListFilter(ctx, "provisionable", {"true", "false", "all"});
  if (!provisionable) return Fail(provisionable.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailGotError(group.error(), ui_));
  // Public images belong to no group of the account: that list names none.
  const bool only_public = *visibility == "public";
  common::PrintListCommandContext(ui_, ctx, context_, *config_, TranslateText("images"), !only_public, group->second);

  // The group prefetch and the page fetch run at the same time; on success, the records are
  // filtered and group names filled in only after both have finished.
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  Task<common::ListedPages<models::Image>> fetch =
      Spawn([&] { return FetchPages(*visibility, *owner_type, *provisionable); });
  common::ListedPages<models::Image> listed = fetch.Get();
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list images."), *listed.Error, ui_));
  prefetch.Get();

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  // Public images stay whatever group is asked for.
  ImageRefs kept = common::Select(listed.Pages, [&](std::optional<models::Image>& image) {
    // When only public images are asked for, every record is kept; otherwise public images and
    // those of the chosen group stay. For example, a private image in another group is dropped.
    if (!(only_public || IsPublic(image) || common::InGroupID(image, group->first))) return false;
    AddResourceGroupName(image);
    return true;
  });
  // Only the pointers are sorted; the records stay where they are in their pages.
  common::SortRefs(kept, ImageLess);
  // Never numbered here; numbering is for the choosing lists built through PrintList.
  PrintRefs(ctx, kept, false);
  // The pages are moved on rather than destroyed when this method returns.
  common::KeepUntilExit(std::move(listed.Pages));
  return {};
}

Result<void> Images::Get(InvocationContext& ctx) {
  // With slice false this resolves a single image, and only the first ID is used.
  auto ids = GetImageIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const std::string& id = ids->front();
  ui_.Verbose(TranslateText("Getting image {{.ImageName}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"ImageName", id}})));
  client::images::ImageParams params;
  params.ID = id;
  auto got = client_->GetImage(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // JSON output prints the payload as received; otherwise PrintImage draws the key/value view.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, &Images::PrintImage);
}

Result<void> Images::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name is optional: the first argument, else --name.
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "IMAGE_NAME", .NameFlag = "name", .IsFlagOptional = true}});
  if (!inputs) return Fail(inputs.error());
  const std::string& name = (*inputs)[0][0];
  const ImageSource source{.file = ctx.String("file"),
                           .os_name = ctx.String("os-name"),
                           .data_key = ctx.String("encrypted-data-key"),
                           .key = ctx.String("encryption-key"),
                           .volume = ctx.String("source-volume"),
                           .volume_key = ctx.String("encryption-key-volume")};
  // The source is checked before the group lookup, so option errors appear before any resource
  // group is resolved.
  if (auto r = CheckSource(source); !r) return r;
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  ui_.Verbose(
      TranslateText("Creating image {{.Name}} in resource group {{.ResourceGroup}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));
  client::images::CreateImageParams params;
  // The body starts from the source's prototype; the name, the flags and the group are added
  // afterwards, and Prototype never sets them.
  models::ImagePrototype& body = params.Body.emplace(Prototype(source));
  body.Name = name;
  body.RequiredImageFlags = ctx.StringSlice("required-image-flag");
  // An empty group ID leaves the field unset.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  auto created = client_->CreateImage(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create image."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, &Images::PrintImage);
}

Result<void> Images::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetImageIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // The visibility is an update option with IMAGE_VENDOR_PATCH; hidden, it still works.
  if (!ctx.IsSet("name") && !ctx.IsSet("visibility")) {
    // With the vendor flag, the error names both flags; without it, only --name is asked for.
    if (plugin::IsFeatureEnabled("IMAGE_VENDOR_PATCH"))
      return Fail(plugin::errors::NewAtLeastOneFlagsError("name", "visibility"));
    return Fail(plugin::errors::NewMissingInputOptionError("name"));
  }
  const std::string& id = ids->front();
  ui_.Verbose(TranslateText("Updating image {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", id}})));
  client::images::UpdateImageParams params;
  params.ID = id;
  models::ImagePatch& body = params.Body.emplace();
  body.Name = ctx.String("name");
  // Passed on as typed: the API judges the value.
  if (ctx.IsSet("visibility")) body.Visibility = ctx.String("visibility");
  auto updated = client_->UpdateImage(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update image."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, &Images::PrintImage);
}

Result<void> Images::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete image {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting image {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for image {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for images {{.IDs}} has been accepted.",
      .failed = "Failed to delete image {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice mode lets one delete name several images.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetImageIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  // Deletes only the first ID of each vector it receives.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::images::ImageParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteImage(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::images

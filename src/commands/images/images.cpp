/*
 * Holds the shared machinery behind the image commands. The constructor builds the image client
 * and reads the core config, GetImageIDs resolves the invocation's images, and FetchPages pages
 * through the list API, mapping the filters to request parameters. FetchAll flattens those pages
 * into one list, and AddResourceGroupName fills in group names for non-public images. PrintList
 * filters by architecture, sorts with ImageLess and prints through PrintRefs, which chooses JSON
 * or the table.
 */
#include "commands/images/images.hpp"

#include <algorithm>

#include "api/services/platform.hpp"
#include "client/images/images.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/images/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"

namespace qv::commands::images {

Images::Images(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::images::Client>(common::NewImageClient(context))),
      config_(api::services::GetCoreConfig()) {}

Images::~Images() = default;

Result<std::vector<std::string>> Images::GetImageIDs(InvocationContext& ctx, bool slice) {
  auto values = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kImage, .ArgName = "IMAGE", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
  if (!values) return Fail(values.error());
  // The values of the single input spec; in slice mode this may hold several IDs.
  return values->front();
}

common::ListedPages<models::Image> Images::FetchPages(const std::string& visibility, const std::string& owner_type,
                                                      const std::string& provisionable) {
  return common::FetchPages(
      [&](const std::string& start) {
        client::images::ListImagesParams params;
        if (!start.empty()) params.Start = start;
        if (!visibility.empty() && visibility != "all") params.Visibility = visibility;
        if (!owner_type.empty() && owner_type != "all") params.OwnerType = owner_type;
        // Example: "all" sends {true, false}, "true" sends {true}, and "" or any other value
        // leaves Provisionable unset.
        if (provisionable == "all")
          params.Provisionable = {true, false};
        else if (provisionable == "true" || provisionable == "false")
          params.Provisionable = {provisionable == "true"};
        return client_->ListImages(params);
      },
      &models::ImageCollection::Images);
}

ImagesResult Images::FetchAll(const std::string& visibility, const std::string& owner_type,
                              const std::string& provisionable) {
  common::ListedPages<models::Image> listed = FetchPages(visibility, owner_type, provisionable);
  // Flattening keeps API order; when Error is set, the list is partial.
  return ImagesResult{common::Flatten(listed.Pages), std::move(listed.Error)};
}

void Images::AddResourceGroupName(std::optional<models::Image>& image) {
  // Public images and null entries are left untouched.
  if (image && image->Visibility != "public") common::FillUnnamedGroup(image->ResourceGroup, context_);
}

void Images::AddResourceGroupName(ImageList& images) {
  for (auto& image : images) AddResourceGroupName(image);
}

ImageList Images::PrintList(const InvocationContext& ctx, ImageList images, const std::string& architecture,
                            bool numbered) {
  if (!architecture.empty())
    std::erase_if(images, [&](const std::optional<models::Image>& image) {
      // When an architecture is asked for, null entries and images with no operating system are
      // dropped.
      return !image || !image->OperatingSystem || image->OperatingSystem->Architecture != architecture;
    });
  common::SortRecords(images, ImageLess);
  // RefsOf points into `images`, which is then returned, so the returned order is the printed
  // order.
  PrintRefs(ctx, common::RefsOf(images), numbered);
  return images;
}

void Images::PrintRefs(const InvocationContext& ctx, const ImageRefs& images, bool numbered) {
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  // If the format check fails, the table is printed.
  if (format && *format == "JSON")
    (void)common::WriteRecordJSON(images, ui_);
  else
    PrintImageTable(ui_, images, numbered);
}

}  // namespace qv::commands::images

#include "commands/images/images.hpp"

#include <algorithm>

#include "api/services/platform.hpp"
#include "client/images/images.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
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
  return values->front();
}

ImagesResult Images::FetchAll(const std::string& visibility, const std::string& owner_type,
                              const std::string& provisionable) {
  ImagesResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::images::ListImagesParams params;
        if (!start.empty()) params.Start = start;
        if (!visibility.empty() && visibility != "all") params.Visibility = visibility;
        if (!owner_type.empty() && owner_type != "all") params.OwnerType = owner_type;
        if (provisionable == "all")
          params.Provisionable = {true, false};
        else if (provisionable == "true" || provisionable == "false")
          params.Provisionable = {provisionable == "true"};
        return client_->ListImages(params);
      },
      [&](const models::ImageCollection& page) { common::Append(result.List, page.Images); });
  return result;
}

void Images::AddResourceGroupName(ImageList& images) {
  for (auto& image : images) {
    if (!image || image->Visibility == "public" || !image->ResourceGroup) continue;
    api::ResourceGroupReference& group = *image->ResourceGroup;
    if (group.ID && !group.ID->empty() && group.Name.empty())
      group.Name = common::GetResourceGroupNameByID(*group.ID, context_);
  }
}

ImageList Images::PrintList(const InvocationContext& ctx, ImageList images, const std::string& architecture,
                            bool numbered) {
  if (!architecture.empty())
    std::erase_if(images, [&](const std::optional<models::Image>& image) {
      return !image || !image->OperatingSystem || image->OperatingSystem->Architecture != architecture;
    });
  std::sort(images.begin(), images.end(), ImageLess);
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  if (format && *format == "JSON")
    (void)common::WriteRecordJSON(images, ui_);
  else
    PrintImageTable(ui_, images, numbered);
  return images;
}

}  // namespace qv::commands::images

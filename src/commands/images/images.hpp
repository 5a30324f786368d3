// The image family: the command object that carries every command of the `image` and
// `operating-system` trees, and the image services the creation dialogues of instances
// and bare metal servers use (fetch all, fill in group names, the numbered list, the
// view of one image). Actions read their options, call the client and hand the
// records to the printers of display.hpp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::images {
class Client;
}
namespace qv::models {
struct Image;
}

namespace qv::commands::images {

using plugin::cli::InvocationContext;
using ImageList = std::vector<std::optional<models::Image>>;
// Images shown where they are: pointers into the lists that hold them.
using ImageRefs = std::vector<const std::optional<models::Image>*>;

// The one message of the image fetch task. With Error set, List holds the pages read
// before the failure and is not to be used.
struct ImagesResult {
  ImageList List;
  std::optional<qv::Error> Error;
};

class Images {
 public:
  Images(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Images();

  // Images (image_commands.cpp)
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Operating systems (operating_systems.cpp)
  Result<void> ListOperatingSystems(InvocationContext& ctx);
  Result<void> GetOperatingSystem(InvocationContext& ctx);

  // Every image over all pages, in API order. Each filter is lower case; "" sends none,
  // and so does "all" for visibility and owner type. Provisionable "all" asks for both
  // true and false, "true" and "false" for that one, anything else for none.
  ImagesResult FetchAll(const std::string& visibility, const std::string& owner_type, const std::string& provisionable);
  // The same, kept in the pages they arrived in.
  common::ListedPages<models::Image> FetchPages(const std::string& visibility, const std::string& owner_type,
                                                const std::string& provisionable);
  // Fills in the group names the API leaves out, for images that are not public.
  void AddResourceGroupName(ImageList& images);
  void AddResourceGroupName(std::optional<models::Image>& image);
  // Keeps the images of that architecture (all for ""), sorts them and prints them as
  // JSON or a table, numbered from 1 for choosing; returns them in the printed order.
  ImageList PrintList(const InvocationContext& ctx, ImageList images, const std::string& architecture, bool numbered);
  // Prints the images pointed at, in that order, as JSON or a table.
  void PrintRefs(const InvocationContext& ctx, const ImageRefs& images, bool numbered);
  // The key/value view of one image (display.cpp).
  static void PrintImage(sdk::terminal::UI& ui, const models::Image& image);

 private:
  // getImageID: the image(s) of the invocation (ID flag `id`, name flag `n`).
  Result<std::vector<std::string>> GetImageIDs(InvocationContext& ctx, bool slice);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::images::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::images

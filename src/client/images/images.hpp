// The image family of the regional API: images, and the operating systems they run.
// Written as the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/image.hpp"
#include "models/operating_system.hpp"

namespace qv::client::images {

// ---- Params ----

// An image by its ID: DeleteImage, GetImage.
struct ImageParams : api::Params {
  std::string ID;
};

struct CreateImageParams : api::Params {
  std::optional<models::ImagePrototype> Body;
};
// Each filter is sent when given and not empty; provisionable as one value, the flags
// joined with commas.
struct ListImagesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> OwnerType;
  std::vector<bool> Provisionable;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
  std::optional<std::string> Visibility;
};
struct UpdateImageParams : api::Params {
  std::optional<models::ImagePatch> Body;
  std::string ID;
};

// An operating system is addressed by its name.
struct GetOperatingSystemParams : api::Params {
  std::string Name;
};
struct ListOperatingSystemsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};

// ---- Results ----

struct CreateImageCreated {
  std::string Location;  // the reply header Location
  std::optional<models::Image> Payload;
};
struct GetImageOK {
  std::optional<models::Image> Payload;
};
struct ListImagesOK {
  std::optional<models::ImageCollection> Payload;
};
struct UpdateImageOK {
  std::string Location;  // the reply header Location
  std::optional<models::Image> Payload;
};
struct GetOperatingSystemOK {
  std::optional<models::OperatingSystem> Payload;
};
struct ListOperatingSystemsOK {
  std::optional<models::OperatingSystemCollection> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateImageCreated> CreateImage(CreateImageParams& params);
  // Answered with 202 alone: a 204 takes the way of unlisted statuses.
  Result<api::AcceptedOrNoContent> DeleteImage(ImageParams& params);
  Result<GetImageOK> GetImage(ImageParams& params);
  Result<GetOperatingSystemOK> GetOperatingSystem(GetOperatingSystemParams& params);
  Result<ListImagesOK> ListImages(ListImagesParams& params);
  Result<ListOperatingSystemsOK> ListOperatingSystems(ListOperatingSystemsParams& params);
  Result<UpdateImageOK> UpdateImage(UpdateImageParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::images

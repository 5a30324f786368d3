// The second instance family of the regional API: the console access token and the
// disks of an instance, and instance templates. Written as the VPC family client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/instance_console_access_token.hpp"
#include "models/instance_disk.hpp"
#include "models/instance_template.hpp"

namespace qv::client::instances {

// ---- Params ----

// An instance template by its ID: DeleteInstanceTemplate, GetInstanceTemplate.
struct InstanceTemplateParams : api::Params {
  std::string ID;
};

struct CreateInstanceConsoleAccessTokenParams : api::Params {
  std::optional<models::InstanceConsoleAccessTokenPrototype> Body;
  std::string InstanceID;
};
struct CreateInstanceTemplateParams : api::Params {
  std::optional<models::InstanceTemplatePrototype> Body;
  std::optional<bool> DryRun;
};
struct GetInstanceDiskParams : api::Params {
  std::string ID;
  std::string InstanceID;
};
struct GetInstanceTemplatesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// Not paged: one reply holds all disks of the instance, of one name when Name is given.
struct ListInstanceDisksParams : api::Params {
  std::string InstanceID;
  std::optional<std::string> Name;
};
struct UpdateInstanceDiskParams : api::Params {
  std::optional<models::InstanceDiskPatch> Body;
  std::string ID;
  std::string InstanceID;
};
struct UpdateInstanceTemplateParams : api::Params {
  std::optional<models::InstanceTemplatePatch> Body;
  std::string ID;
};

// ---- Results ----

// A token is answered with 200, not 201.
struct CreateInstanceConsoleAccessTokenOK {
  std::optional<models::InstanceConsoleAccessToken> Payload;
};
struct CreateInstanceTemplateCreated {
  std::optional<models::InstanceTemplate> Payload;
};
struct GetInstanceDiskOK {
  std::optional<models::InstanceDisk> Payload;
};
struct GetInstanceTemplateOK {
  std::optional<models::InstanceTemplate> Payload;
};
struct GetInstanceTemplatesOK {
  std::optional<models::InstanceTemplateCollection> Payload;
};
struct ListInstanceDisksOK {
  std::optional<models::InstanceDiskCollection> Payload;
};
struct UpdateInstanceDiskOK {
  std::optional<models::InstanceDisk> Payload;
};
struct UpdateInstanceTemplateOK {
  std::optional<models::InstanceTemplate> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateInstanceConsoleAccessTokenOK> CreateInstanceConsoleAccessToken(
      CreateInstanceConsoleAccessTokenParams& params);
  Result<CreateInstanceTemplateCreated> CreateInstanceTemplate(CreateInstanceTemplateParams& params);
  Result<api::AcceptedOrNoContent> DeleteInstanceTemplate(InstanceTemplateParams& params);
  Result<GetInstanceDiskOK> GetInstanceDisk(GetInstanceDiskParams& params);
  Result<GetInstanceTemplateOK> GetInstanceTemplate(InstanceTemplateParams& params);
  Result<GetInstanceTemplatesOK> GetInstanceTemplates(GetInstanceTemplatesParams& params);
  Result<ListInstanceDisksOK> ListInstanceDisks(ListInstanceDisksParams& params);
  Result<UpdateInstanceDiskOK> UpdateInstanceDisk(UpdateInstanceDiskParams& params);
  Result<UpdateInstanceTemplateOK> UpdateInstanceTemplate(UpdateInstanceTemplateParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::instances

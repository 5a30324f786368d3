// Block storage of the regional API: volumes and volume profiles. Written as the VPC
// family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/volume.hpp"
#include "models/volume_profile.hpp"

namespace qv::client::storage {

// ---- Params ----

// A volume by its ID: DeleteVolume, GetVolume.
struct VolumeParams : api::Params {
  std::string ID;
};
// A volume profile by its name: GetVolumeProfile.
struct VolumeProfileParams : api::Params {
  std::string Name;
};

struct CreateVolumeParams : api::Params {
  std::optional<models::VolumePrototype> Body;
};
struct ListVolumeProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct ListVolumesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::optional<std::string> ZoneName;
};
struct UpdateVolumeParams : api::Params {
  std::optional<models::VolumePatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateVolumeCreated {
  std::optional<models::Volume> Payload;
};
struct GetVolumeOK {
  std::optional<models::Volume> Payload;
};
struct GetVolumeProfileOK {
  std::optional<models::VolumeProfile> Payload;
};
struct ListVolumeProfilesOK {
  std::string XByokWhitelistResponse;        // the reply header X-Byok-Whitelist-Response
  std::string XExpandableWhitelistResponse;  // the reply header X-Expandable-Whitelist-Response
  std::optional<models::VolumeProfileCollection> Payload;
};
struct ListVolumesOK {
  std::optional<models::VolumeCollection> Payload;
};
struct UpdateVolumeOK {
  std::optional<models::Volume> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateVolumeCreated> CreateVolume(CreateVolumeParams& params);
  Result<api::AcceptedOrNoContent> DeleteVolume(VolumeParams& params);
  Result<GetVolumeOK> GetVolume(VolumeParams& params);
  Result<GetVolumeProfileOK> GetVolumeProfile(VolumeProfileParams& params);
  Result<ListVolumeProfilesOK> ListVolumeProfiles(ListVolumeProfilesParams& params);
  Result<ListVolumesOK> ListVolumes(ListVolumesParams& params);
  Result<UpdateVolumeOK> UpdateVolume(UpdateVolumeParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::storage

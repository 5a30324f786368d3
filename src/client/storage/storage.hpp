// Block storage of the regional API. Only the volume profile listing so far. Written as
// the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/volume_profile.hpp"

namespace qv::client::storage {

struct ListVolumeProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};

struct ListVolumeProfilesOK {
  std::string XByokWhitelistResponse;        // the reply header X-Byok-Whitelist-Response
  std::string XExpandableWhitelistResponse;  // the reply header X-Expandable-Whitelist-Response
  std::optional<models::VolumeProfileCollection> Payload;
};

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<ListVolumeProfilesOK> ListVolumeProfiles(ListVolumeProfilesParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::storage

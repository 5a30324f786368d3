// Block storage of the regional API. Only the volume profile listing so far.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "models/volume_profile.hpp"

namespace qv::client::storage {

struct ListVolumeProfilesParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};

struct ListVolumeProfilesOK {
  std::string XByokWhitelistResponse;        // the reply header X-Byok-Whitelist-Response
  std::string XExpandableWhitelistResponse;  // the reply header X-Expandable-Whitelist-Response
  std::optional<models::VolumeProfileCollection> Payload;
};

class StorageClient {
 public:
  virtual ~StorageClient() = default;
  virtual Result<ListVolumeProfilesOK> ListVolumeProfiles(ListVolumeProfilesParams* params) = 0;
};

class Client : public StorageClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<ListVolumeProfilesOK> ListVolumeProfiles(ListVolumeProfilesParams* params) override;

 private:
  api::APIClient client_;
};

}  // namespace qv::client::storage

#include "client/storage/storage.hpp"

#include "api/client/operation.hpp"

namespace qv::client::storage {

using api::In;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

Result<ListVolumeProfilesOK> Client::ListVolumeProfiles(ListVolumeProfilesParams* params) {
  static const api::Param in[] = {{"generation", &ListVolumeProfilesParams::Generation, In::kGeneration},
                                  {"limit", &ListVolumeProfilesParams::Limit, In::kQuery},
                                  {"start", &ListVolumeProfilesParams::Start, In::kQuery},
                                  {"version", &ListVolumeProfilesParams::Version, In::kVersion}};
  static const api::KeptHeader headers[] = {
      {"X-Byok-Whitelist-Response", &ListVolumeProfilesOK::XByokWhitelistResponse},
      {"X-Expandable-Whitelist-Response", &ListVolumeProfilesOK::XExpandableWhitelistResponse}};
  static const api::Status out[] = {api::Success(200, &ListVolumeProfilesOK::Payload, headers)};
  static const api::Operation op{"ListVolumeProfiles", "GET", "/volume/profiles", in, out};
  return api::CallOne<ListVolumeProfilesOK>(client_, op, params);
}

}  // namespace qv::client::storage

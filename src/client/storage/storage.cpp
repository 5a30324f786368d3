#include "client/storage/storage.hpp"

namespace qv::client::storage {

namespace {

constexpr auto kListVolumeProfiles = api::MakeOp<ListVolumeProfilesParams, ListVolumeProfilesOK>(
    "ListVolumeProfiles", "GET", "/volume/profiles",
    {api::Query<&ListVolumeProfilesParams::Limit>("limit"), api::Query<&ListVolumeProfilesParams::Start>("start")},
    {api::Ok<&ListVolumeProfilesOK::Payload>(200),
     api::Keep<&ListVolumeProfilesOK::XByokWhitelistResponse>("X-Byok-Whitelist-Response"),
     api::Keep<&ListVolumeProfilesOK::XExpandableWhitelistResponse>("X-Expandable-Whitelist-Response")});

}  // namespace

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

Result<ListVolumeProfilesOK> Client::ListVolumeProfiles(ListVolumeProfilesParams& p) {
  return api::Call(client_, kListVolumeProfiles, p);
}

}  // namespace qv::client::storage

/*
 * Describes the volume and volume-profile operations as constexpr MakeOp table entries and has
 * each Client method forward to api::Call with the shared client_ and its entry.
 * ListVolumeProfiles is the only entry that also copies reply headers into its result, through
 * api::Keep.
 */
#include "client/storage/storage.hpp"

namespace qv::client::storage {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Volumes ----

constexpr auto kCreateVolume = MakeOp<CreateVolumeParams, CreateVolumeCreated>(
    "CreateVolume", "POST", "/volumes", {Body<&CreateVolumeParams::Body>()},
    {Ok<&CreateVolumeCreated::Payload>(201), Listed(400)});
// DELETE reuses the library handlers kAccepted and kNoContent and lists 404 and 409.
constexpr auto kDeleteVolume = MakeOp<VolumeParams, api::AcceptedOrNoContent>(
    "DeleteVolume", "DELETE", "/volumes/{id}", {Path<&VolumeParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetVolume =
    MakeOp<VolumeParams, GetVolumeOK>("GetVolume", "GET", "/volumes/{id}", {Path<&VolumeParams::ID>("id")},
                                      {Ok<&GetVolumeOK::Payload>(200), Listed(404)});
// Filters by zone through the dotted query key zone.name, alongside limit and start.
constexpr auto kListVolumes = MakeOp<ListVolumesParams, ListVolumesOK>(
    "ListVolumes", "GET", "/volumes",
    {Query<&ListVolumesParams::Limit>("limit"), Query<&ListVolumesParams::Start>("start"),
     Query<&ListVolumesParams::ZoneName>("zone.name")},
    {Ok<&ListVolumesOK::Payload>(200)});
// PATCH binds the patch body and the path ID from one params struct, and lists 400 and 404.
constexpr auto kUpdateVolume = MakeOp<UpdateVolumeParams, UpdateVolumeOK>(
    "UpdateVolume", "PATCH", "/volumes/{id}", {Body<&UpdateVolumeParams::Body>(), Path<&UpdateVolumeParams::ID>("id")},
    {Ok<&UpdateVolumeOK::Payload>(200), Listed(400), Listed(404)});

// ---- Volume profiles ----

constexpr auto kGetVolumeProfile = MakeOp<VolumeProfileParams, GetVolumeProfileOK>(
    "GetVolumeProfile", "GET", "/volume/profiles/{name}", {Path<&VolumeProfileParams::Name>("name")},
    {Ok<&GetVolumeProfileOK::Payload>(200), Listed(404)});
// Besides the 200 payload, the two Keep entries copy the X-Byok-Whitelist-Response and
// X-Expandable-Whitelist-Response reply headers into the matching string fields of
// ListVolumeProfilesOK; the header name and the field must stay paired if either is renamed.
constexpr auto kListVolumeProfiles = MakeOp<ListVolumeProfilesParams, ListVolumeProfilesOK>(
    "ListVolumeProfiles", "GET", "/volume/profiles",
    {Query<&ListVolumeProfilesParams::Limit>("limit"), Query<&ListVolumeProfilesParams::Start>("start")},
    {Ok<&ListVolumeProfilesOK::Payload>(200),
     api::Keep<&ListVolumeProfilesOK::XByokWhitelistResponse>("X-Byok-Whitelist-Response"),
     api::Keep<&ListVolumeProfilesOK::XExpandableWhitelistResponse>("X-Expandable-Whitelist-Response")});

}  // namespace

// Moves the transport handle and base URL into client_, which every method shares.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

// Each method is a one-line forward to api::Call with client_ and the entry of the same name.
Result<CreateVolumeCreated> Client::CreateVolume(CreateVolumeParams& p) { return api::Call(client_, kCreateVolume, p); }
Result<api::AcceptedOrNoContent> Client::DeleteVolume(VolumeParams& p) { return api::Call(client_, kDeleteVolume, p); }
Result<GetVolumeOK> Client::GetVolume(VolumeParams& p) { return api::Call(client_, kGetVolume, p); }
Result<GetVolumeProfileOK> Client::GetVolumeProfile(VolumeProfileParams& p) {
  return api::Call(client_, kGetVolumeProfile, p);
}
Result<ListVolumeProfilesOK> Client::ListVolumeProfiles(ListVolumeProfilesParams& p) {
  return api::Call(client_, kListVolumeProfiles, p);
}
Result<ListVolumesOK> Client::ListVolumes(ListVolumesParams& p) { return api::Call(client_, kListVolumes, p); }
Result<UpdateVolumeOK> Client::UpdateVolume(UpdateVolumeParams& p) { return api::Call(client_, kUpdateVolume, p); }

}  // namespace qv::client::storage

/*
 * Describes the six snapshot operations as constexpr MakeOp table entries and forwards each Client
 * method to api::Call with the shared client_. DeleteSnapshots alone does work of its own: it
 * rejects a blank source volume ID before any request is built. The two deletes reuse the
 * library's kAccepted and kNoContent handlers instead of file-local result types.
 */
#include "client/snapshots/snapshots.hpp"

#include <algorithm>
#include <cctype>

namespace qv::client::snapshots {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;
using P = ListSnapshotsParams;

constexpr auto kCreateSnapshot = MakeOp<CreateSnapshotParams, CreateSnapshotCreated>(
    "CreateSnapshot", "POST", "/snapshots", {Body<&CreateSnapshotParams::Body>()},
    {Ok<&CreateSnapshotCreated::Payload>(201), Listed(400)});
// The single delete accepts 202 or 204 and lists 404 and 409.
constexpr auto kDeleteSnapshot = MakeOp<SnapshotParams, api::AcceptedOrNoContent>(
    "DeleteSnapshot", "DELETE", "/snapshots/{id}", {Path<&SnapshotParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
// The bulk delete routes only 204 and 400, and its sole input is the source_volume.id query key.
constexpr auto kDeleteSnapshots = MakeOp<DeleteSnapshotsParams, api::AcceptedOrNoContent>(
    "DeleteSnapshots", "DELETE", "/snapshots", {Query<&DeleteSnapshotsParams::SourceVolumeID>("source_volume.id")},
    {kNoContent, Listed(400)});
constexpr auto kGetSnapshot =
    MakeOp<SnapshotParams, GetSnapshotOK>("GetSnapshot", "GET", "/snapshots/{id}", {Path<&SnapshotParams::ID>("id")},
                                          {Ok<&GetSnapshotOK::Payload>(200), Listed(404)});
// P is a short alias for ListSnapshotsParams, used only to keep the nine query bindings readable.
constexpr auto kListSnapshots = MakeOp<P, ListSnapshotsOK>(
    "ListSnapshots", "GET", "/snapshots",
    {Query<&P::Limit>("limit"), Query<&P::Name>("name"), Query<&P::ResourceGroupID>("resource_group.id"),
     Query<&P::Sort>("sort"), Query<&P::SourceImageCrn>("source_image.crn"),
     Query<&P::SourceImageID>("source_image.id"), Query<&P::SourceVolumeCrn>("source_volume.crn"),
     Query<&P::SourceVolumeID>("source_volume.id"), Query<&P::Start>("start")},
    {Ok<&ListSnapshotsOK::Payload>(200)});
constexpr auto kUpdateSnapshot = MakeOp<UpdateSnapshotParams, UpdateSnapshotOK>(
    "UpdateSnapshot", "PATCH", "/snapshots/{id}",
    {Body<&UpdateSnapshotParams::Body>(), Path<&UpdateSnapshotParams::ID>("id")},
    {Ok<&UpdateSnapshotOK::Payload>(200), Listed(400), Listed(404)});

// std::all_of is true for an empty range, so "" counts as blank, as does a string of only spaces
// and tabs, while " v1" does not. Casting to unsigned char keeps std::isspace defined for bytes
// above 127.
bool IsBlankID(const std::string& id) {
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

Result<CreateSnapshotCreated> Client::CreateSnapshot(CreateSnapshotParams& p) {
  return api::Call(client_, kCreateSnapshot, p);
}
Result<api::AcceptedOrNoContent> Client::DeleteSnapshot(SnapshotParams& p) {
  return api::Call(client_, kDeleteSnapshot, p);
}
Result<api::AcceptedOrNoContent> Client::DeleteSnapshots(DeleteSnapshotsParams& p) {
  // Without the filter the DELETE would name the whole collection: every snapshot of the
  // account.
  if (IsBlankID(p.SourceVolumeID))
    return std::unexpected(Error("Deleting snapshots needs the ID of their source volume; none was given"));
  // Reached only when the ID holds a non-space character; it is sent unchanged, so " v1 " keeps
  // its spaces.
  return api::Call(client_, kDeleteSnapshots, p);
}
Result<GetSnapshotOK> Client::GetSnapshot(SnapshotParams& p) { return api::Call(client_, kGetSnapshot, p); }
Result<ListSnapshotsOK> Client::ListSnapshots(ListSnapshotsParams& p) { return api::Call(client_, kListSnapshots, p); }
Result<UpdateSnapshotOK> Client::UpdateSnapshot(UpdateSnapshotParams& p) {
  return api::Call(client_, kUpdateSnapshot, p);
}

}  // namespace qv::client::snapshots

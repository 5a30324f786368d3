/*
 * Turns each share, share-target and share-profile operation into a constexpr table entry built by
 * MakeOp. Each entry holds the operation's name, HTTP method and path template, a list binding
 * Params fields to the body, path placeholders or query keys, and a list routing reply statuses to
 * result fields. The Client methods below hold no logic of their own: each hands client_, its
 * table entry and the caller's params to api::Call. Statuses given to Listed carry no result
 * member, while Ok and Empty name the field a status fills. The two deletes use this namespace's
 * own result types, so a 202 can carry the share or target being deleted.
 */
#include "client/shares/shares.hpp"

namespace qv::client::shares {

namespace {

using api::Body;
using api::Empty;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Shares ----

constexpr auto kCreateShare =
    MakeOp<CreateShareParams, CreateShareCreated>("CreateShare", "POST", "/shares", {Body<&CreateShareParams::Body>()},
                                                  {Ok<&CreateShareCreated::Payload>(201), Listed(400), Listed(409)});
// 202 fills Accepted through Ok, 204 goes through Empty into NoContent, and 404 is the only status
// listed besides those two.
constexpr auto kDeleteShare = MakeOp<ShareParams, DeleteShareAcceptedOrNoContent>(
    "DeleteShare", "DELETE", "/shares/{id}", {Path<&ShareParams::ID>("id")},
    {Ok<&DeleteShareAcceptedOrNoContent::Accepted>(202), Empty<&DeleteShareAcceptedOrNoContent::NoContent>(204),
     Listed(404)});
// A plain read by path ID: 200 fills Payload and 404 is listed.
constexpr auto kGetShare = MakeOp<ShareParams, GetShareOK>(
    "GetShare", "GET", "/shares/{id}", {Path<&ShareParams::ID>("id")}, {Ok<&GetShareOK::Payload>(200), Listed(404)});
// Every filter here is a query key, and ResourceGroupID goes out under the dotted key
// resource_group.id; only 200 is routed.
constexpr auto kListShares = MakeOp<ListSharesParams, ListSharesOK>(
    "ListShares", "GET", "/shares",
    {Query<&ListSharesParams::Limit>("limit"), Query<&ListSharesParams::Name>("name"),
     Query<&ListSharesParams::ResourceGroupID>("resource_group.id"), Query<&ListSharesParams::Sort>("sort"),
     Query<&ListSharesParams::Start>("start")},
    {Ok<&ListSharesOK::Payload>(200)});
// PATCH binds both the patch body and the path ID from one params struct, and lists 400 and 404.
constexpr auto kUpdateShare = MakeOp<UpdateShareParams, UpdateShareOK>(
    "UpdateShare", "PATCH", "/shares/{id}", {Body<&UpdateShareParams::Body>(), Path<&UpdateShareParams::ID>("id")},
    {Ok<&UpdateShareOK::Payload>(200), Listed(400), Listed(404)});

// ---- Targets of a share ----

constexpr auto kCreateShareTarget = MakeOp<CreateShareTargetParams, CreateShareTargetCreated>(
    "CreateShareTarget", "POST", "/shares/{share_id}/targets",
    {Body<&CreateShareTargetParams::Body>(), Path<&CreateShareTargetParams::ShareID>("share_id")},
    {Ok<&CreateShareTargetCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// Placeholders are matched by name, not by list order: with ID "t1" and ShareID "s1" the path
// becomes /shares/s1/targets/t1.
constexpr auto kDeleteShareTarget = MakeOp<ShareTargetParams, DeleteShareTargetAcceptedOrNoContent>(
    "DeleteShareTarget", "DELETE", "/shares/{share_id}/targets/{id}",
    {Path<&ShareTargetParams::ID>("id"), Path<&ShareTargetParams::ShareID>("share_id")},
    {Ok<&DeleteShareTargetAcceptedOrNoContent::Accepted>(202),
     Empty<&DeleteShareTargetAcceptedOrNoContent::NoContent>(204), Listed(404)});
constexpr auto kGetShareTarget = MakeOp<ShareTargetParams, GetShareTargetOK>(
    "GetShareTarget", "GET", "/shares/{share_id}/targets/{id}",
    {Path<&ShareTargetParams::ID>("id"), Path<&ShareTargetParams::ShareID>("share_id")},
    {Ok<&GetShareTargetOK::Payload>(200), Listed(404)});
// Binds only a name filter and the share path placeholder; there is no limit or start key.
constexpr auto kListShareTargets = MakeOp<ListShareTargetsParams, ListShareTargetsOK>(
    "ListShareTargets", "GET", "/shares/{share_id}/targets",
    {Query<&ListShareTargetsParams::Name>("name"), Path<&ListShareTargetsParams::ShareID>("share_id")},
    {Ok<&ListShareTargetsOK::Payload>(200), Listed(404)});
constexpr auto kUpdateShareTarget = MakeOp<UpdateShareTargetParams, UpdateShareTargetOK>(
    "UpdateShareTarget", "PATCH", "/shares/{share_id}/targets/{id}",
    {Body<&UpdateShareTargetParams::Body>(), Path<&UpdateShareTargetParams::ID>("id"),
     Path<&UpdateShareTargetParams::ShareID>("share_id")},
    {Ok<&UpdateShareTargetOK::Payload>(200), Listed(400), Listed(404)});

// ---- Share profiles ----

constexpr auto kGetShareProfile = MakeOp<ShareProfileParams, GetShareProfileOK>(
    "GetShareProfile", "GET", "/share/profiles/{name}", {Path<&ShareProfileParams::Name>("name")},
    {Ok<&GetShareProfileOK::Payload>(200), Listed(404)});
// Profiles live under /share/profiles, singular, unlike /shares, and are listed with limit, sort
// and start but no name filter.
constexpr auto kListShareProfiles = MakeOp<ListShareProfilesParams, ListShareProfilesOK>(
    "ListShareProfiles", "GET", "/share/profiles",
    {Query<&ListShareProfilesParams::Limit>("limit"), Query<&ListShareProfilesParams::Sort>("sort"),
     Query<&ListShareProfilesParams::Start>("start")},
    {Ok<&ListShareProfilesOK::Payload>(200)});

}  // namespace

// Moves the transport handle and base URL straight into client_, the one APIClient every method
// below shares.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

// Each method forwards to api::Call with client_ and its table entry, passing the caller's params
// through unchanged.
Result<CreateShareCreated> Client::CreateShare(CreateShareParams& p) { return api::Call(client_, kCreateShare, p); }
Result<CreateShareTargetCreated> Client::CreateShareTarget(CreateShareTargetParams& p) {
  return api::Call(client_, kCreateShareTarget, p);
}
// Returns the share-specific result type, so callers test Accepted against NoContent rather than
// reading api::AcceptedOrNoContent.
Result<DeleteShareAcceptedOrNoContent> Client::DeleteShare(ShareParams& p) {
  return api::Call(client_, kDeleteShare, p);
}
Result<DeleteShareTargetAcceptedOrNoContent> Client::DeleteShareTarget(ShareTargetParams& p) {
  return api::Call(client_, kDeleteShareTarget, p);
}
Result<GetShareOK> Client::GetShare(ShareParams& p) { return api::Call(client_, kGetShare, p); }
Result<GetShareProfileOK> Client::GetShareProfile(ShareProfileParams& p) {
  return api::Call(client_, kGetShareProfile, p);
}
// Get and delete of a target both take ShareTargetParams, which fills the {share_id} and {id}
// placeholders together.
Result<GetShareTargetOK> Client::GetShareTarget(ShareTargetParams& p) { return api::Call(client_, kGetShareTarget, p); }
Result<ListShareProfilesOK> Client::ListShareProfiles(ListShareProfilesParams& p) {
  return api::Call(client_, kListShareProfiles, p);
}
Result<ListShareTargetsOK> Client::ListShareTargets(ListShareTargetsParams& p) {
  return api::Call(client_, kListShareTargets, p);
}
Result<ListSharesOK> Client::ListShares(ListSharesParams& p) { return api::Call(client_, kListShares, p); }
Result<UpdateShareOK> Client::UpdateShare(UpdateShareParams& p) { return api::Call(client_, kUpdateShare, p); }
Result<UpdateShareTargetOK> Client::UpdateShareTarget(UpdateShareTargetParams& p) {
  return api::Call(client_, kUpdateShareTarget, p);
}

}  // namespace qv::client::shares

/*
 * Sends the five placement group operations (create, delete, get, list and update) over HTTP
 * through one APIClient. Each constexpr constant gives the method, the path template, where each
 * params field goes and which statuses it names. The Client methods only pass params and the
 * constant to Call.
 */
#include "client/placement_groups/placement_groups.hpp"

namespace qv::client::placement_groups {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

constexpr auto kCreatePlacementGroup = MakeOp<CreatePlacementGroupParams, CreatePlacementGroupCreated>(
    "CreatePlacementGroup", "POST", "/placement_groups", {Body<&CreatePlacementGroupParams::Body>()},
    {Ok<&CreatePlacementGroupCreated::Payload>(201), Listed(400)});
// Delete lists 404 and 409 but not 403.
constexpr auto kDeletePlacementGroup = MakeOp<PlacementGroupParams, api::AcceptedOrNoContent>(
    "DeletePlacementGroup", "DELETE", "/placement_groups/{id}", {Path<&PlacementGroupParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetPlacementGroup = MakeOp<PlacementGroupParams, GetPlacementGroupOK>(
    "GetPlacementGroup", "GET", "/placement_groups/{id}", {Path<&PlacementGroupParams::ID>("id")},
    {Ok<&GetPlacementGroupOK::Payload>(200), Listed(404)});
// Name is an extra query filter, sent as "name" beside "limit" and "start". Only 200 is named.
constexpr auto kListPlacementGroups = MakeOp<ListPlacementGroupsParams, ListPlacementGroupsOK>(
    "ListPlacementGroups", "GET", "/placement_groups",
    {Query<&ListPlacementGroupsParams::Limit>("limit"), Query<&ListPlacementGroupsParams::Name>("name"),
     Query<&ListPlacementGroupsParams::Start>("start")},
    {Ok<&ListPlacementGroupsOK::Payload>(200)});
// PATCH binds Body and the {id} path field. Success here is 200, whereas create succeeds with 201.
constexpr auto kUpdatePlacementGroup = MakeOp<UpdatePlacementGroupParams, UpdatePlacementGroupOK>(
    "UpdatePlacementGroup", "PATCH", "/placement_groups/{id}",
    {Body<&UpdatePlacementGroupParams::Body>(), Path<&UpdatePlacementGroupParams::ID>("id")},
    {Ok<&UpdatePlacementGroupOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The transport and base URL are moved into client_, which all five methods share.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Each method hands its params and its constant to Call. The result type comes from the constant.
Result<CreatePlacementGroupCreated> Client::CreatePlacementGroup(CreatePlacementGroupParams& p) {
  return Call(client_, kCreatePlacementGroup, p);
}
Result<AcceptedOrNoContent> Client::DeletePlacementGroup(PlacementGroupParams& p) {
  return Call(client_, kDeletePlacementGroup, p);
}
Result<GetPlacementGroupOK> Client::GetPlacementGroup(PlacementGroupParams& p) {
  return Call(client_, kGetPlacementGroup, p);
}
Result<ListPlacementGroupsOK> Client::ListPlacementGroups(ListPlacementGroupsParams& p) {
  return Call(client_, kListPlacementGroups, p);
}
// Body and {id} both come from the one params object given here.
Result<UpdatePlacementGroupOK> Client::UpdatePlacementGroup(UpdatePlacementGroupParams& p) {
  return Call(client_, kUpdatePlacementGroup, p);
}

}  // namespace qv::client::placement_groups

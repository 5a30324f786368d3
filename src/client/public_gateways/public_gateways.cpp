/*
 * Sends the five public gateway operations over HTTP through one APIClient. Each constexpr
 * constant holds the method, the path template, the field bindings and the named statuses. The
 * Client methods do nothing but pass params and the constant to Call.
 */
#include "client/public_gateways/public_gateways.hpp"

namespace qv::client::public_gateways {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

constexpr auto kCreatePublicGateway = MakeOp<CreatePublicGatewayParams, CreatePublicGatewayCreated>(
    "CreatePublicGateway", "POST", "/public_gateways", {Body<&CreatePublicGatewayParams::Body>()},
    {Ok<&CreatePublicGatewayCreated::Payload>(201), Listed(400)});
// Delete accepts kAccepted or kNoContent, and also lists 404 and 409.
constexpr auto kDeletePublicGateway = MakeOp<PublicGatewayParams, api::AcceptedOrNoContent>(
    "DeletePublicGateway", "DELETE", "/public_gateways/{id}", {Path<&PublicGatewayParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetPublicGateway = MakeOp<PublicGatewayParams, GetPublicGatewayOK>(
    "GetPublicGateway", "GET", "/public_gateways/{id}", {Path<&PublicGatewayParams::ID>("id")},
    {Ok<&GetPublicGatewayOK::Payload>(200), Listed(404)});
// The listing binds only the "limit" and "start" query keys and names only 200.
constexpr auto kListPublicGateways = MakeOp<ListPublicGatewaysParams, ListPublicGatewaysOK>(
    "ListPublicGateways", "GET", "/public_gateways",
    {Query<&ListPublicGatewaysParams::Limit>("limit"), Query<&ListPublicGatewaysParams::Start>("start")},
    {Ok<&ListPublicGatewaysOK::Payload>(200)});
// PATCH binds Body and the {id} field. It succeeds with 200 where create gives 201.
constexpr auto kUpdatePublicGateway = MakeOp<UpdatePublicGatewayParams, UpdatePublicGatewayOK>(
    "UpdatePublicGateway", "PATCH", "/public_gateways/{id}",
    {Body<&UpdatePublicGatewayParams::Body>(), Path<&UpdatePublicGatewayParams::ID>("id")},
    {Ok<&UpdatePublicGatewayOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The transport and base URL are moved into client_, which every method reuses.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Each method forwards its params and the matching constant to Call.
Result<CreatePublicGatewayCreated> Client::CreatePublicGateway(CreatePublicGatewayParams& p) {
  return Call(client_, kCreatePublicGateway, p);
}
Result<AcceptedOrNoContent> Client::DeletePublicGateway(PublicGatewayParams& p) {
  return Call(client_, kDeletePublicGateway, p);
}
Result<GetPublicGatewayOK> Client::GetPublicGateway(PublicGatewayParams& p) {
  return Call(client_, kGetPublicGateway, p);
}
Result<ListPublicGatewaysOK> Client::ListPublicGateways(ListPublicGatewaysParams& p) {
  return Call(client_, kListPublicGateways, p);
}
// Body and {id} are read from the same params object.
Result<UpdatePublicGatewayOK> Client::UpdatePublicGateway(UpdatePublicGatewayParams& p) {
  return Call(client_, kUpdatePublicGateway, p);
}

}  // namespace qv::client::public_gateways

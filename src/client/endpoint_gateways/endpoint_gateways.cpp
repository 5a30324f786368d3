/*
 * Binds the endpoint gateway operations, and those on the reserved IPs bound to a gateway, to HTTP
 * methods, path templates and response lists. Each Client method forwards to api::Call with its
 * descriptor. The descriptors are constexpr values made by MakeOp in an anonymous namespace, and
 * each names which params members fill path segments, query keys or the body. Two query flags
 * recur: maturity on creating, reading and listing gateways, and future_version on every call
 * except creating and listing gateways.
 */
#include "client/endpoint_gateways/endpoint_gateways.hpp"

namespace qv::client::endpoint_gateways {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Endpoint gateways ----

constexpr auto kCreateEndpointGateway = MakeOp<CreateEndpointGatewayParams, CreateEndpointGatewayCreated>(
    "CreateEndpointGateway", "POST", "/endpoint_gateways",
    {Body<&CreateEndpointGatewayParams::Body>(), Query<&CreateEndpointGatewayParams::Maturity>("maturity")},
    {Ok<&CreateEndpointGatewayCreated::Payload>(201), Listed(400), Listed(409)});
// Delete lists 409 beside 404, just as create lists 409 beside 400. The gateway read and the
// update do not list 409.
constexpr auto kDeleteEndpointGateway = MakeOp<DeleteEndpointGatewayParams, api::AcceptedOrNoContent>(
    "DeleteEndpointGateway", "DELETE", "/endpoint_gateways/{id}",
    {Query<&DeleteEndpointGatewayParams::FutureVersion>("future_version"),
     Path<&DeleteEndpointGatewayParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
// The read takes both flags, future_version and maturity.
constexpr auto kGetEndpointGateway = MakeOp<GetEndpointGatewayParams, GetEndpointGatewayOK>(
    "GetEndpointGateway", "GET", "/endpoint_gateways/{id}",
    {Query<&GetEndpointGatewayParams::FutureVersion>("future_version"), Path<&GetEndpointGatewayParams::ID>("id"),
     Query<&GetEndpointGatewayParams::Maturity>("maturity")},
    {Ok<&GetEndpointGatewayOK::Payload>(200), Listed(404)});
constexpr auto kListEndpointGateways = MakeOp<ListEndpointGatewaysParams, ListEndpointGatewaysOK>(
    "ListEndpointGateways", "GET", "/endpoint_gateways",
    {Query<&ListEndpointGatewaysParams::Limit>("limit"), Query<&ListEndpointGatewaysParams::Maturity>("maturity"),
     Query<&ListEndpointGatewaysParams::ResourceGroupID>("resource_group.id"),
     Query<&ListEndpointGatewaysParams::Start>("start")},
    {Ok<&ListEndpointGatewaysOK::Payload>(200)});
// The update takes future_version but not maturity.
constexpr auto kUpdateEndpointGateway = MakeOp<UpdateEndpointGatewayParams, UpdateEndpointGatewayOK>(
    "UpdateEndpointGateway", "PATCH", "/endpoint_gateways/{id}",
    {Body<&UpdateEndpointGatewayParams::Body>(), Query<&UpdateEndpointGatewayParams::FutureVersion>("future_version"),
     Path<&UpdateEndpointGatewayParams::ID>("id")},
    {Ok<&UpdateEndpointGatewayOK::Payload>(200), Listed(400), Listed(404)});

// ---- Reserved IPs bound to a gateway ----

constexpr const char* kPrivateEndpoint = "/endpoint_gateways/{endpoint_gateway_id}/ips/{id}";

// Binding uses PUT with no Body binding, so the reserved IP is chosen by the {id} segment. Worked
// example: EndpointGatewayID g1 and ID r1 give PUT /endpoint_gateways/g1/ips/r1.
constexpr auto kCreatePrivateEndpoint = MakeOp<PrivateEndpointParams, CreatePrivateEndpointCreated>(
    "CreatePrivateEndpoint", "PUT", kPrivateEndpoint,
    {Path<&PrivateEndpointParams::EndpointGatewayID>("endpoint_gateway_id"),
     Query<&PrivateEndpointParams::FutureVersion>("future_version"), Path<&PrivateEndpointParams::ID>("id")},
    {Ok<&CreatePrivateEndpointCreated::Payload>(201), Listed(400), Listed(404)});
// Unbinding lists 400 as well as 404, unlike the gateway delete, which lists 404 and 409.
constexpr auto kDeletePrivateEndpoint = MakeOp<PrivateEndpointParams, api::AcceptedOrNoContent>(
    "DeletePrivateEndpoint", "DELETE", kPrivateEndpoint,
    {Path<&PrivateEndpointParams::EndpointGatewayID>("endpoint_gateway_id"),
     Query<&PrivateEndpointParams::FutureVersion>("future_version"), Path<&PrivateEndpointParams::ID>("id")},
    {kAccepted, kNoContent, Listed(400), Listed(404)});
constexpr auto kGetPrivateEndpoint = MakeOp<PrivateEndpointParams, GetPrivateEndpointOK>(
    "GetPrivateEndpoint", "GET", kPrivateEndpoint,
    {Path<&PrivateEndpointParams::EndpointGatewayID>("endpoint_gateway_id"),
     Query<&PrivateEndpointParams::FutureVersion>("future_version"), Path<&PrivateEndpointParams::ID>("id")},
    {Ok<&GetPrivateEndpointOK::Payload>(200), Listed(404)});
// The only list here that includes 404 in its response list, and the only one with a path segment.
constexpr auto kListPrivateEndpoints = MakeOp<ListPrivateEndpointsParams, ListPrivateEndpointsOK>(
    "ListPrivateEndpoints", "GET", "/endpoint_gateways/{endpoint_gateway_id}/ips",
    {Path<&ListPrivateEndpointsParams::EndpointGatewayID>("endpoint_gateway_id"),
     Query<&ListPrivateEndpointsParams::FutureVersion>("future_version"),
     Query<&ListPrivateEndpointsParams::Limit>("limit"), Query<&ListPrivateEndpointsParams::Start>("start")},
    {Ok<&ListPrivateEndpointsOK::Payload>(200), Listed(404)});

}  // namespace

// http and base_url are moved into client_, while context is passed on by reference.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateEndpointGatewayCreated> Client::CreateEndpointGateway(CreateEndpointGatewayParams& p) {
  return Call(client_, kCreateEndpointGateway, p);
}
Result<AcceptedOrNoContent> Client::DeleteEndpointGateway(DeleteEndpointGatewayParams& p) {
  return Call(client_, kDeleteEndpointGateway, p);
}
Result<GetEndpointGatewayOK> Client::GetEndpointGateway(GetEndpointGatewayParams& p) {
  return Call(client_, kGetEndpointGateway, p);
}
Result<ListEndpointGatewaysOK> Client::ListEndpointGateways(ListEndpointGatewaysParams& p) {
  return Call(client_, kListEndpointGateways, p);
}
Result<UpdateEndpointGatewayOK> Client::UpdateEndpointGateway(UpdateEndpointGatewayParams& p) {
  return Call(client_, kUpdateEndpointGateway, p);
}

// Create, delete and get of a reserved IP all take PrivateEndpointParams and share the
// kPrivateEndpoint template, so one filled struct addresses the same IP through each call.
Result<CreatePrivateEndpointCreated> Client::CreatePrivateEndpoint(PrivateEndpointParams& p) {
  return Call(client_, kCreatePrivateEndpoint, p);
}
Result<AcceptedOrNoContent> Client::DeletePrivateEndpoint(PrivateEndpointParams& p) {
  return Call(client_, kDeletePrivateEndpoint, p);
}
Result<GetPrivateEndpointOK> Client::GetPrivateEndpoint(PrivateEndpointParams& p) {
  return Call(client_, kGetPrivateEndpoint, p);
}
Result<ListPrivateEndpointsOK> Client::ListPrivateEndpoints(ListPrivateEndpointsParams& p) {
  return Call(client_, kListPrivateEndpoints, p);
}

}  // namespace qv::client::endpoint_gateways

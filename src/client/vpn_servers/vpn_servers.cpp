/*
 * Defines one compile-time operation table per VPN server endpoint and gives each Client method a
 * single call that runs its table through api::Call with the shared client_. A table holds the
 * operation name, the HTTP method, the path template, the Params members bound to path, query,
 * header or body slots, and the reply statuses it knows, with the success status tied to a result
 * member. Server operations fill {id} from kServerRows. Client and route operations share
 * kItemRows and kItemsRows, so their params types must carry both the item ID and VpnServerID.
 */
#include "client/vpn_servers/vpn_servers.hpp"

namespace qv::client::vpn_servers {

namespace {

using api::Body;
using api::In;
using api::kAccepted;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;
using Done = api::AcceptedOrNoContent;

// ---- VPN servers ----

constexpr In<VpnServerParams> kServerRows[] = {Path<&VpnServerParams::ID>("id")};

// Only the body is bound, since the path has no segment to fill; a 201 fills Payload with the new
// server, and 400 and 409 are named next to it.
constexpr auto kCreateVpnServer = MakeOp<CreateVpnServerParams, CreateVpnServerCreated>(
    "CreateVpnServer", "POST", "/vpn_servers", {Body<&CreateVpnServerParams::Body>()},
    {Ok<&CreateVpnServerCreated::Payload>(201), Listed(400), Listed(409)});
// kAccepted is the 202 reply, so the Done result comes back with Accepted set; 404 is also named.
constexpr auto kDeleteVpnServer = MakeOp<VpnServerParams, Done>("DeleteVpnServer", "DELETE", "/vpn_servers/{id}",
                                                                kServerRows, {kAccepted, Listed(404)});
// Keep copies the reply's ETag header into GetVpnServerOK::ETag, which a caller can hand to
// UpdateVpnServerParams::IfMatch.
constexpr auto kGetVpnServer = MakeOp<VpnServerParams, GetVpnServerOK>(
    "GetVpnServer", "GET", "/vpn_servers/{id}", kServerRows,
    {Ok<&GetVpnServerOK::Payload>(200), api::Keep<&GetVpnServerOK::ETag>("ETag"), Listed(404)});
// All five inputs are query parameters; the resource group filter goes out under the dotted key
// "resource_group.id" exactly as written.
constexpr auto kListVpnServers = MakeOp<ListVpnServersParams, ListVpnServersOK>(
    "ListVpnServers", "GET", "/vpn_servers",
    {Query<&ListVpnServersParams::Limit>("limit"), Query<&ListVpnServersParams::Name>("name"),
     Query<&ListVpnServersParams::ResourceGroupID>("resource_group.id"), Query<&ListVpnServersParams::Sort>("sort"),
     Query<&ListVpnServersParams::Start>("start")},
    {Ok<&ListVpnServersOK::Payload>(200)});
// If-Match comes from IfMatch and the reply's ETag is kept again, so a caller can pass each
// update's new tag to the next update; 409 is named alongside 400 and 404.
constexpr auto kUpdateVpnServer = MakeOp<UpdateVpnServerParams, UpdateVpnServerOK>(
    "UpdateVpnServer", "PATCH", "/vpn_servers/{id}",
    {api::Header<&UpdateVpnServerParams::IfMatch>("If-Match"), Body<&UpdateVpnServerParams::Body>(),
     Path<&UpdateVpnServerParams::ID>("id")},
    {Ok<&UpdateVpnServerOK::Payload>(200), api::Keep<&UpdateVpnServerOK::ETag>("ETag"), Listed(400), Listed(404),
     Listed(409)});

// The configuration is text; the request asks for JSON as every request does.
constexpr auto kGetVpnServerClientConfiguration = MakeOp<VpnServerParams, GetVpnServerClientConfigurationOK>(
    "GetVpnServerClientConfiguration", "GET", "/vpn_servers/{id}/client_configuration", kServerRows,
    {Ok<&GetVpnServerClientConfigurationOK::Payload>(200), Listed(404), Listed(406)});

// ---- Clients and routes of a server ----

constexpr In<VpnServerItemParams> kItemRows[] = {Path<&VpnServerItemParams::ID>("id"),
                                                 Path<&VpnServerItemParams::VpnServerID>("vpn_server_id")};
// Holds the paging and sort queries plus the vpn_server_id path slot, shared by the client and
// route listings.
constexpr In<ListVpnServerItemsParams> kItemsRows[] = {
    Query<&ListVpnServerItemsParams::Limit>("limit"), Query<&ListVpnServerItemsParams::Sort>("sort"),
    Query<&ListVpnServerItemsParams::Start>("start"), Path<&ListVpnServerItemsParams::VpnServerID>("vpn_server_id")};

// Removes one client of a server; only 202 counts as success.
constexpr auto kDeleteVpnServerClient =
    MakeOp<VpnServerItemParams, Done>("DeleteVpnServerClient", "DELETE", "/vpn_servers/{vpn_server_id}/clients/{id}",
                                      kItemRows, {kAccepted, Listed(404)});
// A POST to the /disconnect sub-path with no body, using the same rows and replies as the client
// delete, so the result carries nothing beyond Accepted.
constexpr auto kDisconnectVpnClient = MakeOp<VpnServerItemParams, Done>(
    "DisconnectVpnClient", "POST", "/vpn_servers/{vpn_server_id}/clients/{id}/disconnect", kItemRows,
    {kAccepted, Listed(404)});
constexpr auto kGetVpnServerClient = MakeOp<VpnServerItemParams, GetVpnServerClientOK>(
    "GetVpnServerClient", "GET", "/vpn_servers/{vpn_server_id}/clients/{id}", kItemRows,
    {Ok<&GetVpnServerClientOK::Payload>(200), Listed(404)});
// A 404 is named here as well as 200, since the parent server may be unknown.
constexpr auto kListVpnServerClients = MakeOp<ListVpnServerItemsParams, ListVpnServerClientsOK>(
    "ListVpnServerClients", "GET", "/vpn_servers/{vpn_server_id}/clients", kItemsRows,
    {Ok<&ListVpnServerClientsOK::Payload>(200), Listed(404)});

// The rows are written inline because route creation needs a body as well as vpn_server_id; a 201
// fills Payload.
constexpr auto kCreateVpnServerRoute = MakeOp<CreateVpnServerRouteParams, CreateVpnServerRouteCreated>(
    "CreateVpnServerRoute", "POST", "/vpn_servers/{vpn_server_id}/routes",
    {Body<&CreateVpnServerRouteParams::Body>(), Path<&CreateVpnServerRouteParams::VpnServerID>("vpn_server_id")},
    {Ok<&CreateVpnServerRouteCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// Uses the same shape as the client delete: kItemRows, with 202 or 404 as the reply.
constexpr auto kDeleteVpnServerRoute = MakeOp<VpnServerItemParams, Done>(
    "DeleteVpnServerRoute", "DELETE", "/vpn_servers/{vpn_server_id}/routes/{id}", kItemRows, {kAccepted, Listed(404)});
constexpr auto kGetVpnServerRoute = MakeOp<VpnServerItemParams, GetVpnServerRouteOK>(
    "GetVpnServerRoute", "GET", "/vpn_servers/{vpn_server_id}/routes/{id}", kItemRows,
    {Ok<&GetVpnServerRouteOK::Payload>(200), Listed(404)});
constexpr auto kListVpnServerRoutes = MakeOp<ListVpnServerItemsParams, ListVpnServerRoutesOK>(
    "ListVpnServerRoutes", "GET", "/vpn_servers/{vpn_server_id}/routes", kItemsRows,
    {Ok<&ListVpnServerRoutesOK::Payload>(200), Listed(404)});
// Binds ID and VpnServerID inline next to the patch body; unlike UpdateVpnServer it sends no
// If-Match and keeps no ETag.
constexpr auto kUpdateVpnServerRoute = MakeOp<UpdateVpnServerRouteParams, UpdateVpnServerRouteOK>(
    "UpdateVpnServerRoute", "PATCH", "/vpn_servers/{vpn_server_id}/routes/{id}",
    {Body<&UpdateVpnServerRouteParams::Body>(), Path<&UpdateVpnServerRouteParams::ID>("id"),
     Path<&UpdateVpnServerRouteParams::VpnServerID>("vpn_server_id")},
    {Ok<&UpdateVpnServerRouteOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

}  // namespace

// Moves the transport and base URL into client_, which every operation below reaches through Call.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateVpnServerCreated> Client::CreateVpnServer(CreateVpnServerParams& p) {
  return Call(client_, kCreateVpnServer, p);
}
// Each method hands its own params object and the matching table to Call and returns whatever Call
// produces.
Result<AcceptedOrNoContent> Client::DeleteVpnServer(VpnServerParams& p) { return Call(client_, kDeleteVpnServer, p); }
Result<GetVpnServerOK> Client::GetVpnServer(VpnServerParams& p) { return Call(client_, kGetVpnServer, p); }
Result<ListVpnServersOK> Client::ListVpnServers(ListVpnServersParams& p) { return Call(client_, kListVpnServers, p); }
Result<UpdateVpnServerOK> Client::UpdateVpnServer(UpdateVpnServerParams& p) {
  return Call(client_, kUpdateVpnServer, p);
}
// The reply is read into Payload as the text that came, even though the request asks for JSON.
Result<GetVpnServerClientConfigurationOK> Client::GetVpnServerClientConfiguration(VpnServerParams& p) {
  return Call(client_, kGetVpnServerClientConfiguration, p);
}

Result<AcceptedOrNoContent> Client::DeleteVpnServerClient(VpnServerItemParams& p) {
  return Call(client_, kDeleteVpnServerClient, p);
}
Result<AcceptedOrNoContent> Client::DisconnectVpnClient(VpnServerItemParams& p) {
  return Call(client_, kDisconnectVpnClient, p);
}
Result<GetVpnServerClientOK> Client::GetVpnServerClient(VpnServerItemParams& p) {
  return Call(client_, kGetVpnServerClient, p);
}
Result<ListVpnServerClientsOK> Client::ListVpnServerClients(ListVpnServerItemsParams& p) {
  return Call(client_, kListVpnServerClients, p);
}

Result<CreateVpnServerRouteCreated> Client::CreateVpnServerRoute(CreateVpnServerRouteParams& p) {
  return Call(client_, kCreateVpnServerRoute, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpnServerRoute(VpnServerItemParams& p) {
  return Call(client_, kDeleteVpnServerRoute, p);
}
Result<GetVpnServerRouteOK> Client::GetVpnServerRoute(VpnServerItemParams& p) {
  return Call(client_, kGetVpnServerRoute, p);
}
Result<ListVpnServerRoutesOK> Client::ListVpnServerRoutes(ListVpnServerItemsParams& p) {
  return Call(client_, kListVpnServerRoutes, p);
}
Result<UpdateVpnServerRouteOK> Client::UpdateVpnServerRoute(UpdateVpnServerRouteParams& p) {
  // This is the only route operation whose table names 400 and 409 beside 404.
  return Call(client_, kUpdateVpnServerRoute, p);
}

}  // namespace qv::client::vpn_servers

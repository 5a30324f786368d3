/*
 * Builds one constant operation description for each bare metal server endpoint and forwards each
 * Client method to it. Each description, made by MakeOp, pairs an operation name, an HTTP method
 * and a path template with bindings and with the status codes the reply may carry. The bindings
 * take fields of the params struct into the body, the brace placeholders of the path or named
 * query values. Ok ties a success status to the Payload field of the result struct, while Listed
 * names further statuses. The Client methods keep no state of their own: each passes its params
 * and one description to api::Call with client_, the APIClient built in the constructor, and
 * returns that Result unchanged.
 */
#include "client/bare_metal_servers/bare_metal_servers.hpp"

namespace qv::client::bare_metal_servers {

namespace {

using api::AcceptedOrNoContent;
using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;
using P = BareMetalServerParams;
using Item = ServerItemParams;
using Fip = NetworkInterfaceFloatingIPParams;

// ---- Servers ----

constexpr auto kCreateBareMetalServer = MakeOp<CreateBareMetalServerParams, CreateBareMetalServerCreated>(
    "CreateBareMetalServer", "POST", "/bare_metal_servers", {Body<&CreateBareMetalServerParams::Body>()},
    {Ok<&CreateBareMetalServerCreated::Payload>(201), Listed(400)});
// Delete lists both kAccepted and kNoContent for the AcceptedOrNoContent result, so a 202 or a 204
// ends it and no server record is bound to a payload. 404 is the only other status listed.
constexpr auto kDeleteBareMetalServer =
    MakeOp<P, AcceptedOrNoContent>("DeleteBareMetalServer", "DELETE", "/bare_metal_servers/{id}", {Path<&P::ID>("id")},
                                   {kAccepted, kNoContent, Listed(404)});
// P is BareMetalServerParams, so its ID fills {id}. A 200 fills GetBareMetalServerOK::Payload and
// 404 is listed.
constexpr auto kGetBareMetalServer =
    MakeOp<P, GetBareMetalServerOK>("GetBareMetalServer", "GET", "/bare_metal_servers/{id}", {Path<&P::ID>("id")},
                                    {Ok<&GetBareMetalServerOK::Payload>(200), Listed(404)});
// Every filter is an optional query field, and the dotted strings are the names sent on the query;
// for example, NetworkInterfacesSubnetID goes out as network_interfaces.subnet.id. Only 200 is
// listed here, with no error status, unlike the single-server operations.
constexpr auto kListBareMetalServers = MakeOp<ListBareMetalServersParams, ListBareMetalServersOK>(
    "ListBareMetalServers", "GET", "/bare_metal_servers",
    {Query<&ListBareMetalServersParams::Limit>("limit"),
     Query<&ListBareMetalServersParams::NetworkInterfacesSubnetCrn>("network_interfaces.subnet.crn"),
     Query<&ListBareMetalServersParams::NetworkInterfacesSubnetID>("network_interfaces.subnet.id"),
     Query<&ListBareMetalServersParams::NetworkInterfacesSubnetName>("network_interfaces.subnet.name"),
     Query<&ListBareMetalServersParams::Sort>("sort"), Query<&ListBareMetalServersParams::Start>("start")},
    {Ok<&ListBareMetalServersOK::Payload>(200)});
// The PATCH takes its body and its {id} value from the same params struct. Among the server
// operations, only this update and the restart, start and stop actions list 409.
constexpr auto kUpdateBareMetalServer = MakeOp<UpdateBareMetalServerParams, UpdateBareMetalServerOK>(
    "UpdateBareMetalServer", "PATCH", "/bare_metal_servers/{id}",
    {Body<&UpdateBareMetalServerParams::Body>(), Path<&UpdateBareMetalServerParams::ID>("id")},
    {Ok<&UpdateBareMetalServerOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

// ---- Lifecycle actions, console and initialization ----

constexpr auto kCreateBareMetalServerRestart =
    MakeOp<P, AcceptedOrNoContent>("CreateBareMetalServerRestart", "POST", "/bare_metal_servers/{id}/restart",
                                   {Path<&P::ID>("id")}, {kNoContent, Listed(400), Listed(404), Listed(409)});
// Start is built like restart: only the server ID goes into the path, no body is bound, and 204 is
// the sole success status even though the result type is AcceptedOrNoContent.
constexpr auto kCreateBareMetalServerStart =
    MakeOp<P, AcceptedOrNoContent>("CreateBareMetalServerStart", "POST", "/bare_metal_servers/{id}/start",
                                   {Path<&P::ID>("id")}, {kNoContent, Listed(400), Listed(404), Listed(409)});
// Unlike restart and start, stop binds an optional body next to the {id} path value. Its listed
// statuses match theirs.
constexpr auto kCreateBareMetalServerStop = MakeOp<CreateBareMetalServerStopParams, AcceptedOrNoContent>(
    "CreateBareMetalServerStop", "POST", "/bare_metal_servers/{id}/stop",
    {Body<&CreateBareMetalServerStopParams::Body>(), Path<&CreateBareMetalServerStopParams::ID>("id")},
    {kNoContent, Listed(400), Listed(404), Listed(409)});
// The placeholder here is bare_metal_server_id, filled from BareMetalServerID rather than from an
// ID field. The POST body carries the token prototype, and a 200, not a 201, fills the token
// payload.
constexpr auto kCreateBareMetalServerConsoleAccessToken =
    MakeOp<CreateBareMetalServerConsoleAccessTokenParams, CreateBareMetalServerConsoleAccessTokenOK>(
        "CreateBareMetalServerConsoleAccessToken", "POST",
        "/bare_metal_servers/{bare_metal_server_id}/console_access_token",
        {Path<&CreateBareMetalServerConsoleAccessTokenParams::BareMetalServerID>("bare_metal_server_id"),
         Body<&CreateBareMetalServerConsoleAccessTokenParams::Body>()},
        {Ok<&CreateBareMetalServerConsoleAccessTokenOK::Payload>(200), Listed(400), Listed(404)});
// This read-only GET on the initialization sub-path is keyed by the same P::ID as the server
// itself.
constexpr auto kGetBareMetalServerInitialization = MakeOp<P, GetBareMetalServerInitializationOK>(
    "GetBareMetalServerInitialization", "GET", "/bare_metal_servers/{id}/initialization", {Path<&P::ID>("id")},
    {Ok<&GetBareMetalServerInitializationOK::Payload>(200), Listed(404)});

// ---- Profiles ----

constexpr auto kGetBareMetalServerProfile = MakeOp<GetBareMetalServerProfileParams, GetBareMetalServerProfileOK>(
    "GetBareMetalServerProfile", "GET", "/bare_metal_server/profiles/{name}",
    {Path<&GetBareMetalServerProfileParams::Name>("name")},
    {Ok<&GetBareMetalServerProfileOK::Payload>(200), Listed(404)});
// The profile paths begin with bare_metal_server in the singular, unlike every server path in this
// file. The list pages by limit and start only, has no sort or filter query, and lists only 200.
constexpr auto kListBareMetalServerProfiles = MakeOp<ListBareMetalServerProfilesParams, ListBareMetalServerProfilesOK>(
    "ListBareMetalServerProfiles", "GET", "/bare_metal_server/profiles",
    {Query<&ListBareMetalServerProfilesParams::Limit>("limit"),
     Query<&ListBareMetalServerProfilesParams::Start>("start")},
    {Ok<&ListBareMetalServerProfilesOK::Payload>(200)});

// ---- Disks ----

constexpr auto kGetBareMetalServerDisk = MakeOp<Item, GetBareMetalServerDiskOK>(
    "GetBareMetalServerDisk", "GET", "/bare_metal_servers/{bare_metal_server_id}/disks/{id}",
    {Path<&Item::BareMetalServerID>("bare_metal_server_id"), Path<&Item::ID>("id")},
    {Ok<&GetBareMetalServerDiskOK::Payload>(200), Listed(404)});
// The disk list binds only the server ID, with no limit or start query, so the request carries no
// paging.
constexpr auto kListBareMetalServerDisks = MakeOp<ListBareMetalServerDisksParams, ListBareMetalServerDisksOK>(
    "ListBareMetalServerDisks", "GET", "/bare_metal_servers/{bare_metal_server_id}/disks",
    {Path<&ListBareMetalServerDisksParams::BareMetalServerID>("bare_metal_server_id")},
    {Ok<&ListBareMetalServerDisksOK::Payload>(200), Listed(404)});
// Disk update lists 400 and 404 but not 409. It takes the disk from {id} and its server from
// {bare_metal_server_id}.
constexpr auto kUpdateBareMetalServerDisk = MakeOp<UpdateBareMetalServerDiskParams, UpdateBareMetalServerDiskOK>(
    "UpdateBareMetalServerDisk", "PATCH", "/bare_metal_servers/{bare_metal_server_id}/disks/{id}",
    {Path<&UpdateBareMetalServerDiskParams::BareMetalServerID>("bare_metal_server_id"),
     Body<&UpdateBareMetalServerDiskParams::Body>(), Path<&UpdateBareMetalServerDiskParams::ID>("id")},
    {Ok<&UpdateBareMetalServerDiskOK::Payload>(200), Listed(400), Listed(404)});

// ---- Network interfaces ----

constexpr auto kCreateBareMetalServerNetworkInterface =
    MakeOp<CreateBareMetalServerNetworkInterfaceParams, CreateBareMetalServerNetworkInterfaceCreated>(
        "CreateBareMetalServerNetworkInterface", "POST",
        "/bare_metal_servers/{bare_metal_server_id}/network_interfaces",
        {Path<&CreateBareMetalServerNetworkInterfaceParams::BareMetalServerID>("bare_metal_server_id"),
         Body<&CreateBareMetalServerNetworkInterfaceParams::Body>()},
        {Ok<&CreateBareMetalServerNetworkInterfaceCreated::Payload>(201), Listed(400), Listed(404)});
// This delete has the same success pair as the server delete, 202 or 204, and also lists 403. It
// reuses Item, the same ServerItemParams type that the disk get takes.
constexpr auto kDeleteBareMetalServerNetworkInterface =
    MakeOp<Item, AcceptedOrNoContent>("DeleteBareMetalServerNetworkInterface", "DELETE",
                                      "/bare_metal_servers/{bare_metal_server_id}/network_interfaces/{id}",
                                      {Path<&Item::BareMetalServerID>("bare_metal_server_id"), Path<&Item::ID>("id")},
                                      {kAccepted, kNoContent, Listed(403), Listed(404)});
// This shares Item with the disk get: the same two fields fill the same two placeholders, and only
// the network_interfaces path segment differs.
constexpr auto kGetBareMetalServerNetworkInterface = MakeOp<Item, GetBareMetalServerNetworkInterfaceOK>(
    "GetBareMetalServerNetworkInterface", "GET", "/bare_metal_servers/{bare_metal_server_id}/network_interfaces/{id}",
    {Path<&Item::BareMetalServerID>("bare_metal_server_id"), Path<&Item::ID>("id")},
    {Ok<&GetBareMetalServerNetworkInterfaceOK::Payload>(200), Listed(404)});
// Unlike the disk list, the interface list sends limit and start on the query after the server ID
// fills the path.
constexpr auto kListBareMetalServerNetworkInterfaces =
    MakeOp<ListBareMetalServerNetworkInterfacesParams, ListBareMetalServerNetworkInterfacesOK>(
        "ListBareMetalServerNetworkInterfaces", "GET", "/bare_metal_servers/{bare_metal_server_id}/network_interfaces",
        {Path<&ListBareMetalServerNetworkInterfacesParams::BareMetalServerID>("bare_metal_server_id"),
         Query<&ListBareMetalServerNetworkInterfacesParams::Limit>("limit"),
         Query<&ListBareMetalServerNetworkInterfacesParams::Start>("start")},
        {Ok<&ListBareMetalServerNetworkInterfacesOK::Payload>(200), Listed(404)});
// The bindings are listed by field name, not in path order. Each string given to Path names the
// brace placeholder it fills.
constexpr auto kUpdateBareMetalServerNetworkInterface =
    MakeOp<UpdateBareMetalServerNetworkInterfaceParams, UpdateBareMetalServerNetworkInterfaceOK>(
        "UpdateBareMetalServerNetworkInterface", "PATCH",
        "/bare_metal_servers/{bare_metal_server_id}/network_interfaces/{id}",
        {Path<&UpdateBareMetalServerNetworkInterfaceParams::BareMetalServerID>("bare_metal_server_id"),
         Body<&UpdateBareMetalServerNetworkInterfaceParams::Body>(),
         Path<&UpdateBareMetalServerNetworkInterfaceParams::ID>("id")},
        {Ok<&UpdateBareMetalServerNetworkInterfaceOK::Payload>(200), Listed(400), Listed(404)});

// ---- Floating IPs of a network interface ----

constexpr const char* kFloatingIPPath =
    "/bare_metal_servers/{bare_metal_server_id}/network_interfaces/{network_interface_id}/floating_ips/{id}";

// kFloatingIPPath serves add, get and remove alike. Add is a PUT with no Body binding, so the
// three path IDs are all the request sends. A 201 fills a FloatingIP payload.
constexpr auto kAddBareMetalServerNetworkInterfaceFloatingIP =
    MakeOp<Fip, AddBareMetalServerNetworkInterfaceFloatingIPCreated>(
        "AddBareMetalServerNetworkInterfaceFloatingIP", "PUT", kFloatingIPPath,
        {Path<&Fip::BareMetalServerID>("bare_metal_server_id"), Path<&Fip::ID>("id"),
         Path<&Fip::NetworkInterfaceID>("network_interface_id")},
        {Ok<&AddBareMetalServerNetworkInterfaceFloatingIPCreated::Payload>(201), Listed(400), Listed(404)});
// These are the same three path bindings as the add, sent with GET. A 200 fills the payload.
constexpr auto kGetBareMetalServerNetworkInterfaceFloatingIP =
    MakeOp<Fip, GetBareMetalServerNetworkInterfaceFloatingIPOK>(
        "GetBareMetalServerNetworkInterfaceFloatingIP", "GET", kFloatingIPPath,
        {Path<&Fip::BareMetalServerID>("bare_metal_server_id"), Path<&Fip::ID>("id"),
         Path<&Fip::NetworkInterfaceID>("network_interface_id")},
        {Ok<&GetBareMetalServerNetworkInterfaceFloatingIPOK::Payload>(200), Listed(404)});
// The list path is kFloatingIPPath without its trailing /{id}, so it binds only the two parent IDs
// and sends no paging query.
constexpr auto kListBareMetalServerNetworkInterfaceFloatingIps =
    MakeOp<ListBareMetalServerNetworkInterfaceFloatingIpsParams, ListBareMetalServerNetworkInterfaceFloatingIpsOK>(
        "ListBareMetalServerNetworkInterfaceFloatingIps", "GET",
        "/bare_metal_servers/{bare_metal_server_id}/network_interfaces/{network_interface_id}/floating_ips",
        {Path<&ListBareMetalServerNetworkInterfaceFloatingIpsParams::BareMetalServerID>("bare_metal_server_id"),
         Path<&ListBareMetalServerNetworkInterfaceFloatingIpsParams::NetworkInterfaceID>("network_interface_id")},
        {Ok<&ListBareMetalServerNetworkInterfaceFloatingIpsOK::Payload>(200), Listed(404)});
// Remove accepts 202 or 204 and lists 400 and 404, the same errors that the add lists.
constexpr auto kRemoveBareMetalServerNetworkInterfaceFloatingIP =
    MakeOp<Fip, AcceptedOrNoContent>("RemoveBareMetalServerNetworkInterfaceFloatingIP", "DELETE", kFloatingIPPath,
                                     {Path<&Fip::BareMetalServerID>("bare_metal_server_id"), Path<&Fip::ID>("id"),
                                      Path<&Fip::NetworkInterfaceID>("network_interface_id")},
                                     {kAccepted, kNoContent, Listed(400), Listed(404)});

}  // namespace

// The transport pointer and the base URL are moved into client_, and every method below sends
// through client_.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::Call;

// Every method below is a single Call with client_ and its matching constant. None adds checks of
// its own, so whatever p holds is what the request sends.
Result<AddBareMetalServerNetworkInterfaceFloatingIPCreated> Client::AddBareMetalServerNetworkInterfaceFloatingIP(
    Fip& p) {
  return Call(client_, kAddBareMetalServerNetworkInterfaceFloatingIP, p);
}
Result<CreateBareMetalServerCreated> Client::CreateBareMetalServer(CreateBareMetalServerParams& p) {
  return Call(client_, kCreateBareMetalServer, p);
}
Result<CreateBareMetalServerConsoleAccessTokenOK> Client::CreateBareMetalServerConsoleAccessToken(
    CreateBareMetalServerConsoleAccessTokenParams& p) {
  return Call(client_, kCreateBareMetalServerConsoleAccessToken, p);
}
Result<CreateBareMetalServerNetworkInterfaceCreated> Client::CreateBareMetalServerNetworkInterface(
    CreateBareMetalServerNetworkInterfaceParams& p) {
  return Call(client_, kCreateBareMetalServerNetworkInterface, p);
}
// Restart and start take the plain BareMetalServerParams, and only its ID is read.
Result<AcceptedOrNoContent> Client::CreateBareMetalServerRestart(P& p) {
  return Call(client_, kCreateBareMetalServerRestart, p);
}
Result<AcceptedOrNoContent> Client::CreateBareMetalServerStart(P& p) {
  return Call(client_, kCreateBareMetalServerStart, p);
}
Result<AcceptedOrNoContent> Client::CreateBareMetalServerStop(CreateBareMetalServerStopParams& p) {
  return Call(client_, kCreateBareMetalServerStop, p);
}
// Delete shares the AcceptedOrNoContent result with the three lifecycle calls, but only delete
// also lists kAccepted among them.
Result<AcceptedOrNoContent> Client::DeleteBareMetalServer(P& p) { return Call(client_, kDeleteBareMetalServer, p); }
Result<AcceptedOrNoContent> Client::DeleteBareMetalServerNetworkInterface(Item& p) {
  return Call(client_, kDeleteBareMetalServerNetworkInterface, p);
}
Result<GetBareMetalServerOK> Client::GetBareMetalServer(P& p) { return Call(client_, kGetBareMetalServer, p); }
Result<GetBareMetalServerDiskOK> Client::GetBareMetalServerDisk(Item& p) {
  return Call(client_, kGetBareMetalServerDisk, p);
}
Result<GetBareMetalServerInitializationOK> Client::GetBareMetalServerInitialization(P& p) {
  return Call(client_, kGetBareMetalServerInitialization, p);
}
Result<GetBareMetalServerNetworkInterfaceOK> Client::GetBareMetalServerNetworkInterface(Item& p) {
  return Call(client_, kGetBareMetalServerNetworkInterface, p);
}
Result<GetBareMetalServerNetworkInterfaceFloatingIPOK> Client::GetBareMetalServerNetworkInterfaceFloatingIP(Fip& p) {
  return Call(client_, kGetBareMetalServerNetworkInterfaceFloatingIP, p);
}
Result<GetBareMetalServerProfileOK> Client::GetBareMetalServerProfile(GetBareMetalServerProfileParams& p) {
  return Call(client_, kGetBareMetalServerProfile, p);
}
Result<ListBareMetalServerDisksOK> Client::ListBareMetalServerDisks(ListBareMetalServerDisksParams& p) {
  return Call(client_, kListBareMetalServerDisks, p);
}
Result<ListBareMetalServerNetworkInterfaceFloatingIpsOK> Client::ListBareMetalServerNetworkInterfaceFloatingIps(
    ListBareMetalServerNetworkInterfaceFloatingIpsParams& p) {
  return Call(client_, kListBareMetalServerNetworkInterfaceFloatingIps, p);
}
Result<ListBareMetalServerNetworkInterfacesOK> Client::ListBareMetalServerNetworkInterfaces(
    ListBareMetalServerNetworkInterfacesParams& p) {
  return Call(client_, kListBareMetalServerNetworkInterfaces, p);
}
Result<ListBareMetalServerProfilesOK> Client::ListBareMetalServerProfiles(ListBareMetalServerProfilesParams& p) {
  return Call(client_, kListBareMetalServerProfiles, p);
}
Result<ListBareMetalServersOK> Client::ListBareMetalServers(ListBareMetalServersParams& p) {
  return Call(client_, kListBareMetalServers, p);
}
// Remove shares Fip and kFloatingIPPath with the add and get above, so one params value can serve
// all three calls.
Result<AcceptedOrNoContent> Client::RemoveBareMetalServerNetworkInterfaceFloatingIP(Fip& p) {
  return Call(client_, kRemoveBareMetalServerNetworkInterfaceFloatingIP, p);
}
Result<UpdateBareMetalServerOK> Client::UpdateBareMetalServer(UpdateBareMetalServerParams& p) {
  return Call(client_, kUpdateBareMetalServer, p);
}
Result<UpdateBareMetalServerDiskOK> Client::UpdateBareMetalServerDisk(UpdateBareMetalServerDiskParams& p) {
  return Call(client_, kUpdateBareMetalServerDisk, p);
}
Result<UpdateBareMetalServerNetworkInterfaceOK> Client::UpdateBareMetalServerNetworkInterface(
    UpdateBareMetalServerNetworkInterfaceParams& p) {
  return Call(client_, kUpdateBareMetalServerNetworkInterface, p);
}

}  // namespace qv::client::bare_metal_servers

/*
 * Describes every subnet operation as a constexpr MakeOp entry: the subnet itself, its network
 * ACL, public gateway and routing table bindings, and the reserved IPs beneath it. Each entry
 * lists how Params fields fill the body, path placeholders and query keys, and which reply
 * statuses feed result fields or are only Listed. The Client methods are one-line forwards to
 * api::Call with the shared client_. After the constructor, using-declarations bring
 * AcceptedOrNoContent and Call into scope so those forwards can drop the api:: prefix. Every
 * DELETE reuses kAccepted and kNoContent, and every reserved IP entry binds FutureVersion to the
 * future_version query key.
 */
#include "client/subnets/subnets.hpp"

namespace qv::client::subnets {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Subnets ----

constexpr auto kCreateSubnet = MakeOp<CreateSubnetParams, CreateSubnetCreated>(
    "CreateSubnet", "POST", "/subnets", {Body<&CreateSubnetParams::Body>()},
    {Ok<&CreateSubnetCreated::Payload>(201), Listed(400), Listed(409)});
// Deleting a subnet lists 409 alongside 404.
constexpr auto kDeleteSubnet = MakeOp<SubnetParams, api::AcceptedOrNoContent>(
    "DeleteSubnet", "DELETE", "/subnets/{id}", {Path<&SubnetParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetSubnet =
    MakeOp<SubnetParams, GetSubnetOK>("GetSubnet", "GET", "/subnets/{id}", {Path<&SubnetParams::ID>("id")},
                                      {Ok<&GetSubnetOK::Payload>(200), Listed(404)});
constexpr auto kListSubnets = MakeOp<ListSubnetsParams, ListSubnetsOK>(
    "ListSubnets", "GET", "/subnets",
    {Query<&ListSubnetsParams::Limit>("limit"), Query<&ListSubnetsParams::Start>("start")},
    {Ok<&ListSubnetsOK::Payload>(200)});
// PATCH takes the patch body and the path ID from one params struct.
constexpr auto kUpdateSubnet = MakeOp<UpdateSubnetParams, UpdateSubnetOK>(
    "UpdateSubnet", "PATCH", "/subnets/{id}", {Body<&UpdateSubnetParams::Body>(), Path<&UpdateSubnetParams::ID>("id")},
    {Ok<&UpdateSubnetOK::Payload>(200), Listed(400), Listed(404)});

// ---- Bindings of a subnet ----

constexpr auto kGetSubnetNetworkACL = MakeOp<SubnetParams, GetSubnetNetworkACLOK>(
    "GetSubnetNetworkACL", "GET", "/subnets/{id}/network_acl", {Path<&SubnetParams::ID>("id")},
    {Ok<&GetSubnetNetworkACLOK::Payload>(200), Listed(404)});
// A PUT on the same URL GetSubnetNetworkACL reads; success is routed from 201, not 200, into
// ReplaceSubnetNetworkACLCreated.
constexpr auto kReplaceSubnetNetworkACL = MakeOp<ReplaceSubnetNetworkACLParams, ReplaceSubnetNetworkACLCreated>(
    "ReplaceSubnetNetworkACL", "PUT", "/subnets/{id}/network_acl",
    {Body<&ReplaceSubnetNetworkACLParams::Body>(), Path<&ReplaceSubnetNetworkACLParams::ID>("id")},
    {Ok<&ReplaceSubnetNetworkACLCreated::Payload>(201), Listed(400), Listed(404)});
// The gateway and routing table getters reuse SubnetParams, since they need only the subnet ID for
// the {id} placeholder.
constexpr auto kGetSubnetPublicGateway = MakeOp<SubnetParams, GetSubnetPublicGatewayOK>(
    "GetSubnetPublicGateway", "GET", "/subnets/{id}/public_gateway", {Path<&SubnetParams::ID>("id")},
    {Ok<&GetSubnetPublicGatewayOK::Payload>(200), Listed(404)});
// Set and unset share the URL /subnets/{id}/public_gateway and differ only by method: PUT with a
// body, or DELETE with none.
constexpr auto kSetSubnetPublicGateway = MakeOp<SetSubnetPublicGatewayParams, SetSubnetPublicGatewayCreated>(
    "SetSubnetPublicGateway", "PUT", "/subnets/{id}/public_gateway",
    {Body<&SetSubnetPublicGatewayParams::Body>(), Path<&SetSubnetPublicGatewayParams::ID>("id")},
    {Ok<&SetSubnetPublicGatewayCreated::Payload>(201), Listed(400), Listed(404)});
// Unlike DeleteSubnet, unsetting lists no 409, only 404.
constexpr auto kUnsetSubnetPublicGateway = MakeOp<SubnetParams, api::AcceptedOrNoContent>(
    "UnsetSubnetPublicGateway", "DELETE", "/subnets/{id}/public_gateway", {Path<&SubnetParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetSubnetRoutingTable = MakeOp<SubnetParams, GetSubnetRoutingTableOK>(
    "GetSubnetRoutingTable", "GET", "/subnets/{id}/routing_table", {Path<&SubnetParams::ID>("id")},
    {Ok<&GetSubnetRoutingTableOK::Payload>(200), Listed(404)});
// The routing table binding is written with PUT on the same URL its getter reads, and 201 feeds
// the result.
constexpr auto kSetSubnetRoutingTableBinding =
    MakeOp<SetSubnetRoutingTableBindingParams, SetSubnetRoutingTableBindingCreated>(
        "SetSubnetRoutingTableBinding", "PUT", "/subnets/{id}/routing_table",
        {Body<&SetSubnetRoutingTableBindingParams::Body>(), Path<&SetSubnetRoutingTableBindingParams::ID>("id")},
        {Ok<&SetSubnetRoutingTableBindingCreated::Payload>(201), Listed(400), Listed(404)});

// ---- Reserved IPs ----

constexpr auto kGetReservedIP = MakeOp<ReservedIPParams, GetReservedIPOK>(
    "GetReservedIP", "GET", "/subnets/{subnet_id}/reserved_ips/{id}",
    {Query<&ReservedIPParams::FutureVersion>("future_version"), Path<&ReservedIPParams::ID>("id"),
     Path<&ReservedIPParams::SubnetID>("subnet_id")},
    {Ok<&GetReservedIPOK::Payload>(200), Listed(404)});
// Lists the reserved IPs of one subnet: future_version, limit, resource_group.id and start are
// query keys, while subnet_id is the only path placeholder.
constexpr auto kListReservedIps = MakeOp<ListReservedIpsParams, ListReservedIpsOK>(
    "ListReservedIps", "GET", "/subnets/{subnet_id}/reserved_ips",
    {Query<&ListReservedIpsParams::FutureVersion>("future_version"), Query<&ListReservedIpsParams::Limit>("limit"),
     Query<&ListReservedIpsParams::ResourceGroupID>("resource_group.id"), Query<&ListReservedIpsParams::Start>("start"),
     Path<&ListReservedIpsParams::SubnetID>("subnet_id")},
    {Ok<&ListReservedIpsOK::Payload>(200)});
// Releasing a reserved IP lists 403 beside 404 and 409.
constexpr auto kReleaseReservedIP = MakeOp<ReservedIPParams, api::AcceptedOrNoContent>(
    "ReleaseReservedIP", "DELETE", "/subnets/{subnet_id}/reserved_ips/{id}",
    {Query<&ReservedIPParams::FutureVersion>("future_version"), Path<&ReservedIPParams::ID>("id"),
     Path<&ReservedIPParams::SubnetID>("subnet_id")},
    {kAccepted, kNoContent, Listed(403), Listed(404), Listed(409)});
// Binds all three kinds at once, body, future_version query and subnet_id path; with SubnetID "s1"
// the POST goes to /subnets/s1/reserved_ips.
constexpr auto kReserveIP = MakeOp<ReserveIPParams, ReserveIPCreated>(
    "ReserveIP", "POST", "/subnets/{subnet_id}/reserved_ips",
    {Body<&ReserveIPParams::Body>(), Query<&ReserveIPParams::FutureVersion>("future_version"),
     Path<&ReserveIPParams::SubnetID>("subnet_id")},
    {Ok<&ReserveIPCreated::Payload>(201), Listed(400), Listed(409)});
// Four bindings: the body, future_version and both path IDs; 403 is listed here as on release.
constexpr auto kUpdateReservedIP = MakeOp<UpdateReservedIPParams, UpdateReservedIPOK>(
    "UpdateReservedIP", "PATCH", "/subnets/{subnet_id}/reserved_ips/{id}",
    {Body<&UpdateReservedIPParams::Body>(), Query<&UpdateReservedIPParams::FutureVersion>("future_version"),
     Path<&UpdateReservedIPParams::ID>("id"), Path<&UpdateReservedIPParams::SubnetID>("subnet_id")},
    {Ok<&UpdateReservedIPOK::Payload>(200), Listed(400), Listed(403), Listed(404)});

}  // namespace

// Moves the transport handle and base URL into client_, shared by every forward below.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// The subnet forwards use the unqualified Call and AcceptedOrNoContent brought in just above.
Result<CreateSubnetCreated> Client::CreateSubnet(CreateSubnetParams& p) { return Call(client_, kCreateSubnet, p); }
Result<AcceptedOrNoContent> Client::DeleteSubnet(SubnetParams& p) { return Call(client_, kDeleteSubnet, p); }
Result<GetSubnetOK> Client::GetSubnet(SubnetParams& p) { return Call(client_, kGetSubnet, p); }
Result<ListSubnetsOK> Client::ListSubnets(ListSubnetsParams& p) { return Call(client_, kListSubnets, p); }
Result<UpdateSubnetOK> Client::UpdateSubnet(UpdateSubnetParams& p) { return Call(client_, kUpdateSubnet, p); }

Result<GetSubnetNetworkACLOK> Client::GetSubnetNetworkACL(SubnetParams& p) {
  return Call(client_, kGetSubnetNetworkACL, p);
}
Result<ReplaceSubnetNetworkACLCreated> Client::ReplaceSubnetNetworkACL(ReplaceSubnetNetworkACLParams& p) {
  return Call(client_, kReplaceSubnetNetworkACL, p);
}
Result<GetSubnetPublicGatewayOK> Client::GetSubnetPublicGateway(SubnetParams& p) {
  return Call(client_, kGetSubnetPublicGateway, p);
}
Result<SetSubnetPublicGatewayCreated> Client::SetSubnetPublicGateway(SetSubnetPublicGatewayParams& p) {
  return Call(client_, kSetSubnetPublicGateway, p);
}
Result<AcceptedOrNoContent> Client::UnsetSubnetPublicGateway(SubnetParams& p) {
  return Call(client_, kUnsetSubnetPublicGateway, p);
}
Result<GetSubnetRoutingTableOK> Client::GetSubnetRoutingTable(SubnetParams& p) {
  return Call(client_, kGetSubnetRoutingTable, p);
}
Result<SetSubnetRoutingTableBindingCreated> Client::SetSubnetRoutingTableBinding(
    SetSubnetRoutingTableBindingParams& p) {
  return Call(client_, kSetSubnetRoutingTableBinding, p);
}

// Get and release both take ReservedIPParams, so one struct fills the {subnet_id} and {id}
// placeholders and the future_version key.
Result<GetReservedIPOK> Client::GetReservedIP(ReservedIPParams& p) { return Call(client_, kGetReservedIP, p); }
Result<ListReservedIpsOK> Client::ListReservedIps(ListReservedIpsParams& p) {
  return Call(client_, kListReservedIps, p);
}
Result<AcceptedOrNoContent> Client::ReleaseReservedIP(ReservedIPParams& p) {
  return Call(client_, kReleaseReservedIP, p);
}
Result<ReserveIPCreated> Client::ReserveIP(ReserveIPParams& p) { return Call(client_, kReserveIP, p); }
Result<UpdateReservedIPOK> Client::UpdateReservedIP(UpdateReservedIPParams& p) {
  return Call(client_, kUpdateReservedIP, p);
}

}  // namespace qv::client::subnets

/*
 * Defines every VPC family operation as a compile-time api::Op constant and runs each one through
 * the client's single APIClient. Each MakeOp call takes the operation's name, its HTTP method and
 * path template, and a list of rows. The rows fill path placeholders, query keys and the body from
 * members of a params record. It also takes the reply statuses the operation expects, where an Ok
 * row decodes into the result's Payload. The constructor builds that APIClient, and each public
 * method is one Call of the client, its constant and the caller's params. Adding an operation
 * takes one constant here and one forwarding method, both matching the header's records.
 */
#include "client/vpc/vpc.hpp"

namespace qv::client::vpc {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- VPCs ----

constexpr auto kCreateVpc = MakeOp<CreateVpcParams, CreateVpcCreated>(
    "CreateVpc", "POST", "/vpcs",
    {Body<&CreateVpcParams::Body>(), Query<&CreateVpcParams::FutureVersion>("future_version")},
    {Ok<&CreateVpcCreated::Payload>(201), Listed(400)});
// Either 202 or 204 counts as success, and both map to api::AcceptedOrNoContent. 400, 404 and 409
// are listed, while the create above lists only 400.
constexpr auto kDeleteVpc =
    MakeOp<VpcParams, api::AcceptedOrNoContent>("DeleteVpc", "DELETE", "/vpcs/{id}", {Path<&VpcParams::ID>("id")},
                                                {kAccepted, kNoContent, Listed(400), Listed(404), Listed(409)});
// Path<&VpcParams::ID>("id") fills the {id} placeholder, so a VpcParams with ID v1 addresses
// /vpcs/v1. The same record and row also serve the two default lookups further down.
constexpr auto kGetVpc = MakeOp<VpcParams, GetVpcOK>("GetVpc", "GET", "/vpcs/{id}", {Path<&VpcParams::ID>("id")},
                                                     {Ok<&GetVpcOK::Payload>(200), Listed(404)});
// Three query rows and no path row; ClassicAccess is a bool filter. 200 is the only status named,
// so no error status is listed for the list.
constexpr auto kListVpcs =
    MakeOp<ListVpcsParams, ListVpcsOK>("ListVpcs", "GET", "/vpcs",
                                       {Query<&ListVpcsParams::ClassicAccess>("classic_access"),
                                        Query<&ListVpcsParams::Limit>("limit"), Query<&ListVpcsParams::Start>("start")},
                                       {Ok<&ListVpcsOK::Payload>(200)});
// PATCH with the body and the ID path row. The rows are in member name order (Body before ID), as
// in every constant in this file.
constexpr auto kUpdateVpc = MakeOp<UpdateVpcParams, UpdateVpcOK>(
    "UpdateVpc", "PATCH", "/vpcs/{id}", {Body<&UpdateVpcParams::Body>(), Path<&UpdateVpcParams::ID>("id")},
    {Ok<&UpdateVpcOK::Payload>(200), Listed(400), Listed(404)});

// ---- Defaults of a VPC ----

constexpr auto kGetVpcDefaultRoutingTable = MakeOp<VpcParams, GetVpcDefaultRoutingTableOK>(
    "GetVpcDefaultRoutingTable", "GET", "/vpcs/{id}/default_routing_table", {Path<&VpcParams::ID>("id")},
    {Ok<&GetVpcDefaultRoutingTableOK::Payload>(200), Listed(404)});
// Same VpcParams record and path row as the default routing table lookup; only the last path
// segment and the payload type differ.
constexpr auto kGetVpcDefaultSecurityGroup = MakeOp<VpcParams, GetVpcDefaultSecurityGroupOK>(
    "GetVpcDefaultSecurityGroup", "GET", "/vpcs/{id}/default_security_group", {Path<&VpcParams::ID>("id")},
    {Ok<&GetVpcDefaultSecurityGroupOK::Payload>(200), Listed(404)});

// ---- Address prefixes ----

constexpr auto kCreateVpcAddressPrefix = MakeOp<CreateVpcAddressPrefixParams, CreateVpcAddressPrefixCreated>(
    "CreateVpcAddressPrefix", "POST", "/vpcs/{vpc_id}/address_prefixes",
    {Body<&CreateVpcAddressPrefixParams::Body>(), Query<&CreateVpcAddressPrefixParams::FutureVersion>("future_version"),
     Path<&CreateVpcAddressPrefixParams::VpcID>("vpc_id")},
    {Ok<&CreateVpcAddressPrefixCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// Unlike kDeleteVpc, no 400 is listed: only 404 and 409, besides the 202 and 204 successes.
constexpr auto kDeleteVpcAddressPrefix = MakeOp<VpcItemParams, api::AcceptedOrNoContent>(
    "DeleteVpcAddressPrefix", "DELETE", "/vpcs/{vpc_id}/address_prefixes/{id}",
    {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
// VpcItemParams carries both IDs, with ID filling {id} and VpcID filling {vpc_id`}. So ID a1 with
// VpcID v1 gives /vpcs/v1/address_prefixes/a1.
constexpr auto kGetVpcAddressPrefix = MakeOp<VpcItemParams, GetVpcAddressPrefixOK>(
    "GetVpcAddressPrefix", "GET", "/vpcs/{vpc_id}/address_prefixes/{id}",
    {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")},
    {Ok<&GetVpcAddressPrefixOK::Payload>(200), Listed(404)});
// Limit and Start page the list. The query rows and the path row are ordered by member name, not
// by where they fall in the URL.
constexpr auto kListVpcAddressPrefixes = MakeOp<ListVpcAddressPrefixesParams, ListVpcAddressPrefixesOK>(
    "ListVpcAddressPrefixes", "GET", "/vpcs/{vpc_id}/address_prefixes",
    {Query<&ListVpcAddressPrefixesParams::Limit>("limit"), Query<&ListVpcAddressPrefixesParams::Start>("start"),
     Path<&ListVpcAddressPrefixesParams::VpcID>("vpc_id")},
    {Ok<&ListVpcAddressPrefixesOK::Payload>(200), Listed(404)});
// Besides create, the only address prefix operation that sends future_version; 409 is listed
// alongside 400 and 404.
constexpr auto kUpdateVpcAddressPrefix = MakeOp<UpdateVpcAddressPrefixParams, UpdateVpcAddressPrefixOK>(
    "UpdateVpcAddressPrefix", "PATCH", "/vpcs/{vpc_id}/address_prefixes/{id}",
    {Body<&UpdateVpcAddressPrefixParams::Body>(), Query<&UpdateVpcAddressPrefixParams::FutureVersion>("future_version"),
     Path<&UpdateVpcAddressPrefixParams::ID>("id"), Path<&UpdateVpcAddressPrefixParams::VpcID>("vpc_id")},
    {Ok<&UpdateVpcAddressPrefixOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

// ---- Routes of a VPC ----

constexpr auto kCreateVpcRoute = MakeOp<CreateVpcRouteParams, CreateVpcRouteCreated>(
    "CreateVpcRoute", "POST", "/vpcs/{vpc_id}/routes",
    {Body<&CreateVpcRouteParams::RoutePrototype>(), Path<&CreateVpcRouteParams::VpcID>("vpc_id")},
    {Ok<&CreateVpcRouteCreated::Payload>(201), Listed(400), Listed(404), Listed(409)});
// The shortest status list of the VPC item deletes: only 404 besides 202 and 204.
constexpr auto kDeleteVpcRoute = MakeOp<VpcItemParams, api::AcceptedOrNoContent>(
    "DeleteVpcRoute", "DELETE", "/vpcs/{vpc_id}/routes/{id}",
    {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")}, {kAccepted, kNoContent, Listed(404)});
// Shares VpcItemParams and the same two path rows with the address prefix and routing table
// lookups; only the template's middle segment differs.
constexpr auto kGetVpcRoute =
    MakeOp<VpcItemParams, GetVpcRouteOK>("GetVpcRoute", "GET", "/vpcs/{vpc_id}/routes/{id}",
                                         {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")},
                                         {Ok<&GetVpcRouteOK::Payload>(200), Listed(404)});
// The query key is the dotted name zone.name, taken from ZoneName. There are no Limit or Start
// rows.
constexpr auto kListVpcRoutes = MakeOp<ListVpcRoutesParams, ListVpcRoutesOK>(
    "ListVpcRoutes", "GET", "/vpcs/{vpc_id}/routes",
    {Path<&ListVpcRoutesParams::VpcID>("vpc_id"), Query<&ListVpcRoutesParams::ZoneName>("zone.name")},
    {Ok<&ListVpcRoutesOK::Payload>(200), Listed(404)});
// The body comes from the RoutePatch member, just as kCreateVpcRoute reads RoutePrototype; every
// other body row in this file reads a member named Body.
constexpr auto kUpdateVpcRoute = MakeOp<UpdateVpcRouteParams, UpdateVpcRouteOK>(
    "UpdateVpcRoute", "PATCH", "/vpcs/{vpc_id}/routes/{id}",
    {Body<&UpdateVpcRouteParams::RoutePatch>(), Path<&UpdateVpcRouteParams::ID>("id"),
     Path<&UpdateVpcRouteParams::VpcID>("vpc_id")},
    {Ok<&UpdateVpcRouteOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

// ---- Routing tables ----

constexpr auto kCreateVpcRoutingTable = MakeOp<CreateVpcRoutingTableParams, CreateVpcRoutingTableCreated>(
    "CreateVpcRoutingTable", "POST", "/vpcs/{vpc_id}/routing_tables",
    {Body<&CreateVpcRoutingTableParams::Body>(), Path<&CreateVpcRoutingTableParams::VpcID>("vpc_id")},
    {Ok<&CreateVpcRoutingTableCreated::Payload>(201), Listed(400), Listed(404)});
// The only operation in this file that lists 403, beside 404 and 409.
constexpr auto kDeleteVpcRoutingTable = MakeOp<VpcItemParams, api::AcceptedOrNoContent>(
    "DeleteVpcRoutingTable", "DELETE", "/vpcs/{vpc_id}/routing_tables/{id}",
    {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")},
    {kAccepted, kNoContent, Listed(403), Listed(404), Listed(409)});
// Same two path rows as kGetVpcRoute and kGetVpcAddressPrefix; the payload decodes into a
// RoutingTable.
constexpr auto kGetVpcRoutingTable =
    MakeOp<VpcItemParams, GetVpcRoutingTableOK>("GetVpcRoutingTable", "GET", "/vpcs/{vpc_id}/routing_tables/{id}",
                                                {Path<&VpcItemParams::ID>("id"), Path<&VpcItemParams::VpcID>("vpc_id")},
                                                {Ok<&GetVpcRoutingTableOK::Payload>(200), Listed(404)});
// Rows follow member name order: Limit, Start, then VpcID.
constexpr auto kListVpcRoutingTables = MakeOp<ListVpcRoutingTablesParams, ListVpcRoutingTablesOK>(
    "ListVpcRoutingTables", "GET", "/vpcs/{vpc_id}/routing_tables",
    {Query<&ListVpcRoutingTablesParams::Limit>("limit"), Query<&ListVpcRoutingTablesParams::Start>("start"),
     Path<&ListVpcRoutingTablesParams::VpcID>("vpc_id")},
    {Ok<&ListVpcRoutingTablesOK::Payload>(200), Listed(404)});
// PATCH of a routing table; the three rows read Body, ID and VpcID, and 409 is listed with 400 and
// 404.
constexpr auto kUpdateVpcRoutingTable = MakeOp<UpdateVpcRoutingTableParams, UpdateVpcRoutingTableOK>(
    "UpdateVpcRoutingTable", "PATCH", "/vpcs/{vpc_id}/routing_tables/{id}",
    {Body<&UpdateVpcRoutingTableParams::Body>(), Path<&UpdateVpcRoutingTableParams::ID>("id"),
     Path<&UpdateVpcRoutingTableParams::VpcID>("vpc_id")},
    {Ok<&UpdateVpcRoutingTableOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

// ---- Routes of a routing table ----

constexpr auto kCreateVpcRoutingTableRoute =
    MakeOp<CreateVpcRoutingTableRouteParams, CreateVpcRoutingTableRouteCreated>(
        "CreateVpcRoutingTableRoute", "POST", "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes",
        {Body<&CreateVpcRoutingTableRouteParams::Body>(),
         Path<&CreateVpcRoutingTableRouteParams::RoutingTableID>("routing_table_id"),
         Path<&CreateVpcRoutingTableRouteParams::VpcID>("vpc_id")},
        {Ok<&CreateVpcRoutingTableRouteCreated::Payload>(201), Listed(400), Listed(404)});
// Three path rows fill the nested template: ID r1, RoutingTableID t1 and VpcID v1 give
// /vpcs/v1/routing_tables/t1/routes/r1. Success is 202 or 204, and only 404 is listed.
constexpr auto kDeleteVpcRoutingTableRoute = MakeOp<RoutingTableRouteParams, api::AcceptedOrNoContent>(
    "DeleteVpcRoutingTableRoute", "DELETE", "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}",
    {Path<&RoutingTableRouteParams::ID>("id"), Path<&RoutingTableRouteParams::RoutingTableID>("routing_table_id"),
     Path<&RoutingTableRouteParams::VpcID>("vpc_id")},
    {kAccepted, kNoContent, Listed(404)});
// Shares RoutingTableRouteParams and its three path rows with the delete above; 200 decodes into a
// Route.
constexpr auto kGetVpcRoutingTableRoute = MakeOp<RoutingTableRouteParams, GetVpcRoutingTableRouteOK>(
    "GetVpcRoutingTableRoute", "GET", "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}",
    {Path<&RoutingTableRouteParams::ID>("id"), Path<&RoutingTableRouteParams::RoutingTableID>("routing_table_id"),
     Path<&RoutingTableRouteParams::VpcID>("vpc_id")},
    {Ok<&GetVpcRoutingTableRouteOK::Payload>(200), Listed(404)});
// Query and path rows alternate here because they are sorted by member name: Limit,
// RoutingTableID, Start, VpcID.
constexpr auto kListVpcRoutingTableRoutes = MakeOp<ListVpcRoutingTableRoutesParams, ListVpcRoutingTableRoutesOK>(
    "ListVpcRoutingTableRoutes", "GET", "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes",
    {Query<&ListVpcRoutingTableRoutesParams::Limit>("limit"),
     Path<&ListVpcRoutingTableRoutesParams::RoutingTableID>("routing_table_id"),
     Query<&ListVpcRoutingTableRoutesParams::Start>("start"), Path<&ListVpcRoutingTableRoutesParams::VpcID>("vpc_id")},
    {Ok<&ListVpcRoutingTableRoutesOK::Payload>(200), Listed(404)});
// Unlike kUpdateVpcRoute, the body member here is named Body, though it carries the same
// RoutePatch model.
constexpr auto kUpdateVpcRoutingTableRoute = MakeOp<UpdateVpcRoutingTableRouteParams, UpdateVpcRoutingTableRouteOK>(
    "UpdateVpcRoutingTableRoute", "PATCH", "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}",
    {Body<&UpdateVpcRoutingTableRouteParams::Body>(), Path<&UpdateVpcRoutingTableRouteParams::ID>("id"),
     Path<&UpdateVpcRoutingTableRouteParams::RoutingTableID>("routing_table_id"),
     Path<&UpdateVpcRoutingTableRouteParams::VpcID>("vpc_id")},
    {Ok<&UpdateVpcRoutingTableRouteOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

}  // namespace

// Moves the transport pointer and base URL into client_, the one member every method below calls
// through.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Each method hands its constant and the caller's params to Call. The params are taken by
// non-const reference, so anything Call writes into them lands in the caller's record, and a
// temporary cannot be passed.
Result<CreateVpcCreated> Client::CreateVpc(CreateVpcParams& p) { return Call(client_, kCreateVpc, p); }
Result<AcceptedOrNoContent> Client::DeleteVpc(VpcParams& p) { return Call(client_, kDeleteVpc, p); }
Result<GetVpcOK> Client::GetVpc(VpcParams& p) { return Call(client_, kGetVpc, p); }
Result<ListVpcsOK> Client::ListVpcs(ListVpcsParams& p) { return Call(client_, kListVpcs, p); }
Result<UpdateVpcOK> Client::UpdateVpc(UpdateVpcParams& p) { return Call(client_, kUpdateVpc, p); }

// The two default lookups take plain VpcParams, the same record as GetVpc and DeleteVpc.
Result<GetVpcDefaultRoutingTableOK> Client::GetVpcDefaultRoutingTable(VpcParams& p) {
  return Call(client_, kGetVpcDefaultRoutingTable, p);
}
Result<GetVpcDefaultSecurityGroupOK> Client::GetVpcDefaultSecurityGroup(VpcParams& p) {
  return Call(client_, kGetVpcDefaultSecurityGroup, p);
}

Result<CreateVpcAddressPrefixCreated> Client::CreateVpcAddressPrefix(CreateVpcAddressPrefixParams& p) {
  return Call(client_, kCreateVpcAddressPrefix, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpcAddressPrefix(VpcItemParams& p) {
  return Call(client_, kDeleteVpcAddressPrefix, p);
}
Result<GetVpcAddressPrefixOK> Client::GetVpcAddressPrefix(VpcItemParams& p) {
  return Call(client_, kGetVpcAddressPrefix, p);
}
Result<ListVpcAddressPrefixesOK> Client::ListVpcAddressPrefixes(ListVpcAddressPrefixesParams& p) {
  return Call(client_, kListVpcAddressPrefixes, p);
}
Result<UpdateVpcAddressPrefixOK> Client::UpdateVpcAddressPrefix(UpdateVpcAddressPrefixParams& p) {
  return Call(client_, kUpdateVpcAddressPrefix, p);
}

Result<CreateVpcRouteCreated> Client::CreateVpcRoute(CreateVpcRouteParams& p) {
  return Call(client_, kCreateVpcRoute, p);
}
// The VPC item deletes all take VpcItemParams, so which resource is removed depends only on the
// constant passed to Call.
Result<AcceptedOrNoContent> Client::DeleteVpcRoute(VpcItemParams& p) { return Call(client_, kDeleteVpcRoute, p); }
Result<GetVpcRouteOK> Client::GetVpcRoute(VpcItemParams& p) { return Call(client_, kGetVpcRoute, p); }
Result<ListVpcRoutesOK> Client::ListVpcRoutes(ListVpcRoutesParams& p) { return Call(client_, kListVpcRoutes, p); }
Result<UpdateVpcRouteOK> Client::UpdateVpcRoute(UpdateVpcRouteParams& p) { return Call(client_, kUpdateVpcRoute, p); }

Result<CreateVpcRoutingTableCreated> Client::CreateVpcRoutingTable(CreateVpcRoutingTableParams& p) {
  return Call(client_, kCreateVpcRoutingTable, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpcRoutingTable(VpcItemParams& p) {
  return Call(client_, kDeleteVpcRoutingTable, p);
}
Result<GetVpcRoutingTableOK> Client::GetVpcRoutingTable(VpcItemParams& p) {
  return Call(client_, kGetVpcRoutingTable, p);
}
Result<ListVpcRoutingTablesOK> Client::ListVpcRoutingTables(ListVpcRoutingTablesParams& p) {
  return Call(client_, kListVpcRoutingTables, p);
}
Result<UpdateVpcRoutingTableOK> Client::UpdateVpcRoutingTable(UpdateVpcRoutingTableParams& p) {
  return Call(client_, kUpdateVpcRoutingTable, p);
}

// The routing table route methods mirror the VPC route methods, but also address through
// RoutingTableID.
Result<CreateVpcRoutingTableRouteCreated> Client::CreateVpcRoutingTableRoute(CreateVpcRoutingTableRouteParams& p) {
  return Call(client_, kCreateVpcRoutingTableRoute, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpcRoutingTableRoute(RoutingTableRouteParams& p) {
  return Call(client_, kDeleteVpcRoutingTableRoute, p);
}
Result<GetVpcRoutingTableRouteOK> Client::GetVpcRoutingTableRoute(RoutingTableRouteParams& p) {
  return Call(client_, kGetVpcRoutingTableRoute, p);
}
Result<ListVpcRoutingTableRoutesOK> Client::ListVpcRoutingTableRoutes(ListVpcRoutingTableRoutesParams& p) {
  return Call(client_, kListVpcRoutingTableRoutes, p);
}
Result<UpdateVpcRoutingTableRouteOK> Client::UpdateVpcRoutingTableRoute(UpdateVpcRoutingTableRouteParams& p) {
  return Call(client_, kUpdateVpcRoutingTableRoute, p);
}

}  // namespace qv::client::vpc

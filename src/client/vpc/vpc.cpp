#include "client/vpc/vpc.hpp"

namespace qv::client::vpc {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

namespace {

// Parameter tables shared by the operations that take the same members.
std::span<const api::Param> VpcIn() {
  using P = VpcParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  return in;
}

std::span<const api::Param> VpcItemIn() {
  using P = VpcItemParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  return in;
}

std::span<const api::Param> RoutingTableRouteIn() {
  using P = RoutingTableRouteParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"routing_table_id", &P::RoutingTableID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  return in;
}

// A delete that lists only 404.
std::span<const api::Status> DeleteOut() {
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  return out;
}

}  // namespace

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

// ---- VPCs ----

Result<CreateVpcCreated> Client::CreateVpc(CreateVpcParams* params) {
  using P = CreateVpcParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateVpcCreated::Payload), Listed(400)};
  static const api::Operation op{"CreateVpc", "POST", "/vpcs", in, out};
  return api::CallOne<CreateVpcCreated>(client_, op, params);
}

Result<DeleteVpcResult> Client::DeleteVpc(DeleteVpcParams* params) {
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(400), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteVpc", "DELETE", "/vpcs/{id}", VpcIn(), out};
  return api::CallPair(client_, op, params);
}

Result<GetVpcOK> Client::GetVpc(GetVpcParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpc", "GET", "/vpcs/{id}", VpcIn(), out};
  return api::CallOne<GetVpcOK>(client_, op, params);
}

Result<ListVpcsOK> Client::ListVpcs(ListVpcsParams* params) {
  using P = ListVpcsParams;
  static const api::Param in[] = {{"classic_access", &P::ClassicAccess, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListVpcsOK::Payload)};
  static const api::Operation op{"ListVpcs", "GET", "/vpcs", in, out};
  return api::CallOne<ListVpcsOK>(client_, op, params);
}

Result<UpdateVpcOK> Client::UpdateVpc(UpdateVpcParams* params) {
  using P = UpdateVpcParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateVpcOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateVpc", "PATCH", "/vpcs/{id}", in, out};
  return api::CallOne<UpdateVpcOK>(client_, op, params);
}

// ---- Defaults of a VPC ----

Result<GetVpcDefaultRoutingTableOK> Client::GetVpcDefaultRoutingTable(GetVpcDefaultRoutingTableParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcDefaultRoutingTableOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcDefaultRoutingTable", "GET", "/vpcs/{id}/default_routing_table", VpcIn(), out};
  return api::CallOne<GetVpcDefaultRoutingTableOK>(client_, op, params);
}

Result<GetVpcDefaultSecurityGroupOK> Client::GetVpcDefaultSecurityGroup(GetVpcDefaultSecurityGroupParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcDefaultSecurityGroupOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcDefaultSecurityGroup", "GET", "/vpcs/{id}/default_security_group", VpcIn(),
                                 out};
  return api::CallOne<GetVpcDefaultSecurityGroupOK>(client_, op, params);
}

// ---- Address prefixes ----

Result<CreateVpcAddressPrefixCreated> Client::CreateVpcAddressPrefix(CreateVpcAddressPrefixParams* params) {
  using P = CreateVpcAddressPrefixParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(201, &CreateVpcAddressPrefixCreated::Payload), Listed(400), Listed(404),
                                    Listed(409)};
  static const api::Operation op{"CreateVpcAddressPrefix", "POST", "/vpcs/{vpc_id}/address_prefixes", in, out};
  return api::CallOne<CreateVpcAddressPrefixCreated>(client_, op, params);
}

Result<DeleteVpcAddressPrefixResult> Client::DeleteVpcAddressPrefix(DeleteVpcAddressPrefixParams* params) {
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteVpcAddressPrefix", "DELETE", "/vpcs/{vpc_id}/address_prefixes/{id}",
                                 VpcItemIn(), out};
  return api::CallPair(client_, op, params);
}

Result<GetVpcAddressPrefixOK> Client::GetVpcAddressPrefix(GetVpcAddressPrefixParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcAddressPrefixOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcAddressPrefix", "GET", "/vpcs/{vpc_id}/address_prefixes/{id}", VpcItemIn(),
                                 out};
  return api::CallOne<GetVpcAddressPrefixOK>(client_, op, params);
}

Result<ListVpcAddressPrefixesOK> Client::ListVpcAddressPrefixes(ListVpcAddressPrefixesParams* params) {
  using P = ListVpcAddressPrefixesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &ListVpcAddressPrefixesOK::Payload), Listed(404)};
  static const api::Operation op{"ListVpcAddressPrefixes", "GET", "/vpcs/{vpc_id}/address_prefixes", in, out};
  return api::CallOne<ListVpcAddressPrefixesOK>(client_, op, params);
}

Result<UpdateVpcAddressPrefixOK> Client::UpdateVpcAddressPrefix(UpdateVpcAddressPrefixParams* params) {
  using P = UpdateVpcAddressPrefixParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &UpdateVpcAddressPrefixOK::Payload), Listed(400), Listed(404),
                                    Listed(409)};
  static const api::Operation op{"UpdateVpcAddressPrefix", "PATCH", "/vpcs/{vpc_id}/address_prefixes/{id}", in, out};
  return api::CallOne<UpdateVpcAddressPrefixOK>(client_, op, params);
}

// ---- Routes of a VPC ----

Result<CreateVpcRouteCreated> Client::CreateVpcRoute(CreateVpcRouteParams* params) {
  using P = CreateVpcRouteParams;
  static const api::Param in[] = {{"body", &P::RoutePrototype, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(201, &CreateVpcRouteCreated::Payload), Listed(400), Listed(404),
                                    Listed(409)};
  static const api::Operation op{"CreateVpcRoute", "POST", "/vpcs/{vpc_id}/routes", in, out};
  return api::CallOne<CreateVpcRouteCreated>(client_, op, params);
}

Result<DeleteVpcRouteResult> Client::DeleteVpcRoute(DeleteVpcRouteParams* params) {
  static const api::Operation op{"DeleteVpcRoute", "DELETE", "/vpcs/{vpc_id}/routes/{id}", VpcItemIn(), DeleteOut()};
  return api::CallPair(client_, op, params);
}

Result<GetVpcRouteOK> Client::GetVpcRoute(GetVpcRouteParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcRouteOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcRoute", "GET", "/vpcs/{vpc_id}/routes/{id}", VpcItemIn(), out};
  return api::CallOne<GetVpcRouteOK>(client_, op, params);
}

Result<ListVpcRoutesOK> Client::ListVpcRoutes(ListVpcRoutesParams* params) {
  using P = ListVpcRoutesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath},
                                  {"zone.name", &P::ZoneName, In::kQuery}};
  static const api::Status out[] = {Success(200, &ListVpcRoutesOK::Payload), Listed(404)};
  static const api::Operation op{"ListVpcRoutes", "GET", "/vpcs/{vpc_id}/routes", in, out};
  return api::CallOne<ListVpcRoutesOK>(client_, op, params);
}

Result<UpdateVpcRouteOK> Client::UpdateVpcRoute(UpdateVpcRouteParams* params) {
  using P = UpdateVpcRouteParams;
  static const api::Param in[] = {{"body", &P::RoutePatch, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &UpdateVpcRouteOK::Payload), Listed(400), Listed(404), Listed(409)};
  static const api::Operation op{"UpdateVpcRoute", "PATCH", "/vpcs/{vpc_id}/routes/{id}", in, out};
  return api::CallOne<UpdateVpcRouteOK>(client_, op, params);
}

// ---- Routing tables ----

Result<CreateVpcRoutingTableCreated> Client::CreateVpcRoutingTable(CreateVpcRoutingTableParams* params) {
  using P = CreateVpcRoutingTableParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(201, &CreateVpcRoutingTableCreated::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"CreateVpcRoutingTable", "POST", "/vpcs/{vpc_id}/routing_tables", in, out};
  return api::CallOne<CreateVpcRoutingTableCreated>(client_, op, params);
}

Result<DeleteVpcRoutingTableResult> Client::DeleteVpcRoutingTable(DeleteVpcRoutingTableParams* params) {
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(403), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteVpcRoutingTable", "DELETE", "/vpcs/{vpc_id}/routing_tables/{id}", VpcItemIn(),
                                 out};
  return api::CallPair(client_, op, params);
}

Result<GetVpcRoutingTableOK> Client::GetVpcRoutingTable(GetVpcRoutingTableParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcRoutingTableOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcRoutingTable", "GET", "/vpcs/{vpc_id}/routing_tables/{id}", VpcItemIn(), out};
  return api::CallOne<GetVpcRoutingTableOK>(client_, op, params);
}

Result<ListVpcRoutingTablesOK> Client::ListVpcRoutingTables(ListVpcRoutingTablesParams* params) {
  using P = ListVpcRoutingTablesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &ListVpcRoutingTablesOK::Payload), Listed(404)};
  static const api::Operation op{"ListVpcRoutingTables", "GET", "/vpcs/{vpc_id}/routing_tables", in, out};
  return api::CallOne<ListVpcRoutingTablesOK>(client_, op, params);
}

Result<UpdateVpcRoutingTableOK> Client::UpdateVpcRoutingTable(UpdateVpcRoutingTableParams* params) {
  using P = UpdateVpcRoutingTableParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &UpdateVpcRoutingTableOK::Payload), Listed(400), Listed(404),
                                    Listed(409)};
  static const api::Operation op{"UpdateVpcRoutingTable", "PATCH", "/vpcs/{vpc_id}/routing_tables/{id}", in, out};
  return api::CallOne<UpdateVpcRoutingTableOK>(client_, op, params);
}

// ---- Routes of a routing table ----

Result<CreateVpcRoutingTableRouteCreated> Client::CreateVpcRoutingTableRoute(CreateVpcRoutingTableRouteParams* params) {
  using P = CreateVpcRoutingTableRouteParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"routing_table_id", &P::RoutingTableID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(201, &CreateVpcRoutingTableRouteCreated::Payload), Listed(400),
                                    Listed(404)};
  static const api::Operation op{"CreateVpcRoutingTableRoute", "POST",
                                 "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes", in, out};
  return api::CallOne<CreateVpcRoutingTableRouteCreated>(client_, op, params);
}

Result<DeleteVpcRoutingTableRouteResult> Client::DeleteVpcRoutingTableRoute(DeleteVpcRoutingTableRouteParams* params) {
  static const api::Operation op{"DeleteVpcRoutingTableRoute", "DELETE",
                                 "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}", RoutingTableRouteIn(),
                                 DeleteOut()};
  return api::CallPair(client_, op, params);
}

Result<GetVpcRoutingTableRouteOK> Client::GetVpcRoutingTableRoute(GetVpcRoutingTableRouteParams* params) {
  static const api::Status out[] = {Success(200, &GetVpcRoutingTableRouteOK::Payload), Listed(404)};
  static const api::Operation op{"GetVpcRoutingTableRoute", "GET",
                                 "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}", RoutingTableRouteIn(),
                                 out};
  return api::CallOne<GetVpcRoutingTableRouteOK>(client_, op, params);
}

Result<ListVpcRoutingTableRoutesOK> Client::ListVpcRoutingTableRoutes(ListVpcRoutingTableRoutesParams* params) {
  using P = ListVpcRoutingTableRoutesParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"routing_table_id", &P::RoutingTableID, In::kPath},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &ListVpcRoutingTableRoutesOK::Payload), Listed(404)};
  static const api::Operation op{"ListVpcRoutingTableRoutes", "GET",
                                 "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes", in, out};
  return api::CallOne<ListVpcRoutingTableRoutesOK>(client_, op, params);
}

Result<UpdateVpcRoutingTableRouteOK> Client::UpdateVpcRoutingTableRoute(UpdateVpcRoutingTableRouteParams* params) {
  using P = UpdateVpcRoutingTableRouteParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"routing_table_id", &P::RoutingTableID, In::kPath},
                                  {"version", &P::Version, In::kVersion},
                                  {"vpc_id", &P::VpcID, In::kPath}};
  static const api::Status out[] = {Success(200, &UpdateVpcRoutingTableRouteOK::Payload), Listed(400), Listed(404),
                                    Listed(409)};
  static const api::Operation op{"UpdateVpcRoutingTableRoute", "PATCH",
                                 "/vpcs/{vpc_id}/routing_tables/{routing_table_id}/routes/{id}", in, out};
  return api::CallOne<UpdateVpcRoutingTableRouteOK>(client_, op, params);
}

}  // namespace qv::client::vpc

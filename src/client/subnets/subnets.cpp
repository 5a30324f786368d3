#include "client/subnets/subnets.hpp"

namespace qv::client::subnets {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<CreateSubnetCreated> Client::CreateSubnet(CreateSubnetParams* params) {
  using P = CreateSubnetParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateSubnetCreated::Payload), Listed(400), Listed(409)};
  static const api::Operation op{"CreateSubnet", "POST", "/subnets", in, out};
  return api::CallOne<CreateSubnetCreated>(client_, op, params);
}

Result<DeleteSubnetResult> Client::DeleteSubnet(DeleteSubnetParams* params) {
  using P = DeleteSubnetParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteSubnet", "DELETE", "/subnets/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<GetReservedIPOK> Client::GetReservedIP(GetReservedIPParams* params) {
  using P = GetReservedIPParams;
  static const api::Param in[] = {{"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"subnet_id", &P::SubnetID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetReservedIPOK::Payload), Listed(404)};
  static const api::Operation op{"GetReservedIP", "GET", "/subnets/{subnet_id}/reserved_ips/{id}", in, out};
  return api::CallOne<GetReservedIPOK>(client_, op, params);
}

Result<GetSubnetOK> Client::GetSubnet(GetSubnetParams* params) {
  using P = GetSubnetParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSubnetOK::Payload), Listed(404)};
  static const api::Operation op{"GetSubnet", "GET", "/subnets/{id}", in, out};
  return api::CallOne<GetSubnetOK>(client_, op, params);
}

Result<GetSubnetNetworkACLOK> Client::GetSubnetNetworkACL(GetSubnetNetworkACLParams* params) {
  using P = GetSubnetNetworkACLParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSubnetNetworkACLOK::Payload), Listed(404)};
  static const api::Operation op{"GetSubnetNetworkACL", "GET", "/subnets/{id}/network_acl", in, out};
  return api::CallOne<GetSubnetNetworkACLOK>(client_, op, params);
}

Result<GetSubnetPublicGatewayOK> Client::GetSubnetPublicGateway(GetSubnetPublicGatewayParams* params) {
  using P = GetSubnetPublicGatewayParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSubnetPublicGatewayOK::Payload), Listed(404)};
  static const api::Operation op{"GetSubnetPublicGateway", "GET", "/subnets/{id}/public_gateway", in, out};
  return api::CallOne<GetSubnetPublicGatewayOK>(client_, op, params);
}

Result<GetSubnetRoutingTableOK> Client::GetSubnetRoutingTable(GetSubnetRoutingTableParams* params) {
  using P = GetSubnetRoutingTableParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetSubnetRoutingTableOK::Payload), Listed(404)};
  static const api::Operation op{"GetSubnetRoutingTable", "GET", "/subnets/{id}/routing_table", in, out};
  return api::CallOne<GetSubnetRoutingTableOK>(client_, op, params);
}

Result<ListReservedIpsOK> Client::ListReservedIps(ListReservedIpsParams* params) {
  using P = ListReservedIpsParams;
  static const api::Param in[] = {{"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"resource_group.id", &P::ResourceGroupID, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"subnet_id", &P::SubnetID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListReservedIpsOK::Payload)};
  static const api::Operation op{"ListReservedIps", "GET", "/subnets/{subnet_id}/reserved_ips", in, out};
  return api::CallOne<ListReservedIpsOK>(client_, op, params);
}

Result<ListSubnetsOK> Client::ListSubnets(ListSubnetsParams* params) {
  using P = ListSubnetsParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListSubnetsOK::Payload)};
  static const api::Operation op{"ListSubnets", "GET", "/subnets", in, out};
  return api::CallOne<ListSubnetsOK>(client_, op, params);
}

Result<ReleaseReservedIPResult> Client::ReleaseReservedIP(ReleaseReservedIPParams* params) {
  using P = ReleaseReservedIPParams;
  static const api::Param in[] = {{"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"subnet_id", &P::SubnetID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(403), Listed(404), Listed(409)};
  static const api::Operation op{"ReleaseReservedIP", "DELETE", "/subnets/{subnet_id}/reserved_ips/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<ReplaceSubnetNetworkACLCreated> Client::ReplaceSubnetNetworkACL(ReplaceSubnetNetworkACLParams* params) {
  using P = ReplaceSubnetNetworkACLParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &ReplaceSubnetNetworkACLCreated::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"ReplaceSubnetNetworkACL", "PUT", "/subnets/{id}/network_acl", in, out};
  return api::CallOne<ReplaceSubnetNetworkACLCreated>(client_, op, params);
}

Result<ReserveIPCreated> Client::ReserveIP(ReserveIPParams* params) {
  using P = ReserveIPParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"subnet_id", &P::SubnetID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &ReserveIPCreated::Payload), Listed(400), Listed(409)};
  static const api::Operation op{"ReserveIP", "POST", "/subnets/{subnet_id}/reserved_ips", in, out};
  return api::CallOne<ReserveIPCreated>(client_, op, params);
}

Result<SetSubnetPublicGatewayCreated> Client::SetSubnetPublicGateway(SetSubnetPublicGatewayParams* params) {
  using P = SetSubnetPublicGatewayParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &SetSubnetPublicGatewayCreated::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"SetSubnetPublicGateway", "PUT", "/subnets/{id}/public_gateway", in, out};
  return api::CallOne<SetSubnetPublicGatewayCreated>(client_, op, params);
}

Result<SetSubnetRoutingTableBindingCreated> Client::SetSubnetRoutingTableBinding(
    SetSubnetRoutingTableBindingParams* params) {
  using P = SetSubnetRoutingTableBindingParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &SetSubnetRoutingTableBindingCreated::Payload), Listed(400),
                                    Listed(404)};
  static const api::Operation op{"SetSubnetRoutingTableBinding", "PUT", "/subnets/{id}/routing_table", in, out};
  return api::CallOne<SetSubnetRoutingTableBindingCreated>(client_, op, params);
}

Result<UnsetSubnetPublicGatewayResult> Client::UnsetSubnetPublicGateway(UnsetSubnetPublicGatewayParams* params) {
  using P = UnsetSubnetPublicGatewayParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404)};
  static const api::Operation op{"UnsetSubnetPublicGateway", "DELETE", "/subnets/{id}/public_gateway", in, out};
  return api::CallPair(client_, op, params);
}

Result<UpdateReservedIPOK> Client::UpdateReservedIP(UpdateReservedIPParams* params) {
  using P = UpdateReservedIPParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"future_version", &P::FutureVersion, In::kQuery},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"subnet_id", &P::SubnetID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateReservedIPOK::Payload), Listed(400), Listed(403), Listed(404)};
  static const api::Operation op{"UpdateReservedIP", "PATCH", "/subnets/{subnet_id}/reserved_ips/{id}", in, out};
  return api::CallOne<UpdateReservedIPOK>(client_, op, params);
}

Result<UpdateSubnetOK> Client::UpdateSubnet(UpdateSubnetParams* params) {
  using P = UpdateSubnetParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateSubnetOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdateSubnet", "PATCH", "/subnets/{id}", in, out};
  return api::CallOne<UpdateSubnetOK>(client_, op, params);
}

}  // namespace qv::client::subnets

// Subnets of the regional API, their bindings to a network ACL, a public gateway and
// a routing table, and their reserved IPs. Written as the VPC family client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/network_acl.hpp"
#include "models/public_gateway.hpp"
#include "models/reserved_ip.hpp"
#include "models/routing_table.hpp"
#include "models/subnet.hpp"

namespace qv::client::subnets {

// ---- Params ----

// A subnet by its ID: DeleteSubnet, GetSubnet, GetSubnetNetworkACL,
// GetSubnetPublicGateway, GetSubnetRoutingTable, UnsetSubnetPublicGateway.
struct SubnetParams : api::Params {
  // A plain string, not optional, since each operation sharing this record addresses exactly one
  // subnet.
  std::string ID;
};
// A reserved IP of a subnet: GetReservedIP, ReleaseReservedIP.
struct ReservedIPParams : api::Params {
  // std::optional, so leaving it unset is distinct from setting it false.
  std::optional<bool> FutureVersion;
  // In name order ID comes before SubnetID: ID names the reserved IP, and SubnetID the subnet that
  // holds it.
  std::string ID;
  std::string SubnetID;
};
struct CreateSubnetParams : api::Params {
  // The subnet to create; as a std::optional it can be left empty, and the record does not enforce
  // it.
  std::optional<models::SubnetPrototype> Body;
};
// The only record here with a resource group filter. SubnetID is its only member that is not
// optional.
struct ListReservedIpsParams : api::Params {
  std::optional<bool> FutureVersion;
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
  std::string SubnetID;
};
struct ListSubnetsParams : api::Params {
  // Only paging members; unlike ListReservedIpsParams it has no FutureVersion.
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct ReplaceSubnetNetworkACLParams : api::Params {
  // Takes an identity record rather than a prototype, and the answer is a Created record carrying
  // a NetworkACL.
  std::optional<models::NetworkACLIdentity> Body;
  std::string ID;
};
struct ReserveIPParams : api::Params {
  std::optional<models::ReservedIPPrototype> Body;
  std::optional<bool> FutureVersion;
  std::string SubnetID;
};
struct SetSubnetPublicGatewayParams : api::Params {
  std::optional<models::PublicGatewayIdentity> Body;
  std::string ID;
};
struct SetSubnetRoutingTableBindingParams : api::Params {
  std::optional<models::RoutingTableIdentity> Body;
  std::string ID;
};
struct UpdateReservedIPParams : api::Params {
  // The same members as ReservedIPParams plus Body, so it keeps its own record instead of sharing
  // that one.
  std::optional<models::ReservedIPPatch> Body;
  std::optional<bool> FutureVersion;
  std::string ID;
  std::string SubnetID;
};
struct UpdateSubnetParams : api::Params {
  std::optional<models::SubnetPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateSubnetCreated {
  // Each result record here holds only Payload, with no kept reply header. Payload is a
  // std::optional, so check it before use.
  std::optional<models::Subnet> Payload;
};
struct GetReservedIPOK {
  std::optional<models::ReservedIP> Payload;
};
struct GetSubnetOK {
  std::optional<models::Subnet> Payload;
};
struct GetSubnetNetworkACLOK {
  std::optional<models::NetworkACL> Payload;
};
struct GetSubnetPublicGatewayOK {
  std::optional<models::PublicGateway> Payload;
};
struct GetSubnetRoutingTableOK {
  std::optional<models::RoutingTable> Payload;
};
struct ListReservedIpsOK {
  std::optional<models::ReservedIPCollection> Payload;
};
struct ListSubnetsOK {
  std::optional<models::SubnetCollection> Payload;
};
// Answers with a Created record, as ReserveIP, SetSubnetPublicGateway and
// SetSubnetRoutingTableBinding do.
struct ReplaceSubnetNetworkACLCreated {
  std::optional<models::NetworkACL> Payload;
};
struct ReserveIPCreated {
  std::optional<models::ReservedIP> Payload;
};
struct SetSubnetPublicGatewayCreated {
  std::optional<models::PublicGateway> Payload;
};
struct SetSubnetRoutingTableBindingCreated {
  std::optional<models::RoutingTable> Payload;
};
struct UpdateReservedIPOK {
  std::optional<models::ReservedIP> Payload;
};
struct UpdateSubnetOK {
  std::optional<models::Subnet> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // Each method takes its params by non-const reference, so the call can write into them and a
  // temporary cannot be passed.
  Result<CreateSubnetCreated> CreateSubnet(CreateSubnetParams& params);
  // Delete, release and unset return api::AcceptedOrNoContent, so their success carries no decoded
  // subnet or IP.
  Result<api::AcceptedOrNoContent> DeleteSubnet(SubnetParams& params);
  Result<GetReservedIPOK> GetReservedIP(ReservedIPParams& params);
  Result<GetSubnetOK> GetSubnet(SubnetParams& params);
  Result<GetSubnetNetworkACLOK> GetSubnetNetworkACL(SubnetParams& params);
  Result<GetSubnetPublicGatewayOK> GetSubnetPublicGateway(SubnetParams& params);
  Result<GetSubnetRoutingTableOK> GetSubnetRoutingTable(SubnetParams& params);
  Result<ListReservedIpsOK> ListReservedIps(ListReservedIpsParams& params);
  Result<ListSubnetsOK> ListSubnets(ListSubnetsParams& params);
  Result<api::AcceptedOrNoContent> ReleaseReservedIP(ReservedIPParams& params);
  Result<ReplaceSubnetNetworkACLCreated> ReplaceSubnetNetworkACL(ReplaceSubnetNetworkACLParams& params);
  Result<ReserveIPCreated> ReserveIP(ReserveIPParams& params);
  Result<SetSubnetPublicGatewayCreated> SetSubnetPublicGateway(SetSubnetPublicGatewayParams& params);
  Result<SetSubnetRoutingTableBindingCreated> SetSubnetRoutingTableBinding(SetSubnetRoutingTableBindingParams& params);
  Result<api::AcceptedOrNoContent> UnsetSubnetPublicGateway(SubnetParams& params);
  Result<UpdateReservedIPOK> UpdateReservedIP(UpdateReservedIPParams& params);
  Result<UpdateSubnetOK> UpdateSubnet(UpdateSubnetParams& params);

 private:
  // The only data member; the client keeps no other state.
  api::APIClient client_;
};

}  // namespace qv::client::subnets

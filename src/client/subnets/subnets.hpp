// Subnets of the regional API, their bindings to a network ACL, a public gateway and
// a routing table, and their reserved IPs.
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

struct CreateSubnetParams {
  std::optional<models::SubnetPrototype> Body;
  int64_t Generation = 0;
  std::string Version;
};

struct DeleteSubnetParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetReservedIPParams {
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string ID;
  std::string SubnetID;
  std::string Version;
};

struct GetSubnetParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetSubnetNetworkACLParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetSubnetPublicGatewayParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetSubnetRoutingTableParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct ListReservedIpsParams {
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
  std::string SubnetID;
  std::string Version;
};

struct ListSubnetsParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};

struct ReleaseReservedIPParams {
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string ID;
  std::string SubnetID;
  std::string Version;
};

struct ReplaceSubnetNetworkACLParams {
  std::optional<models::NetworkACLIdentity> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct ReserveIPParams {
  std::optional<models::ReservedIPPrototype> Body;
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string SubnetID;
  std::string Version;
};

struct SetSubnetPublicGatewayParams {
  std::optional<models::PublicGatewayIdentity> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct SetSubnetRoutingTableBindingParams {
  std::optional<models::RoutingTableIdentity> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct UnsetSubnetPublicGatewayParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct UpdateReservedIPParams {
  std::optional<models::ReservedIPPatch> Body;
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string ID;
  std::string SubnetID;
  std::string Version;
};

struct UpdateSubnetParams {
  std::optional<models::SubnetPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct CreateSubnetCreated {
  std::optional<models::Subnet> Payload;
};

// 202 or 204: exactly one of the two is present.
using DeleteSubnetResult = api::AcceptedOrNoContent;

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

// 202 or 204: exactly one of the two is present.
using ReleaseReservedIPResult = api::AcceptedOrNoContent;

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

// 202 or 204: exactly one of the two is present.
using UnsetSubnetPublicGatewayResult = api::AcceptedOrNoContent;

struct UpdateReservedIPOK {
  std::optional<models::ReservedIP> Payload;
};

struct UpdateSubnetOK {
  std::optional<models::Subnet> Payload;
};

class SubnetsClient {
 public:
  virtual ~SubnetsClient() = default;
  virtual Result<CreateSubnetCreated> CreateSubnet(CreateSubnetParams* params) = 0;
  virtual Result<DeleteSubnetResult> DeleteSubnet(DeleteSubnetParams* params) = 0;
  virtual Result<GetReservedIPOK> GetReservedIP(GetReservedIPParams* params) = 0;
  virtual Result<GetSubnetOK> GetSubnet(GetSubnetParams* params) = 0;
  virtual Result<GetSubnetNetworkACLOK> GetSubnetNetworkACL(GetSubnetNetworkACLParams* params) = 0;
  virtual Result<GetSubnetPublicGatewayOK> GetSubnetPublicGateway(GetSubnetPublicGatewayParams* params) = 0;
  virtual Result<GetSubnetRoutingTableOK> GetSubnetRoutingTable(GetSubnetRoutingTableParams* params) = 0;
  virtual Result<ListReservedIpsOK> ListReservedIps(ListReservedIpsParams* params) = 0;
  virtual Result<ListSubnetsOK> ListSubnets(ListSubnetsParams* params) = 0;
  virtual Result<ReleaseReservedIPResult> ReleaseReservedIP(ReleaseReservedIPParams* params) = 0;
  virtual Result<ReplaceSubnetNetworkACLCreated> ReplaceSubnetNetworkACL(ReplaceSubnetNetworkACLParams* params) = 0;
  virtual Result<ReserveIPCreated> ReserveIP(ReserveIPParams* params) = 0;
  virtual Result<SetSubnetPublicGatewayCreated> SetSubnetPublicGateway(SetSubnetPublicGatewayParams* params) = 0;
  virtual Result<SetSubnetRoutingTableBindingCreated> SetSubnetRoutingTableBinding(
      SetSubnetRoutingTableBindingParams* params) = 0;
  virtual Result<UnsetSubnetPublicGatewayResult> UnsetSubnetPublicGateway(UnsetSubnetPublicGatewayParams* params) = 0;
  virtual Result<UpdateReservedIPOK> UpdateReservedIP(UpdateReservedIPParams* params) = 0;
  virtual Result<UpdateSubnetOK> UpdateSubnet(UpdateSubnetParams* params) = 0;
};

class Client : public SubnetsClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateSubnetCreated> CreateSubnet(CreateSubnetParams* params) override;
  Result<DeleteSubnetResult> DeleteSubnet(DeleteSubnetParams* params) override;
  Result<GetReservedIPOK> GetReservedIP(GetReservedIPParams* params) override;
  Result<GetSubnetOK> GetSubnet(GetSubnetParams* params) override;
  Result<GetSubnetNetworkACLOK> GetSubnetNetworkACL(GetSubnetNetworkACLParams* params) override;
  Result<GetSubnetPublicGatewayOK> GetSubnetPublicGateway(GetSubnetPublicGatewayParams* params) override;
  Result<GetSubnetRoutingTableOK> GetSubnetRoutingTable(GetSubnetRoutingTableParams* params) override;
  Result<ListReservedIpsOK> ListReservedIps(ListReservedIpsParams* params) override;
  Result<ListSubnetsOK> ListSubnets(ListSubnetsParams* params) override;
  Result<ReleaseReservedIPResult> ReleaseReservedIP(ReleaseReservedIPParams* params) override;
  Result<ReplaceSubnetNetworkACLCreated> ReplaceSubnetNetworkACL(ReplaceSubnetNetworkACLParams* params) override;
  Result<ReserveIPCreated> ReserveIP(ReserveIPParams* params) override;
  Result<SetSubnetPublicGatewayCreated> SetSubnetPublicGateway(SetSubnetPublicGatewayParams* params) override;
  Result<SetSubnetRoutingTableBindingCreated> SetSubnetRoutingTableBinding(
      SetSubnetRoutingTableBindingParams* params) override;
  Result<UnsetSubnetPublicGatewayResult> UnsetSubnetPublicGateway(UnsetSubnetPublicGatewayParams* params) override;
  Result<UpdateReservedIPOK> UpdateReservedIP(UpdateReservedIPParams* params) override;
  Result<UpdateSubnetOK> UpdateSubnet(UpdateSubnetParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::subnets

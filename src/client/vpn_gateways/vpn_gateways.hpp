// The VPN gateway family of the regional API: VPN gateways, their connections and the
// local and peer CIDRs of a connection, and IKE and IPsec policies. Written as the VPC
// client is (client/vpc/vpc.hpp); operations answered with 202 alone or 204 alone
// return api::AcceptedOrNoContent with that one member set.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/ike_policy.hpp"
#include "models/ipsec_policy.hpp"
#include "models/vpn_gateway.hpp"
#include "models/vpn_gateway_connection.hpp"

namespace qv::client::vpn_gateways {

// ---- Params ----

// A VPN gateway by its ID: DeleteVpnGateway, GetVpnGateway.
struct VpnGatewayParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string ID;
};
// An IKE or IPsec policy by its ID: the Delete and Get operations of both.
struct PolicyParams : api::Params {
  std::string ID;
};
// A page of IKE or IPsec policies: ListIkePolicies, ListIpsecPolicies.
struct ListPoliciesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// A page of the connections that use a policy: ListVpnGatewayIkePolicyConnections,
// ListVpnGatewayIpsecPolicyConnections.
struct ListPolicyConnectionsParams : api::Params {
  std::string ID;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// A connection of a gateway: DeleteVpnGatewayConnection, GetVpnGatewayConnection.
struct VpnGatewayConnectionParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string ID;
  std::string VpnGatewayID;
};
// The local or peer CIDRs of a connection: ListVpnGatewayConnectionLocalCidrs,
// ListVpnGatewayConnectionPeerCidrs.
struct ConnectionCidrsParams : api::Params {
  std::string ID;
  std::string VpnGatewayID;
};
// One local or peer CIDR of a connection, in two path segments: the Add, Get and
// Remove operations of local and peer CIDRs.
struct ConnectionCidrParams : api::Params {
  std::string ID;
  std::string PrefixAddress;
  std::string PrefixLength;
  std::string VpnGatewayID;
};

struct CreateIkePolicyParams : api::Params {
  std::optional<models::IKEPolicyPrototype> Body;
};
struct CreateIpsecPolicyParams : api::Params {
  std::optional<models::IpsecPolicyPrototype> Body;
};
struct CreateVpnGatewayParams : api::Params {
  std::optional<models::VPNGatewayPrototype> Body;
  std::optional<bool> FutureVersion;
};
struct CreateVpnGatewayConnectionParams : api::Params {
  std::optional<models::VPNGatewayConnectionPrototype> Body;
  std::optional<bool> FutureVersion;
  std::string VpnGatewayID;
};
struct ListVpnGatewayConnectionsParams : api::Params {
  std::optional<bool> FutureVersion;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::optional<std::string> Status;
  std::string VpnGatewayID;
};
struct ListVpnGatewaysParams : api::Params {
  std::optional<bool> FutureVersion;
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
};
struct UpdateIkePolicyParams : api::Params {
  std::optional<models::IKEPolicyPatch> Body;
  std::string ID;
};
struct UpdateIpsecPolicyParams : api::Params {
  std::optional<models::IpsecPolicyPatch> Body;
  std::string ID;
};
struct UpdateVpnGatewayParams : api::Params {
  std::optional<models::VPNGatewayPatch> Body;
  std::optional<bool> FutureVersion;
  std::string ID;
};
struct UpdateVpnGatewayConnectionParams : api::Params {
  std::optional<models::VPNGatewayConnectionPatch> Body;
  std::optional<bool> FutureVersion;
  std::string ID;
  std::string VpnGatewayID;
};

// ---- Results ----

struct CreateIkePolicyCreated {
  std::optional<models::IKEPolicy> Payload;
};
struct CreateIpsecPolicyCreated {
  std::optional<models::IpsecPolicy> Payload;
};
struct CreateVpnGatewayCreated {
  std::optional<models::VPNGateway> Payload;
};
struct CreateVpnGatewayConnectionCreated {
  std::optional<models::VPNGatewayConnection> Payload;
};
struct GetIkePolicyOK {
  std::optional<models::IKEPolicy> Payload;
};
struct GetIpsecPolicyOK {
  std::optional<models::IpsecPolicy> Payload;
};
struct GetVpnGatewayOK {
  std::optional<models::VPNGateway> Payload;
};
struct GetVpnGatewayConnectionOK {
  std::optional<models::VPNGatewayConnection> Payload;
};
struct ListIkePoliciesOK {
  std::optional<models::IKEPolicyCollection> Payload;
};
struct ListIpsecPoliciesOK {
  std::optional<models::IpsecPolicyCollection> Payload;
};
struct ListVpnGatewayConnectionLocalCidrsOK {
  std::optional<models::VPNGatewayConnectionLocalCIDRs> Payload;
};
struct ListVpnGatewayConnectionPeerCidrsOK {
  std::optional<models::VPNGatewayConnectionPeerCIDRs> Payload;
};
struct ListVpnGatewayConnectionsOK {
  std::optional<models::VPNGatewayConnectionCollection> Payload;
};
struct ListVpnGatewayIkePolicyConnectionsOK {
  std::optional<models::VPNGatewayConnectionCollection> Payload;
};
struct ListVpnGatewayIpsecPolicyConnectionsOK {
  std::optional<models::VPNGatewayConnectionCollection> Payload;
};
struct ListVpnGatewaysOK {
  std::optional<models::VPNGatewayCollection> Payload;
};
struct UpdateIkePolicyOK {
  std::optional<models::IKEPolicy> Payload;
};
struct UpdateIpsecPolicyOK {
  std::optional<models::IpsecPolicy> Payload;
};
struct UpdateVpnGatewayOK {
  std::optional<models::VPNGateway> Payload;
};
struct UpdateVpnGatewayConnectionOK {
  std::optional<models::VPNGatewayConnection> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // 204 alone.
  Result<api::AcceptedOrNoContent> AddVpnGatewayConnectionLocalCidr(ConnectionCidrParams& params);
  Result<api::AcceptedOrNoContent> AddVpnGatewayConnectionPeerCidr(ConnectionCidrParams& params);
  Result<CreateIkePolicyCreated> CreateIkePolicy(CreateIkePolicyParams& params);
  Result<CreateIpsecPolicyCreated> CreateIpsecPolicy(CreateIpsecPolicyParams& params);
  Result<CreateVpnGatewayCreated> CreateVpnGateway(CreateVpnGatewayParams& params);
  Result<CreateVpnGatewayConnectionCreated> CreateVpnGatewayConnection(CreateVpnGatewayConnectionParams& params);
  Result<api::AcceptedOrNoContent> DeleteIkePolicy(PolicyParams& params);
  Result<api::AcceptedOrNoContent> DeleteIpsecPolicy(PolicyParams& params);
  // 202 alone.
  Result<api::AcceptedOrNoContent> DeleteVpnGateway(VpnGatewayParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpnGatewayConnection(VpnGatewayConnectionParams& params);
  Result<GetIkePolicyOK> GetIkePolicy(PolicyParams& params);
  Result<GetIpsecPolicyOK> GetIpsecPolicy(PolicyParams& params);
  Result<GetVpnGatewayOK> GetVpnGateway(VpnGatewayParams& params);
  Result<GetVpnGatewayConnectionOK> GetVpnGatewayConnection(VpnGatewayConnectionParams& params);
  // 204 alone: the connection has the CIDR; a 404 that it has not (or that the
  // gateway or the connection is unknown).
  Result<api::AcceptedOrNoContent> GetVpnGatewayConnectionLocalCidr(ConnectionCidrParams& params);
  Result<api::AcceptedOrNoContent> GetVpnGatewayConnectionPeerCidr(ConnectionCidrParams& params);
  Result<ListIkePoliciesOK> ListIkePolicies(ListPoliciesParams& params);
  Result<ListIpsecPoliciesOK> ListIpsecPolicies(ListPoliciesParams& params);
  Result<ListVpnGatewayConnectionLocalCidrsOK> ListVpnGatewayConnectionLocalCidrs(ConnectionCidrsParams& params);
  Result<ListVpnGatewayConnectionPeerCidrsOK> ListVpnGatewayConnectionPeerCidrs(ConnectionCidrsParams& params);
  Result<ListVpnGatewayConnectionsOK> ListVpnGatewayConnections(ListVpnGatewayConnectionsParams& params);
  Result<ListVpnGatewayIkePolicyConnectionsOK> ListVpnGatewayIkePolicyConnections(ListPolicyConnectionsParams& params);
  Result<ListVpnGatewayIpsecPolicyConnectionsOK> ListVpnGatewayIpsecPolicyConnections(
      ListPolicyConnectionsParams& params);
  Result<ListVpnGatewaysOK> ListVpnGateways(ListVpnGatewaysParams& params);
  Result<api::AcceptedOrNoContent> RemoveVpnGatewayConnectionLocalCidr(ConnectionCidrParams& params);
  Result<api::AcceptedOrNoContent> RemoveVpnGatewayConnectionPeerCidr(ConnectionCidrParams& params);
  Result<UpdateIkePolicyOK> UpdateIkePolicy(UpdateIkePolicyParams& params);
  Result<UpdateIpsecPolicyOK> UpdateIpsecPolicy(UpdateIpsecPolicyParams& params);
  Result<UpdateVpnGatewayOK> UpdateVpnGateway(UpdateVpnGatewayParams& params);
  Result<UpdateVpnGatewayConnectionOK> UpdateVpnGatewayConnection(UpdateVpnGatewayConnectionParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::vpn_gateways

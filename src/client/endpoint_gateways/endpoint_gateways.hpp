// Endpoint gateways of the regional API, and the reserved IPs bound to each (the
// "private endpoints" of a gateway: bind, unbind, read, list). Written as the VPC
// family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/endpoint_gateway.hpp"
#include "models/reserved_ip.hpp"

namespace qv::client::endpoint_gateways {

// ---- Params ----

// A reserved IP of an endpoint gateway: CreatePrivateEndpoint (bind), DeletePrivateEndpoint
// (unbind), GetPrivateEndpoint.
struct PrivateEndpointParams : api::Params {
  std::string EndpointGatewayID;
  std::optional<bool> FutureVersion;
  std::string ID;
};

struct CreateEndpointGatewayParams : api::Params {
  std::optional<models::EndpointGatewayPrototype> Body;
  std::optional<std::string> Maturity;
};
struct DeleteEndpointGatewayParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string ID;
};
struct GetEndpointGatewayParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string ID;
  std::optional<std::string> Maturity;
};
struct ListEndpointGatewaysParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Maturity;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
};
struct ListPrivateEndpointsParams : api::Params {
  std::string EndpointGatewayID;
  std::optional<bool> FutureVersion;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct UpdateEndpointGatewayParams : api::Params {
  std::optional<models::EndpointGatewayPatch> Body;
  std::optional<bool> FutureVersion;
  std::string ID;
};

// ---- Results ----

struct CreateEndpointGatewayCreated {
  std::optional<models::EndpointGateway> Payload;
};
struct CreatePrivateEndpointCreated {
  std::optional<models::ReservedIP> Payload;
};
struct GetEndpointGatewayOK {
  std::optional<models::EndpointGateway> Payload;
};
struct GetPrivateEndpointOK {
  std::optional<models::ReservedIP> Payload;
};
struct ListEndpointGatewaysOK {
  std::optional<models::EndpointGatewayCollection> Payload;
};
struct ListPrivateEndpointsOK {
  std::optional<models::ReservedIPCollectionEndpointGatewayContext> Payload;
};
struct UpdateEndpointGatewayOK {
  std::optional<models::EndpointGateway> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateEndpointGatewayCreated> CreateEndpointGateway(CreateEndpointGatewayParams& params);
  Result<CreatePrivateEndpointCreated> CreatePrivateEndpoint(PrivateEndpointParams& params);
  Result<api::AcceptedOrNoContent> DeleteEndpointGateway(DeleteEndpointGatewayParams& params);
  Result<api::AcceptedOrNoContent> DeletePrivateEndpoint(PrivateEndpointParams& params);
  Result<GetEndpointGatewayOK> GetEndpointGateway(GetEndpointGatewayParams& params);
  Result<GetPrivateEndpointOK> GetPrivateEndpoint(PrivateEndpointParams& params);
  Result<ListEndpointGatewaysOK> ListEndpointGateways(ListEndpointGatewaysParams& params);
  Result<ListPrivateEndpointsOK> ListPrivateEndpoints(ListPrivateEndpointsParams& params);
  Result<UpdateEndpointGatewayOK> UpdateEndpointGateway(UpdateEndpointGatewayParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::endpoint_gateways

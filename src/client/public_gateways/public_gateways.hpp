// Public gateways of the regional API: create, delete, read, list and update. Written
// as the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/public_gateway.hpp"

namespace qv::client::public_gateways {

// A public gateway by its ID: DeletePublicGateway, GetPublicGateway.
struct PublicGatewayParams : api::Params {
  std::string ID;
};
struct CreatePublicGatewayParams : api::Params {
  std::optional<models::PublicGatewayPrototype> Body;
};
struct ListPublicGatewaysParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct UpdatePublicGatewayParams : api::Params {
  std::optional<models::PublicGatewayPatch> Body;
  std::string ID;
};

struct CreatePublicGatewayCreated {
  std::optional<models::PublicGateway> Payload;
};
struct GetPublicGatewayOK {
  std::optional<models::PublicGateway> Payload;
};
struct ListPublicGatewaysOK {
  std::optional<models::PublicGatewayCollection> Payload;
};
struct UpdatePublicGatewayOK {
  std::optional<models::PublicGateway> Payload;
};

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreatePublicGatewayCreated> CreatePublicGateway(CreatePublicGatewayParams& params);
  Result<api::AcceptedOrNoContent> DeletePublicGateway(PublicGatewayParams& params);
  Result<GetPublicGatewayOK> GetPublicGateway(PublicGatewayParams& params);
  Result<ListPublicGatewaysOK> ListPublicGateways(ListPublicGatewaysParams& params);
  Result<UpdatePublicGatewayOK> UpdatePublicGateway(UpdatePublicGatewayParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::public_gateways

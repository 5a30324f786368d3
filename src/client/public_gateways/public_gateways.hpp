// Public gateways of the regional API: create, delete, read, list and update.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/public_gateway.hpp"

namespace qv::client::public_gateways {

struct CreatePublicGatewayParams {
  std::optional<models::PublicGatewayPrototype> Body;
  int64_t Generation = 0;
  std::string Version;
};

struct DeletePublicGatewayParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetPublicGatewayParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct ListPublicGatewaysParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};

struct UpdatePublicGatewayParams {
  std::optional<models::PublicGatewayPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct CreatePublicGatewayCreated {
  std::optional<models::PublicGateway> Payload;
};

// 202 or 204: exactly one of the two is present.
using DeletePublicGatewayResult = api::AcceptedOrNoContent;

struct GetPublicGatewayOK {
  std::optional<models::PublicGateway> Payload;
};

struct ListPublicGatewaysOK {
  std::optional<models::PublicGatewayCollection> Payload;
};

struct UpdatePublicGatewayOK {
  std::optional<models::PublicGateway> Payload;
};

class PublicGatewaysClient {
 public:
  virtual ~PublicGatewaysClient() = default;
  virtual Result<CreatePublicGatewayCreated> CreatePublicGateway(CreatePublicGatewayParams* params) = 0;
  virtual Result<DeletePublicGatewayResult> DeletePublicGateway(DeletePublicGatewayParams* params) = 0;
  virtual Result<GetPublicGatewayOK> GetPublicGateway(GetPublicGatewayParams* params) = 0;
  virtual Result<ListPublicGatewaysOK> ListPublicGateways(ListPublicGatewaysParams* params) = 0;
  virtual Result<UpdatePublicGatewayOK> UpdatePublicGateway(UpdatePublicGatewayParams* params) = 0;
};

class Client : public PublicGatewaysClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreatePublicGatewayCreated> CreatePublicGateway(CreatePublicGatewayParams* params) override;
  Result<DeletePublicGatewayResult> DeletePublicGateway(DeletePublicGatewayParams* params) override;
  Result<GetPublicGatewayOK> GetPublicGateway(GetPublicGatewayParams* params) override;
  Result<ListPublicGatewaysOK> ListPublicGateways(ListPublicGatewaysParams* params) override;
  Result<UpdatePublicGatewayOK> UpdatePublicGateway(UpdatePublicGatewayParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::public_gateways

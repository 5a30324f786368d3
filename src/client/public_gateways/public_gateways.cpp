#include "client/public_gateways/public_gateways.hpp"

namespace qv::client::public_gateways {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<CreatePublicGatewayCreated> Client::CreatePublicGateway(CreatePublicGatewayParams* params) {
  using P = CreatePublicGatewayParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreatePublicGatewayCreated::Payload), Listed(400)};
  static const api::Operation op{"CreatePublicGateway", "POST", "/public_gateways", in, out};
  return api::CallOne<CreatePublicGatewayCreated>(client_, op, params);
}

Result<DeletePublicGatewayResult> Client::DeletePublicGateway(DeletePublicGatewayParams* params) {
  using P = DeletePublicGatewayParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404), Listed(409)};
  static const api::Operation op{"DeletePublicGateway", "DELETE", "/public_gateways/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<GetPublicGatewayOK> Client::GetPublicGateway(GetPublicGatewayParams* params) {
  using P = GetPublicGatewayParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetPublicGatewayOK::Payload), Listed(404)};
  static const api::Operation op{"GetPublicGateway", "GET", "/public_gateways/{id}", in, out};
  return api::CallOne<GetPublicGatewayOK>(client_, op, params);
}

Result<ListPublicGatewaysOK> Client::ListPublicGateways(ListPublicGatewaysParams* params) {
  using P = ListPublicGatewaysParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListPublicGatewaysOK::Payload)};
  static const api::Operation op{"ListPublicGateways", "GET", "/public_gateways", in, out};
  return api::CallOne<ListPublicGatewaysOK>(client_, op, params);
}

Result<UpdatePublicGatewayOK> Client::UpdatePublicGateway(UpdatePublicGatewayParams* params) {
  using P = UpdatePublicGatewayParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdatePublicGatewayOK::Payload), Listed(400), Listed(404)};
  static const api::Operation op{"UpdatePublicGateway", "PATCH", "/public_gateways/{id}", in, out};
  return api::CallOne<UpdatePublicGatewayOK>(client_, op, params);
}

}  // namespace qv::client::public_gateways

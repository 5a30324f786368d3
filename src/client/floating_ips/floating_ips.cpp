#include "client/floating_ips/floating_ips.hpp"

namespace qv::client::floating_ips {

using api::Empty;
using api::In;
using api::Listed;
using api::Success;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<CreateFloatingIPCreated> Client::CreateFloatingIP(CreateFloatingIPParams* params) {
  using P = CreateFloatingIPParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(201, &CreateFloatingIPCreated::Payload), Listed(400), Listed(409)};
  static const api::Operation op{"CreateFloatingIP", "POST", "/floating_ips", in, out};
  return api::CallOne<CreateFloatingIPCreated>(client_, op, params);
}

Result<DeleteFloatingIPResult> Client::DeleteFloatingIP(DeleteFloatingIPParams* params) {
  using P = DeleteFloatingIPParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Empty(202, 0), Empty(204, 1), Listed(404), Listed(409)};
  static const api::Operation op{"DeleteFloatingIP", "DELETE", "/floating_ips/{id}", in, out};
  return api::CallPair(client_, op, params);
}

Result<GetFloatingIPOK> Client::GetFloatingIP(GetFloatingIPParams* params) {
  using P = GetFloatingIPParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &GetFloatingIPOK::Payload), Listed(404)};
  static const api::Operation op{"GetFloatingIP", "GET", "/floating_ips/{id}", in, out};
  return api::CallOne<GetFloatingIPOK>(client_, op, params);
}

Result<ListFloatingIpsOK> Client::ListFloatingIps(ListFloatingIpsParams* params) {
  using P = ListFloatingIpsParams;
  static const api::Param in[] = {{"generation", &P::Generation, In::kGeneration},
                                  {"limit", &P::Limit, In::kQuery},
                                  {"start", &P::Start, In::kQuery},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &ListFloatingIpsOK::Payload)};
  static const api::Operation op{"ListFloatingIps", "GET", "/floating_ips", in, out};
  return api::CallOne<ListFloatingIpsOK>(client_, op, params);
}

Result<UpdateFloatingIPOK> Client::UpdateFloatingIP(UpdateFloatingIPParams* params) {
  using P = UpdateFloatingIPParams;
  static const api::Param in[] = {{"body", &P::Body, In::kBody},
                                  {"generation", &P::Generation, In::kGeneration},
                                  {"id", &P::ID, In::kPath},
                                  {"version", &P::Version, In::kVersion}};
  static const api::Status out[] = {Success(200, &UpdateFloatingIPOK::Payload), Listed(400), Listed(404), Listed(409)};
  static const api::Operation op{"UpdateFloatingIP", "PATCH", "/floating_ips/{id}", in, out};
  return api::CallOne<UpdateFloatingIPOK>(client_, op, params);
}

}  // namespace qv::client::floating_ips

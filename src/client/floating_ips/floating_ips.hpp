// Floating IPs of the regional API: reserve, release, read, list and update.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/floating_ip.hpp"

namespace qv::client::floating_ips {

struct CreateFloatingIPParams {
  std::optional<models::FloatingIPPrototype> Body;
  int64_t Generation = 0;
  std::string Version;
};

struct DeleteFloatingIPParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct GetFloatingIPParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct ListFloatingIpsParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};

struct UpdateFloatingIPParams {
  std::optional<models::FloatingIPPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};

struct CreateFloatingIPCreated {
  std::optional<models::FloatingIP> Payload;
};

// 202 or 204: exactly one of the two is present.
using DeleteFloatingIPResult = api::AcceptedOrNoContent;

struct GetFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};

struct ListFloatingIpsOK {
  std::optional<models::FloatingIPCollection> Payload;
};

struct UpdateFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};

class FloatingIpsClient {
 public:
  virtual ~FloatingIpsClient() = default;
  virtual Result<CreateFloatingIPCreated> CreateFloatingIP(CreateFloatingIPParams* params) = 0;
  virtual Result<DeleteFloatingIPResult> DeleteFloatingIP(DeleteFloatingIPParams* params) = 0;
  virtual Result<GetFloatingIPOK> GetFloatingIP(GetFloatingIPParams* params) = 0;
  virtual Result<ListFloatingIpsOK> ListFloatingIps(ListFloatingIpsParams* params) = 0;
  virtual Result<UpdateFloatingIPOK> UpdateFloatingIP(UpdateFloatingIPParams* params) = 0;
};

class Client : public FloatingIpsClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateFloatingIPCreated> CreateFloatingIP(CreateFloatingIPParams* params) override;
  Result<DeleteFloatingIPResult> DeleteFloatingIP(DeleteFloatingIPParams* params) override;
  Result<GetFloatingIPOK> GetFloatingIP(GetFloatingIPParams* params) override;
  Result<ListFloatingIpsOK> ListFloatingIps(ListFloatingIpsParams* params) override;
  Result<UpdateFloatingIPOK> UpdateFloatingIP(UpdateFloatingIPParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::floating_ips

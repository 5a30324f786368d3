// Floating IPs of the regional API: reserve, release, read, list and update. Written as
// the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/floating_ip.hpp"

namespace qv::client::floating_ips {

// A floating IP by its ID: DeleteFloatingIP, GetFloatingIP.
struct FloatingIPParams : api::Params {
  std::string ID;
};
struct CreateFloatingIPParams : api::Params {
  std::optional<models::FloatingIPPrototype> Body;
};
struct ListFloatingIpsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct UpdateFloatingIPParams : api::Params {
  std::optional<models::FloatingIPPatch> Body;
  std::string ID;
};

struct CreateFloatingIPCreated {
  std::optional<models::FloatingIP> Payload;
};
struct GetFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};
struct ListFloatingIpsOK {
  std::optional<models::FloatingIPCollection> Payload;
};
struct UpdateFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateFloatingIPCreated> CreateFloatingIP(CreateFloatingIPParams& params);
  Result<api::AcceptedOrNoContent> DeleteFloatingIP(FloatingIPParams& params);
  Result<GetFloatingIPOK> GetFloatingIP(FloatingIPParams& params);
  Result<ListFloatingIpsOK> ListFloatingIps(ListFloatingIpsParams& params);
  Result<UpdateFloatingIPOK> UpdateFloatingIP(UpdateFloatingIPParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::floating_ips

// The endpoint gateway family of the fake regional API, on top of the store of
// RegionalApi: endpoint gateways (a new one is pending for a few requests, then stable)
// and the reserved IPs bound to them. A reserved IP lives in its subnet's collection
// ("/v1/subnets/:subnet_id/reserved_ips"); binding sets its `target` to the gateway and
// lists it in the gateway's `ips`, unbinding undoes both.
//
// A create binds the reserved IPs its body names (existing ones by ID) or makes them in
// the subnets it names (their addresses from the subnet's block). Refused: a target that
// is neither a service that the platform services offer for endpoint gateways (a search
// item of the catalogue, a content object) nor the one infrastructure service, security
// groups that do not exist (400); a second gateway of the same name or of the same
// target in a VPC (409), a reserved IP bound elsewhere or in another VPC (400), and the
// deletion of a gateway that is still pending (409).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class EndpointGatewaysApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; the three must outlive this object. Without
  // `services` no cloud service can be a target.
  EndpointGatewaysApi(FakeServer& server, RegionalApi& api, const PlatformServices* services = nullptr);

  // Stores a gateway with the keys a reply always has (stable and ok unless it says
  // otherwise; an ID "eg-1", "eg-2", ... when it names none), its `ips` empty. Returns it.
  Json AddGateway(Json gateway);
  // Binds the stored reserved IP `ip_id` to the gateway, as a bind call does.
  void Bind(const std::string& gateway_id, const std::string& ip_id);

 private:
  // A reserved IP, the collection of its subnet and the subnet's VPC.
  struct Found {
    std::string collection;
    Json ip;
    std::string vpc_id;
  };
  Reply Create(const LoggedRequest& req);
  Reply Delete(const LoggedRequest& req);
  Reply ListIps(const LoggedRequest& req);
  Reply IpCall(const LoggedRequest& req);
  std::optional<Reply> CheckCreate(const Json& body) const;
  std::optional<Reply> CheckBindable(const std::string& gateway_id, const std::string& vpc_id,
                                     const std::string& ip_id) const;
  std::optional<Reply> MakeIp(const Json& gateway, const Json& template_ip);
  Json BindIp(const Json& gateway, const std::string& ip_id);
  void UnbindIp(const std::string& gateway_id, const Found& found, bool drop);
  std::optional<Found> FindIp(const std::string& ip_id) const;
  Json Gateway(const std::string& id) const;
  std::string NewID();  // "eg-1", "eg-2", ...

  FakeServer& server_;
  RegionalApi& api_;
  const PlatformServices* services_;
};

}  // namespace qv::fake

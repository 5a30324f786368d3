// The endpoint gateway family of the fake regional API, on top of the store of
// RegionalApi: endpoint gateways (a new one is pending for a few reads, then stable)
// and the reserved IPs bound to them. A reserved IP lives in its subnet's collection
// ("/v1/subnets/:subnet_id/reserved_ips"); binding sets its `target` to the gateway and
// lists it in the gateway's `ips`, unbinding undoes both.
//
// A create binds the reserved IPs its body names (existing ones by ID) or makes them in
// the subnets it names. The conflicts a user meets are refused: a second gateway of the
// same name or of the same target in a VPC (409), a reserved IP bound elsewhere or in
// another VPC (400), and the deletion of a gateway that is still pending (409).
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class EndpointGatewaysApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; both must outlive this object.
  EndpointGatewaysApi(FakeServer& server, RegionalApi& api);

  // Stores a gateway with the keys a reply always has (stable and ok unless it says
  // otherwise; an ID "eg-1", "eg-2", ... when it names none), its `ips` empty. Returns it.
  Json AddGateway(Json gateway);
  // Binds the stored reserved IP `ip_id` to the gateway, as a bind call does.
  void Bind(const std::string& gateway_id, const std::string& ip_id);
  // How many reads a gateway made by a create stays pending (2 at first; 0: at once).
  void SetPendingReads(int reads);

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
  Json MakeIp(const Json& gateway, const Json& template_ip);
  Json BindIp(const Json& gateway, const std::string& ip_id);
  void UnbindIp(const std::string& gateway_id, const Found& found, bool drop);
  std::optional<Found> FindIp(const std::string& ip_id) const;
  Json Gateway(const std::string& id) const;
  std::string NewID();  // "eg-1", "eg-2", ...
  int Next();

  FakeServer& server_;
  RegionalApi& api_;
  std::mutex mu_;
  int pending_reads_ = 2;
  int next_id_ = 1;
};

}  // namespace qv::fake

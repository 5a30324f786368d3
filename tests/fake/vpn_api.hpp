// The VPN families of the fake regional API, on top of the generic collections of
// RegionalApi.
//
// VPN gateways (vpn_gateway_api.cpp): gateways in route mode (a public address and two
// tunnels per connection) or policy mode (the public address only on the members, and
// connections that need local and peer CIDRs), in a subnet that exists, their members'
// private addresses held in it; a new gateway is pending for a few requests. Their
// connections (a non-empty pre-shared key; CIDRs that are blocks), whose local and peer
// CIDRs are added, checked and removed one at a time; a gateway that still has
// connections refuses deletion (409). IKE and IPsec policies, which list the connections
// that use them; a policy in use refuses deletion (409). Names are unique among the
// gateways, the connections of a gateway and the policies of each kind (409).
//
// VPN servers (vpn_server_api.cpp): servers with an entity tag that every change
// renews (a PATCH whose If-Match names another tag gets 412), pending for a few
// requests, in subnets and security groups that exist, with an address held in each
// subnet; a name already taken is a conflict (409). Their clients, which are only seeded
// and can be disconnected and deleted; their routes, one per destination (409 for a
// second; a destination that is no block is refused); and the client configuration, a JSON text of the OpenVPN profile
// (see Profile; 406 when the request accepts neither JSON nor text).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class VpnApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; both must outlive this object.
  VpnApi(FakeServer& server, RegionalApi& api);

  // Stores a settled gateway with what a create adds (mode "route" unless given,
  // members, public address, subnet and resource group references); returns it.
  Json AddGateway(Json gateway);
  // Stores a connection of a stored gateway with what a create adds; returns it, or
  // null when there is no such gateway.
  Json AddConnection(const std::string& gateway_id, Json connection);
  // Stores a settled VPN server with what a create adds; returns it.
  Json AddVpnServer(Json server);
  // Stores a connected client of a stored VPN server; returns it.
  Json AddVpnServerClient(const std::string& server_id, Json client);

  // The entity tag that the server `id` has now.
  std::string ETag(const std::string& id);
  // The OpenVPN profile of the stored `server` (decoded), as its client configuration
  // sends it: `setenv FRIENDLY_NAME "VPN server \"NAME\""`, `auth-user-pass` when
  // users sign in by name, and an inline <ca> block.
  static std::string Profile(const Json& server);

 private:
  // ---- gateways and policies ----
  void GatewayRoutes();
  Reply CreateGateway(const LoggedRequest& req);
  void ConnectionRoutes();
  void CidrRoutes(const std::string& kind);
  Reply CidrCall(const LoggedRequest& req, const std::string& kind);
  void PolicyRoutes(const std::string& kind);
  Json GatewayDefaults(Json gateway);
  // Completes a connection of `gateway` as a create does; the 400 reply when it cannot be made.
  std::optional<Reply> ConnectionDefaults(const Json& gateway, Json& connection);
  // Turns the policy identities a body names into references; the 400 reply for an unknown one.
  std::optional<Reply> LinkPolicies(Json& body) const;
  // The gateway and connection a request names, or the 404 reply.
  std::optional<Reply> FindConnection(const LoggedRequest& req, Json& gateway, Json& connection) const;
  Reply CreatePolicy(const LoggedRequest& req, const std::string& kind);
  Reply CreateConnection(const LoggedRequest& req);
  Reply UpdateConnection(const LoggedRequest& req);
  Reply DeleteConnection(const LoggedRequest& req);
  std::vector<Json> AllConnections() const;
  // Rewrites the `connections` references of every gateway and policy.
  void Relink();

  // ---- VPN servers ----
  void ServerRoutes();
  void ServerItemRoutes();
  Json ServerDefaults(Json server);
  Reply CreateServer(const LoggedRequest& req);
  Reply GetServer(const LoggedRequest& req);
  Reply UpdateServer(const LoggedRequest& req);
  Reply ClientConfiguration(const LoggedRequest& req);
  Reply Disconnect(const LoggedRequest& req);
  Reply CreateServerRoute(const LoggedRequest& req);
  Reply WithETag(Reply reply, const std::string& id);
  void RenewETag(const std::string& id);

  // The 404 reply when the item req.params[param] is not in `collection`.
  RegionalApi::Guard ParentExists(std::string collection, std::string param, std::string what) const;
  // The resource group a create names, as a reference (the account's default without one).
  Json GroupReference(const Json& body) const;

  // Numbers for generated names and addresses: 1, 2, ...
  int Next();

  FakeServer& server_;
  RegionalApi& api_;
  std::mutex mu_;
  std::map<std::string, int> revisions_;  // VPN server id -> revision of its entity tag
  int made_ = 0;
};

}  // namespace qv::fake

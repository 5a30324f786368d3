// The VPN server family of the regional API: VPN servers, the clients connected to a
// server, its routes, and the client configuration text. Written as the VPC client is
// (client/vpc/vpc.hpp), with three departures: GetVpnServer and UpdateVpnServer keep
// the reply's ETag, UpdateVpnServer sends If-Match, and the client configuration is
// kept as the text that came. Every delete and the disconnect are answered with 202
// alone: they return api::AcceptedOrNoContent with Accepted set.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/vpn_server.hpp"
#include "models/vpn_server_client.hpp"
#include "models/vpn_server_route.hpp"

namespace qv::client::vpn_servers {

// ---- Params ----

// A VPN server by its ID: DeleteVpnServer, GetVpnServer, GetVpnServerClientConfiguration.
struct VpnServerParams : api::Params {
  std::string ID;
};
// A client or a route of a VPN server: DeleteVpnServerClient, DisconnectVpnClient,
// GetVpnServerClient, DeleteVpnServerRoute, GetVpnServerRoute.
struct VpnServerItemParams : api::Params {
  std::string ID;
  std::string VpnServerID;
};
// A page of the clients or the routes of a VPN server: ListVpnServerClients,
// ListVpnServerRoutes.
struct ListVpnServerItemsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
  std::string VpnServerID;
};

struct CreateVpnServerParams : api::Params {
  std::optional<models::VPNServerPrototype> Body;
};
struct CreateVpnServerRouteParams : api::Params {
  std::optional<models::VPNServerRoutePrototype> Body;
  std::string VpnServerID;
};
struct ListVpnServersParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
};
// IfMatch, when given, is sent as If-Match, also when empty.
struct UpdateVpnServerParams : api::Params {
  std::optional<std::string> IfMatch;
  std::optional<models::VPNServerPatch> Body;
  std::string ID;
};
struct UpdateVpnServerRouteParams : api::Params {
  std::optional<models::VPNServerRoutePatch> Body;
  std::string ID;
  std::string VpnServerID;
};

// ---- Results ----

struct CreateVpnServerCreated {
  std::optional<models::VPNServer> Payload;
};
struct CreateVpnServerRouteCreated {
  std::optional<models::VPNServerRoute> Payload;
};
// ETag: the reply's entity tag as it came, "" when there was none.
struct GetVpnServerOK {
  std::string ETag;
  std::optional<models::VPNServer> Payload;
};
struct GetVpnServerClientOK {
  std::optional<models::VPNServerClient> Payload;
};
struct GetVpnServerClientConfigurationOK {
  std::optional<models::VPNServerClientConfiguration> Payload;
};
struct GetVpnServerRouteOK {
  std::optional<models::VPNServerRoute> Payload;
};
struct ListVpnServerClientsOK {
  std::optional<models::VPNServerClientCollection> Payload;
};
struct ListVpnServerRoutesOK {
  std::optional<models::VPNServerRouteCollection> Payload;
};
struct ListVpnServersOK {
  std::optional<models::VPNServerCollection> Payload;
};
struct UpdateVpnServerOK {
  std::string ETag;
  std::optional<models::VPNServer> Payload;
};
struct UpdateVpnServerRouteOK {
  std::optional<models::VPNServerRoute> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateVpnServerCreated> CreateVpnServer(CreateVpnServerParams& params);
  Result<CreateVpnServerRouteCreated> CreateVpnServerRoute(CreateVpnServerRouteParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpnServer(VpnServerParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpnServerClient(VpnServerItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpnServerRoute(VpnServerItemParams& params);
  Result<api::AcceptedOrNoContent> DisconnectVpnClient(VpnServerItemParams& params);
  Result<GetVpnServerOK> GetVpnServer(VpnServerParams& params);
  Result<GetVpnServerClientOK> GetVpnServerClient(VpnServerItemParams& params);
  Result<GetVpnServerClientConfigurationOK> GetVpnServerClientConfiguration(VpnServerParams& params);
  Result<GetVpnServerRouteOK> GetVpnServerRoute(VpnServerItemParams& params);
  Result<ListVpnServerClientsOK> ListVpnServerClients(ListVpnServerItemsParams& params);
  Result<ListVpnServerRoutesOK> ListVpnServerRoutes(ListVpnServerItemsParams& params);
  Result<ListVpnServersOK> ListVpnServers(ListVpnServersParams& params);
  Result<UpdateVpnServerOK> UpdateVpnServer(UpdateVpnServerParams& params);
  Result<UpdateVpnServerRouteOK> UpdateVpnServerRoute(UpdateVpnServerRouteParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::vpn_servers

// The VPN gateway command family: the command object that carries every command of the
// `vpn-gateway` tree. Actions read their options, call the client and hand the records
// to the printers of display.hpp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/params.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::vpn_gateways {
class Client;
struct ConnectionCidrParams;
}  // namespace qv::client::vpn_gateways

namespace qv::client::subnets {
class Client;
}
namespace qv::commands::vpc {
class Vpcs;
}
namespace qv::models {
struct Route;
struct VPNGateway;
}  // namespace qv::models

namespace qv::commands::vpn_gateways {

using plugin::cli::InvocationContext;

class VPNGateway {
 public:
  VPNGateway(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~VPNGateway();

  // gateways.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // connections.cpp
  Result<void> ConnectionsList(InvocationContext& ctx);
  Result<void> ConnectionsGet(InvocationContext& ctx);
  Result<void> ConnectionsCreate(InvocationContext& ctx);
  Result<void> ConnectionsSet(InvocationContext& ctx);
  Result<void> ConnectionsDelete(InvocationContext& ctx);

  // cidrs.cpp
  Result<void> LocalCIDRAdd(InvocationContext& ctx);
  Result<void> LocalCIDRRemove(InvocationContext& ctx);
  Result<void> PeerCIDRAdd(InvocationContext& ctx);
  Result<void> PeerCIDRRemove(InvocationContext& ctx);

 private:
  // getVPNGatwayIDs: the gateway input (positional VPN_GATEWAY_ID, --id or -n).
  Result<common::InputValues> GetVPNGatewayIDs(InvocationContext& ctx, bool slice);
  // getVPNGatwayID: the one gateway of the invocation.
  Result<std::string> GetVPNGatewayID(InvocationContext& ctx);
  // getVPNAndConnIDs: the gateway (VPN_GATEWAY_ID, --vpn-id or --vpn-name), then its
  // connections (CONNECTION_ID, --id or -n, looked up among the gateway's).
  Result<common::InputValues> GetVPNAndConnIDs(InvocationContext& ctx, bool slice);
  // getCIDRArgs: the gateway, the connection (looked up among the gateway's) and the
  // prefix address and length, each taken as typed.
  Result<client::vpn_gateways::ConnectionCidrParams> GetCIDRArgs(InvocationContext& ctx);
  // The fields of a CIDR command's progress line.
  plugin::Fields CidrProgressFields(const client::vpn_gateways::ConnectionCidrParams& cidr);
  // getRoutes: the routes of the gateway's VPC whose next hop is the connection; none
  // when the gateway is not a route-mode one. A read that fails gives the text that
  // says which, unreported.
  Result<std::optional<std::vector<std::optional<models::Route>>>> GetRoutes(const models::VPNGateway& gateway,
                                                                             const std::string& connection_id);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::vpn_gateways::Client> client_;
  std::unique_ptr<client::subnets::Client> subnet_client_;
  std::unique_ptr<vpc::Vpcs> vpc_command_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::vpn_gateways

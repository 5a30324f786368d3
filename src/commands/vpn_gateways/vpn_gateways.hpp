// The VPN gateway command family: the command object that carries every command of the
// `vpn-gateway` tree. Actions read their options, call the client and hand the records
// to the printers of display.hpp.
#pragma once

#include <memory>
#include <string>

#include "commands/common/params.hpp"
#include "plugin/cli/cli.hpp"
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
}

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

 private:
  // getVPNGatwayIDs: the gateway input (positional VPN_GATEWAY_ID, --id or -n).
  Result<common::InputValues> GetVPNGatewayIDs(InvocationContext& ctx, bool slice);
  // getVPNGatwayID: the one gateway of the invocation.
  Result<std::string> GetVPNGatewayID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::vpn_gateways::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::vpn_gateways

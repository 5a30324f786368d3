// The VPN server command family: the command object that carries every command of the
// `vpn-server` tree (servers, their client configuration, clients and routes). Actions
// read their inputs, call the client and hand the records to the printers of display.hpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
namespace qv::client::vpn_servers {
class Client;
}

namespace qv::commands::vpn_servers {

using plugin::cli::InvocationContext;


class VPNServer {
 public:
  VPNServer(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~VPNServer();

  // server_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  Result<void> ClientConfiguration(InvocationContext& ctx);

  // item_commands.cpp
  Result<void> ListClient(InvocationContext& ctx);
  Result<void> GetClient(InvocationContext& ctx);
  Result<void> DeleteClient(InvocationContext& ctx);
  Result<void> DisConnectClient(InvocationContext& ctx);
  Result<void> ListRoute(InvocationContext& ctx);
  Result<void> GetRoute(InvocationContext& ctx);
  Result<void> CreateRoute(InvocationContext& ctx);
  Result<void> SetRoute(InvocationContext& ctx);
  Result<void> DeleteRoute(InvocationContext& ctx);

 private:
  // The VPN_SERVER_ID input (--id / -n): one value, or every value when `slice`.
  Result<std::vector<std::string>> GetVPNServerIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetVPNServerID(InvocationContext& ctx);
  // The server (--vpn-server-id / --vpn-server-name) and then a client or a route of it
  // (kind 47 or 46): the server's ID first, then the item's IDs (one unless `slice`).
  Result<std::vector<std::vector<std::string>>> GetServerAndItemIDs(InvocationContext& ctx, int kind,
                                                                    const std::string& arg_name,
                                                                    const std::string& name_flag, bool slice);
  // A delete flow over the items of one server: clients, routes, or disconnections.
  Result<void> DeleteItems(InvocationContext& ctx, int kind, const std::string& arg_name, const std::string& name_flag,
                           const struct ItemDeletion& deletion);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::vpn_servers::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::vpn_servers

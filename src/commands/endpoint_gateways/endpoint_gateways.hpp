// The endpoint gateway command family: the command object that carries every command
// of the `endpoint-gateway` tree, and the views of a gateway and its reserved IPs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
namespace qv::client::endpoint_gateways {
class Client;
}
namespace qv::models {
struct EndpointGateway;
struct ReservedIP;
}  // namespace qv::models

namespace qv::commands::endpoint_gateways {

using plugin::cli::InvocationContext;

// The outcome of one reserved-IP fetch: the IPs read (ignored on error) and the error.
struct IpsResult {
  std::vector<std::optional<models::ReservedIP>> List;
  std::optional<qv::Error> Error;
};

class EndpointGateway {
 public:
  EndpointGateway(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~EndpointGateway();

  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Every reserved IP bound to the gateway, all pages.
  IpsResult FetchIps(const std::string& gateway_id);

 private:
  Result<common::InputValues> GetEndpointGatewayIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetEndpointGatewayID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::endpoint_gateways::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

// The key/value view of a gateway, in list mode or get mode.
void PrintEndpointGateway(sdk::terminal::UI& ui, const models::EndpointGateway& gateway, bool list_mode);
// The reserved-IP table, "-" for none.
std::string PrintIPs(const std::vector<std::optional<models::ReservedIP>>& ips);

}  // namespace qv::commands::endpoint_gateways

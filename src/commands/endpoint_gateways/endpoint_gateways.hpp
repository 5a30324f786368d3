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
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  // The reserved-ip subgroup.
  Result<void> BindIP(InvocationContext& ctx);
  Result<void> UnbindIP(InvocationContext& ctx);
  // The target subgroup: what a gateway can be created for.
  Result<void> ListTargets(InvocationContext& ctx);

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

// One entry of the target listing; JSON leaves out every empty member.
struct ServiceTarget {
  std::string ParentID = {};
  std::string CRN = {};
  std::string Name = {};
  std::string ResourceType = {};
  std::string EndpointType = {};
  std::vector<std::string> FQDNs = {};
  std::string Location = {};
};

// The key/value view of a gateway, in list mode or get mode.
void PrintEndpointGateway(sdk::terminal::UI& ui, const models::EndpointGateway& gateway, bool list_mode);
// The reserved-IP table, "-" for none.
std::string PrintIPs(const std::vector<std::optional<models::ReservedIP>>& ips);
// One target as a key/value view, with the rows its entry has.
void PrintTargetItem(sdk::terminal::UI& ui, const ServiceTarget& target);
// The targets as a JSON list.
Result<void> WriteTargetsJSON(const std::vector<ServiceTarget>& targets, sdk::terminal::UI& ui);

}  // namespace qv::commands::endpoint_gateways

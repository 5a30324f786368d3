// The IKE policy command family: the command object that carries every command of the
// `ike-policy` tree. Actions read their options, call the client and hand the records
// to the printers of display.hpp.
#pragma once

#include "commands/vpn_gateways/policies.hpp"
#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::commands::ike_policies {

using plugin::cli::InvocationContext;

class IKE : vpn_gateways::PolicyCommand {
 public:
  IKE(sdk::terminal::UI& ui, sdk::context::PluginContext& context);

  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  Result<void> ConnectionsList(InvocationContext& ctx);
};

}  // namespace qv::commands::ike_policies

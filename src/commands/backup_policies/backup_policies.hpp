// The backup policy command family: the command object that carries every command of
// the `backup-policy` tree, its `plan` subgroup included. Actions read their options,
// call the client and hand the records to the printers of display.hpp.
#pragma once

#include <memory>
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
namespace qv::client::backup_policies {
class Client;
}

namespace qv::commands::backup_policies {

using plugin::cli::InvocationContext;

// The command object (named after the API record it serves, in its own namespace).
class Policy {
 public:
  Policy(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Policy();

  // policies.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // plans.cpp
  Result<void> ListPlans(InvocationContext& ctx);
  Result<void> GetPlan(InvocationContext& ctx);
  Result<void> CreatePlan(InvocationContext& ctx);
  Result<void> SetPlan(InvocationContext& ctx);
  Result<void> DeletePlan(InvocationContext& ctx);

 private:
  // getPolicyIDs: the POLICY_ID input (positional, --id or -n), one or several.
  Result<common::InputValues> GetPolicyIDs(InvocationContext& ctx, bool slice);
  // getPolicyID: the one policy of the invocation.
  Result<std::string> GetPolicyID(InvocationContext& ctx);
  // getPolicyAndPlanIDs: the policy (positional, --policy-id or --policy-name), then
  // its plans (positional, --id or -n, looked up inside the policy).
  Result<common::InputValues> GetPolicyAndPlanIDs(InvocationContext& ctx, bool slice);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::backup_policies::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::backup_policies

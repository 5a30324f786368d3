/*
 * Builds the command object and the input resolvers that its actions share. The constructor makes
 * the backup policy client from the plugin context and keeps the core config, which the actions
 * pass to ProgressFields for their progress messages. GetPolicyIDs and GetPolicyAndPlanIDs hand
 * input specs to common::ResolveInputs, which returns one value list per spec, in spec order.
 * GetPolicyID narrows the first of those lists to a single string.
 */
#include "commands/backup_policies/backup_policies.hpp"

#include "api/services/platform.hpp"
#include "client/backup_policies/backup_policies.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"

namespace qv::commands::backup_policies {

Policy::Policy(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::backup_policies::Client>(common::NewBackupPolicyClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defined here and not in the header because the header only forward-declares Client, and
// unique_ptr needs the complete type to destroy it.
Policy::~Policy() = default;

Result<common::InputValues> Policy::GetPolicyIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kBackupPolicy,
                                 .ArgName = "POLICY_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> Policy::GetPolicyID(InvocationContext& ctx) {
  auto values = GetPolicyIDs(ctx, false);
  if (!values) return Fail(values.error());
  // Takes the first value of the first input set. A successful GetPolicyIDs must carry at least
  // one value, since front() on an empty vector is undefined.
  return values->front().front();
}

// The policy spec comes first, so callers read index 0 as the policy and index 1 as its plans.
// Only the plan input can be a slice, which lets a delete name several plans of one policy.
Result<common::InputValues> Policy::GetPolicyAndPlanIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kBackupPolicy,
                                 .ArgName = "POLICY_ID",
                                 .IDFlag = "policy-id",
                                 .NameFlag = "policy-name"},
                                {.ResourceType = common::kBackupPolicyPlan,
                                 .ArgName = "PLAN_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

}  // namespace qv::commands::backup_policies

// The printers of the backup policy family: the policy table and key/value view, and
// the plan table and key/value view. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/backup_policy.hpp"
#include "models/backup_policy_plan.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::backup_policies {

using sdk::terminal::UI;
using PolicyList = std::vector<std::optional<models::Policy>>;
using PlanList = std::vector<std::optional<models::PolicyPlan>>;

// policiesSortByName and plansSortByName: by name in bytes, named ones first, then by ID.
bool PolicyBefore(const std::optional<models::Policy>& a, const std::optional<models::Policy>& b);
bool PlanBefore(const std::optional<models::PolicyPlan>& a, const std::optional<models::PolicyPlan>& b);

// PrintPolicies: one row per policy, in the given order.
void PrintPolicies(UI& ui, const PolicyList& policies);
void PrintPolicy(UI& ui, const models::Policy& policy);
// PrintPolicyPlans: one row per plan, in the given order.
void PrintPolicyPlans(UI& ui, const PlanList& plans);
void PrintPlan(UI& ui, const models::PolicyPlan& plan);

}  // namespace qv::commands::backup_policies

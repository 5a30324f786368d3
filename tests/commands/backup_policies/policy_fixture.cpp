/*
 * Sets up the backup policy cases on top of the share fixture and seeds the fake's backup policy
 * records. SetUp turns the feature on in the home's environment and clears the policy collection,
 * and RunCases wraps each case's seed so that the clearing is repeated before it. AddPolicy and
 * AddPlan build default records, merge the caller's extra members over them and store them through
 * api_. AddPlan also links each plan into its policy's record.
 */
#include "commands/backup_policies/policy_fixture.hpp"

namespace qv::e2e {

void BackupPolicyE2E::SetUp() {
  ShareE2E::SetUp();
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BACKUP_POLICY", "true");
  ClearParents(api_, "/v1/backup_policies", "plans");
}

void BackupPolicyE2E::RunCases(const std::vector<Case>& cases) {
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      ClearParents(api_, "/v1/backup_policies", "plans");
      if (seed) seed();
    };
  ShareE2E::RunCases(fresh);
}

nlohmann::json BackupPolicyE2E::AddPolicy(const std::string& id, const std::string& name, const std::string& group,
                                          const nlohmann::json& extra) {
  nlohmann::json rg = {{"id", group}};
  if (group == "rg-e2e") rg["name"] = "Default";
  nlohmann::json policy = {{"id", id},
                           {"backup_resource", {"volume"}},
                           {"lifecycle_state", "stable"},
                           {"plans", nlohmann::json::array()},
                           {"resource_backup_tags", {"env:prod"}},
                           {"resource_group", rg},
                           {"resource_type", "backup_policy"}};
  if (!name.empty()) policy["name"] = name;
  // Under merge_patch, a null member deletes a key and an array replaces the default whole, so
  // {"resource_group": {"name": null}} removes the Default name set above.
  if (extra.is_object()) policy.merge_patch(extra);
  return api_.Seed("/v1/backup_policies", policy);
}

nlohmann::json BackupPolicyE2E::AddPlan(const std::string& policy, const std::string& id, const std::string& name,
                                        const nlohmann::json& extra) {
  nlohmann::json plan = {{"id", id},
                         {"active", true},
                         {"lifecycle_state", "stable"},
                         {"propagate_resource_backup_tags", false},
                         {"resource_type", "backup_policy_plan"},
                         {"retention", {{"delete_after_days", 30}}},
                         {"trigger", {{"frequency", "daily"}, {"start_time", "01:00"}}}};
  if (!name.empty()) plan["name"] = name;
  if (extra.is_object()) plan.merge_patch(extra);
  nlohmann::json stored = api_.Seed("/v1/backup_policies/" + policy + "/plans", plan);
  api_.Update("/v1/backup_policies", policy, [&](nlohmann::json& p) {
    nlohmann::json ref = {{"id", id}};
    // A nameless plan gets a reference without a name, which the views show as "-".
    if (stored.contains("name")) ref["name"] = stored["name"];
    p["plans"].push_back(ref);
  });
  return stored;
}

}  // namespace qv::e2e

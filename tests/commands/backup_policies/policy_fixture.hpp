// The fixture of the backup policy family's end-to-end cases: the file share family's
// fixture (the fake with its storage families, a logged-in home, the case runner) with
// BACKUP_POLICY on and no policy left from the case before.
#pragma once

#include <string>

#include "commands/shares/share_fixture.hpp"

namespace qv::e2e {

class BackupPolicyE2E : public ShareE2E {
 protected:
  void SetUp() override;
  void RunCases(const std::vector<Case>& cases);

  // A stable policy of volumes tagged "env:prod" in group `group` (named "Default" for
  // rg-e2e, else nameless), with no plans; `extra` members are merged in.
  nlohmann::json AddPolicy(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                           const nlohmann::json& extra = {});
  // A stable active plan of policy `policy`, daily at 01:00 and kept 30 days; the policy
  // names it. `extra` members are merged in (null removes one).
  nlohmann::json AddPlan(const std::string& policy, const std::string& id, const std::string& name,
                         const nlohmann::json& extra = {});
};

}  // namespace qv::e2e

// Backup policies of the regional API and the plans under each policy. Written as the
// VPC family client is (client/vpc/vpc.hpp). The two deletes answer 202 with the record
// being deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/backup_policy.hpp"
#include "models/backup_policy_plan.hpp"

namespace qv::client::backup_policies {

// ---- Params ----

// A backup policy by its ID: DeleteBackupPolicy, GetBackupPolicy.
struct BackupPolicyParams : api::Params {
  std::string ID;
};
// A plan of a backup policy: DeleteBackupPolicyPlan, GetBackupPolicyPlan.
struct BackupPolicyPlanParams : api::Params {
  std::string BackupPolicyID;
  std::string ID;
};

struct CreateBackupPolicyParams : api::Params {
  std::optional<models::PolicyPrototype> Body;
};
struct CreateBackupPolicyPlanParams : api::Params {
  std::string BackupPolicyID;
  std::optional<models::PolicyPlanPrototype> Body;
};
struct ListBackupPoliciesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
  std::optional<std::string> Tag;
};
// Not paged: one reply holds all the plans of the policy.
struct ListBackupPolicyPlansParams : api::Params {
  std::string BackupPolicyID;
  std::optional<std::string> Name;
};
struct UpdateBackupPolicyParams : api::Params {
  std::optional<models::PolicyPatch> Body;
  std::string ID;
};
struct UpdateBackupPolicyPlanParams : api::Params {
  std::string BackupPolicyID;
  std::optional<models::PolicyPlanPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateBackupPolicyCreated {
  std::optional<models::Policy> Payload;
};
struct CreateBackupPolicyPlanCreated {
  std::optional<models::PolicyPlan> Payload;
};
struct DeleteBackupPolicyAccepted {
  std::optional<models::Policy> Payload;
};
struct DeleteBackupPolicyPlanAccepted {
  std::optional<models::PolicyPlan> Payload;
};
struct GetBackupPolicyOK {
  std::optional<models::Policy> Payload;
};
struct GetBackupPolicyPlanOK {
  std::optional<models::PolicyPlan> Payload;
};
struct ListBackupPoliciesOK {
  std::optional<models::PolicyCollection> Payload;
};
struct ListBackupPolicyPlansOK {
  std::optional<models::PolicyPlanCollection> Payload;
};
struct UpdateBackupPolicyOK {
  std::optional<models::Policy> Payload;
};
struct UpdateBackupPolicyPlanOK {
  std::optional<models::PolicyPlan> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateBackupPolicyCreated> CreateBackupPolicy(CreateBackupPolicyParams& params);
  Result<CreateBackupPolicyPlanCreated> CreateBackupPolicyPlan(CreateBackupPolicyPlanParams& params);
  Result<DeleteBackupPolicyAccepted> DeleteBackupPolicy(BackupPolicyParams& params);
  Result<DeleteBackupPolicyPlanAccepted> DeleteBackupPolicyPlan(BackupPolicyPlanParams& params);
  Result<GetBackupPolicyOK> GetBackupPolicy(BackupPolicyParams& params);
  Result<GetBackupPolicyPlanOK> GetBackupPolicyPlan(BackupPolicyPlanParams& params);
  Result<ListBackupPoliciesOK> ListBackupPolicies(ListBackupPoliciesParams& params);
  Result<ListBackupPolicyPlansOK> ListBackupPolicyPlans(ListBackupPolicyPlansParams& params);
  Result<UpdateBackupPolicyOK> UpdateBackupPolicy(UpdateBackupPolicyParams& params);
  Result<UpdateBackupPolicyPlanOK> UpdateBackupPolicyPlan(UpdateBackupPolicyPlanParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::backup_policies

// Backup policies: which resources, found by their tags, get backups by the policy's
// plans; the policy as replies give it, its list page, and its create and update bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/backup_policy_plan.hpp"
#include "models/composite_page_link.hpp"

namespace qv::models {

struct Policy {
  std::optional<std::vector<std::string>> BackupResource;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<PolicyPlanReference>>> Plans;
  std::optional<std::vector<TagItems>> ResourceBackupTags;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using PolicyCollectionFirst = CompositePageLink;
using PolicyCollectionNext = CompositePageLink;

// limit and total_count are the page's own integers: absent differs from 0.
struct PolicyCollection {
  std::optional<std::vector<std::optional<Policy>>> BackupPolicies;
  std::optional<PolicyCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<PolicyCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

struct PolicyPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct PolicyPrototype {
  std::optional<std::vector<std::string>> BackupResource;
  std::string Name;
  PolicyPlanPrototypeArray Plans;
  std::optional<std::vector<TagItems>> ResourceBackupTags;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

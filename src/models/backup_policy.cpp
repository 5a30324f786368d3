/*
 * Gives the api layer the key tables of the four backup-policy records. Each table is built once
 * in a function-local static and returned by reference from Info(), and its fields are constructed
 * before the RecordInfo that is made from them. Keys run alphabetically and each carries a Holding
 * mode. The same key can change mode from one record to another: name is kRequired in Policy but
 * kOmitEmpty in PolicyPatch and PolicyPrototype.
 */
#include "models/backup_policy.hpp"

namespace qv::models {

using enum api::Holding;

// lifecycle_state is the one kAlways key of Policy, and its member is a plain api::LifecycleState
// rather than an optional.
const api::RecordInfo& Policy::Info() {
  static const api::Field fields[] = {
      {"backup_resource", &Policy::BackupResource, kRequired},
      {"created_at", &Policy::CreatedAt, kRequired},
      {"crn", &Policy::Crn, kRequired},
      {"href", &Policy::Href, kRequired},
      {"id", &Policy::ID, kRequired},
      {"lifecycle_state", &Policy::LifecycleState, kAlways},
      {"name", &Policy::Name, kRequired},
      {"plans", &Policy::Plans, kRequired},
      {"resource_backup_tags", &Policy::ResourceBackupTags, kRequired},
      {"resource_group", &Policy::ResourceGroup, kRequired},
      {"resource_type", &Policy::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"Policy", fields};
  return info;
}

// limit and total_count are kRequired here over std::optional<int32_t> members, unlike the kAlways
// limit of AddressPrefixCollection.
const api::RecordInfo& PolicyCollection::Info() {
  static const api::Field fields[] = {
      {"backup_policies", &PolicyCollection::BackupPolicies, kRequired},
      {"first", &PolicyCollection::First, kRequired},
      {"limit", &PolicyCollection::Limit, kRequired},
      {"next", &PolicyCollection::Next, kOmitAbsent},
      {"total_count", &PolicyCollection::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"PolicyCollection", fields};
  return info;
}

const api::RecordInfo& PolicyPatch::Info() {
  static const api::Field fields[] = {{"name", &PolicyPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"PolicyPatch", fields};
  return info;
}

// plans is kOmitEmpty over the non-optional PolicyPlanPrototypeArray, while resource_group is
// kOmitAbsent over an optional identity.
const api::RecordInfo& PolicyPrototype::Info() {
  static const api::Field fields[] = {
      {"backup_resource", &PolicyPrototype::BackupResource, kRequired},
      {"name", &PolicyPrototype::Name, kOmitEmpty},
      {"plans", &PolicyPrototype::Plans, kOmitEmpty},
      {"resource_backup_tags", &PolicyPrototype::ResourceBackupTags, kRequired},
      {"resource_group", &PolicyPrototype::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"PolicyPrototype", fields};
  return info;
}

}  // namespace qv::models

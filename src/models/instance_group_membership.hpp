// The memberships of an instance group: one member instance each, its list page and its
// update body. How an instance names its membership is in
// instance_group_membership_reference_instance_context.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_reference.hpp"
#include "models/instance_template_reference.hpp"
#include "models/load_balancer_pool_member.hpp"

namespace qv::models {

struct InstanceGroupMembership {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<bool> DeleteInstanceOnMembershipDelete;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceReference> Instance;
  std::optional<InstanceTemplateReference> InstanceTemplate;
  std::optional<std::string> Name;
  std::optional<LoadBalancerPoolMemberReference> PoolMember;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

using InstanceGroupMembershipCollectionFirst = api::PageLink;
using InstanceGroupMembershipCollectionNext = api::PageLink;

struct InstanceGroupMembershipCollection {
  std::optional<InstanceGroupMembershipCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<std::vector<std::optional<InstanceGroupMembership>>> Memberships;
  std::optional<InstanceGroupMembershipCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// The delete flag is sent whenever set, false included.
struct InstanceGroupMembershipPatch {
  std::optional<bool> DeleteInstanceOnMembershipDelete;
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

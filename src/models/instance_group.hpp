// Instance groups: the group, its list page, its create and update bodies, and how a
// group names its managers. How other records name a group is in
// instance_group_reference.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_template_identity.hpp"
#include "models/instance_template_reference.hpp"
#include "models/load_balancer.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/subnet.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"

namespace qv::models {

struct InstanceGroupManagerReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// application_port 0 stands for no port and is not written.
struct InstanceGroup {
  int64_t ApplicationPort = 0;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceTemplateReference> InstanceTemplate;
  std::optional<LoadBalancerPoolReference> LoadBalancerPool;
  std::optional<std::vector<std::optional<InstanceGroupManagerReference>>> Managers;
  std::optional<int64_t> MembershipCount;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<SubnetReference>>> Subnets;
  std::optional<VPCReference> Vpc;
  static const api::RecordInfo& Info();
};

using InstanceGroupCollectionFirst = api::PageLink;
using InstanceGroupCollectionNext = api::PageLink;

struct InstanceGroupCollection {
  std::optional<InstanceGroupCollectionFirst> First;
  std::optional<std::vector<std::optional<InstanceGroup>>> InstanceGroups;
  api::Limit Limit = 0;
  std::optional<InstanceGroupCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// membership_count is sent whenever set, 0 included; an empty subnet list is not sent.
struct InstanceGroupPatch {
  int64_t ApplicationPort = 0;
  std::optional<InstanceTemplateIdentityByID> InstanceTemplate;
  std::optional<LoadBalancerIdentityByID> LoadBalancer;
  std::optional<LoadBalancerPoolIdentity> LoadBalancerPool;
  std::optional<int64_t> MembershipCount;
  std::string Name;
  SubnetArray Subnets;
  static const api::RecordInfo& Info();
};

// subnets is always written, an empty list as [].
struct InstanceGroupPrototype {
  int64_t ApplicationPort = 0;
  std::optional<InstanceTemplateIdentityByID> InstanceTemplate;
  std::optional<LoadBalancerIdentityByID> LoadBalancer;
  std::optional<LoadBalancerPoolIdentity> LoadBalancerPool;
  std::optional<int64_t> MembershipCount;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<std::vector<std::optional<SubnetIdentity>>> Subnets;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

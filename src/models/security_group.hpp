// Security groups: a VPC's set of rules applied to the network interfaces and
// other targets bound to it. Rules are in security_group_rule.hpp, targets in
// security_group_target.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/network_interface_refs.hpp"
#include "models/security_group_rule.hpp"
#include "models/security_group_target.hpp"
#include "models/vpc.hpp"

namespace qv::models {

// Every key is always written; `targets` is the only one the schema does not require.
struct SecurityGroup {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<NetworkInterfaceReference>>> NetworkInterfaces;
  std::optional<api::ResourceReference> ResourceGroup;
  std::optional<std::vector<std::optional<SecurityGroupRule>>> Rules;
  std::optional<std::vector<std::optional<SecurityGroupTargetReference>>> Targets;
  std::optional<api::ResourceReference> Vpc;
  static const api::RecordInfo& Info();
};

using SecurityGroupCollectionFirst = api::PageLink;
using SecurityGroupCollectionNext = api::PageLink;

// Here `first` and `limit` are left out when not set.
struct SecurityGroupCollection {
  std::optional<SecurityGroupCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<SecurityGroupCollectionNext> Next;
  std::optional<std::vector<std::optional<SecurityGroup>>> SecurityGroups;
  static const api::RecordInfo& Info();
};

using SecurityGroupIdentity = api::Identity;
using SecurityGroupIdentityArray = std::vector<std::optional<SecurityGroupIdentity>>;

struct SecurityGroupPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct SecurityGroupPrototype {
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  SecurityGroupRulesArray Rules;
  std::optional<VPCIdentity> Vpc;
  static const api::RecordInfo& Info();
};

struct SecurityGroupReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

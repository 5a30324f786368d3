// VPC records: the VPC, its list page, its create and update bodies, the records
// that name a VPC, and the default security group of a VPC.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/security_group_rule.hpp"

namespace qv::models {

// One service endpoint source address of a VPC; its shape is not fixed by the API,
// so it is kept as decoded.
using VPCCSESourceIP = json::Value;

struct VPC {
  std::optional<bool> ClassicAccess;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::vector<VPCCSESourceIP>> CseSourceIps;
  std::optional<api::ResourceReference> DefaultNetworkACL;
  std::optional<api::ResourceReference> DefaultRoutingTable;
  std::optional<api::ResourceReference> DefaultSecurityGroup;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

// The page links and identities of the API have the shared one-member forms.
using VPCCollectionFirst = api::PageLink;
using VPCCollectionNext = api::PageLink;
using VPCIdentity = api::Identity;

struct VPCCollection {
  std::optional<VPCCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<VPCCollectionNext> Next;
  std::optional<std::vector<std::optional<VPC>>> Vpcs;
  static const api::RecordInfo& Info();
};

struct VPCPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// classic_access is sent only when true; address_prefix_management whenever set.
struct VPCPrototype {
  std::optional<std::string> AddressPrefixManagement;
  bool ClassicAccess = false;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

struct VPCReference {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// The default security group of a VPC, narrower than a security group.
struct DefaultSecurityGroup {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<SecurityGroupRule>>> Rules;
  std::optional<api::ResourceReference> Vpc;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

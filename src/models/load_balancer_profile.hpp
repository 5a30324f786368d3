// Load balancer profiles: the kinds of load balancer, with the features each supports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// The kinds of logging a profile supports.
struct LoadBalancerProfileLoggingSupported {
  std::optional<std::string> Type;
  std::optional<std::vector<std::string>> Value;
  static const api::RecordInfo& Info();
};

// Whether a profile supports security groups; a false value is left out.
struct LoadBalancerProfileSecurityGroupSupported {
  std::optional<std::string> Type;
  bool Value = false;
  static const api::RecordInfo& Info();
};

// The API names the security group support under a singular and a plural key, with
// records of the same shape.
using LoadBalancerProfileSecurityGroupsSupported = LoadBalancerProfileSecurityGroupSupported;

struct LoadBalancerProfile {
  std::optional<std::string> Family;
  std::optional<std::string> Href;
  std::optional<LoadBalancerProfileLoggingSupported> LoggingSupported;
  std::optional<std::string> Name;
  std::optional<LoadBalancerProfileSecurityGroupSupported> SecurityGroupSupported;
  std::optional<LoadBalancerProfileSecurityGroupsSupported> SecurityGroupsSupported;
  static const api::RecordInfo& Info();
};

// Plain page links, unlike those of the load balancer list.
using LoadBalancerProfileCollectionFirst = api::PageLink;
using LoadBalancerProfileCollectionNext = api::PageLink;

struct LoadBalancerProfileCollection {
  std::optional<LoadBalancerProfileCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<LoadBalancerProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<LoadBalancerProfile>>> Profiles;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// A profile named by its name in a load balancer create body.
struct LoadBalancerProfileIdentity {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct LoadBalancerProfileReference {
  std::optional<std::string> Family;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

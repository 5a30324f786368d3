// Load balancers: the balancer itself, its list page with the page links of its own
// shape, its create and update bodies, its logging settings and its statistics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/load_balancer_listener.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/load_balancer_profile.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

// Data path logging: always written, true or false.
struct LoadBalancerLoggingDatapath {
  bool Active = false;
  static const api::RecordInfo& Info();
};

struct LoadBalancerLogging {
  std::optional<LoadBalancerLoggingDatapath> Datapath;
  static const api::RecordInfo& Info();
};

// Whether security groups can be attached comes under two keys, written before and
// after `security_groups`; neither is derived from the other.
struct LoadBalancer {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Hostname;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<bool> IsPublic;
  std::optional<std::vector<std::optional<LoadBalancerListenerReference>>> Listeners;
  std::optional<LoadBalancerLogging> Logging;
  std::optional<std::string> Name;
  std::optional<std::string> OperatingStatus;
  std::optional<std::vector<std::optional<LoadBalancerPoolReference>>> Pools;
  std::optional<std::vector<std::optional<api::IP>>> PrivateIps;
  std::optional<LoadBalancerProfileReference> Profile;
  std::optional<std::string> ProvisioningStatus;
  std::optional<std::vector<std::optional<api::IP>>> PublicIps;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<bool> SecurityGroupSupported;
  std::optional<std::vector<std::optional<SecurityGroupReference>>> SecurityGroups;
  std::optional<bool> SecurityGroupsSupported;
  std::optional<std::vector<std::optional<SubnetReference>>> Subnets;
  static const api::RecordInfo& Info();
};

// A page link of the load balancer list: the typed link and a generic `href` of its
// own, written as one object with "href" twice once read from a reply. Callers follow
// the generic Href.
struct LoadBalancerCollectionFirst : api::PageLink {
  json::Value Href;
  static const api::RecordInfo& Info();
};

using LoadBalancerCollectionNext = LoadBalancerCollectionFirst;

// limit and total_count are held so that absence differs from 0.
struct LoadBalancerCollection {
  std::optional<LoadBalancerCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<std::vector<std::optional<LoadBalancer>>> LoadBalancers;
  std::optional<LoadBalancerCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

struct LoadBalancerPrototype {
  std::optional<bool> IsPublic;
  LoadBalancerListenerArray Listeners;
  std::optional<LoadBalancerLogging> Logging;
  std::string Name;
  LoadBalancerPoolArray Pools;
  std::optional<LoadBalancerProfileIdentity> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<std::vector<std::optional<SubnetIdentity>>> Subnets;
  static const api::RecordInfo& Info();
};

// data_log is sent whenever set, false included.
struct LoadBalancerPatch {
  std::optional<bool> DataLog;
  std::optional<LoadBalancerLogging> Logging;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct LoadBalancerStatistics {
  std::optional<int64_t> ActiveConnections;
  std::optional<float> ConnectionRate;
  std::optional<int64_t> DataProcessedThisMonth;
  std::optional<float> Throughput;
  static const api::RecordInfo& Info();
};

// A load balancer named by its ID in the bodies of other families (instance groups).
using LoadBalancerIdentityByID = api::Identity;

}  // namespace qv::models

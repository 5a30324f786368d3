// The pools of a load balancer: the pool, its create and update bodies, its health
// monitor and session persistence, its list, and the three ways other records name a
// pool (by ID, by name, by reference).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_group_reference.hpp"
#include "models/load_balancer_pool_member.hpp"

namespace qv::models {

// A TCP or UDP port number.
using TCPUDPPort = int64_t;

// The health monitor of a pool; an update of it carries the same four required keys.
// A port of 0 is no port: the checks use the members' ports.
struct LoadBalancerPoolHealthMonitorTemplate {
  std::optional<int64_t> Delay;
  std::optional<int64_t> MaxRetries;
  TCPUDPPort Port = 0;
  std::optional<int64_t> Timeout;
  std::optional<std::string> Type;
  std::string URLPath;
  static const api::RecordInfo& Info();
};

using LoadBalancerPoolHealthMonitorPatch = LoadBalancerPoolHealthMonitorTemplate;

struct LoadBalancerPoolSessionPersistence {
  std::string CookieName;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

using LoadBalancerPoolSessionPersistencePrototype = LoadBalancerPoolSessionPersistence;

// Here the type is optional too.
struct LoadBalancerPoolSessionPersistencePatch {
  std::string CookieName;
  std::string Type;
  static const api::RecordInfo& Info();
};

// `members` is always written, null when absent, though a reply may leave it out.
struct LoadBalancerPool {
  std::optional<std::string> Algorithm;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<LoadBalancerPoolHealthMonitorTemplate> HealthMonitor;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceGroupReference> InstanceGroup;
  std::optional<std::vector<std::optional<LoadBalancerPoolMemberReference>>> Members;
  std::optional<std::string> Name;
  std::optional<std::string> Protocol;
  std::optional<std::string> ProvisioningStatus;
  std::string ProxyProtocol;
  std::optional<LoadBalancerPoolSessionPersistence> SessionPersistence;
  static const api::RecordInfo& Info();
};

// All pools of one load balancer; not paged.
struct LoadBalancerPoolCollection {
  std::optional<std::vector<std::optional<LoadBalancerPool>>> Pools;
  static const api::RecordInfo& Info();
};

struct LoadBalancerPoolPrototype {
  std::optional<std::string> Algorithm;
  std::optional<LoadBalancerPoolHealthMonitorTemplate> HealthMonitor;
  LoadBalancerPoolMemberPrototypeArray Members;
  std::string Name;
  std::optional<std::string> Protocol;
  std::string ProxyProtocol;
  std::optional<LoadBalancerPoolSessionPersistencePrototype> SessionPersistence;
  static const api::RecordInfo& Info();
};

// The pools of a load balancer create body.
using LoadBalancerPoolArray = std::vector<std::optional<LoadBalancerPoolPrototype>>;

// `session_persistence` has three states: left out (the pool keeps its own), null
// (removes it) or an object (a LoadBalancerPoolSessionPersistencePatch), so it is held
// as a generic value.
struct LoadBalancerPoolPatch {
  std::string Algorithm;
  std::optional<LoadBalancerPoolHealthMonitorPatch> HealthMonitor;
  std::string Name;
  std::string Protocol;
  std::string ProxyProtocol;
  std::optional<json::Value> SessionPersistence;
  static const api::RecordInfo& Info();
};

using LoadBalancerPoolIdentity = api::Identity;

// A pool of the same load balancer create body, named by its name.
struct LoadBalancerPoolIdentityByName {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct LoadBalancerPoolReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// The members of a load balancer pool: the targets the pool sends traffic to, each
// with a port and a weight, and the bodies that create, update and replace them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// A member's target: an IP address or a server instance; nothing ties the keys together.
struct LoadBalancerPoolMemberTarget {
  std::string Address;
  std::string Crn;
  std::string Href;
  std::string ID;
  std::string Name;
  static const api::RecordInfo& Info();
};

// A weight of 0 (drained) is a value, so the weight is held apart from its absence.
struct LoadBalancerPoolMember {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Health;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> Port;
  std::optional<std::string> ProvisioningStatus;
  std::optional<LoadBalancerPoolMemberTarget> Target;
  std::optional<int64_t> Weight;
  static const api::RecordInfo& Info();
};

// All members of one pool; not paged.
struct LoadBalancerPoolMemberCollection {
  std::optional<std::vector<std::optional<LoadBalancerPoolMember>>> Members;
  static const api::RecordInfo& Info();
};

struct LoadBalancerPoolMemberPrototype {
  std::optional<int64_t> Port;
  std::optional<LoadBalancerPoolMemberTarget> Target;
  std::optional<int64_t> Weight;
  static const api::RecordInfo& Info();
};

using LoadBalancerPoolMemberPrototypeArray = std::vector<std::optional<LoadBalancerPoolMemberPrototype>>;

// One member of a replacement set, as a user also writes it in a member list file.
// A port of 0 is no port and is left out; a weight is sent whenever it is set, 0
// (drained) included.
struct LoadBalancerPoolMemberTemplateCommon {
  int64_t Port = 0;
  std::optional<LoadBalancerPoolMemberTarget> Target;
  std::optional<int64_t> Weight;
  static const api::RecordInfo& Info();
};

// An update carries the same keys, held the same way, so that a member can be drained
// by setting its weight to 0.
using LoadBalancerPoolMemberPatch = LoadBalancerPoolMemberTemplateCommon;

// The whole member set of a pool, replaced in one request.
struct LoadBalancerPoolMemberCollectionPrototype {
  std::optional<std::vector<std::optional<LoadBalancerPoolMemberTemplateCommon>>> Members;
  static const api::RecordInfo& Info();
};

struct LoadBalancerPoolMemberReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> Port;
  std::optional<LoadBalancerPoolMemberTarget> Target;
  std::optional<int64_t> Weight;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

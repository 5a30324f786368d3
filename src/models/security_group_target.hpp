// The targets of a security group: network interfaces, load balancers and endpoint
// gateways that its rules apply to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct SecurityGroupTargetReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using SecurityGroupTargetCollectionFirst = api::PageLink;
using SecurityGroupTargetCollectionNext = api::PageLink;

// Unlike the security group page, `first`, `limit` and `total_count` are required
// here, and `limit` is a 64-bit integer of its own.
struct SecurityGroupTargetCollection {
  std::optional<SecurityGroupTargetCollectionFirst> First;
  std::optional<int64_t> Limit;
  std::optional<SecurityGroupTargetCollectionNext> Next;
  std::optional<std::vector<std::optional<SecurityGroupTargetReference>>> Targets;
  std::optional<int64_t> TotalCount;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

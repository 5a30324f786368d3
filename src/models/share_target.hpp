// Mount targets of a file share: the target as replies give it, the targets of one
// share, the reference a share holds, and the create and update bodies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"

namespace qv::models {

struct ShareTarget {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> MountPath;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  std::optional<SubnetReference> Subnet;
  std::optional<VPCReference> Vpc;
  static const api::RecordInfo& Info();
};

// Not paged: all the targets of one share.
struct ShareTargetCollection {
  std::optional<std::vector<std::optional<ShareTarget>>> Targets;
  static const api::RecordInfo& Info();
};

struct ShareTargetPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// vpc and subnet are each optional; the API judges which it needs.
struct ShareTargetPrototype {
  std::string Name;
  std::optional<SubnetIdentity> Subnet;
  std::optional<VPCIdentity> Vpc;
  static const api::RecordInfo& Info();
};

// The targets inside a share's create body.
using ShareTargetPrototypeArray = std::vector<std::optional<ShareTargetPrototype>>;

struct ShareTargetReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  std::optional<VPCReference> Vpc;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

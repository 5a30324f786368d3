// Flow log collectors: each collects the flow logs of one target (a VPC, a subnet, an
// instance or a network interface) into a storage bucket; the collector, its list
// page, and its create and update bodies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/vpc.hpp"

namespace qv::models {

// The storage bucket that receives a collector's flow logs.
struct StovanBucket {
  std::string Endpoint;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// A create body names the target by `id` alone; replies may hold every key.
struct FlowLogCollectorTarget {
  std::string Crn;
  std::string Href;
  std::string ID;
  std::string Name;
  std::string ResourceType;
  static const api::RecordInfo& Info();
};

// `lifecycle_state` is a text of the collector's own states, not api::LifecycleState:
// absent, it is written as null. `auto_delete` is a plain flag, never written false.
struct FlowLogCollector {
  std::optional<bool> Active;
  bool AutoDelete = false;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> LifecycleState;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<StovanBucket> StorageBucket;
  std::optional<FlowLogCollectorTarget> Target;
  std::optional<VPCReference> Vpc;
  static const api::RecordInfo& Info();
};

using FlowLogCollectorCollectionFirst = api::PageLink;
using FlowLogCollectorCollectionNext = api::PageLink;

struct FlowLogCollectorCollection {
  std::optional<FlowLogCollectorCollectionFirst> First;
  std::optional<std::vector<std::optional<FlowLogCollector>>> FlowLogCollectors;
  api::Limit Limit = 0;
  std::optional<FlowLogCollectorCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// `storage_bucket` is whatever JSON the builder puts there, written as it stands and
// null when absent; the commands put a bucket by name there ({"name": ...}).
struct FlowLogCollectorPrototype {
  std::optional<bool> Active;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  json::Value StorageBucket;
  std::optional<FlowLogCollectorTarget> Target;
  static const api::RecordInfo& Info();
};

struct FlowLogCollectorPatch {
  std::optional<bool> Active;
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

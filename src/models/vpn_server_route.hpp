// Routes of a VPN server: what the server does with client traffic to one IPv4 block
// ("translate", "deliver" or "drop"), their list page, and the create and update bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"

namespace qv::models {

// `destination` and `lifecycle_state` are plain texts, written as "" when the reply had none.
struct VPNServerRoute {
  std::optional<std::string> Action;
  std::optional<api::DateTimeValue> CreatedAt;
  api::CIDRv4 Destination;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using VPNServerRouteCollectionFirst = CompositePageLink;
using VPNServerRouteCollectionNext = CompositePageLink;

struct VPNServerRouteCollection {
  std::optional<VPNServerRouteCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<VPNServerRouteCollectionNext> Next;
  std::optional<std::vector<std::optional<VPNServerRoute>>> Routes;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// An action that is set is sent, even when empty.
struct VPNServerRoutePrototype {
  std::optional<std::string> Action;
  std::optional<std::string> Destination;
  std::string Name;
  static const api::RecordInfo& Info();
};

// A route's name is all that an update changes.
struct VPNServerRoutePatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

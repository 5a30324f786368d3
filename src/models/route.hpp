// Routes of a VPC or of a routing table: what to do with a zone's traffic to one
// IPv4 block.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"

namespace qv::models {

// An address or a VPN gateway connection ID; no key says which, both may be set.
struct RouteNextHop {
  std::string Address;
  std::string ID;
  static const api::RecordInfo& Info();
};

// The create body names the next hop with the same two keys.
using RouteNextHopPrototype = RouteNextHop;

struct Route {
  std::string Action;
  std::optional<api::DateTimeValue> CreatedAt;
  api::CIDRv4 Destination;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<RouteNextHop> NextHop;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using RouteCollectionFirst = api::PageLink;
using RouteCollectionNext = api::PageLink;

struct RouteCollection {
  std::optional<RouteCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<RouteCollectionNext> Next;
  std::optional<std::vector<std::optional<Route>>> Routes;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct RoutePatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// Unlike Route, a set empty action is sent.
struct RoutePrototype {
  std::optional<std::string> Action;
  api::CIDRv4 Destination;
  std::string Name;
  std::optional<RouteNextHopPrototype> NextHop;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

using RoutePrototypeArray = std::vector<std::optional<RoutePrototype>>;

struct RouteReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// Routing tables of a VPC, the VPC's default routing table, and the records that
// name a routing table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/route.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

// is_default and the three ingress switches are never written as false.
struct RoutingTable {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  bool IsDefault = false;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  bool RouteFibrelaneIngress = false;
  bool RouteHubspanIngress = false;
  bool RouteVpcZoneIngress = false;
  std::optional<std::vector<std::optional<RouteReference>>> Routes;
  std::optional<std::vector<std::optional<SubnetReference>>> Subnets;
  static const api::RecordInfo& Info();
};

// Required is_default, and no ingress switches.
struct DefaultRoutingTable {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<bool> IsDefault;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  std::optional<std::vector<std::optional<RouteReference>>> Routes;
  std::optional<std::vector<std::optional<SubnetReference>>> Subnets;
  static const api::RecordInfo& Info();
};

using RoutingTableCollectionFirst = api::PageLink;
using RoutingTableCollectionNext = api::PageLink;

struct RoutingTableCollection {
  std::optional<RoutingTableCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<RoutingTableCollectionNext> Next;
  std::optional<std::vector<std::optional<RoutingTable>>> RoutingTables;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

using RoutingTableIdentity = api::Identity;

// A switch not set leaves it unchanged; one set to false turns it off.
struct RoutingTablePatch {
  std::string Name;
  std::optional<bool> RouteFibrelaneIngress;
  std::optional<bool> RouteHubspanIngress;
  std::optional<bool> RouteVpcZoneIngress;
  static const api::RecordInfo& Info();
};

struct RoutingTablePrototype {
  std::string Name;
  std::optional<bool> RouteFibrelaneIngress;
  std::optional<bool> RouteHubspanIngress;
  std::optional<bool> RouteVpcZoneIngress;
  RoutePrototypeArray Routes;
  static const api::RecordInfo& Info();
};

struct RoutingTableReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

/*
 * Supplies the key tables for the routing table records of routing_table.hpp, in the same pattern
 * as the route tables. Each Info() builds a static Field array and a static RecordInfo on its
 * first call and returns that one RecordInfo afterwards. The R alias only shortens the member
 * pointers; each table still names its own struct's members.
 */
#include "models/routing_table.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& RoutingTable::Info() {
  using R = RoutingTable;
  // The three route_*_ingress switches and is_default are plain bools held kOmitEmpty, so a table
  // whose switches are all off carries none of those keys. Routes lists RouteReference entries,
  // not full Route records.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"is_default", &R::IsDefault, kOmitEmpty},
      {"lifecycle_state", &R::LifecycleState, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"route_fibrelane_ingress", &R::RouteFibrelaneIngress, kOmitEmpty},
      {"route_hubspan_ingress", &R::RouteHubspanIngress, kOmitEmpty},
      {"route_vpc_zone_ingress", &R::RouteVpcZoneIngress, kOmitEmpty},
      {"routes", &R::Routes, kRequired},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"RoutingTable", fields};
  return info;
}

const api::RecordInfo& DefaultRoutingTable::Info() {
  using R = DefaultRoutingTable;
  // Uses the same keys as RoutingTable minus the three ingress switches. Here is_default is an
  // optional held kRequired instead of a bool held kOmitEmpty.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"is_default", &R::IsDefault, kRequired},
      {"lifecycle_state", &R::LifecycleState, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"routes", &R::Routes, kRequired},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"DefaultRoutingTable", fields};
  return info;
}

const api::RecordInfo& RoutingTableCollection::Info() {
  using R = RoutingTableCollection;
  // Same shape as RouteCollection, with routing_tables in place of routes.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"routing_tables", &R::RoutingTables, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"RoutingTableCollection", fields};
  return info;
}

const api::RecordInfo& RoutingTablePatch::Info() {
  using R = RoutingTablePatch;
  // Each switch is an optional bool held kOmitAbsent. An unset switch adds no key, while a switch
  // set to false still writes its key, which the kOmitEmpty bools of RoutingTable would drop.
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"route_fibrelane_ingress", &R::RouteFibrelaneIngress, kOmitAbsent},
      {"route_hubspan_ingress", &R::RouteHubspanIngress, kOmitAbsent},
      {"route_vpc_zone_ingress", &R::RouteVpcZoneIngress, kOmitAbsent},
  };
  static const api::RecordInfo info{"RoutingTablePatch", fields};
  return info;
}

const api::RecordInfo& RoutingTablePrototype::Info() {
  using R = RoutingTablePrototype;
  // Holds the same three switches as the patch, plus routes: a vector of RoutePrototype held
  // kOmitEmpty, like name.
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"route_fibrelane_ingress", &R::RouteFibrelaneIngress, kOmitAbsent},
      {"route_hubspan_ingress", &R::RouteHubspanIngress, kOmitAbsent},
      {"route_vpc_zone_ingress", &R::RouteVpcZoneIngress, kOmitAbsent},
      {"routes", &R::Routes, kOmitEmpty},
  };
  static const api::RecordInfo info{"RoutingTablePrototype", fields};
  return info;
}

const api::RecordInfo& RoutingTableReference::Info() {
  using R = RoutingTableReference;
  // Adds resource_type to the deleted, href, id and name shape that RouteReference uses.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"RoutingTableReference", fields};
  return info;
}

}  // namespace qv::models

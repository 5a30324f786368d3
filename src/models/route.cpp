/*
 * Builds, for each route record in route.hpp, the table that maps every JSON key to its member and
 * to the Holding rule for that key. Each Info() keeps its Field array and its RecordInfo in
 * function-local statics. The first call builds both, and every later call returns the same
 * reference. C++ makes that first initialisation thread-safe.
 */
#include "models/route.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& RouteNextHop::Info() {
  // Both keys are plain strings held kOmitEmpty, so a next hop may carry either key or both.
  // Nothing here checks that at least one is set.
  static const api::Field fields[] = {
      {"address", &RouteNextHop::Address, kOmitEmpty},
      {"id", &RouteNextHop::ID, kOmitEmpty},
  };
  static const api::RecordInfo info{"RouteNextHop", fields};
  return info;
}

const api::RecordInfo& Route::Info() {
  // Only action is held kOmitEmpty. The optional members are all kRequired, and the two value
  // members, destination and lifecycle_state, are kAlways.
  static const api::Field fields[] = {
      {"action", &Route::Action, kOmitEmpty},
      {"created_at", &Route::CreatedAt, kRequired},
      {"destination", &Route::Destination, kAlways},
      {"href", &Route::Href, kRequired},
      {"id", &Route::ID, kRequired},
      {"lifecycle_state", &Route::LifecycleState, kAlways},
      {"name", &Route::Name, kRequired},
      {"next_hop", &Route::NextHop, kRequired},
      {"zone", &Route::Zone, kRequired},
  };
  static const api::RecordInfo info{"Route", fields};
  return info;
}

const api::RecordInfo& RouteCollection::Info() {
  // Only next is kOmitAbsent. First and routes are kRequired, and the two integer counters are
  // kAlways.
  static const api::Field fields[] = {
      {"first", &RouteCollection::First, kRequired},          {"limit", &RouteCollection::Limit, kAlways},
      {"next", &RouteCollection::Next, kOmitAbsent},          {"routes", &RouteCollection::Routes, kRequired},
      {"total_count", &RouteCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"RouteCollection", fields};
  return info;
}

const api::RecordInfo& RoutePatch::Info() {
  static const api::Field fields[] = {{"name", &RoutePatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"RoutePatch", fields};
  return info;
}

const api::RecordInfo& RoutePrototype::Info() {
  // Compared with Route, action here is an optional held kOmitAbsent, and name is a plain string
  // held kOmitEmpty. Destination stays kAlways.
  static const api::Field fields[] = {
      {"action", &RoutePrototype::Action, kOmitAbsent}, {"destination", &RoutePrototype::Destination, kAlways},
      {"name", &RoutePrototype::Name, kOmitEmpty},      {"next_hop", &RoutePrototype::NextHop, kRequired},
      {"zone", &RoutePrototype::Zone, kRequired},
  };
  static const api::RecordInfo info{"RoutePrototype", fields};
  return info;
}

const api::RecordInfo& RouteReference::Info() {
  // Deleted is a value type held kAlways; href, id and name are optionals held kRequired.
  static const api::Field fields[] = {
      {"deleted", &RouteReference::Deleted, kAlways},
      {"href", &RouteReference::Href, kRequired},
      {"id", &RouteReference::ID, kRequired},
      {"name", &RouteReference::Name, kRequired},
  };
  static const api::RecordInfo info{"RouteReference", fields};
  return info;
}

}  // namespace qv::models

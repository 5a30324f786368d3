/*
 * Maps VPN server routes, their list page, and the create and update bodies to JSON keys and
 * holding rules. Each table is built once, on the first call to its Info.
 */
#include "models/vpn_server_route.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPNServerRoute::Info() {
  using R = VPNServerRoute;
  // Destination and lifecycle_state are kAlways, so a route read without them is still written
  // with both keys, as "".
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"destination", &R::Destination, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"lifecycle_state", &R::LifecycleState, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"VPNServerRoute", fields};
  return info;
}

const api::RecordInfo& VPNServerRouteCollection::Info() {
  using R = VPNServerRouteCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"routes", &R::Routes, kRequired},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"VPNServerRouteCollection", fields};
  return info;
}

const api::RecordInfo& VPNServerRoutePrototype::Info() {
  using R = VPNServerRoutePrototype;
  // On create, only destination is required. Action goes out whenever it is set, even when it is
  // empty.
  static const api::Field fields[] = {
      {"action", &R::Action, kOmitAbsent},
      {"destination", &R::Destination, kRequired},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPNServerRoutePrototype", fields};
  return info;
}

const api::RecordInfo& VPNServerRoutePatch::Info() {
  // The name is the only key that a patch can carry.
  static const api::Field fields[] = {{"name", &VPNServerRoutePatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"VPNServerRoutePatch", fields};
  return info;
}

}  // namespace qv::models

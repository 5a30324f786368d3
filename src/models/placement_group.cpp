/*
 * Gives the placement group records their key tables for the api record layer; each table is built
 * once inside its Info() and returned by reference. The group and its page describe replies. The
 * patch and the prototype describe request bodies whose optional parts are left out when unset or
 * empty.
 */
#include "models/placement_group.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& PlacementGroup::Info() {
  using R = PlacementGroup;
  // `lifecycle_state` is the one kAlways key, holding a plain api::LifecycleState.
  // `dedicated_host_group` is the one kOmitAbsent key. Every other member is kRequired and is
  // written as null when unset.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"dedicated_host_group", &R::DedicatedHostGroup, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"lifecycle_state", &R::LifecycleState, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"strategy", &R::Strategy, kRequired},
  };
  static const api::RecordInfo info{"PlacementGroup", fields};
  return info;
}

const api::RecordInfo& PlacementGroupCollection::Info() {
  using R = PlacementGroupCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"placement_groups", &R::PlacementGroups, kRequired},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"PlacementGroupCollection", fields};
  return info;
}

const api::RecordInfo& PlacementGroupPatch::Info() {
  // Because `name` is kOmitEmpty, a patch whose Name is "" writes no fields at all.
  static const api::Field fields[] = {{"name", &PlacementGroupPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"PlacementGroupPatch", fields};
  return info;
}

const api::RecordInfo& PlacementGroupPrototype::Info() {
  using R = PlacementGroupPrototype;
  // Strategy alone is kRequired, so a prototype without it still writes `strategy`, as null.
  static const api::Field fields[] = {
      {"dedicated_host_group", &R::DedicatedHostGroup, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"strategy", &R::Strategy, kRequired},
  };
  static const api::RecordInfo info{"PlacementGroupPrototype", fields};
  return info;
}

}  // namespace qv::models

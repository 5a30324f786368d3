/*
 * Defines the key tables for file shares: the share itself, its list page, and its update and
 * create bodies. Each Info() builds its Field array and RecordInfo as function-local statics on
 * the first call and returns that same RecordInfo on every later call.
 */
#include "models/share.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& Share::Info() {
  // Every key is kRequired except lifecycle_state, a value type held kAlways. Profile,
  // resource_group, targets and zone are references, not identities.
  static const api::Field fields[] = {
      {"created_at", &Share::CreatedAt, kRequired},
      {"crn", &Share::Crn, kRequired},
      {"encryption", &Share::Encryption, kRequired},
      {"href", &Share::Href, kRequired},
      {"id", &Share::ID, kRequired},
      {"iops", &Share::Iops, kRequired},
      {"lifecycle_state", &Share::LifecycleState, kAlways},
      {"name", &Share::Name, kRequired},
      {"profile", &Share::Profile, kRequired},
      {"resource_group", &Share::ResourceGroup, kRequired},
      {"resource_type", &Share::ResourceType, kRequired},
      {"size", &Share::Size, kRequired},
      {"targets", &Share::Targets, kRequired},
      {"zone", &Share::Zone, kRequired},
  };
  static const api::RecordInfo info{"Share", fields};
  return info;
}

const api::RecordInfo& ShareCollection::Info() {
  // Same paging shape as the route and routing table pages, with shares as the item list.
  static const api::Field fields[] = {
      {"first", &ShareCollection::First, kRequired},          {"limit", &ShareCollection::Limit, kAlways},
      {"next", &ShareCollection::Next, kOmitAbsent},          {"shares", &ShareCollection::Shares, kRequired},
      {"total_count", &ShareCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"ShareCollection", fields};
  return info;
}

const api::RecordInfo& SharePatch::Info() {
  static const api::Field fields[] = {{"name", &SharePatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"SharePatch", fields};
  return info;
}

const api::RecordInfo& SharePrototype::Info() {
  // Profile, size and zone are kRequired. Name and targets are held kOmitEmpty, and resource_group
  // is an optional identity held kOmitAbsent.
  static const api::Field fields[] = {
      {"name", &SharePrototype::Name, kOmitEmpty},
      {"profile", &SharePrototype::Profile, kRequired},
      {"resource_group", &SharePrototype::ResourceGroup, kOmitAbsent},
      {"size", &SharePrototype::Size, kRequired},
      {"targets", &SharePrototype::Targets, kOmitEmpty},
      {"zone", &SharePrototype::Zone, kRequired},
  };
  static const api::RecordInfo info{"SharePrototype", fields};
  return info;
}

}  // namespace qv::models

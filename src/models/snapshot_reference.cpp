/*
 * Holds the field table for SnapshotReference, built once on the first Info() call; id is the only
 * kRequired key, and the texts are dropped when empty.
 */
#include "models/snapshot_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SnapshotReference::Info() {
  using R = SnapshotReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kOmitEmpty},
      {"href", &R::Href, kOmitEmpty},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"resource_type", &R::ResourceType, kOmitEmpty},
  };
  static const api::RecordInfo info{"SnapshotReference", fields};
  return info;
}

}  // namespace qv::models

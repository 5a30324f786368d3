/*
 * Describes the snapshot records to the record layer: each Info() pairs JSON keys with members and
 * a Holding mode in a static table built once, on the first call. A reply is read into Snapshot,
 * which nests SnapshotSourceVolume, and a list page into SnapshotCollection, which holds optional
 * Snapshot items. SnapshotPrototype and SnapshotPatch carry the create and update bodies.
 */
#include "models/snapshot.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SnapshotSourceVolume::Info() {
  static const api::Field fields[] = {
      {"crn", &SnapshotSourceVolume::Crn, kRequired},
      {"href", &SnapshotSourceVolume::Href, kOmitEmpty},
      {"id", &SnapshotSourceVolume::ID, kRequired},
      {"name", &SnapshotSourceVolume::Name, kRequired},
  };
  static const api::RecordInfo info{"SnapshotSourceVolume", fields};
  return info;
}

const api::RecordInfo& Snapshot::Info() {
  // The mode follows the member's type. The plain bool bootable takes kOmitEmpty, so false is
  // dropped. Optional members such as progress and encryption_key take kOmitAbsent and are dropped
  // only when unset, so a progress of 0 is still written. lifecycle_state is the one kAlways key.
  static const api::Field fields[] = {
      {"bootable", &Snapshot::Bootable, kOmitEmpty},
      {"created_at", &Snapshot::CreatedAt, kRequired},
      {"crn", &Snapshot::Crn, kRequired},
      {"deletable", &Snapshot::Deletable, kRequired},
      {"encryption", &Snapshot::Encryption, kRequired},
      {"encryption_key", &Snapshot::EncryptionKey, kOmitAbsent},
      {"href", &Snapshot::Href, kRequired},
      {"id", &Snapshot::ID, kRequired},
      {"lifecycle_state", &Snapshot::LifecycleState, kAlways},
      {"minimum_capacity", &Snapshot::MinimumCapacity, kRequired},
      {"name", &Snapshot::Name, kRequired},
      {"operating_system", &Snapshot::OperatingSystem, kOmitAbsent},
      {"progress", &Snapshot::Progress, kOmitAbsent},
      {"resource_group", &Snapshot::ResourceGroup, kRequired},
      {"resource_type", &Snapshot::ResourceType, kRequired},
      {"size", &Snapshot::Size, kRequired},
      {"source_image", &Snapshot::SourceImage, kOmitAbsent},
      {"source_volume", &Snapshot::SourceVolume, kRequired},
  };
  static const api::RecordInfo info{"Snapshot", fields};
  return info;
}

const api::RecordInfo& SnapshotCollection::Info() {
  // Unlike the subnet and volume pages, limit and total_count here are optional int32_t members
  // marked kRequired, not an api::Limit marked kAlways.
  static const api::Field fields[] = {
      {"first", &SnapshotCollection::First, kRequired},
      {"limit", &SnapshotCollection::Limit, kRequired},
      {"next", &SnapshotCollection::Next, kOmitAbsent},
      {"snapshots", &SnapshotCollection::Snapshots, kRequired},
      {"total_count", &SnapshotCollection::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"SnapshotCollection", fields};
  return info;
}

const api::RecordInfo& SnapshotPrototype::Info() {
  static const api::Field fields[] = {
      {"name", &SnapshotPrototype::Name, kOmitEmpty},
      {"resource_group", &SnapshotPrototype::ResourceGroup, kOmitAbsent},
      {"source_volume", &SnapshotPrototype::SourceVolume, kRequired},
  };
  static const api::RecordInfo info{"SnapshotPrototype", fields};
  return info;
}

const api::RecordInfo& SnapshotPatch::Info() {
  static const api::Field fields[] = {{"name", &SnapshotPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"SnapshotPatch", fields};
  return info;
}

const api::RecordInfo& SnapshotReference::Info() {
  // Only id is kRequired; the four plain-string keys are dropped when their text is empty.
  static const api::Field fields[] = {
      {"crn", &SnapshotReference::Crn, kOmitEmpty},
      {"href", &SnapshotReference::Href, kOmitEmpty},
      {"id", &SnapshotReference::ID, kRequired},
      {"name", &SnapshotReference::Name, kOmitEmpty},
      {"resource_type", &SnapshotReference::ResourceType, kOmitEmpty},
  };
  static const api::RecordInfo info{"SnapshotReference", fields};
  return info;
}

}  // namespace qv::models

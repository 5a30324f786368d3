// Block storage snapshots: the snapshot as replies give it with the volume it was taken
// of, its list page, its create and update bodies, and the reference by which volume
// records name the snapshot they were made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/image.hpp"
#include "models/operating_system.hpp"
#include "models/volume_refs.hpp"

namespace qv::models {

// The volume a snapshot was taken of, as the snapshot names it.
struct SnapshotSourceVolume {
  std::optional<std::string> Crn;
  std::string Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// bootable is written only when true; progress whenever the reply gives it, 0 too.
struct Snapshot {
  bool Bootable = false;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<bool> Deletable;
  std::optional<std::string> Encryption;
  std::optional<api::EncryptionKey> EncryptionKey;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  api::LifecycleState LifecycleState;
  std::optional<int64_t> MinimumCapacity;
  std::optional<std::string> Name;
  std::optional<models::OperatingSystem> OperatingSystem;
  std::optional<int64_t> Progress;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<int64_t> Size;
  std::optional<ImageReference> SourceImage;
  std::optional<SnapshotSourceVolume> SourceVolume;
  static const api::RecordInfo& Info();
};

using SnapshotCollectionFirst = api::PageLink;
using SnapshotCollectionNext = api::PageLink;

// limit and total_count are the page's own integers: absent differs from 0.
struct SnapshotCollection {
  std::optional<SnapshotCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<SnapshotCollectionNext> Next;
  std::optional<std::vector<std::optional<Snapshot>>> Snapshots;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

struct SnapshotPrototype {
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<VolumeIdentity> SourceVolume;
  static const api::RecordInfo& Info();
};

struct SnapshotPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// Only id is required, and there is no deleted marker.
struct SnapshotReference {
  std::string Crn;
  std::string Href;
  std::optional<std::string> ID;
  std::string Name;
  std::string ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// Block storage volumes: the volume as replies give it, its list page, the bodies that
// create and change one, and the volume that an instance or template creates with
// itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "models/volume_prototype_instance_context.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/image.hpp"
#include "models/operating_system.hpp"
#include "models/snapshot.hpp"
#include "models/volume_attachment.hpp"
#include "models/volume_profile.hpp"

namespace qv::models {

// Why a volume has its status ("encryption_key_deleted").
struct VolumeStatusReason {
  std::optional<std::string> Code;
  std::optional<std::string> Message;
  std::string MoreInfo;
  static const api::RecordInfo& Info();
};

// active and busy are written only when true; encryption whenever the reply gave it,
// an empty text too; status_reasons always, null when the reply had none.
struct Volume {
  bool Active = false;
  bool Busy = false;
  std::optional<int64_t> Capacity;  // gigabytes
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Encryption;
  std::optional<api::EncryptionKey> EncryptionKey;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> Iops;
  std::optional<std::string> Name;
  std::optional<OperatingSystemReference> OperatingSystem;
  std::optional<VolumeProfileReference> Profile;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<ImageReference> SourceImage;
  std::optional<SnapshotReference> SourceSnapshot;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<VolumeStatusReason>>> StatusReasons;
  std::optional<std::vector<std::optional<VolumeAttachmentReferenceVolumeContext>>> VolumeAttachments;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using VolumeCollectionFirst = api::PageLink;
using VolumeCollectionNext = api::PageLink;

// One page of volumes; there is no total count.
struct VolumeCollection {
  std::optional<VolumeCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<VolumeCollectionNext> Next;
  std::optional<std::vector<std::optional<Volume>>> Volumes;
  static const api::RecordInfo& Info();
};

// Every key is left out when empty: capacity and iops 0 are no values the API takes.
struct VolumePatch {
  int64_t Capacity = 0;  // gigabytes
  int64_t Iops = 0;
  std::string Name;
  std::optional<VolumeProfileIdentityByName> Profile;
  static const api::RecordInfo& Info();
};

struct VolumePrototype {
  std::optional<int64_t> Capacity;  // gigabytes
  std::optional<api::EncryptionKey> EncryptionKey;
  int64_t Iops = 0;  // 0: the profile's own
  std::string Name;
  std::optional<VolumeProfileIdentityByName> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};


}  // namespace qv::models

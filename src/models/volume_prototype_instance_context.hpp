// The volume of an attachment made with an instance or attached to one: an existing
// volume by `id`, or a new one described by the other members.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/snapshot.hpp"
#include "models/volume_profile.hpp"

namespace qv::models {

// Every member is written only when set: zero numbers and empty texts are left out.
struct VolumePrototypeInstanceContext {
  int64_t Capacity = 0;
  std::optional<api::EncryptionKey> EncryptionKey;
  std::string ID;
  int64_t Iops = 0;
  std::string Name;
  std::optional<VolumeProfileIdentityByName> Profile;
  std::optional<SnapshotReference> SourceSnapshot;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

// Volume profiles of block storage: what a volume's capacity and performance follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"

namespace qv::models {

struct VolumeProfile {
  std::optional<std::string> Family;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct VolumeProfileCollectionFirst {
  std::optional<std::string> Href;
  static const api::RecordInfo& Info();
};

struct VolumeProfileCollectionNext {
  std::optional<std::string> Href;
  static const api::RecordInfo& Info();
};

// One page of profiles.
struct VolumeProfileCollection {
  std::optional<VolumeProfileCollectionFirst> First;
  int32_t Limit = 0;
  std::optional<VolumeProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<VolumeProfile>>> Profiles;
  int32_t TotalCount = 0;
  static const api::RecordInfo& Info();
};

// A profile inside a reply.
struct VolumeProfileReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// A profile inside a request body.
struct VolumeProfileIdentityByName {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

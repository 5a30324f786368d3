// Regions and zones: the geography of the regional API.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"

namespace qv::models {

struct Region {
  std::optional<std::string> Endpoint;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

// Not paged: the regions alone.
struct RegionCollection {
  std::optional<std::vector<std::optional<Region>>> Regions;
  static const api::RecordInfo& Info();
};

struct RegionReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct Zone {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  std::optional<RegionReference> Region;
  std::optional<std::string> Status;
  static const api::RecordInfo& Info();
};

// Not paged: the zones alone.
struct ZoneCollection {
  std::optional<std::vector<std::optional<Zone>>> Zones;
  static const api::RecordInfo& Info();
};

// A zone inside a reply.
struct ZoneReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

// A zone inside a request body.
struct ZoneIdentityByName {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct ZoneIdentity {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

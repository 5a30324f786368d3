// Operating systems that images run: the operating system itself, its list page, and
// the records by which requests and other replies name one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// One architecture value of an instance profile.
using OperatingSystemArchitecture = std::string;

struct OperatingSystem {
  std::optional<std::string> Architecture;
  std::optional<bool> DedicatedHostOnly;
  std::optional<std::string> DisplayName;
  std::optional<std::string> Family;
  std::optional<std::vector<std::string>> GpuSupported;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  std::optional<std::string> Vendor;
  std::optional<std::string> Version;
  static const api::RecordInfo& Info();
};

using OperatingSystemCollectionFirst = api::PageLink;
using OperatingSystemCollectionNext = api::PageLink;

struct OperatingSystemCollection {
  std::optional<OperatingSystemCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<OperatingSystemCollectionNext> Next;
  std::optional<std::vector<std::optional<OperatingSystem>>> OperatingSystems;
  static const api::RecordInfo& Info();
};

// An operating system named in a request body; it is addressed by name, not by ID.
struct OperatingSystemIdentityByName {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct OperatingSystemReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

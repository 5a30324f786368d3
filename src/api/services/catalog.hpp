// The global catalog: figures of the instance profiles that the regional API does
// not give (bandwidth, virtual CPUs, memory, CPU frequency).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/services/platform.hpp"

namespace qv::api::services {

struct InstanceProfileMetadata {
  int64_t Bandwidth = 0;
  int64_t CPU = 0;
  int64_t Memory = 0;
  int64_t Frequency = 0;  // read from the service's key "freqency"
  static const api::RecordInfo& Info();
};

struct Profile {
  InstanceProfileMetadata DefaultConfig;
  static const api::RecordInfo& Info();
};

struct MetadataOther {
  services::Profile Profile;
  static const api::RecordInfo& Info();
};

struct Metadata {
  MetadataOther Other;
  static const api::RecordInfo& Info();
};

struct GlobalCatalogEntry {
  std::string ID;
  std::string Name;
  services::Metadata Metadata;
  static const api::RecordInfo& Info();
};

struct GlobalCatalogQuery {
  int64_t Limit = 0;
  std::string Query;
  std::string Include;
  std::string MakeRequest() const;  // "" or "?..."
};

class GlobalCatalogRepository {
 public:
  virtual ~GlobalCatalogRepository() = default;
  // The entry with this ID (an instance profile's name), with its metadata.
  virtual Result<GlobalCatalogEntry> Get(const std::string& id) = 0;
  virtual Result<std::vector<GlobalCatalogEntry>> List(const GlobalCatalogQuery* query) = 0;
};

std::unique_ptr<GlobalCatalogRepository> NewGlobalCatalogRepository(APIClient client);

using ProfileFigures = std::map<std::string, InstanceProfileMetadata>;

// The figures of every instance profile, by profile name. Callers go through the
// variable, so tests can replace it.
extern std::function<Result<ProfileFigures>(sdk::context::PluginContext&)> GetCatalogInstanceProfiles;
// The figures of one profile.
extern std::function<Result<InstanceProfileMetadata>(sdk::context::PluginContext&, const std::string&)>
    GetCatalogInstanceProfile;

}  // namespace qv::api::services

// The content-management catalogue: the service endpoints an endpoint gateway can
// target in a region.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/services/platform.hpp"

namespace qv::api::services {

struct CMObjectState {
  std::string Current;
  std::string Pending;
  std::string Previous;
  static const api::RecordInfo& Info();
};

struct CMObjectData {
  std::string ServiceCRN;
  std::vector<std::string> FQDNs;
  std::string EndpointType;
  static const api::RecordInfo& Info();
};

struct CMObject {
  std::string ParentID;
  std::string CRN;
  std::string ID;
  std::string Name;
  std::string Label;
  std::string Kind;
  CMObjectState State;
  CMObjectData Data;
  std::string Url;
  static const api::RecordInfo& Info();
};

struct CMQuery {
  int64_t Limit = 0;
  std::string Query;
  int64_t Offset = 0;
  bool Digest = false;
  std::string MakeRequest() const;  // "" or "?..."
};

class ContentManagementRepository {
 public:
  virtual ~ContentManagementRepository() = default;
  // Every matching object of every page, in page order.
  virtual Result<std::vector<CMObject>> SearchObjects(const CMQuery* query) = 0;
};

class ContentManagementRepositoryImpl : public ContentManagementRepository {
 public:
  explicit ContentManagementRepositoryImpl(APIClient client) : client_(std::move(client)) {}
  Result<std::vector<CMObject>> SearchObjects(const CMQuery* query) override;
  // The object at a path or absolute URL.
  Result<CMObject> GetObject(const std::string& path);

 private:
  APIClient client_;
};

std::unique_ptr<ContentManagementRepositoryImpl> NewContentManagementRepository(APIClient client);

// One object per service CRN: the one whose publication state ranks best (public,
// corvane, shared, account published); among equals the later one, among other
// states the first. Objects without a service CRN are left out.
std::vector<CMObject> KeepBestPublished(const std::vector<CMObject>& objects);

// The endpoint-gateway services of a region. Callers go through the variable.
extern std::function<Result<std::vector<CMObject>>(const std::string& region, sdk::context::PluginContext&)>
    ListVPEServiceObjects;

}  // namespace qv::api::services

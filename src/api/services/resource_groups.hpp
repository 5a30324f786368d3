// Resource groups of the account, from the resource manager.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/services/platform.hpp"

namespace qv::api::services {

struct ResourceGroup {
  std::string ID;
  std::string AccountID;
  std::string Name;
  bool Default = false;
  std::string State;
  std::string CreatedAt;  // as the service writes it
  std::string UpdatedAt;
  static const api::RecordInfo& Info();
};

using ResourceOrigin = std::string;

struct ResourceGroupQuery {
  std::string AccountID = {};
  bool Default = false;
  std::string ResourceID = {};
  services::ResourceOrigin ResourceOrigin = {};
  // The query text ("" or "?account_id=..."), keys ascending, values escaped.
  std::string MakeRequest() const;
};

struct ResourceGroupUpdateRequest {
  std::string Name;
  std::string QuotaID;
  std::optional<bool> Default;
  static const api::RecordInfo& Info();
};

class ResourceGroupRepository {
 public:
  virtual ~ResourceGroupRepository() = default;
  virtual Result<ResourceGroup> Create(const ResourceGroup& group) = 0;
  virtual Result<void> Delete(const std::string& id) = 0;
  // The groups whose name is exactly `name` (letter case counts); possibly none.
  virtual Result<std::vector<ResourceGroup>> FindByName(const ResourceGroupQuery* query, const std::string& name) = 0;
  virtual Result<ResourceGroup> Get(const std::string& id) = 0;
  // Every group of every page, in the service's order.
  virtual Result<std::vector<ResourceGroup>> List(const ResourceGroupQuery* query) = 0;
  virtual Result<ResourceGroup> Update(const std::string& id, const ResourceGroupUpdateRequest& request) = 0;
};

std::unique_ptr<ResourceGroupRepository> NewResourceGroupRepository(APIClient client);

// All groups the service lists for the user.
Result<std::vector<ResourceGroup>> GetAllResourceGroups(sdk::context::PluginContext& context);
// The one group of the account with exactly this name; "No resource group found" or
// "Multiple resource groups found" otherwise.
Result<ResourceGroup> GetSingleResourceGroupByName(const std::string& name, const std::string& account_id,
                                                   sdk::context::PluginContext& context);

}  // namespace qv::api::services

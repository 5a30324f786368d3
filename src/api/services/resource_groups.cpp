/*
 * Describes resource-group records for JSON encoding and implements their repository over an
 * APIClient for the resource manager's /v2/resource_groups collection. Create posts a group. Get,
 * Update and Delete address one group by its ID, escaped as a single path segment. List walks
 * every page into one vector, and FindByName filters List's result on the client side. The free
 * helpers build a fresh repository from the process-wide host configuration on each call.
 */
#include "api/services/resource_groups.hpp"

#include "plugin/i18n/i18n.hpp"
#include "sdk/config/core_config.hpp"
#include "support/encoding.hpp"

namespace qv::api::services {

using enum api::Holding;

// The field table and RecordInfo are function-local statics, built once on the first call and
// shared by every later encode and decode.
const api::RecordInfo& ResourceGroup::Info() {
  static const api::Field fields[] = {
      {"id", &ResourceGroup::ID, kOmitEmpty},
      {"account_id", &ResourceGroup::AccountID, kOmitEmpty},
      {"name", &ResourceGroup::Name, kOmitEmpty},
      {"default", &ResourceGroup::Default, kOmitEmpty},
      {"state", &ResourceGroup::State, kOmitEmpty},
      {"created_at", &ResourceGroup::CreatedAt, kOmitEmpty},
      {"updated_at", &ResourceGroup::UpdatedAt, kOmitEmpty},
  };
  static const api::RecordInfo info{"ResourceGroup", fields};
  return info;
}

// Default is a std::optional<bool> held with kOmitAbsent, not kOmitEmpty, so an update can tell an
// explicit false apart from leaving the flag unset.
const api::RecordInfo& ResourceGroupUpdateRequest::Info() {
  static const api::Field fields[] = {
      {"name", &ResourceGroupUpdateRequest::Name, kOmitEmpty},
      {"quota_id", &ResourceGroupUpdateRequest::QuotaID, kOmitEmpty},
      {"default", &ResourceGroupUpdateRequest::Default, kOmitAbsent},
  };
  static const api::RecordInfo info{"ResourceGroupUpdateRequest", fields};
  return info;
}

// Pairs are added in a fixed key order and only for set values; a false Default adds nothing. For
// example, AccountID "a1" with Default true gives the pairs account_id=a1 and default=true.
std::string ResourceGroupQuery::MakeRequest() const {
  encoding::Pairs q;
  if (!AccountID.empty()) q.emplace_back("account_id", AccountID);
  if (Default) q.emplace_back("default", "true");
  if (!ResourceID.empty()) q.emplace_back("resource_id", ResourceID);
  if (!ResourceOrigin.empty()) q.emplace_back("resource_origin", ResourceOrigin);
  // With no pairs the result is "", so List's path gets no bare "?".
  return q.empty() ? std::string() : "?" + encoding::FormEncode(std::move(q));
}

namespace {

constexpr const char* kGroupsPath = "/v2/resource_groups";

class ResourceGroupRepositoryImpl : public ResourceGroupRepository {
 public:
  explicit ResourceGroupRepositoryImpl(APIClient client) : client_(std::move(client)) {}

  // The group's JSON is posted and the reply decoded into a new record; a failed send returns its
  // error and no record.
  Result<ResourceGroup> Create(const ResourceGroup& group) override {
    ResourceGroup out;
    if (auto r = client_.Post(kGroupsPath, api::ToJSON(group), Into(out)); !r) return Fail(r.error());
    return out;
  }

  Result<void> Delete(const std::string& id) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    return client_.Delete(*path);
  }

  // Every page is fetched first and the name compared exactly afterwards, so the service itself
  // never filters by name.
  Result<std::vector<ResourceGroup>> FindByName(const ResourceGroupQuery* query, const std::string& name) override {
    auto all = List(query);
    if (!all) return all;
    std::vector<ResourceGroup> hits;
    for (auto& g : *all)
      if (g.Name == name) hits.push_back(std::move(g));
    return hits;
  }

  Result<ResourceGroup> Get(const std::string& id) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    ResourceGroup out;
    if (auto r = client_.Get(*path, Into(out)); !r) return Fail(r.error());
    return out;
  }

  Result<std::vector<ResourceGroup>> List(const ResourceGroupQuery* query) override {
    std::string path = std::string(kGroupsPath) + (query ? query->MakeRequest() : std::string());
    std::vector<ResourceGroup> out;
    // The callback always returns true, so the walk ends only at the last page or with an error,
    // such as the MaxPages limit.
    auto r = client_.GetPaginated<ResourceGroup>(path, [&out](const ResourceGroup& g) {
      out.push_back(g);
      return true;
    });
    if (!r) return Fail(r.error());
    return out;
  }

  Result<ResourceGroup> Update(const std::string& id, const ResourceGroupUpdateRequest& request) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    ResourceGroup out;
    if (auto r = client_.Patch(*path, api::ToJSON(request), Into(out)); !r) return Fail(r.error());
    return out;
  }

 private:
  // PathSegment refuses "", "." and "..", so for example Delete("") fails before any request
  // instead of addressing the collection itself.
  static Result<std::string> GroupPath(const std::string& id) {
    auto seg = PathSegment(id);
    if (!seg) return seg;
    std::string path = kGroupsPath;
    path += '/';
    path += *seg;
    return path;
  }

  APIClient client_;
};

// Each call makes a new REST client and endpoint locator, so nothing is kept between calls.
std::unique_ptr<ResourceGroupRepository> NewGroupRepository(sdk::context::PluginContext& context) {
  auto config = GetCoreConfig();
  auto rest = NewServiceRESTClient(*config);
  return NewResourceGroupRepository(NewResourceManagerClient(config, context, std::move(rest)));
}

}  // namespace

std::unique_ptr<ResourceGroupRepository> NewResourceGroupRepository(APIClient client) {
  return std::make_unique<ResourceGroupRepositoryImpl>(std::move(client));
}

// A null query sends no query text, so the groups are not filtered.
Result<std::vector<ResourceGroup>> GetAllResourceGroups(sdk::context::PluginContext& context) {
  return NewGroupRepository(context)->List(nullptr);
}

// Only the account is filtered by the service; the name is matched in FindByName. Zero matches and
// more than one match each give their own translated error.
Result<ResourceGroup> GetSingleResourceGroupByName(const std::string& name, const std::string& account_id,
                                                   sdk::context::PluginContext& context) {
  ResourceGroupQuery query;
  query.AccountID = account_id;
  auto found = NewGroupRepository(context)->FindByName(&query, name);
  if (!found) return Fail(found.error());
  if (found->empty()) return Fail(plugin::TranslateText("No resource group found"));
  if (found->size() > 1) return Fail(plugin::TranslateText("Multiple resource groups found"));
  return found->front();
}

}  // namespace qv::api::services

// Global search and tagging: resources of every kind found by a query, with their
// tags and extensions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/services/platform.hpp"

namespace qv::api::services {

struct VPEEndpoint {
  std::string Zone;
  std::string IPAddress;
  static const api::RecordInfo& Info();
};

struct VPEExtension {
  std::vector<services::VPEEndpoint> Endpoints;
  json::Value DNSHost;  // a text, number, object or list
  std::string DNSDomain;
  std::string OriginType;
  static const api::RecordInfo& Info();
};

struct Extensions {
  std::optional<services::VPEExtension> VPEExtension;
  static const api::RecordInfo& Info();
};

struct ItemDoc {
  std::string ResourceGroup;
  std::string Space;
  std::optional<services::Extensions> Extensions;
  static const api::RecordInfo& Info();
};

struct Item {
  ItemDoc Doc;
  std::string Name;
  std::string Type;
  std::string Family;
  std::string Region;
  bool MoreData = false;
  std::string TokenData;
  std::string CRN;
  std::string ResourceID;
  std::vector<std::string> Tag;
  std::string Organization;
  std::string ResourceType;
  static const api::RecordInfo& Info();
};

using SortOption = std::string;

struct SearchOptions {
  int64_t Offset = 0;
  int64_t TotalLimit = 0;
  int64_t PageLimit = 0;
  services::SortOption SortOption = {};
  std::string Provider = {};
};

// The valid sort options, in order.
const std::vector<std::string>& SortOptions();
Result<SortOption> ParseSortOption(const std::string& text);

// Gets a page's items and its "more_data"; returns true for the next page.
using SearchCallback = std::function<bool(std::vector<Item>& items, bool more_data)>;

class SearchRepository {
 public:
  explicit SearchRepository(APIClient client) : client_(std::move(client)) {}
  Result<void> SearchWithOptions(const std::string& query, const SearchCallback& callback,
                                 const SearchOptions& options);
  // Every item of every page, in page order.
  Result<std::vector<Item>> Search(const std::string& query);

 private:
  APIClient client_;
};

SearchRepository NewSearchRepository(APIClient client);

// The resources that offer a private endpoint address.
Result<std::vector<Item>> ListVPETargets(sdk::context::PluginContext& context);
// The tags of the resource with this CRN. Callers go through the variable.
extern std::function<Result<std::vector<std::string>>(const std::string& crn, sdk::context::PluginContext&)>
    GetTagsByCRN;

}  // namespace qv::api::services

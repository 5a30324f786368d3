// The global platform services of the fake provider, on a FakeServer at their own
// paths (one server can stand for all four endpoints):
//   resource manager    GET  /v2/resource_groups          (account_id; paged by limit/start)
//   global catalog      GET  /api/v1, /api/v1/{id}        (q "kind:K"; paged by _limit/_offset)
//   search and tagging  POST /v2/resources/search         (offset/limit; token, more_data)
//   content management  GET  /api/v1-beta/objects         (query "... parent_id:R"; paged by limit/offset)
// Collections answer {"resources": [...], "next_url" or "next": absolute URL}. A call
// without a bearer token gets 401 with {"message": ...}.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"

namespace qv::fake {

class RegionalApi;

class PlatformServices {
 public:
  using Json = nlohmann::json;

  // Registers the routes. The server, and `regional` when given, must outlive this
  // object: the search service finds by CRN what the regional API made and indexed
  // (RegionalApi::Index) besides the items added here.
  explicit PlatformServices(FakeServer& server, const RegionalApi* regional = nullptr);

  // Items per page when the request names no limit (default 2, so paging shows).
  void SetPageSize(int n);

  void AddResourceGroup(Json group);  // needs "id", "name"; "account_id" filters
  void AddCatalogEntry(Json entry);   // needs "id", "name", "kind"
  void AddSearchItem(Json item);      // "crn" answers crn:"..." queries
  void AddCMObject(Json object);      // "parent_id" answers parent_id:... queries
  // Whether an endpoint gateway can target the cloud service `crn`: a search item of the
  // endpoint catalogue (one with a "doc"), or a content object, names it.
  bool OffersEndpointTarget(const std::string& crn) const;

  // The 401 reply for a request without a bearer token or with an expired one
  // (TokenExpired); none otherwise.
  static std::optional<Reply> Refuse(const LoggedRequest& req);

 private:
  Reply Groups(const LoggedRequest& req);
  Reply CatalogList(const LoggedRequest& req);
  Reply CatalogGet(const LoggedRequest& req);
  Reply Search(const LoggedRequest& req);
  Reply Objects(const LoggedRequest& req);
  // One page of `items`: from the request's `offset_key` on, `limit_key` items (else
  // the page size), and under `next_key` the request's URL with the next offset when
  // more follow.
  Reply Page(const LoggedRequest& req, const std::vector<Json>& items, const std::string& offset_key,
             const std::string& limit_key, const std::string& next_key) const;

  FakeServer& server_;
  const RegionalApi* regional_;
  mutable std::mutex mu_;
  int page_size_ = 2;
  std::vector<Json> groups_;
  std::vector<Json> catalog_;
  std::vector<Json> search_;
  std::vector<Json> objects_;
};

}  // namespace qv::fake

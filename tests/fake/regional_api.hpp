// The regional infrastructure API of the fake provider, on a FakeServer under /v1:
// regions and zones, and the generic stateful collections that families add by path.
// Every call without "version", "generation" or a bearer token is refused with 400
// and an error reply, so that a client that forgets one fails visibly; a JWT whose
// "exp" has passed gets 401, as the API answers an expired token.
//
// A family registers its collections here and adds routes of its own (in its own file)
// only where the collections do not serve: lifecycles, bindings, special statuses. Its
// routes change stored items through Update and ChangeAfterRequests, so that every later
// read and list shows the change, and its special lists answer through Page.
//
// States move on by themselves, the same in every family: a resource that a create or
// an action leaves pending settles once PendingRequests() more requests of any kind
// (reads, lists, other resources' calls) have reached the server, so that a retry or a
// listing sees it change. Tests that need a state seed it, or set the count.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"

namespace qv::fake {

// The account's default resource group, where resources made without one belong.
inline constexpr const char* kDefaultGroupID = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

class RegionalApi {
 public:
  using Json = nlohmann::json;

  // Registers the regions and zones routes, seeded with us-south and eu-de (three zones
  // each, their endpoint the server itself). The server must outlive this object.
  explicit RegionalApi(FakeServer& server);

  // "http://127.0.0.1:PORT/v1", the base URL for the clients.
  std::string BaseUrl() const;

  // A check run first on every complete request to a collection's path or one of its
  // items (a parent that must exist, a name already taken, a resource in use that
  // refuses deletion), whichever route serves it, the routes a family adds included;
  // the reply it gives is sent instead. The item's ID is params["resource_id"].
  using Guard = std::function<std::optional<Reply>(const LoggedRequest&)>;

  // A collection at `path` ("/v1/vpcs", "/v1/subnets/:subnet_id/reserved_ips"; ":name"
  // segments match any value and each value has its own items), listed under `key`
  // ("vpcs"): POST creates (201, with id, href, crn and created_at added), GET lists a
  // page through Page with the given `filters`, GET, PATCH (members merged) and DELETE
  // (`delete_status`, 202 or 204) act on path + "/{id}".
  void Collection(const std::string& path, const std::string& key, int delete_status = 204,
                  std::vector<std::string> filters = {}, Guard guard = nullptr);
  // What reads and lists of the collection at `path` (a pattern as for Collection) show
  // beyond what is stored: `view` completes the copy of each item that a generic GET,
  // PATCH or list (any Page of a request to the path) answers with, from other records
  // (a subnet's free addresses from its reserved IPs). It runs without the store's lock.
  using View = std::function<void(Json&)>;
  void Show(const std::string& path, View view);
  // Makes `path` (a pattern as for Collection) known as a collection that a family
  // serves with routes of its own, so that a seed may fill it.
  void Declare(const std::string& path);
  // Whether the concrete path ("/v1/vpcs/v1/address_prefixes") is one of a collection
  // registered or declared.
  bool Serves(const std::string& collection) const;
  // The item path ("/v1/vpcs/vpc-9") of the first parent of the concrete collection
  // ("/v1/vpcs/vpc-9/routing_tables/rt-1/routes") that its own collection does not
  // hold; "" when every one is there. The generic routes of a collection answer 404
  // while one is missing, on every method.
  std::string MissingParent(const std::string& collection) const;

  // Stores a resource in the collection at its concrete path ("/v1/subnets/s1/reserved_ips"),
  // adding what a create adds where it is missing; returns the stored resource.
  Json Seed(const std::string& collection, Json resource);
  // Stores a record of the fake's own, as Seed does, for a fake run without a seed: a
  // seed document (LoadSeed) removes every such record, so that a seeded fake serves
  // only its seed and what requests make.
  Json SeedBuiltin(const std::string& collection, Json resource);
  // The resources of a collection, in creation order.
  std::vector<Json> Items(const std::string& collection) const;
  // Whether a resource of the collection passes `test` (run under the store's lock, on
  // the stored resources: no copies, for checks over large collections).
  bool Any(const std::string& collection, const std::function<bool(const Json&)>& test) const;
  // The stored resource `id` of a collection, or null. Not a read: nothing changes.
  Json Item(const std::string& collection, const std::string& id) const;
  // Changes the stored resource `id` in place (`change` may replace it whole, keeping its
  // "id"); later reads and lists show the change. Returns the changed resource, or null
  // when there is none. `change` runs under the store's lock and must not call back here.
  Json Update(const std::string& collection, const std::string& id, const std::function<void(Json&)>& change);
  // Removes the stored resource `id` of a collection and its waiting lifecycle steps, as
  // the generic DELETE does; false when there is none. For deletes that check first.
  bool Remove(const std::string& collection, const std::string& id);
  // A lifecycle step: once `requests` more requests of any kind have reached the server
  // (0: at once), the member `key` of the resource `id` becomes `value`. Until then reads
  // and lists show what is stored.
  void ChangeAfterRequests(const std::string& collection, const std::string& id, const std::string& key, Json value,
                           int requests);
  // How many requests a resource that a create or an action leaves pending stays so, in
  // every family (2 at first; 0: none, it settles at once).
  int PendingRequests() const;
  void SetPendingRequests(int requests);

  // A new ID of the form "<prefix><n>" ("vpc-1", "vpc-2", ...) that no stored resource
  // of any collection has, seeded ones included, nor ever had by this call.
  std::string NewID(const std::string& prefix);
  // Whether no stored resource of any collection has the ID `id`; for families that
  // number their IDs themselves.
  bool Unused(const std::string& id) const;
  // A new name of the form "<prefix><n>" that no item of `items` has.
  std::string NewName(const std::string& prefix, const std::vector<Json>& items);

  // What the search service finds by CRN besides its own items: the resources that a
  // family made and gave here ({"crn", "name", "tags"}).
  void Index(const Json& resource);
  std::vector<Json> Indexed() const;

  // The list reply of `items` under `key`: those whose dotted member ("vpc.id") equals
  // each of the `filters` that the query names, then one page of them by `limit`
  // (default 50, 1 to 100) and `start` (an item's ID), with absolute `first` and `next`
  // links that keep the filters. The generic lists and the special ones of families
  // answer through it.
  Reply Page(const LoggedRequest& req, const std::string& key, std::vector<Json> items,
             const std::vector<std::string>& filters = {}) const;

  void AddRegion(const std::string& name, const std::string& status = "available");
  void AddZone(const std::string& region, const std::string& zone, const std::string& status = "available");
  // The X-Gen1-Allowlist header of the region list; "" leaves it out (default "true").
  void SetGen1Allowlist(const std::string& value);
  // The zone names of `region` in order; of the first region when it is empty.
  std::vector<std::string> Zones(const std::string& region = "") const;
  // Forgets the regions and their zones (to seed others).
  void ClearRegions();
  // The X-Expandable-Whitelist-Response header of the volume profile list; "" leaves
  // it out (the default).
  void SetExpandableWhitelist(const std::string& value);
  std::string ExpandableWhitelist() const;
  // The page size of a list request without `limit` (default 50).
  void SetDefaultLimit(int limit);
  // Replaces the regions with those of a seed document, and drops the records of the
  // fake's own (SeedBuiltin):
  //   {"regions": [{"name": "na-south", "status": "available", "zones": ["na-south-1", ...]}],
  //    "expandable_whitelist": "true", "default_limit": 100}
  void LoadSeed(const Json& seed);

  // The 400 reply for a request without version, generation or bearer token, the 401
  // one for an expired token (TokenExpired); none for a complete one. Special routes of
  // families call it first.
  static std::optional<Reply> Refuse(const LoggedRequest& req);
  // An error reply of the API: {"errors":[{"code","message","more_info"}],"trace"}.
  static Reply Error(int status, const std::string& code, const std::string& message);

  // The href of the resource group `id`, which the platform services serve.
  std::string GroupHref(const std::string& id) const;
  // What a resource shows of the resource group `id`: its href and id; with no id, the
  // account's default group, named "Default".
  Json GroupReference(const std::string& id) const;

 private:
  // A lifecycle step waiting for its request.
  struct Change {
    std::string key;
    Json value;
    long long due;  // applied once the request count passes it
  };
  void RegionRoutes();
  Reply Create(const LoggedRequest& req);
  Reply ItemCall(const LoggedRequest& req, int delete_status);
  Json Complete(const std::string& collection, Json resource);
  // The view of the concrete collection path, or none.
  View ViewOf(const std::string& collection) const;
  // Called with mu_ held.
  Json* Stored(const std::string& collection, const std::string& id);
  bool IdUsed(const std::string& id) const;
  // Called with mu_ held: after a change to a stored record that had the ID `before`.
  void Reindex(const std::string& before, const Json& item);
  // Counts a request and applies the steps that are due.
  void Tick();
  Json RegionJson(const std::string& name) const;
  Json ZoneJson(const std::string& region, const std::string& zone, const std::string& status) const;

  FakeServer& server_;
  mutable std::mutex mu_;
  std::map<std::string, std::vector<Json>> items_;      // concrete collection path -> items
  std::unordered_map<std::string, int> ids_;            // ID -> how many stored records hold it (IdUsed)
  std::map<std::string, std::vector<Change>> changes_;  // item href path -> waiting steps
  long long requests_ = 0;                              // requests seen
  int pending_requests_ = 2;
  std::map<std::string, int> next_ids_;                // prefix -> next number
  std::vector<std::vector<std::string>> collections_;  // their patterns, by segment
  // Under a lock of their own: Page, which reads them, may run under mu_.
  mutable std::mutex views_mu_;
  std::vector<std::pair<std::vector<std::string>, View>> views_;  // pattern segments, view
  std::vector<Json> indexed_;
  std::vector<std::pair<std::string, std::string>> builtins_;                      // collection, ID (SeedBuiltin)
  std::vector<std::pair<std::string, std::string>> regions_;                       // name, status
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> zones_;  // region -> name, status
  std::string gen1_allowlist_ = "true";
  std::string expandable_whitelist_;
  std::atomic<int> default_limit_ = 50;
};

// Replies and readings that the routes of the regional API share.
Reply JsonReply(int status, const nlohmann::json& body);
Reply NoContent(int status);
// 404 with "<what> not found".
Reply NotFound(const std::string& what);
// The request's body as a JSON object in `out`, or the 400 reply when it is not one.
std::optional<Reply> ParseObject(const LoggedRequest& req, nlohmann::json& out);
// The text at a dotted member ("vpc.id") of a resource; "" when absent or not a text.
std::string At(const nlohmann::json& item, const std::string& dotted);
// What a resource shows of another it refers to: the latter's crn, href, id, name and
// resource_type, those it has.
nlohmann::json Reference(const nlohmann::json& resource);

}  // namespace qv::fake

// The regional infrastructure API of the fake provider, on a FakeServer under /v1:
// regions and zones, and generic stateful collections that families add by path.
// Every call without "version", "generation" or a bearer token is refused with 400
// and an error reply, so that a client that forgets one fails visibly.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"

namespace qv::fake {

class RegionalApi {
 public:
  using Json = nlohmann::json;

  // Registers the regions and zones routes, seeded with us-south and eu-de (three zones
  // each, their endpoint the server itself). The server must outlive this object.
  explicit RegionalApi(FakeServer& server);

  // "http://127.0.0.1:PORT/v1", the base URL for the clients.
  std::string BaseUrl() const;

  // A collection at `path` ("/v1/vpcs", "/v1/subnets/:subnet_id/reserved_ips"; ":name"
  // segments match any value and each value has its own items), listed under `key`
  // ("vpcs"): POST creates (201, with id, href, crn and created_at added), GET lists a
  // page (limit, default 50, and start; first and next links are absolute), GET, PATCH
  // (members merged) and DELETE (`delete_status`, 202 or 204) act on path + "/{id}".
  void Collection(const std::string& path, const std::string& key, int delete_status = 204);

  // Stores a resource in the collection at its concrete path ("/v1/subnets/s1/reserved_ips"),
  // adding what a create adds where it is missing; returns the stored resource.
  Json Seed(const std::string& collection, Json resource);
  // The resources of a collection, in creation order.
  std::vector<Json> Items(const std::string& collection) const;

  void AddRegion(const std::string& name, const std::string& status = "available");
  void AddZone(const std::string& region, const std::string& zone, const std::string& status = "available");
  // The X-Gen1-Allowlist header of the region list; "" leaves it out (default "true").
  void SetGen1Allowlist(const std::string& value);
  // Forgets the regions and their zones (to seed others).
  void ClearRegions();
  // The X-Expandable-Whitelist-Response header of the volume profile list; "" leaves
  // it out (the default).
  void SetExpandableWhitelist(const std::string& value);
  // Replaces the regions with those of a seed document:
  //   {"regions": [{"name": "na-south", "status": "available", "zones": ["na-south-1", ...]}],
  //    "expandable_whitelist": "true"}
  void LoadSeed(const Json& seed);

  // The 400 reply for a request without version, generation or bearer token; none for
  // a complete one. Special routes of families call it first.
  static std::optional<Reply> Refuse(const LoggedRequest& req);
  // An error reply of the API: {"errors":[{"code","message","more_info"}],"trace"}.
  static Reply Error(int status, const std::string& code, const std::string& message);

 private:
  Reply List(const LoggedRequest& req, const std::string& key);
  Reply Create(const LoggedRequest& req);
  Reply ItemCall(const LoggedRequest& req, int delete_status);
  Json Complete(const std::string& collection, Json resource);
  Json RegionJson(const std::string& name) const;
  Json ZoneJson(const std::string& region, const std::string& zone, const std::string& status) const;

  FakeServer& server_;
  mutable std::mutex mu_;
  std::map<std::string, std::vector<Json>> items_;
  std::vector<std::pair<std::string, std::string>> regions_;             // name, status
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> zones_;  // region -> name, status
  std::string gen1_allowlist_ = "true";
  std::string expandable_whitelist_;
  int next_id_ = 1;
};

}  // namespace qv::fake

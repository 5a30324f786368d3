// The dedicated host and placement group families of the fake regional API, on top of
// the generic collections of RegionalApi: host profiles (read-only, addressed by name,
// two of them seeded), host groups that list their hosts and refuse deletion while
// they have any, hosts made from a group and a profile (their disks are kept inside
// the host and served under it), and placement groups of the two known strategies,
// refused deletion while an instance is placed in them.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class DedicatedHostApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server` and seeds the profiles "balanced-48x192" (no
  // disks) and "memory-64x512d" (two local disks); both must outlive this object.
  DedicatedHostApi(FakeServer& server, RegionalApi& api);

  // Stores a profile; its name is its ID. Returns the stored profile.
  Json AddProfile(Json profile);
  // Stores a host group. A zone named alone gets its href; the group starts without
  // hosts. Returns the stored group.
  Json AddGroup(Json group);
  // Stores a host in the group that its "group" names by ID (which must exist) and adds
  // it to the group's hosts. What the host leaves out comes from its profile (named by
  // "profile.name", when stored) and the group: references, zone, memory, processors,
  // disks, states. Returns the stored host.
  Json AddHost(Json host);

 private:
  void HostRoutes();
  void GroupRoutes();
  void PlacementGroupRoutes();
  Reply CreateHost(const LoggedRequest& req);
  Reply UpdateHost(const LoggedRequest& req);
  Reply DeleteHost(const LoggedRequest& req);
  Reply ListHosts(const LoggedRequest& req);
  Reply DiskCall(const LoggedRequest& req);
  Reply CreatePlacementGroup(const LoggedRequest& req);
  Reply DeletePlacementGroup(const LoggedRequest& req);
  // The delete of the resource `id` of `collection` (`status` 202 or 204), refused with
  // 409 while `in_use` gives why it is in use; `what` names it in a 404.
  Reply DeleteUnlessInUse(const LoggedRequest& req, const std::string& collection, const std::string& what, int status,
                          const std::function<std::string(const Json&)>& in_use);
  // A resource group named by ID in a create body, as a reply shows it.
  Json ResourceGroup(const Json& identity) const;
  std::string NewHostID();  // "dh-1", "dh-2", ...

  FakeServer& server_;
  RegionalApi& api_;
};

}  // namespace qv::fake

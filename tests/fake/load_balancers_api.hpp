// The load balancer family of the fake regional API, on top of the store of RegionalApi:
// load balancers (a new one is create_pending for a few requests, then active and online,
// with an address held in each of its subnets)
// with their statistics, the profiles, listeners with their policies and the policies'
// rules, and pools with their members and the members' health. The lists below a load
// balancer are not paged, and a parent lists its children as references.
//
// A load balancer takes one change at a time, as the provider's does: any change to it
// or to what lies below it turns it update_pending for a few requests
// (RegionalApi::PendingRequests), and a change while
// it is pending (create_pending, update_pending, ...) is refused with 409. The other
// conflicts a user meets are 409 too: a second load balancer or pool of the same name,
// a second listener on a port, a second member of the same target and port, and the
// deletion of a pool that a listener or a policy still uses. Refused with 400: ports out
// of 1 to 65535, a member target that is neither an address nor an instance the fake
// holds, subnets and security groups that do not exist.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class LoadBalancersApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server` and seeds the profiles "application" and
  // "network-fixed"; both must outlive this object.
  LoadBalancersApi(FakeServer& server, RegionalApi& api);

  // Stores a load balancer with the keys a reply always has (an ID "lb-1", "lb-2", ...
  // when it names none), active and online unless it says otherwise. Returns it.
  Json AddLoadBalancer(Json lb);
  // Stores a listener, policy, rule, pool or member in the collection at its concrete
  // path ("/v1/load_balancers/lb1/pools"), active (a member's health "ok"), and lists it
  // in its parent; the nested lists of a create body ("policies" of a listener, "rules"
  // of a policy, "members" of a pool) are stored below it. Returns the stored item.
  Json Add(const std::string& collection, Json item);
  // Removes an item that Add stored, and the parent lists its items again; false when
  // there is none.
  bool Remove(const std::string& collection, const std::string& id);
  // The statistics of a load balancer (zeros until set).
  void SetStatistics(const std::string& lb_id, Json statistics);

 private:
  void LoadBalancerRoutes();
  void ChildRoutes(const std::string& pattern);
  Handler Guard(bool change, Handler fn);
  Reply CreateLoadBalancer(const LoggedRequest& req);
  Reply UpdateLoadBalancer(const LoggedRequest& req);
  Reply DeleteLoadBalancer(const LoggedRequest& req);
  Reply CreateChild(const LoggedRequest& req);
  Reply UpdateChild(const LoggedRequest& req);
  Reply DeleteChild(const LoggedRequest& req);
  Reply ReplaceMembers(const LoggedRequest& req);

  // Resolves what a create or update body names (a default pool, a policy's pool) and
  // refuses what conflicts with the other items of `collection`; `self` is the item an
  // update changes. The error reply, or none.
  std::optional<Reply> Shape(const std::string& collection, Json& body, const std::string& self);
  std::optional<Reply> ShapeLoadBalancer(Json& body);
  std::optional<Reply> InUse(const std::string& pools, const std::string& id) const;
  std::optional<Reply> Locked(const std::string& lb_id) const;
  // A change to the load balancer: update_pending for the pending requests.
  void Touch(const std::string& lb_id);
  Json Store(const std::string& collection, Json item);
  void SyncReferences(const std::string& collection);
  void Purge(const std::string& collection);
  int PendingRequests() const;

  FakeServer& server_;
  RegionalApi& api_;
  mutable std::mutex mu_;
  std::map<std::string, Json> statistics_;  // load balancer id -> statistics
};

}  // namespace qv::fake

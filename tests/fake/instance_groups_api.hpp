// The instance group family of the fake regional API, on top of the store of RegionalApi:
// instance groups made from a template, whose memberships follow `membership_count`
// (each membership with an instance of its own, made from the template in one of the
// group's subnets as an instance create makes one, deleted with it when its flag says
// so), the group's binding to a load balancer pool (each instance a member of the pool
// on the group's application port, for as long as its membership and the binding last)
// and its removal, managers ("autoscale" with
// policies, "scheduled" with actions), and the conflict of deleting a template that a
// group uses. The lists of a manager's policies and actions are not paged; a parent
// lists its children as references, kept up to date after each change.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class InstanceApi;
class LoadBalancersApi;

class InstanceGroupsApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`, after those of the instance family, whose template
  // delete it guards; the memberships' instances are made by `instances`, their pool
  // members by `lbs`. All must outlive this object.
  InstanceGroupsApi(FakeServer& server, RegionalApi& api, InstanceApi& instances, LoadBalancersApi& lbs);

  // Stores a group as a create with this body does (the body may name its "id"); returns
  // it, or null with the error reply a create would give in `refused`.
  Json AddGroup(Json prototype, Reply* refused = nullptr);
  // Stores a manager of a group as a create does; returns it, or null with the reply.
  Json AddManager(const std::string& group_id, Json prototype, Reply* refused = nullptr);
  // Stores a policy or action as given at its concrete collection path
  // ("/v1/instance_groups/g1/managers/m1/actions") and lists it in its manager.
  Json AddChild(const std::string& collection, Json item);

 private:
  // A load balancer bound to a group, with the pool of it when there is one.
  struct Binding {
    std::string lb_id;
    std::string pool_id;
  };
  using Fn = std::function<Reply(const LoggedRequest&)>;
  // Checks an item with a change merged in, given the change; may adjust the item.
  using Check = std::function<std::optional<Reply>(Json& merged, const Json& change)>;

  void GroupRoutes();
  void MembershipRoutes();
  void ManagerRoutes();
  void PolicyRoutes();
  void ActionRoutes();
  // A handler that refuses incomplete requests and answers 404 when the group (and the
  // manager, when the path names one) does not exist.
  Handler Under(Fn fn);

  Reply CreateGroup(const LoggedRequest& req);
  Reply UpdateGroup(const LoggedRequest& req);
  Reply DeleteGroup(const LoggedRequest& req);
  Reply Detach(const LoggedRequest& req, bool pool_only);
  Reply DeleteTemplate(const LoggedRequest& req);
  std::optional<Reply> ShapeGroup(Json& body, const std::string& self);
  void Bind(const std::string& group_id, const Json& body);
  void Unbind(const std::string& group_id);
  void SetMembershipCount(const std::string& group_id, int64_t count);
  void RemoveMembership(const std::string& group_id, const Json& membership);
  // The membership's instance joins the pool the group is bound to (if any), or leaves it.
  void JoinPool(const std::string& group_id, const Json& membership);
  void LeavePool(const std::string& group_id, const Json& membership);

  Reply CreateManager(const LoggedRequest& req);
  std::optional<Reply> ShapeManager(const std::string& group_id, Json& manager, const std::string& self);
  Reply CreatePolicy(const LoggedRequest& req);
  Reply CreateAction(const LoggedRequest& req);
  std::optional<Reply> ShapeAction(const LoggedRequest& req, Json& action);
  // Merges the request's body, less the `fixed` keys, into the item of the request's
  // path, and stores the result when `check` passes it.
  Reply Patch(const LoggedRequest& req, const std::vector<std::string>& fixed, const Check& check = {});
  Reply DeleteChild(const LoggedRequest& req, int status);
  // Rewrites the references that the parent of `collection` lists of its items.
  void Sync(const std::string& collection);
  std::string NewID(const std::string& kind);

  FakeServer& server_;
  RegionalApi& api_;
  InstanceApi& instances_;
  LoadBalancersApi& lbs_;
  std::mutex mu_;
  std::map<std::string, Binding> bindings_;  // group id -> its load balancer
};

}  // namespace qv::fake

/*
 * Keeps instance groups in the fake regional API: groups, their memberships, managers, and each
 * manager's policies and actions, all stored as generic RegionalApi collections under nested
 * paths. Each change to a child collection is followed by Sync, which writes the child list, or
 * for memberships only their count, into the parent record. A group's membership count drives the
 * work. SetMembershipCount creates instances through InstanceApi::AddInstance and removes them
 * through RemoveInstance, and while the group has a pool binding it adds or removes each member's
 * pool member through LoadBalancersApi. `bindings_`, guarded by `mu_`, maps a group to its load
 * balancer and pool; the lock is held only while that map is read or written.
 */
#include "fake/instance_groups_api.hpp"

#include <algorithm>

#include "fake/instance_api.hpp"
#include "fake/load_balancers_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Route patterns carry ":name" parameters, which the server fills into req.params; the Ig* helpers
// below build the concrete paths of stored items.
const std::string kIgGroups = "/v1/instance_groups";
const std::string kIgTemplates = "/v1/instance/templates";
const std::string kIgGroupPath = "/v1/instance_groups/:instance_group_id";
const std::string kIgManagerPath = kIgGroupPath + "/managers/:instance_group_manager_id";

std::string IgMemberships(const std::string& group_id) { return kIgGroups + "/" + group_id + "/memberships"; }
std::string IgManagers(const std::string& group_id) { return kIgGroups + "/" + group_id + "/managers"; }
// For example, IgBelow("g1", "m1", "actions") gives "/v1/instance_groups/g1/managers/m1/actions".
std::string IgBelow(const std::string& group_id, const std::string& manager_id, const std::string& kind) {
  return IgManagers(group_id) + "/" + manager_id + "/" + kind;
}
// Both split at the last '/': "/v1/instance_groups/g1/memberships" has parent
// "/v1/instance_groups/g1" and last "memberships". A path without '/' gives itself for both,
// because rfind returns npos and npos + 1 wraps to 0.
std::string IgParentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string IgLastOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// How a parent lists a child: an action also by its resource type.
Json IgRef(const Json& item, bool typed) {
  // A missing href, id or name becomes "" rather than being left out, so every reference has all
  // three keys.
  Json ref = {{"href", item.value("href", "")}, {"id", item.value("id", "")}, {"name", item.value("name", "")}};
  if (typed) ref["resource_type"] = item.value("resource_type", "");
  return ref;
}

// Whether `value` is an integer within [lo, hi].
bool IgInRange(const Json& value, int64_t lo, int64_t hi) {
  // Only JSON integers pass, so 5.0 or "5" fails even when it lies in range; both bounds are
  // inclusive.
  return value.is_number_integer() && value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
}

// The first of `items` other than `self` whose name is `name`.
bool IgNameTaken(const std::vector<Json>& items, const std::string& name, const std::string& self) {
  // Returns whether such an item exists. Skipping the item with id `self` lets an update keep its
  // own name; with `self` empty, as on a create, any item with that name counts.
  return std::any_of(items.begin(), items.end(),
                     [&](const Json& i) { return i.value("id", "") != self && At(i, "name") == name; });
}

// The template of a group body, as a group shows it.
std::optional<Reply> IgShapeTemplate(RegionalApi& api, Json& body) {
  // A body without a template passes, which lets an update leave the template unchanged; only a
  // create requires one (checked in ShapeGroup).
  if (!body.contains("instance_template")) return std::nullopt;
  Json tmpl = api.Item(kIgTemplates, At(body, "instance_template.id"));
  if (tmpl.is_null()) return RegionalApi::Error(400, "bad_template", "The instance template does not exist");
  body["instance_template"] = Reference(tmpl);
  return std::nullopt;
}

// The subnets of a group body, as a group shows them, and the VPC of the first.
std::optional<Reply> IgShapeSubnets(RegionalApi& api, Json& body) {
  // A present list must be a non-empty array of existing subnets. Each identity is replaced by the
  // stored subnet's reference, and the VPC is taken from the first subnet only.
  if (!body.contains("subnets")) return std::nullopt;
  if (!body["subnets"].is_array() || body["subnets"].empty())
    return RegionalApi::Error(400, "bad_subnets", "An instance group needs at least one subnet");
  Json refs = Json::array();
  for (const Json& identity : body["subnets"]) {
    Json subnet = api.Item("/v1/subnets", At(identity, "id"));
    if (subnet.is_null()) return RegionalApi::Error(400, "bad_subnet", "The subnet does not exist");
    refs.push_back(Reference(subnet));
  }
  std::string vpc_id = At(api.Item("/v1/subnets", refs[0].value("id", "")), "vpc.id");
  Json vpc = api.Item("/v1/vpcs", vpc_id);
  // If the first subnet names a VPC that is not stored, the group still gets that VPC's id,
  // without a full reference.
  body["vpc"] = vpc.is_null() ? Json{{"id", vpc_id}} : Reference(vpc);
  body["subnets"] = refs;
  return std::nullopt;
}

// The load balancer and pool a group body names: both must exist, and the pool must not
// serve another group.
std::optional<Reply> IgCheckBinding(RegionalApi& api, const Json& body, const std::string& self) {
  // `self` is the id of the group being updated, or "" on a create, so on a create any pool that
  // already has a user is refused.
  std::string lb = At(body, "load_balancer.id");
  std::string pool_id = At(body, "load_balancer_pool.id");
  // Naming neither is allowed, and a load balancer without a pool is allowed; a pool without its
  // load balancer is not.
  if (lb.empty() && pool_id.empty()) return std::nullopt;
  if (lb.empty()) return RegionalApi::Error(400, "bad_load_balancer", "A pool is named with its load balancer");
  if (api.Item("/v1/load_balancers", lb).is_null())
    return RegionalApi::Error(400, "bad_load_balancer", "The load balancer does not exist");
  if (pool_id.empty()) return std::nullopt;
  Json pool = api.Item("/v1/load_balancers/" + lb + "/pools", pool_id);
  if (pool.is_null()) return RegionalApi::Error(400, "bad_pool", "The pool is not in this load balancer");
  std::string user = At(pool, "instance_group.id");
  // A pool already serving this same group passes, so an update can name the binding it already
  // has.
  if (!user.empty() && user != self)
    return RegionalApi::Error(409, "pool_in_use", "The pool serves instance group " + user);
  return std::nullopt;
}

// These are the metric types that both policy creates and policy patches accept.
const std::vector<std::string> kIgMetrics = {"cpu", "memory", "network_in", "network_out"};

}  // namespace

InstanceGroupsApi::InstanceGroupsApi(FakeServer& server, RegionalApi& api, InstanceApi& instances,
                                     LoadBalancersApi& lbs)
    : server_(server), api_(api), instances_(instances), lbs_(lbs) {
  GroupRoutes();
  MembershipRoutes();
  ManagerRoutes();
  PolicyRoutes();
  ActionRoutes();
}

// For example, NewID("policy") asks the regional API for an id with the prefix "policy-".
std::string InstanceGroupsApi::NewID(const std::string& kind) { return api_.NewID(kind + "-"); }

// Used to wrap every route below a group. It refuses what RegionalApi::Refuse refuses, then
// answers 404 for an unknown group, and also for an unknown manager when the route has a manager
// parameter, before `fn` runs. It takes no lock.
Handler InstanceGroupsApi::Under(Fn fn) {
  return [this, fn](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& group_id = req.params.at("instance_group_id");
    if (api_.Item(kIgGroups, group_id).is_null()) return NotFound("Instance group");
    auto manager = req.params.find("instance_group_manager_id");
    if (manager != req.params.end() && api_.Item(IgManagers(group_id), manager->second).is_null())
      return NotFound("Instance group manager");
    return fn(req);
  };
}

// For ".../g1/managers/m1/actions", `parent` is ".../g1/managers/m1" and `key` is "actions", so
// the owner updated is item "m1" of ".../g1/managers", and its "actions" gets the current list.
void InstanceGroupsApi::Sync(const std::string& collection) {
  const std::string parent = IgParentOf(collection);
  const std::string key = IgLastOf(collection);
  std::vector<Json> items = api_.Items(collection);
  Json refs = Json::array();
  // Only actions are listed with their resource_type.
  for (const Json& item : items) refs.push_back(IgRef(item, key == "actions"));
  // Memberships are not listed in the group; the group only shows "membership_count", the number
  // of items now stored, failed memberships included.
  api_.Update(IgParentOf(parent), IgLastOf(parent), [&](Json& owner) {
    if (key == "memberships")
      owner["membership_count"] = items.size();
    else
      owner[key] = refs;
  });
}

// Handles PATCH of a stored child at req.path. `fixed` names fields a patch may not change.
// `check` sees the merged record together with the raw change, may still edit the merged record,
// and can refuse it; nothing is stored before it passes.
Reply InstanceGroupsApi::Patch(const LoggedRequest& req, const std::vector<std::string>& fixed, const Check& check) {
  const std::string collection = IgParentOf(req.path);
  const std::string id = IgLastOf(req.path);
  Json stored = api_.Item(collection, id);
  if (stored.is_null()) return NotFound("Resource " + id);
  Json change;
  if (auto bad = ParseObject(req, change)) return *bad;
  // Identity fields and the `fixed` fields are dropped silently instead of being refused.
  for (const char* key : {"id", "href", "crn", "created_at"}) change.erase(key);
  for (const std::string& key : fixed) change.erase(key);
  Json merged = stored;
  // JSON merge patch semantics apply: a key set to null in the change removes that key from the
  // stored record.
  merged.merge_patch(change);
  if (check) {
    if (auto bad = check(merged, change)) return *bad;
  }
  Json done = api_.Update(collection, id, [&](Json& item) { item = merged; });
  // The parent's list is rewritten because a patch can change a name shown in its references.
  Sync(collection);
  return JsonReply(200, done);
}

// `status` is the success status of the route: 202 for memberships and managers, 204 for policies
// and actions.
Reply InstanceGroupsApi::DeleteChild(const LoggedRequest& req, int status) {
  const std::string collection = IgParentOf(req.path);
  if (!api_.Remove(collection, IgLastOf(req.path))) return NotFound("Resource " + IgLastOf(req.path));
  Sync(collection);
  return NoContent(status);
}

// ---- Groups and their load balancer ----

void InstanceGroupsApi::GroupRoutes() {
  // Create, update and delete of a group are routed to the methods below, which check references
  // and keep the membership count, the load balancer binding and the children consistent.
  api_.Collection(kIgGroups, "instance_groups", 202);
  server_.Route("POST", kIgGroups, [this](const LoggedRequest& req) { return CreateGroup(req); });
  server_.Route("PATCH", kIgGroups + "/:id", [this](const LoggedRequest& req) { return UpdateGroup(req); });
  server_.Route("DELETE", kIgGroups + "/:id", [this](const LoggedRequest& req) { return DeleteGroup(req); });
  // Both detach routes go through Under, so an unknown group gets 404 before Detach looks at its
  // binding.
  server_.Route("DELETE", kIgGroupPath + "/load_balancer_pool",
                Under([this](const LoggedRequest& req) { return Detach(req, true); }));
  server_.Route("DELETE", kIgGroupPath + "/load_balancer",
                Under([this](const LoggedRequest& req) { return Detach(req, false); }));
  // Deleting a template is routed here so that a template in use by a group can be refused.
  server_.Route("DELETE", kIgTemplates + "/:id", [this](const LoggedRequest& req) { return DeleteTemplate(req); });
}

// Checks a create (`self` empty) or update body and rewrites what it names as a group
// shows it. A create names its template and subnets; names are unique among groups.
std::optional<Reply> InstanceGroupsApi::ShapeGroup(Json& body, const std::string& self) {
  // Checks run in this order: required fields, template, subnets, count range, name, then binding.
  // The first failure decides the reply, and the body may already be partly rewritten by then.
  if (self.empty() && (!body.contains("instance_template") || !body.contains("subnets")))
    return RegionalApi::Error(400, "missing_field", "An instance group needs a template and subnets");
  if (auto bad = IgShapeTemplate(api_, body)) return bad;
  if (auto bad = IgShapeSubnets(api_, body)) return bad;
  // The range is only checked here; changing the count of a managed group is refused later, in
  // UpdateGroup.
  if (body.contains("membership_count") && !IgInRange(body["membership_count"], 0, 1000))
    return RegionalApi::Error(400, "bad_membership_count", "The membership count must be between 0 and 1000");
  if (self.empty() && At(body, "name").empty()) body["name"] = NewID("instance-group");
  // A duplicate name gives 400 on a create and 409 on an update.
  if (body.contains("name") && IgNameTaken(api_.Items(kIgGroups), At(body, "name"), self))
    return RegionalApi::Error(self.empty() ? 400 : 409, "name_in_use",
                              "An instance group is named " + At(body, "name"));
  return IgCheckBinding(api_, body, self);
}

// The binding and the count are taken out of the body, so the group is first stored with no
// members and no pool. Bind runs before SetMembershipCount, so each new member joins the pool as
// it is made. The item is read again at the end because both calls change it after Seed.
RegionalApi::Json InstanceGroupsApi::AddGroup(Json body, Reply* refused) {
  if (auto bad = ShapeGroup(body, "")) {
    if (refused) *refused = *bad;
    return nullptr;
  }
  int64_t count = body.value("membership_count", int64_t{0});
  Json binding = {{"load_balancer", body.value("load_balancer", Json())},
                  {"load_balancer_pool", body.value("load_balancer_pool", Json())}};
  // These fields are removed so that Seed does not store them as given: the binding is shown
  // through Bind and the count is set through Sync.
  for (const char* key : {"load_balancer", "load_balancer_pool", "membership_count"}) body.erase(key);
  // A named resource group keeps its id and whatever else the body gave, and gets the href of that
  // id added.
  if (!body.contains("resource_group"))
    body["resource_group"] = {{"id", "default"}, {"name", "Default"}};
  else
    body["resource_group"]["href"] = api_.GroupHref(At(body, "resource_group.id"));
  body["status"] = "healthy";
  body["managers"] = Json::array();
  body["membership_count"] = 0;
  // Seed returns the stored item, including the id it was given, which the calls below need.
  std::string id = api_.Seed(kIgGroups, std::move(body))["id"];
  Bind(id, binding);
  SetMembershipCount(id, count);
  return api_.Item(kIgGroups, id);
}

// Server-set fields are removed first; "vpc" is removed too because IgShapeSubnets derives it from
// the subnets.
Reply InstanceGroupsApi::CreateGroup(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // Reply is 201 with the stored group, or the refusal produced by ShapeGroup.
  for (const char* key : {"id", "href", "crn", "created_at", "status", "managers", "vpc"}) body.erase(key);
  Reply refused;
  Json group = AddGroup(std::move(body), &refused);
  return group.is_null() ? refused : JsonReply(201, group);
}

// A group whose count an enabled autoscale manager keeps refuses a count of its own.
Reply InstanceGroupsApi::UpdateGroup(const LoggedRequest& req) {
  // Unlike a create, an update may not change the resource group; it is dropped from the body with
  // the other server-set fields.
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json group = api_.Item(kIgGroups, id);
  if (group.is_null()) return NotFound("Instance group");
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  for (const char* key : {"id", "href", "crn", "created_at", "status", "managers", "vpc", "resource_group"})
    body.erase(key);
  // The body is checked with the group's own id, so the group's own name and its own pool pass.
  if (auto bad = ShapeGroup(body, id)) return *bad;
  // JSON equality is used here, so sending the current count again is not a change and is allowed
  // even for a managed group.
  if (body.contains("membership_count") && body["membership_count"] != group["membership_count"]) {
    // Only an autoscale manager with management enabled blocks the change; a disabled one or a
    // scheduled one does not.
    for (const Json& m : api_.Items(IgManagers(id)))
      if (At(m, "manager_type") == "autoscale" && m.value("management_enabled", false))
        return RegionalApi::Error(409, "instance_group_managed", "An autoscale manager sets the membership count");
    // Members are added or removed before the rest of the body is stored, and they are not undone
    // if a later step fails.
    SetMembershipCount(id, body["membership_count"].get<int64_t>());
  }
  // A new binding replaces the old one entirely: members leave the old pool in Unbind before they
  // join the new one in Bind.
  if (body.contains("load_balancer")) {
    Unbind(id);
    Bind(id, body);
  }
  // What is left is merged into the stored group as a merge patch, so a null value removes that
  // key.
  for (const char* key : {"load_balancer", "load_balancer_pool", "membership_count"}) body.erase(key);
  return JsonReply(200, api_.Update(kIgGroups, id, [&](Json& stored) { stored.merge_patch(body); }));
}

// The memberships go (their instances with them, where their flag says so), and so do
// the managers and the load balancer binding.
Reply InstanceGroupsApi::DeleteGroup(const LoggedRequest& req) {
  // Setting the count to 0 runs first, while the binding still exists, so each member leaves its
  // pool. Each instance is then deleted or detached according to its membership's flag.
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  if (api_.Item(kIgGroups, id).is_null()) return NotFound("Instance group");
  SetMembershipCount(id, 0);
  // Managers and their policies and actions are removed directly, without Sync, because the
  // records that would show them are being removed as well.
  for (const Json& m : api_.Items(IgManagers(id))) {
    for (const Json& item : api_.Items(IgBelow(id, m["id"], "policies")))
      api_.Remove(IgBelow(id, m["id"], "policies"), item["id"]);
    for (const Json& item : api_.Items(IgBelow(id, m["id"], "actions")))
      api_.Remove(IgBelow(id, m["id"], "actions"), item["id"]);
    api_.Remove(IgManagers(id), m["id"]);
  }
  Unbind(id);
  api_.Remove(kIgGroups, id);
  return NoContent(202);
}

// A body without a load balancer changes nothing. `mu_` covers only the write to `bindings_`; the
// api_ updates after it run without the lock.
void InstanceGroupsApi::Bind(const std::string& group_id, const Json& body) {
  std::string lb = At(body, "load_balancer.id");
  if (lb.empty()) return;
  std::string pool_id = At(body, "load_balancer_pool.id");
  {
    std::lock_guard lock(mu_);
    // A load balancer without a pool is recorded here but is never written to the group or a pool
    // record, and JoinPool skips members while no pool is recorded.
    bindings_[group_id] = {lb, pool_id};
  }
  if (pool_id.empty()) return;
  const std::string pools = "/v1/load_balancers/" + lb + "/pools";
  Json group = api_.Item(kIgGroups, group_id);
  // Each side records a reference to the other: the pool shows its instance group and the group
  // shows its pool.
  Json pool = api_.Update(pools, pool_id, [&](Json& p) { p["instance_group"] = Reference(group); });
  api_.Update(kIgGroups, group_id, [&](Json& g) { g["load_balancer_pool"] = IgRef(pool, false); });
  // Existing members join the pool here; on a create there are none yet, and on an update the
  // group keeps its memberships.
  for (const Json& membership : api_.Items(IgMemberships(group_id))) JoinPool(group_id, membership);
}

void InstanceGroupsApi::Unbind(const std::string& group_id) {
  // Members leave the pool before the binding is erased, because LeavePool needs the binding to
  // find the pool's members path; it still clears each membership's pool_member when there is
  // none.
  for (const Json& membership : api_.Items(IgMemberships(group_id))) LeavePool(group_id, membership);
  Binding binding;
  {
    std::lock_guard lock(mu_);
    auto it = bindings_.find(group_id);
    // A group without a binding stops here, after the loop above has already run.
    if (it == bindings_.end()) return;
    binding = it->second;
    bindings_.erase(it);
  }
  api_.Update(kIgGroups, group_id, [](Json& g) { g.erase("load_balancer_pool"); });
  // Only a binding with a pool wrote a reference into a pool record, so only then is there one to
  // erase.
  if (!binding.pool_id.empty())
    api_.Update("/v1/load_balancers/" + binding.lb_id + "/pools", binding.pool_id,
                [](Json& p) { p.erase("instance_group"); });
}

// Removing the pool ends the whole binding; the load balancer alone is bound only where
// no pool was named.
Reply InstanceGroupsApi::Detach(const LoggedRequest& req, bool pool_only) {
  // Detaching the pool requires a recorded pool, while detaching the load balancer only requires a
  // recorded binding. Either way Unbind drops the load balancer and the pool together.
  const std::string& id = req.params.at("instance_group_id");
  bool bound;
  {
    std::lock_guard lock(mu_);
    auto it = bindings_.find(id);
    bound = it != bindings_.end() && (!pool_only || !it->second.pool_id.empty());
  }
  if (!bound)
    return NotFound(pool_only ? "Load balancer pool of the instance group" : "Load balancer of the instance group");
  Unbind(id);
  return NoContent(202);
}

// Templates are created and read elsewhere; this route is here only so that a template still used
// by a group is refused with 409.
Reply InstanceGroupsApi::DeleteTemplate(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  if (api_.Item(kIgTemplates, id).is_null()) return NotFound("Instance template");
  for (const Json& group : api_.Items(kIgGroups))
    if (At(group, "instance_template.id") == id)
      return RegionalApi::Error(409, "template_in_use", "Instance group " + At(group, "id") + " uses the template");
  api_.Remove(kIgTemplates, id);
  return NoContent(204);
}

// ---- Memberships ----

void InstanceGroupsApi::MembershipRoutes() {
  // The GET, DELETE and PATCH routes below are wrapped in Under, so each of them checks the group
  // first.
  const std::string path = kIgGroupPath + "/memberships";
  api_.Collection(path, "memberships", 202);
  server_.Route("GET", path, Under([this](const LoggedRequest& req) {
                  return api_.Page(req, "memberships", api_.Items(req.path));
                }));
  // Deleting the whole collection means setting the count to 0, so every membership goes through
  // RemoveMembership.
  server_.Route("DELETE", path, Under([this](const LoggedRequest& req) {
                  SetMembershipCount(req.params.at("instance_group_id"), 0);
                  return NoContent(202);
                }));
  // A patch cannot change what a membership points to or its status; with no check, any other
  // field, such as the delete flag, may change.
  server_.Route("PATCH", path + "/:id", Under([this](const LoggedRequest& req) {
                  return Patch(req, {"instance", "instance_template", "pool_member", "status"});
                }));
  server_.Route("DELETE", path + "/:id", Under([this](const LoggedRequest& req) {
                  const std::string& group_id = req.params.at("instance_group_id");
                  // The collection path is req.path without its last segment, which is the
                  // membership id.
                  Json membership = api_.Item(req.path.substr(0, req.path.rfind('/')), req.params.at("id"));
                  if (membership.is_null()) return NotFound("Instance group membership");
                  RemoveMembership(group_id, membership);
                  // RemoveMembership does not call Sync itself, so the group's count is updated
                  // here.
                  Sync(IgMemberships(group_id));
                  return NoContent(202);
                }));
}

// New members are made with an instance of their own, from the group's template, in
// the group's subnets by turns; the newest go first. An instance that a create would
// refuse leaves its membership failed, without one.
void InstanceGroupsApi::SetMembershipCount(const std::string& group_id, int64_t count) {
  // `members` is read once, before any change, so only one of the two loops runs. Subnets are used
  // by turns, by index n modulo their number: with two subnets, members 0, 1 and 2 go to
  // subnets[0], subnets[1] and subnets[0].
  Json group = api_.Item(kIgGroups, group_id);
  const std::string collection = IgMemberships(group_id);
  std::vector<Json> members = api_.Items(collection);
  const Json subnets = group.value("subnets", Json::array());
  for (auto n = static_cast<int64_t>(members.size()); n < count; n++) {
    // The instance id is the membership id plus "-i", and the instance name is the group name, a
    // dash, and the membership id.
    std::string id = NewID(group_id + "-m");
    const std::string subnet_id = subnets.empty() ? "" : At(subnets[static_cast<size_t>(n) % subnets.size()], "id");
    Json prototype = {{"id", id + "-i"},
                      {"name", At(group, "name") + "-" + IgLastOf(id)},
                      {"source_template", {{"id", At(group, "instance_template.id")}}},
                      {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", subnet_id}}}}}};
    // The zone comes from the chosen subnet, which keeps the instance in the same zone as its
    // interface; a subnet that is not found gives no zone.
    if (std::string zone = At(api_.Item("/v1/subnets", subnet_id), "zone.name"); !zone.empty())
      prototype["zone"] = {{"name", zone}};
    if (group.contains("resource_group")) prototype["resource_group"] = {{"id", At(group, "resource_group.id")}};
    Json membership = {{"id", id},
                       {"name", id},
                       {"delete_instance_on_membership_delete", true},
                       {"instance_template", group["instance_template"]},
                       {"status", "healthy"}};
    // With no `refused` pointer given, the reason for a refusal is dropped; the failed membership
    // is still stored and counts toward the size.
    Json instance = instances_.AddInstance(std::move(prototype));
    if (instance.is_null()) {
      membership["status"] = "failed";
      api_.Seed(collection, std::move(membership));
      continue;
    }
    // The instance gets a back reference to its membership; RemoveMembership erases it again when
    // it lets the instance go.
    instance = api_.Update("/v1/instances", At(instance, "id"), [&](Json& i) {
      i["instance_group_membership"] = {{"href", server_.BaseUrl() + collection + "/" + id},
                                        {"id", id},
                                        {"instance_group", Reference(group)},
                                        {"name", id},
                                        {"resource_type", "instance_group_membership"}};
    });
    membership["instance"] = Reference(instance);
    // JoinPool gets the stored membership, which has its id, so it can record the new pool member
    // on it.
    JoinPool(group_id, api_.Seed(collection, std::move(membership)));
  }
  // Removes from the end of the list as api_.Items returns it: with 5 members and a count of 2,
  // members[4], [3] and [2] go, in that order.
  for (auto n = static_cast<int64_t>(members.size()); n > count; n--) RemoveMembership(group_id, members[n - 1]);
  Sync(collection);
}

// Leaves the pool first, because that needs the membership's pool_member id. The caller must Sync
// the group's membership count afterwards.
void InstanceGroupsApi::RemoveMembership(const std::string& group_id, const Json& membership) {
  LeavePool(group_id, membership);
  std::string instance_id = At(membership, "instance.id");
  // With the flag set, the instance is deleted together with everything that hangs off it;
  // otherwise it stays and only loses its back reference.
  if (membership.value("delete_instance_on_membership_delete", false))
    instances_.RemoveInstance(instance_id);
  else
    api_.Update("/v1/instances", instance_id, [](Json& i) { i.erase("instance_group_membership"); });
  api_.Remove(IgMemberships(group_id), membership.value("id", ""));
}

// Does nothing without a pool binding, without an instance, or when the membership already has a
// pool member. The last case keeps Bind from adding the same instance twice.
void InstanceGroupsApi::JoinPool(const std::string& group_id, const Json& membership) {
  Binding binding;
  {
    std::lock_guard lock(mu_);
    auto it = bindings_.find(group_id);
    if (it == bindings_.end() || it->second.pool_id.empty()) return;
    binding = it->second;
  }
  Json instance = api_.Item("/v1/instances", At(membership, "instance.id"));
  if (instance.is_null() || !At(membership, "pool_member.id").empty()) return;
  // The member port is the group's application_port, or 80 when the group has none.
  const Json port = api_.Item(kIgGroups, group_id).value("application_port", Json(80));
  const std::string members = "/v1/load_balancers/" + binding.lb_id + "/pools/" + binding.pool_id + "/members";
  Json member = lbs_.Add(members, {{"port", port}, {"target", Reference(instance)}});
  api_.Update(IgMemberships(group_id), At(membership, "id"), [&](Json& m) {
    m["pool_member"] = {{"href", member.value("href", "")}, {"id", member.value("id", "")}};
  });
}

// The pool_member reference is always erased, even when no pool is recorded any more.
void InstanceGroupsApi::LeavePool(const std::string& group_id, const Json& membership) {
  const std::string member_id = At(membership, "pool_member.id");
  if (member_id.empty()) return;
  Binding binding;
  {
    std::lock_guard lock(mu_);
    auto it = bindings_.find(group_id);
    if (it != bindings_.end()) binding = it->second;
  }
  if (!binding.pool_id.empty())
    lbs_.Remove("/v1/load_balancers/" + binding.lb_id + "/pools/" + binding.pool_id + "/members", member_id);
  api_.Update(IgMemberships(group_id), At(membership, "id"), [](Json& m) { m.erase("pool_member"); });
}

// ---- Managers ----

void InstanceGroupsApi::ManagerRoutes() {
  // These routes go through Under, so the manager routes check that the manager exists as well.
  const std::string path = kIgGroupPath + "/managers";
  api_.Collection(path, "managers", 202);
  server_.Route("GET", path,
                Under([this](const LoggedRequest& req) { return api_.Page(req, "managers", api_.Items(req.path)); }));
  server_.Route("POST", path, Under([this](const LoggedRequest& req) { return CreateManager(req); }));
  server_.Route("PATCH", path + "/:instance_group_manager_id", Under([this](const LoggedRequest& req) {
                  const std::string group_id = req.params.at("instance_group_id");
                  const std::string self = req.params.at("instance_group_manager_id");
                  // A patch cannot change the type or the child lists. ShapeManager runs on the
                  // merged record, so a patch is held to the same rules as a create.
                  return Patch(req, {"actions", "manager_type", "policies"},
                               [=, this](Json& merged, const Json&) { return ShapeManager(group_id, merged, self); });
                }));
  server_.Route("DELETE", path + "/:instance_group_manager_id", Under([this](const LoggedRequest& req) {
                  const std::string group_id = req.params.at("instance_group_id");
                  const std::string id = req.params.at("instance_group_manager_id");
                  // The manager's policies and actions are removed before DeleteChild removes the
                  // manager and rewrites the group's manager list.
                  for (const char* kind : {"policies", "actions"})
                    for (const Json& item : api_.Items(IgBelow(group_id, id, kind)))
                      api_.Remove(IgBelow(group_id, id, kind), item.value("id", ""));
                  return DeleteChild(req, 202);
                }));
}

// An autoscale manager gets the provider's defaults and keeps them in range; a scheduled
// one takes none of them. A group has at most one autoscale manager.
std::optional<Reply> InstanceGroupsApi::ShapeManager(const std::string& group_id, Json& m, const std::string& self) {
  // On a patch `m` is the merged record, so the stored values are checked again together with the
  // changed ones.
  std::string type = At(m, "manager_type");
  if (type != "autoscale" && type != "scheduled")
    return RegionalApi::Error(400, "bad_manager_type", "The manager type is autoscale or scheduled");
  std::vector<Json> others = api_.Items(IgManagers(group_id));
  if (At(m, "name").empty()) m["name"] = NewID("manager");
  if (IgNameTaken(others, At(m, "name"), self))
    return RegionalApi::Error(400, "name_in_use", "A manager of the group is named " + At(m, "name"));
  // json emplace only adds keys that are missing, so values given in the body or already stored
  // are kept.
  m.emplace("management_enabled", true);
  m.emplace("actions", Json::array());
  m.emplace("policies", Json::array());
  const char* settings[] = {"aggregation_window", "cooldown", "max_membership_count", "min_membership_count"};
  // A scheduled manager refuses any autoscale setting. Because defaults are only added for
  // autoscale, a stored scheduled manager never has one.
  if (type == "scheduled") {
    for (const char* key : settings)
      if (m.contains(key))
        return RegionalApi::Error(400, "bad_setting", "A scheduled manager takes no " + std::string(key));
    return std::nullopt;
  }
  // `others` includes the manager itself on a patch, so its own id is skipped.
  for (const Json& other : others)
    if (other.value("id", "") != self && At(other, "manager_type") == "autoscale")
      return RegionalApi::Error(400, "autoscale_exists", "The group has an autoscale manager");
  m.emplace("aggregation_window", 90);
  m.emplace("cooldown", 300);
  m.emplace("max_membership_count", 10);
  m.emplace("min_membership_count", 1);
  // For example, a body with only a minimum of 5 gets a maximum of 10 and passes; a minimum of 20
  // is in range on its own but is refused because it is above the default maximum of 10.
  if (!IgInRange(m["aggregation_window"], 90, 600) || !IgInRange(m["cooldown"], 120, 3600) ||
      !IgInRange(m["min_membership_count"], 1, 1000) || !IgInRange(m["max_membership_count"], 1, 1000) ||
      m["min_membership_count"] > m["max_membership_count"])
    return RegionalApi::Error(400, "bad_setting", "A setting of the manager is out of range");
  return std::nullopt;
}

// Actions and policies given in the body are dropped, so the lists start empty and only change
// through their own routes.
RegionalApi::Json InstanceGroupsApi::AddManager(const std::string& group_id, Json manager, Reply* refused) {
  for (const char* key : {"actions", "policies"}) manager.erase(key);
  if (auto bad = ShapeManager(group_id, manager, "")) {
    if (refused) *refused = *bad;
    return nullptr;
  }
  Json stored = api_.Seed(IgManagers(group_id), std::move(manager));
  Sync(IgManagers(group_id));
  return stored;
}

// Unlike the group routes, this handler does not call Refuse itself; Under on its route already
// has.
Reply InstanceGroupsApi::CreateManager(const LoggedRequest& req) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
  Reply refused;
  Json manager = AddManager(req.params.at("instance_group_id"), std::move(body), &refused);
  return manager.is_null() ? refused : JsonReply(201, manager);
}

// ---- Policies and actions of a manager ----

RegionalApi::Json InstanceGroupsApi::AddChild(const std::string& collection, Json item) {
  // Stores `item` as given, without any check, and updates the parent's list.
  Json stored = api_.Seed(collection, std::move(item));
  Sync(collection);
  return stored;
}

// The list is built here rather than through api_.Page: it holds every policy, with a fixed limit
// of 50 and the request path as the first href.
void InstanceGroupsApi::PolicyRoutes() {
  const std::string path = kIgManagerPath + "/policies";
  api_.Collection(path, "policies", 204);
  server_.Route("GET", path, Under([this](const LoggedRequest& req) {
                  return JsonReply(200, {{"first", {{"href", server_.BaseUrl() + req.path}}},
                                         {"limit", 50},
                                         {"policies", api_.Items(req.path)},
                                         {"total_count", api_.Items(req.path).size()}});
                }));
  server_.Route("POST", path, Under([this](const LoggedRequest& req) { return CreatePolicy(req); }));
  // A patch may change the metric type only to one of kIgMetrics. The metric value and the name
  // are not checked on a patch.
  auto check = [](Json& merged, const Json&) -> std::optional<Reply> {
    if (std::find(kIgMetrics.begin(), kIgMetrics.end(), At(merged, "metric_type")) == kIgMetrics.end())
      return RegionalApi::Error(400, "bad_metric_type", "Unknown metric type");
    return std::nullopt;
  };
  server_.Route("PATCH", path + "/:id",
                Under([this, check](const LoggedRequest& req) { return Patch(req, {"policy_type"}, check); }));
  server_.Route("DELETE", path + "/:id", Under([this](const LoggedRequest& req) { return DeleteChild(req, 204); }));
}

// The manager exists because Under checked it; only an autoscale manager has policies.
Reply InstanceGroupsApi::CreatePolicy(const LoggedRequest& req) {
  const std::string& group_id = req.params.at("instance_group_id");
  Json manager = api_.Item(IgManagers(group_id), req.params.at("instance_group_manager_id"));
  if (At(manager, "manager_type") != "autoscale")
    return RegionalApi::Error(400, "not_autoscale", "Only an autoscale manager has policies");
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // A policy needs a known metric type, the policy type "target" and an integer metric value.
  if (std::find(kIgMetrics.begin(), kIgMetrics.end(), At(body, "metric_type")) == kIgMetrics.end() ||
      At(body, "policy_type") != "target" || !body.value("metric_value", Json()).is_number_integer())
    return RegionalApi::Error(400, "bad_policy", "A policy needs a metric type and value and the type target");
  // The name is unique only among the policies of this one manager.
  const std::string collection = IgBelow(group_id, manager["id"], "policies");
  if (At(body, "name").empty()) body["name"] = NewID("policy");
  if (IgNameTaken(api_.Items(collection), At(body, "name"), ""))
    return RegionalApi::Error(400, "name_in_use", "A policy of the manager is named " + At(body, "name"));
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
  Json stored = api_.Seed(collection, std::move(body));
  // The manager's "policies" list is rewritten through Sync.
  Sync(collection);
  return JsonReply(201, stored);
}

void InstanceGroupsApi::ActionRoutes() {
  const std::string path = kIgManagerPath + "/actions";
  api_.Collection(path, "actions", 204);
  // This list is built the same way as the policy list, with a fixed limit of 50.
  server_.Route("GET", path, Under([this](const LoggedRequest& req) {
                  return JsonReply(200, {{"actions", api_.Items(req.path)},
                                         {"first", {{"href", server_.BaseUrl() + req.path}}},
                                         {"limit", 50},
                                         {"total_count", api_.Items(req.path).size()}});
                }));
  server_.Route("POST", path, Under([this](const LoggedRequest& req) { return CreateAction(req); }));
  server_.Route("PATCH", path + "/:id", Under([this](const LoggedRequest& req) {
                  // The callback removes the old schedule or target when the change names the
                  // other kind, so the merged record does not end up with both and get refused.
                  // For example, a stored run_at patched with a cron_spec keeps only the
                  // cron_spec.
                  return Patch(req, {"action_type", "auto_delete", "auto_delete_timeout", "resource_type", "status"},
                               [this, req](Json& merged, const Json& change) {
                                 // A new schedule or target replaces the other kind.
                                 if (change.contains("cron_spec")) merged.erase("run_at");
                                 if (change.contains("run_at")) merged.erase("cron_spec");
                                 if (change.contains("group")) merged.erase("manager");
                                 if (change.contains("manager")) merged.erase("group");
                                 return ShapeAction(req, merged);
                               });
                }));
  server_.Route("DELETE", path + "/:id", Under([this](const LoggedRequest& req) { return DeleteChild(req, 204); }));
}

// An action belongs to a scheduled manager, runs by cron text or at a time, and sets its
// group's count or the counts of the group's autoscale manager.
std::optional<Reply> InstanceGroupsApi::ShapeAction(const LoggedRequest& req, Json& action) {
  // Used both on create and on the merged record of a patch. The manager from the path must be
  // scheduled. Exactly one schedule and exactly one target are needed, since contains() being
  // equal on both sides means both or neither.
  const std::string& group_id = req.params.at("instance_group_id");
  if (At(api_.Item(IgManagers(group_id), req.params.at("instance_group_manager_id")), "manager_type") != "scheduled")
    return RegionalApi::Error(400, "not_scheduled", "Only a scheduled manager has actions");
  if (action.contains("cron_spec") == action.contains("run_at"))
    return RegionalApi::Error(400, "bad_schedule", "An action has either cron_spec or run_at");
  if (action.contains("group") == action.contains("manager"))
    return RegionalApi::Error(400, "bad_target", "An action sets either the group or a manager");
  // A group target must give a membership_count from 0 to 1000.
  if (action.contains("group") && !IgInRange(action["group"].value("membership_count", Json()), 0, 1000))
    return RegionalApi::Error(400, "bad_membership_count", "The membership count must be between 0 and 1000");
  if (action.contains("manager")) {
    std::string target_id = At(action, "manager.id");
    // A manager target may be named by href; its last segment is then taken as the id.
    if (target_id.empty()) target_id = IgLastOf(At(action, "manager.href"));
    Json target = api_.Item(IgManagers(group_id), target_id);
    // The target must be an autoscale manager of the same group; an unknown id also ends here,
    // because its type reads as empty.
    if (At(target, "manager_type") != "autoscale")
      return RegionalApi::Error(400, "bad_target", "The target is not an autoscale manager of this group");
    // The target is stored as a plain reference plus only the min and max counts the body gave.
    Json counts = action["manager"];
    action["manager"] = IgRef(target, false);
    for (const char* key : {"max_membership_count", "min_membership_count"})
      if (counts.contains(key)) action["manager"][key] = counts[key];
  }
  // A one-off action's next run is its run_at; a cron action gets a fixed time, and updated_at is
  // also fixed.
  action["next_run_at"] = action.value("run_at", Json("2024-01-03T00:00:00Z"));
  action["updated_at"] = "2024-01-02T03:04:05Z";
  return std::nullopt;
}

// ShapeAction runs before the name check, so a bad schedule or target is refused first.
Reply InstanceGroupsApi::CreateAction(const LoggedRequest& req) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
  if (auto bad = ShapeAction(req, body)) return *bad;
  const std::string collection = req.path;
  if (At(body, "name").empty()) body["name"] = NewID("action");
  if (IgNameTaken(api_.Items(collection), At(body, "name"), ""))
    return RegionalApi::Error(400, "name_in_use", "An action of the manager is named " + At(body, "name"));
  // An action with run_at runs once, and only it gets auto_delete with a timeout of 24; a cron
  // action gets false and 0.
  bool once = body.contains("run_at");
  body["action_type"] = "scheduled";
  body["auto_delete"] = once;
  body["auto_delete_timeout"] = once ? 24 : 0;
  body["last_applied_at"] = "2024-01-02T03:04:05Z";
  body["resource_type"] = "instance_group_manager_action";
  body["status"] = "active";
  Json stored = api_.Seed(collection, std::move(body));
  // Sync lists the new action in its manager's "actions", with its resource_type included.
  Sync(collection);
  return JsonReply(201, stored);
}

}  // namespace qv::fake

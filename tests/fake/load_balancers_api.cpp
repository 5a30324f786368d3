/*
 * Serves the fake's load balancers and the listeners, policies, rules, pools and members nested in
 * them, all kept in RegionalApi's store at paths like "/v1/load_balancers/lb1/pools/p1/members".
 * Every nested route passes through Guard, which answers 404 for a missing parent and 409 for a
 * change while the load balancer's status ends in "_pending". Creates and updates are checked by
 * Shape and BadValues, then saved by Store or a merge patch. Store splits nested lists off, saves
 * them recursively and has SyncReferences rewrite the parent's list of references. Touch and
 * ChangeAfterRequests keep a change pending for PendingRequests() requests.
 */
#include "fake/load_balancers_api.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fake/addresses.hpp"
#include "fake/references.hpp"
#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Load balancers sit at the root of this path; everything else in them is nested below
// "/v1/load_balancers/<id>/".
const char* const kLoadBalancers = "/v1/load_balancers";
// The profiles live outside the load balancer tree, under the singular "load_balancer".
const char* const kProfiles = "/v1/load_balancer/profiles";

// What lies in a load balancer: the key of each collection, what its items are called,
// the members of an item that its parent's reference shows, and its nested collections.
struct LbKind {
  std::string key;
  std::string what;
  // The keys SyncReferences copies from each item into its parent's list; the load balancer kind
  // has none because a load balancer has no parent in the store.
  std::vector<std::string> shown;
  // These drive Store's splitting of nested lists, Purge's recursion and UpdateChild's refusal to
  // patch nested lists.
  std::vector<std::string> children;
};

// A linear search of six kinds; a key it does not know gets the load balancer kind, so its "what"
// reads "Load balancer".
const LbKind& LbKindOf(const std::string& key) {
  static const std::vector<LbKind> kinds = {
      {"load_balancers", "Load balancer", {}, {"listeners", "pools"}},
      {"listeners", "Listener", {"href", "id"}, {"policies"}},
      {"policies", "Policy", {"href", "id"}, {"rules"}},
      {"rules", "Rule", {"href", "id"}, {}},
      {"pools", "Pool", {"href", "id", "name"}, {"members"}},
      {"members", "Member", {"href", "id", "port", "target", "weight"}, {}},
  };
  for (const LbKind& kind : kinds)
    if (kind.key == key) return kind;
  return kinds[0];
}

// "/v1/load_balancers/lb1/pools" -> {"v1", "load_balancers", "lb1", "pools"}.
std::vector<std::string> LbSegments(const std::string& path) {
  std::vector<std::string> out;
  size_t i = 1;
  // Using <= means a path ending in '/' yields a final empty segment, and an empty path yields no
  // segments.
  while (i <= path.size()) {
    size_t slash = std::min(path.find('/', i), path.size());
    out.push_back(path.substr(i, slash - i));
    i = slash + 1;
  }
  return out;
}

// The path of the first `n` segments.
std::string LbJoin(const std::vector<std::string>& segments, size_t n) {
  std::string out;
  for (size_t i = 0; i < n && i < segments.size(); i++) out += "/" + segments[i];
  return out;
}

// With no '/', rfind gives npos, and npos + 1 wraps to 0, so LbLast returns the whole string;
// LbParent likewise keeps it whole.
std::string LbLast(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string LbParent(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The load balancer a path lies in, "" when none.
std::string LbIdOf(const std::string& path) {
  auto segments = LbSegments(path);
  return segments.size() > 2 && segments[1] == "load_balancers" ? segments[2] : "";
}
// Example: "/v1/load_balancers/lb1/listeners/l1/policies" gives "/v1/load_balancers/lb1".
std::string LbPathOf(const std::string& path) { return std::string(kLoadBalancers) + "/" + LbIdOf(path); }

// What the server sets: a create or an update does not choose these.
void ForgetServerKeys(Json& body) {
  for (const char* key : {"id", "href", "crn", "created_at", "provisioning_status", "health"}) body.erase(key);
}

// Keys the pool lacks come out as "" rather than absent, so the reference always has all three.
Json PoolReference(const Json& pool) {
  return {{"href", pool.value("href", "")}, {"id", pool.value("id", "")}, {"name", pool.value("name", "")}};
}

// The first item of `collection` but `self` for which `same` holds, or null.
Json OtherItem(const RegionalApi& api, const std::string& collection, const std::string& self,
               const std::function<bool(const Json&)>& same) {
  for (const Json& item : api.Items(collection))
    if (item.value("id", "") != self && same(item)) return item;
  return nullptr;
}

// The references of the identities ({"id": ...}) in `list`, as the stored resources of
// `collection` give them, or by ID alone.
Json Referenced(const RegionalApi& api, const std::string& collection, const Json& list) {
  Json out = Json::array();
  if (!list.is_array()) return out;
  for (const Json& identity : list) {
    Json item = api.Item(collection, At(identity, "id"));
    out.push_back(item.is_null() ? Json{{"id", At(identity, "id")}} : Reference(item));
  }
  return out;
}

bool SameMember(const Json& a, const Json& b) {
  if (a.value("port", Json()) != b.value("port", Json())) return false;
  std::string address = At(a, "target.address");
  std::string id = At(a, "target.id");
  return (!address.empty() && address == At(b, "target.address")) || (!id.empty() && id == At(b, "target.id"));
}

// The values an enumerated key takes, exactly as the API spells them.
bool OneOf(const Json& item, const std::string& dotted, const std::vector<std::string>& values) {
  std::string value = At(item, dotted);
  return value.empty() || std::find(values.begin(), values.end(), value) != values.end();
}

// What the API refuses in a listener, policy, rule or pool as it would stand: enumerated
// values in another letter case, a session persistence without a type, a health
// monitor outside its limits. The error reply, or none.
std::optional<Reply> BadValues(const std::string& kind, const Json& item) {
  auto bad = [](const std::string& what) { return RegionalApi::Error(400, "bad_field", what); };
  // The same list serves the listener protocol, the pool protocol and the health monitor type.
  const std::vector<std::string> protocols = {"http", "https", "tcp"};
  // Ports are those of TCP and UDP: 1 to 65535.
  for (const char* port : {"port", "port_min", "port_max"})
    if (auto out = CheckRange(item, port, 1, 65535)) return out;
  // A member's weight is limited to 0 to 100. A target without an ID must parse as IPv4 through
  // cidr::Address or as IPv6 through inet_pton, which returns 1 on success.
  if (kind == "members") {
    if (auto out = CheckRange(item, "weight", 0, 100)) return out;
    std::string address = At(item, "target.address");
    in6_addr v6;
    // A target carrying an instance ID skips the address test. A target with neither ID nor
    // address tests "", which fails both parsers and is refused.
    if (item.contains("target") && At(item, "target.id").empty() && !cidr::Address(address) &&
        inet_pton(AF_INET6, address.c_str(), &v6) != 1)
      return RegionalApi::Error(400, "invalid_address", "The member target '" + address + "' is not an IP address");
  }
  // A health monitor's port is checked whatever the kind, before the checks that apply only to
  // pools.
  if (item.value("health_monitor", Json()).is_object())
    if (auto out = CheckRange(item["health_monitor"], "port", 1, 65535)) return out;
  if (kind == "listeners" && !OneOf(item, "protocol", protocols)) return bad("The protocol is http, https or tcp");
  if (kind == "policies" && !OneOf(item, "action", {"forward", "redirect", "reject"}))
    return bad("The action is forward, redirect or reject");
  if (kind == "rules" && (!OneOf(item, "condition", {"contains", "equals", "matches_regex"}) ||
                          !OneOf(item, "type", {"header", "hostname", "path", "query", "body"})))
    return bad("The condition or the type of the rule is unknown");
  // Everything below this line applies only to pools.
  if (kind != "pools") return std::nullopt;
  if (!OneOf(item, "protocol", protocols) ||
      !OneOf(item, "algorithm", {"least_connections", "round_robin", "weighted_round_robin"}) ||
      !OneOf(item, "proxy_protocol", {"disabled", "v1", "v2"}))
    return bad("The protocol, algorithm or proxy protocol of the pool is unknown");
  // An object without a type is refused here, though OneOf alone would let an empty type pass.
  const Json session = item.value("session_persistence", Json());
  if (session.is_object() && (At(item, "session_persistence.type").empty() ||
                              !OneOf(item, "session_persistence.type", {"source_ip", "app_cookie", "http_cookie"})))
    return bad("A session persistence needs a type: source_ip, app_cookie or http_cookie");
  const Json monitor = item.value("health_monitor", Json());
  if (!monitor.is_object()) return std::nullopt;
  // Only an integer within the bounds passes, so a float, a string or a missing key fails.
  auto within = [&](const char* key, int64_t low, int64_t high) {
    const Json v = monitor.value(key, Json());
    return v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high;
  };
  // All three numbers and a type from the protocol list are needed once a monitor object is
  // present.
  if (!within("delay", 2, 60) || !within("max_retries", 1, 10) || !within("timeout", 1, 59) ||
      At(item, "health_monitor.type").empty() || !OneOf(item, "health_monitor.type", protocols))
    return bad("The health monitor needs a delay of 2 to 60, 1 to 10 retries, a timeout of 1 to 59 and a type");
  // The get calls cannot throw here, because `within` has already proven both values are integers.
  // Example: delay 5 and timeout 5 is refused; delay 5 and timeout 2 passes.
  if (monitor["delay"].get<int64_t>() <= monitor["timeout"].get<int64_t>())
    return RegionalApi::Error(400, "validation_out_of_range",
                              "The health monitor's delay must be greater than its timeout");
  return std::nullopt;
}

// A member's target is an address or an instance the fake holds: the refusal of an
// instance it does not.
std::optional<Reply> UnknownInstance(const RegionalApi& api, const Json& member) {
  std::string id = At(member, "target.id");
  if (id.empty() || !api.Item("/v1/instances", id).is_null()) return std::nullopt;
  return RegionalApi::Error(400, "bad_target", "Instance " + id + " not found");
}

// The address of each subnet a new load balancer is in, held by it.
std::optional<Reply> LbReserve(RegionalApi& api, const Json& lb, Json& private_ips) {
  private_ips = Json::array();
  Json holder = Reference(lb);
  holder["resource_type"] = "load_balancer";
  holder.erase("crn");
  for (const Json& subnet : lb.value("subnets", Json::array())) {
    Json ip;
    if (auto bad = ReserveAddress(api, {.subnet_id = At(subnet, "id"), .target = holder, .owner = "provider"}, ip)) {
      ReleaseAddresses(api, At(lb, "id"));
      return bad;
    }
    private_ips.push_back(ReservedIPReference(ip));
  }
  return std::nullopt;
}

// The two profiles differ in security group support and logging. ShapeLoadBalancer copies a
// profile's security group value into the new load balancer.
void SeedProfiles(RegionalApi& api) {
  auto feature = [](bool value) { return Json{{"type", "fixed"}, {"value", value}}; };
  api.Seed(kProfiles, {{"id", "application"},
                       {"name", "application"},
                       {"family", "application"},
                       {"logging_supported", {{"type", "fixed"}, {"value", Json::array({"datapath"})}}},
                       {"security_group_supported", feature(true)},
                       {"security_groups_supported", feature(true)}});
  api.Seed(kProfiles, {{"id", "network-fixed"},
                       {"name", "network-fixed"},
                       {"family", "network"},
                       {"logging_supported", {{"type", "fixed"}, {"value", Json::array()}}},
                       {"security_group_supported", feature(false)},
                       {"security_groups_supported", feature(false)}});
}

}  // namespace

// Profiles are seeded and declared before any route is added. Each nested collection pattern
// carries the parent placeholders that Guard checks segment by segment.
LoadBalancersApi::LoadBalancersApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  SeedProfiles(api_);
  api_.Declare(kProfiles);
  LoadBalancerRoutes();
  const std::string lb = std::string(kLoadBalancers) + "/:lb_id";
  ChildRoutes(lb + "/listeners");
  ChildRoutes(lb + "/listeners/:listener_id/policies");
  ChildRoutes(lb + "/listeners/:listener_id/policies/:policy_id/rules");
  ChildRoutes(lb + "/pools");
  ChildRoutes(lb + "/pools/:pool_id/members");
}

// The count that every create, update and Touch uses to decide whether a change starts out
// pending.
int LoadBalancersApi::PendingRequests() const { return api_.PendingRequests(); }

// Replaces what the statistics route returns for `lb_id`. The load balancer need not exist yet,
// but reading requires it, because Guard checks the parent.
void LoadBalancersApi::SetStatistics(const std::string& lb_id, Json statistics) {
  std::lock_guard lock(mu_);
  statistics_[lb_id] = std::move(statistics);
}

// ---- Routes ----

// Refuses an incomplete request, one below a parent that does not exist, and a change
// while the load balancer is pending; else runs `fn`.
Handler LoadBalancersApi::Guard(bool change, Handler fn) {
  return [this, change, fn](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // The (collection, id) pairs of the path before its own collection or item.
    auto segments = LbSegments(req.path);
    // An even count is a collection path and an odd one an item path; either way, the last
    // collection and item are left to the handler. Traces: "/v1/load_balancers/lb1/pools" (4) and
    // ".../pools/p1" (5) give end=3, so only lb1 is checked; ".../pools/p1/members" (6) gives
    // end=5, so lb1 and then p1 are checked; "/v1/load_balancers/lb1" (3) gives end=1, so none are
    // checked.
    size_t end = segments.size() % 2 == 0 ? segments.size() - 1 : segments.size() - 2;
    for (size_t i = 1; i + 1 < end; i += 2)
      if (api_.Item(LbJoin(segments, i + 1), segments[i + 1]).is_null())
        return NotFound(LbKindOf(segments[i]).what + " " + segments[i + 1]);
    // Only changes are refused while pending; reads go through.
    if (change)
      if (auto locked = Locked(LbIdOf(req.path))) return *locked;
    return fn(req);
  };
}

void LoadBalancersApi::LoadBalancerRoutes() {
  const std::string item = std::string(kLoadBalancers) + "/:id";
  // The generic collection routes come first, so the specific routes that follow can replace them.
  api_.Collection(kLoadBalancers, "load_balancers", 202, {"resource_group.id"});
  // Later routes win over the generic ones.
  server_.Route("POST", kLoadBalancers, [this](const LoggedRequest& req) { return CreateLoadBalancer(req); });
  server_.Route("PATCH", item, Guard(true, [this](const LoggedRequest& req) { return UpdateLoadBalancer(req); }));
  server_.Route("DELETE", item, Guard(true, [this](const LoggedRequest& req) { return DeleteLoadBalancer(req); }));
  // The statistics path is treated as a collection by Guard, so an unknown load balancer gives
  // 404. Without SetStatistics for it, zeroed figures are returned.
  server_.Route(
      "GET", item + "/statistics", Guard(false, [this](const LoggedRequest& req) {
        // mu_ guards statistics_ only.
        std::lock_guard lock(mu_);
        auto it = statistics_.find(LbIdOf(req.path));
        if (it != statistics_.end()) return JsonReply(200, it->second);
        return JsonReply(
            200,
            {{"active_connections", 0}, {"connection_rate", 0}, {"data_processed_this_month", 0}, {"throughput", 0}});
      }));
  // Unlike the nested lists, the profile list is paged through the store.
  server_.Route("GET", kProfiles, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    return api_.Page(req, "profiles", api_.Items(kProfiles));
  });
  server_.Route("GET", std::string(kProfiles) + "/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json profile = api_.Item(kProfiles, LbLast(req.path));
    if (profile.is_null()) return NotFound("Profile " + LbLast(req.path));
    return JsonReply(200, profile);
  });
}

// The routes of one collection below a load balancer; its list is not paged.
void LoadBalancersApi::ChildRoutes(const std::string& pattern) {
  const std::string item = pattern + "/:id";
  api_.Declare(pattern);
  server_.Route("GET", pattern, Guard(false, [this](const LoggedRequest& req) {
                  return JsonReply(200, {{LbLast(req.path), api_.Items(req.path)}});
                }));
  server_.Route("POST", pattern, Guard(true, [this](const LoggedRequest& req) { return CreateChild(req); }));
  server_.Route("GET", item, Guard(false, [this](const LoggedRequest& req) {
                  // The item is looked up in the collection of its own parent path, and a miss
                  // names the collection's kind, such as "Pool p1".
                  Json found = api_.Item(LbParent(req.path), LbLast(req.path));
                  if (found.is_null())
                    return NotFound(LbKindOf(LbLast(LbParent(req.path))).what + " " + LbLast(req.path));
                  return JsonReply(200, found);
                }));
  server_.Route("PATCH", item, Guard(true, [this](const LoggedRequest& req) { return UpdateChild(req); }));
  server_.Route("DELETE", item, Guard(true, [this](const LoggedRequest& req) { return DeleteChild(req); }));
  // The member set alone can also be replaced whole with PUT.
  if (LbLast(pattern) == "members")
    server_.Route("PUT", pattern, Guard(true, [this](const LoggedRequest& req) { return ReplaceMembers(req); }));
}

// ---- Load balancers ----

Json LoadBalancersApi::AddLoadBalancer(Json lb) {
  if (!lb.contains("id")) lb["id"] = api_.NewID("lb-");
  const std::string id = lb["id"];
  lb.emplace("name", id);
  lb.emplace("hostname", id + ".lb.fake.example");
  lb.emplace("is_public", false);
  lb.emplace("operating_status", "online");
  lb.emplace("provisioning_status", "active");
  for (const char* key : {"listeners", "pools", "security_groups", "subnets"}) lb.emplace(key, Json::array());
  // Only used when the caller supplies no private addresses; CreateLoadBalancer always supplies
  // those from LbReserve.
  lb.emplace("private_ips", Json::array({{{"address", "10.240.0.4"}}}));
  lb.emplace("public_ips", lb["is_public"] == true ? Json::array({{{"address", "192.0.2.4"}}}) : Json::array());
  lb.emplace("logging", Json{{"datapath", {{"active", false}}}});
  lb.emplace("profile", Json{{"family", "application"},
                             {"href", server_.BaseUrl() + kProfiles + "/application"},
                             {"name", "application"}});
  lb.emplace("resource_group", api_.GroupReference("fake-group"));
  lb.emplace("security_group_supported", true);
  lb.emplace("security_groups_supported", true);
  Json stored = api_.Seed(kLoadBalancers, std::move(lb));
  Json holder = Reference(stored);
  holder["resource_type"] = "load_balancer";
  HoldSecurityGroups(api_, stored["security_groups"], holder);
  return stored;
}

// A create body as the stored load balancer shows it: references for what it names by
// ID or name, the profile's security group support.
std::optional<Reply> LoadBalancersApi::ShapeLoadBalancer(Json& body) {
  ForgetServerKeys(body);
  std::string name = At(body, "name");
  auto named = [&](const Json& lb) { return At(lb, "name") == name; };
  if (!name.empty() && !OtherItem(api_, kLoadBalancers, "", named).is_null())
    return RegionalApi::Error(409, "load_balancer_name_conflict", "A load balancer named " + name + " exists");
  if (!body.contains("subnets") || !body["subnets"].is_array() || body["subnets"].empty())
    return RegionalApi::Error(400, "bad_subnets", "A load balancer needs at least one subnet");
  std::string profile_name = At(body, "profile.name").empty() ? "application" : At(body, "profile.name");
  Json profile = api_.Item(kProfiles, profile_name);
  if (profile.is_null()) return RegionalApi::Error(400, "bad_profile", "The profile " + profile_name + " is unknown");
  body["profile"] = {{"family", profile["family"]}, {"href", profile["href"]}, {"name", profile_name}};
  // The profile's fixed value, such as false for network-fixed, becomes both support flags.
  bool groups = profile["security_groups_supported"].value("value", false);
  body["security_group_supported"] = groups;
  body["security_groups_supported"] = groups;
  // Unknown subnets or security groups are refused before the identities are replaced by
  // references, so Referenced here only meets IDs that exist.
  if (auto bad = MissingIdentity(api_, body["subnets"], "/v1/subnets", "bad_subnet", "Subnet")) return bad;
  if (auto bad = MissingIdentity(api_, body.value("security_groups", Json()), "/v1/security_groups",
                                 "bad_security_group", "Security group"))
    return bad;
  body["subnets"] = Referenced(api_, "/v1/subnets", body["subnets"]);
  body["security_groups"] = Referenced(api_, "/v1/security_groups", body.value("security_groups", Json::array()));
  if (body.contains("resource_group")) body["resource_group"]["href"] = api_.GroupHref(At(body, "resource_group.id"));
  return std::nullopt;
}

// Pools and listeners are taken out of the body and stored after the load balancer exists, so they
// go through Store with its nesting and references. While requests are pending, the load balancer
// starts as create_pending and offline, and both statuses return after that many requests.
Reply LoadBalancersApi::CreateLoadBalancer(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (auto bad = ShapeLoadBalancer(body)) return *bad;
  Json pools = body.value("pools", Json::array());
  Json listeners = body.value("listeners", Json::array());
  body.erase("pools");
  body.erase("listeners");
  const int pending = PendingRequests();
  if (pending > 0) {
    body["provisioning_status"] = "create_pending";
    body["operating_status"] = "offline";
  }
  // Its private addresses, one in each of its subnets, come first: a full subnet
  // refuses the load balancer.
  body["id"] = api_.NewID("lb-");
  body.emplace("name", body["id"]);
  Json private_ips;
  if (auto bad = LbReserve(api_, body, private_ips)) return *bad;
  body["private_ips"] = private_ips;
  const std::string id = AddLoadBalancer(std::move(body))["id"];
  const std::string base = std::string(kLoadBalancers) + "/" + id;
  // The listeners of a create body name their default pool by the pool's name.
  for (const Json& pool : pools)
    if (pool.is_object()) Store(base + "/pools", pool);
  for (Json listener : listeners) {
    if (!listener.is_object()) continue;
    std::string pool = At(listener, "default_pool.name");
    // Example: default_pool {"name": "web"} becomes the stored "web" pool's href, id and name; an
    // unknown name stays as {"name": "web"}, and a listener without one is left as it is.
    Json found = OtherItem(api_, base + "/pools", "", [&](const Json& p) { return At(p, "name") == pool; });
    if (!pool.empty()) listener["default_pool"] = found.is_null() ? Json{{"name", pool}} : PoolReference(found);
    Store(base + "/listeners", std::move(listener));
  }
  if (pending > 0) {
    api_.ChangeAfterRequests(kLoadBalancers, id, "provisioning_status", "active", pending);
    api_.ChangeAfterRequests(kLoadBalancers, id, "operating_status", "online", pending);
  }
  return JsonReply(201, api_.Item(kLoadBalancers, id));
}

// Guard has checked only the lock, so existence is checked here. The body is applied as a JSON
// merge patch, in which null removes a key, and Touch then marks the load balancer update_pending
// if requests are pending.
Reply LoadBalancersApi::UpdateLoadBalancer(const LoggedRequest& req) {
  const std::string id = LbLast(req.path);
  if (api_.Item(kLoadBalancers, id).is_null()) return NotFound("Load balancer " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  ForgetServerKeys(patch);
  // The data path log switch of an update is the provider's; the record has no such key.
  patch.erase("data_log");
  api_.Update(kLoadBalancers, id, [&](Json& stored) { stored.merge_patch(patch); });
  Touch(id);
  return JsonReply(200, api_.Item(kLoadBalancers, id));
}

// Listeners and pools are purged with everything below them, then what the load balancer holds
// under its ID is released, and it is removed at once with 202 and no pending stage.
Reply LoadBalancersApi::DeleteLoadBalancer(const LoggedRequest& req) {
  const std::string id = LbLast(req.path);
  if (api_.Item(kLoadBalancers, id).is_null()) return NotFound("Load balancer " + id);
  for (const std::string& child : LbKindOf("load_balancers").children)
    Purge(std::string(kLoadBalancers) + "/" + id + "/" + child);
  ReleaseHeld(api_, id);
  api_.Remove(kLoadBalancers, id);
  return NoContent(202);
}

// ---- What lies in a load balancer ----

Json LoadBalancersApi::Add(const std::string& collection, Json item) {
  if (LbLast(collection) == "members") item.emplace("health", "ok");
  return Store(collection, std::move(item));
}

// The parent's references are rewritten only when something was actually removed.
bool LoadBalancersApi::Remove(const std::string& collection, const std::string& id) {
  if (!api_.Remove(collection, id)) return false;
  SyncReferences(collection);
  return true;
}

// Nested lists are split off, the item is stored, and each nested object is stored recursively
// under the new item's path before the parent's references are rewritten. The item is read back at
// the end because its children's SyncReferences calls updated it after Seed.
Json LoadBalancersApi::Store(const std::string& collection, Json item) {
  const LbKind& kind = LbKindOf(LbLast(collection));
  Json nested = Json::object();
  for (const std::string& child : kind.children)
    if (item.contains(child)) {
      nested[child] = item[child];
      item.erase(child);
    }
  const int pending = PendingRequests();
  item.emplace("provisioning_status", "active");
  if (kind.key == "members") {
    item.emplace("weight", 50);
    // While requests are pending, a new member reads "unknown" and turns "ok" after that many
    // requests; weight defaults to 50.
    item.emplace("health", pending > 0 ? "unknown" : "ok");
  }
  // A pool without a name gets one from NewName, given the pools already in this load balancer.
  if (kind.key == "pools" && !item.contains("name")) item["name"] = api_.NewName("pool-", api_.Items(collection));
  const std::string id = api_.Seed(collection, std::move(item))["id"];
  if (kind.key == "members" && At(api_.Item(collection, id), "health") == "unknown")
    api_.ChangeAfterRequests(collection, id, "health", "ok", pending);
  for (auto& [child, list] : nested.items())
    if (list.is_array())
      for (const Json& one : list)
        if (one.is_object()) Store(collection + "/" + id + "/" + child, one);
  SyncReferences(collection);
  return api_.Item(collection, id);
}

// The parent of `collection` lists its items again.
void LoadBalancersApi::SyncReferences(const std::string& collection) {
  auto segments = LbSegments(collection);
  if (segments.size() < 4) return;
  const LbKind& kind = LbKindOf(segments.back());
  Json references = Json::array();
  for (const Json& item : api_.Items(collection)) {
    Json reference = Json::object();
    for (const std::string& key : kind.shown)
      if (item.contains(key)) reference[key] = item[key];
    references.push_back(reference);
  }
  api_.Update(LbJoin(segments, segments.size() - 2), segments[segments.size() - 2],
              [&](Json& parent) { parent[kind.key] = references; });
}

// Removes every item of `collection` with what lies below it.
void LoadBalancersApi::Purge(const std::string& collection) {
  for (const Json& item : api_.Items(collection)) {
    const std::string id = item.value("id", "");
    for (const std::string& child : LbKindOf(LbLast(collection)).children) Purge(collection + "/" + id + "/" + child);
    api_.Remove(collection, id);
  }
}

// Any status ending in "_pending", such as create_pending or update_pending, blocks changes with
// 409.
std::optional<Reply> LoadBalancersApi::Locked(const std::string& lb_id) const {
  std::string status = At(api_.Item(kLoadBalancers, lb_id), "provisioning_status");
  if (!status.ends_with("_pending")) return std::nullopt;
  return RegionalApi::Error(409, "load_balancer_not_active",
                            "The load balancer " + lb_id + " is " + status + ": change it once it is active");
}

// With no pending requests, a change takes effect at once. Otherwise the load balancer reads
// update_pending until ChangeAfterRequests has counted `pending` requests.
void LoadBalancersApi::Touch(const std::string& lb_id) {
  const int pending = PendingRequests();
  if (pending <= 0) return;
  api_.Update(kLoadBalancers, lb_id, [](Json& lb) { lb["provisioning_status"] = "update_pending"; });
  api_.ChangeAfterRequests(kLoadBalancers, lb_id, "provisioning_status", "active", pending);
}

// On an update, `body` is only the patch and `self` the item's ID. Cross-references are resolved
// within this load balancer, and uniqueness is checked among siblings other than `self`.
std::optional<Reply> LoadBalancersApi::Shape(const std::string& collection, Json& body, const std::string& self) {
  const std::string kind = LbLast(collection);
  const std::string lb = LbPathOf(collection);
  // The default pool must be a pool of the same load balancer, and the given identity is replaced
  // by that pool's reference.
  if (kind == "listeners" && body.contains("default_pool")) {
    Json pool = api_.Item(lb + "/pools", At(body, "default_pool.id"));
    if (pool.is_null())
      return RegionalApi::Error(400, "bad_default_pool", "The default pool is not in this load balancer");
    body["default_pool"] = PoolReference(pool);
  }
  if (kind == "listeners" && body.contains("port")) {
    auto same_port = [&](const Json& l) { return l.value("port", Json()) == body["port"]; };
    if (!OtherItem(api_, collection, self, same_port).is_null())
      return RegionalApi::Error(409, "listener_duplicate_port", "A listener of this load balancer has that port");
  }
  // The policy's target pool must be in the same load balancer, and its name is copied into the
  // target.
  if (kind == "policies" && !At(body, "target.id").empty()) {
    Json pool = api_.Item(lb + "/pools", At(body, "target.id"));
    if (pool.is_null()) return RegionalApi::Error(400, "bad_target", "The target pool is not in this load balancer");
    body["target"]["name"] = pool["name"];
  }
  if (kind == "pools" && !At(body, "name").empty()) {
    auto same_name = [&](const Json& p) { return At(p, "name") == At(body, "name"); };
    if (!OtherItem(api_, collection, self, same_name).is_null())
      return RegionalApi::Error(409, "pool_duplicate_name", "A pool of this load balancer has that name");
  }
  if (kind == "policies" && NameUsed(api_.Items(collection), At(body, "name"), "", "", self))
    return NameTaken("policy of this listener", At(body, "name"));
  if (kind == "members")
    if (auto bad = UnknownInstance(api_, body)) return bad;
  {
    Json whole = self.empty() ? body : api_.Item(collection, self);
    if (!self.empty()) whole.merge_patch(body);
    if (auto bad = BadValues(kind, whole)) return bad;
  }
  // Duplicates are checked only when the port or target changes, again on the merged item.
  if (kind == "members" && (body.contains("port") || body.contains("target"))) {
    Json whole = self.empty() ? body : api_.Item(collection, self);
    if (!self.empty()) whole.merge_patch(body);
    if (!OtherItem(api_, collection, self, [&](const Json& m) { return SameMember(whole, m); }).is_null())
      return RegionalApi::Error(409, "member_duplicate", "The pool has a member of that target and port");
  }
  return std::nullopt;
}

// A pool is in use while a listener has it as its default pool or a policy forwards to it.
std::optional<Reply> LoadBalancersApi::InUse(const std::string& pools, const std::string& id) const {
  const std::string lb = LbPathOf(pools);
  for (const Json& listener : api_.Items(lb + "/listeners")) {
    const std::string listener_id = listener.value("id", "");
    if (At(listener, "default_pool.id") == id)
      return RegionalApi::Error(409, "pool_in_use", "The pool is the default pool of listener " + listener_id);
    for (const Json& policy : api_.Items(lb + "/listeners/" + listener_id + "/policies"))
      if (At(policy, "target.id") == id)
        return RegionalApi::Error(409, "pool_in_use", "The pool is the target of policy " + policy.value("id", ""));
  }
  return std::nullopt;
}

// Guard has already checked the parents and the lock. The body is shaped, then stored with its
// nested lists, and the load balancer is touched.
Reply LoadBalancersApi::CreateChild(const LoggedRequest& req) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  ForgetServerKeys(body);
  if (auto bad = Shape(req.path, body, "")) return *bad;
  Json stored = Store(req.path, std::move(body));
  Touch(LbIdOf(req.path));
  return JsonReply(201, stored);
}

// Existence is checked here because Guard stops at the parents. References are rewritten because a
// patch can change shown keys such as name, port or weight.
Reply LoadBalancersApi::UpdateChild(const LoggedRequest& req) {
  const std::string collection = LbParent(req.path);
  const std::string id = LbLast(req.path);
  const LbKind& kind = LbKindOf(LbLast(collection));
  if (api_.Item(collection, id).is_null()) return NotFound(kind.what + " " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  ForgetServerKeys(patch);
  // What lies below an item is changed through its own routes.
  for (const std::string& child : kind.children) patch.erase(child);
  if (auto bad = Shape(collection, patch, id)) return *bad;
  Json changed = api_.Update(collection, id, [&](Json& stored) { stored.merge_patch(patch); });
  SyncReferences(collection);
  Touch(LbIdOf(req.path));
  return JsonReply(200, changed);
}

// A pool in use is refused before anything is removed, and a deleted item's nested collections are
// purged first.
Reply LoadBalancersApi::DeleteChild(const LoggedRequest& req) {
  const std::string collection = LbParent(req.path);
  const std::string id = LbLast(req.path);
  const LbKind& kind = LbKindOf(LbLast(collection));
  if (api_.Item(collection, id).is_null()) return NotFound(kind.what + " " + id);
  if (kind.key == "pools")
    if (auto used = InUse(collection, id)) return *used;
  for (const std::string& child : kind.children) Purge(collection + "/" + id + "/" + child);
  api_.Remove(collection, id);
  SyncReferences(collection);
  Touch(LbIdOf(req.path));
  return NoContent(202);
}

// The whole member set of a pool at once: the members of the body replace the old ones.
Reply LoadBalancersApi::ReplaceMembers(const LoggedRequest& req) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (!body.contains("members") || !body["members"].is_array())
    return RegionalApi::Error(400, "bad_members", "The member set is a list of members");
  const Json& members = body["members"];
  for (const Json& member : members) {
    if (auto bad = BadValues("members", member)) return *bad;
    if (auto bad = UnknownInstance(api_, member)) return *bad;
  }
  for (size_t i = 0; i < members.size(); i++)
    for (size_t j = i + 1; j < members.size(); j++)
      if (SameMember(members[i], members[j]))
        return RegionalApi::Error(409, "member_duplicate", "Two members have the same target and port");
  Purge(req.path);
  for (Json member : members) {
    if (!member.is_object()) continue;
    ForgetServerKeys(member);
    Store(req.path, std::move(member));
  }
  // When the new set is empty, Store never runs, and this call is what empties the pool's member
  // references.
  SyncReferences(req.path);
  Touch(LbIdOf(req.path));
  // The reply lists the stored members with their defaults, answering 202.
  return JsonReply(202, {{"members", api_.Items(req.path)}});
}

}  // namespace qv::fake

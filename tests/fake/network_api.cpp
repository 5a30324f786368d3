#include "fake/network_api.hpp"

#include <algorithm>

namespace qv::fake {

namespace {

using Json = nlohmann::json;

Reply JsonReply(int status, const Json& body) { return Reply::Json(status, body.dump()); }

// The value at a dotted key ("vpc.id") of a resource, "" when absent.
std::string At(const Json& item, const std::string& dotted) {
  const Json* v = &item;
  size_t i = 0;
  while (i <= dotted.size()) {
    size_t dot = std::min(dotted.find('.', i), dotted.size());
    std::string key = dotted.substr(i, dot - i);
    if (!v->is_object() || !v->contains(key)) return "";
    v = &(*v)[key];
    i = dot + 1;
  }
  return v->is_string() ? v->get<std::string>() : "";
}

// Keeps the items that match every filter of the query the request sends.
std::vector<Json> Filter(const LoggedRequest& req, std::vector<Json> items, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    std::string want = req.QueryParam(key);
    if (want.empty()) continue;
    std::erase_if(items, [&](const Json& r) { return At(r, key) != want; });
  }
  return items;
}

// One page of `all` by the request's limit and start (an item's id), with absolute links.
Reply Page(const FakeServer& server, const LoggedRequest& req, const std::string& key, const std::vector<Json>& all) {
  int limit = 50;
  if (std::string l = req.QueryParam("limit"); !l.empty()) {
    limit = std::atoi(l.c_str());
    if (limit < 1 || limit > 100) return RegionalApi::Error(400, "bad_limit", "The limit must be between 1 and 100");
  }
  size_t from = 0;
  if (std::string start = req.QueryParam("start"); !start.empty()) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Json& r) { return r.value("id", "") == start; });
    if (it == all.end()) return RegionalApi::Error(400, "bad_start", "Unknown start token");
    from = static_cast<size_t>(it - all.begin());
  }
  Json page = Json::array();
  for (size_t i = from; i < all.size() && page.size() < static_cast<size_t>(limit); i++) page.push_back(all[i]);
  std::string self = server.BaseUrl() + req.path + "?limit=" + std::to_string(limit);
  Json body = {{key, page}, {"first", {{"href", self}}}, {"limit", limit}, {"total_count", all.size()}};
  if (size_t next = from + page.size(); next < all.size())
    body["next"] = {{"href", self + "&start=" + all[next]["id"].get<std::string>()}};
  return JsonReply(200, body);
}

Reply NotFound(const std::string& what) { return RegionalApi::Error(404, "not_found", what + " not found"); }

Reply NoContent(int status) {
  Reply r;
  r.status = status;
  return r;
}

// The body of a request as a JSON object, or the 400 reply when it is not one.
std::optional<Reply> ParseObject(const LoggedRequest& req, Json& out) {
  out = Json::parse(req.body, nullptr, false);
  if (out.is_object()) return std::nullopt;
  return RegionalApi::Error(400, "bad_body", "The request body must be a JSON object");
}

std::vector<Json>::iterator FindRule(std::vector<Json>& rules, const std::string& id) {
  return std::find_if(rules.begin(), rules.end(), [&](const Json& r) { return r.value("id", "") == id; });
}

}  // namespace

NetworkApi::NetworkApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection("/v1/floating_ips", "floating_ips");
  api_.Collection("/v1/public_gateways", "public_gateways", 202);
  api_.Collection("/v1/network_acls", "network_acls");
  api_.Collection("/v1/subnets", "subnets", 202);
  api_.Collection("/v1/subnets/:subnet_id/reserved_ips", "reserved_ips");
  api_.Collection("/v1/security_groups", "security_groups");

  // The generic lists do not filter; these routes, added later, win over them.
  server_.Route("GET", "/v1/security_groups", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    return Page(server_, req, "security_groups", Filter(req, api_.Items(req.path), {"vpc.id", "vpc.crn", "vpc.name"}));
  });
  server_.Route("GET", "/v1/subnets/:subnet_id/reserved_ips", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    return Page(server_, req, "reserved_ips", Filter(req, api_.Items(req.path), {"resource_group.id"}));
  });

  for (const char* kind : {"network_acl", "public_gateway", "routing_table"}) SubnetBinding(kind);
  AclRuleRoutes();
  SecurityGroupRuleRoutes();
  BindingRoutes("targets");
  BindingRoutes("network_interfaces");
}

Json NetworkApi::AddNetworkInterface(Json nic) {
  nic["resource_type"] = "network_interface";
  return AddTarget(std::move(nic));
}

Json NetworkApi::AddTarget(Json target) {
  std::string id = target.at("id").get<std::string>();
  if (!target.contains("href")) target["href"] = server_.BaseUrl() + "/v1/targets/" + id;
  if (!target.contains("crn")) target["crn"] = "crn:v1:fake:public:is::a/fake::" + id;
  std::lock_guard lock(mu_);
  bindable_[id] = target;
  return target;
}

std::vector<Json> NetworkApi::AclRules(const std::string& acl_id) const {
  std::lock_guard lock(mu_);
  std::vector<Json> out;
  auto it = acl_rules_.find(acl_id);
  if (it != acl_rules_.end())
    for (size_t i = 0; i < it->second.size(); i++) out.push_back(WithBefore(it->second, i));
  return out;
}

Json NetworkApi::Find(const std::string& collection, const std::string& id) const {
  for (const Json& r : api_.Items(collection))
    if (r.value("id", "") == id) return r;
  return nullptr;
}

// A handler that runs `fn` on the items kept under a parent resource (the rules of an
// ACL, the bindings of a group), under the lock, once the request is complete and the
// parent exists in `collection`.
template <class Map, class Fn>
Handler NetworkApi::Within(std::string collection, std::string param, std::string what, Map& items, Fn fn) {
  return [this, collection, param, what, &items, fn](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& parent = req.params.at(param);
    if (Find(collection, parent).is_null()) return NotFound(what + " " + parent);
    std::lock_guard lock(mu_);
    return fn(req, items[parent]);
  };
}

// ---- Subnet bindings ----

// Where a subnet's bound resource of `kind` is kept.
static std::string BindingCollection(const std::string& kind, const Json& subnet) {
  if (kind == "network_acl") return "/v1/network_acls";
  if (kind == "public_gateway") return "/v1/public_gateways";
  return "/v1/vpcs/" + At(subnet, "vpc.id") + "/routing_tables";
}

// The bound resource: set by PUT (or unset by DELETE) here, else the one the stored
// subnet names. Null when there is none.
Json NetworkApi::BoundResource(const std::string& subnet_id, const std::string& kind) {
  Json subnet = Find("/v1/subnets", subnet_id);
  std::string id = At(subnet, kind + ".id");
  {
    std::lock_guard lock(mu_);
    auto it = subnet_bindings_[subnet_id].find(kind);
    if (it != subnet_bindings_[subnet_id].end()) id = it->second;
  }
  if (id.empty()) return nullptr;
  return Find(BindingCollection(kind, subnet), id);
}

void NetworkApi::SubnetBinding(const std::string& kind) {
  std::string path = "/v1/subnets/:subnet_id/" + kind;
  server_.Route("GET", path, [this, kind](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    if (Find("/v1/subnets", id).is_null()) return NotFound("Subnet " + id);
    Json bound = BoundResource(id, kind);
    if (bound.is_null()) return NotFound("The " + kind + " of subnet " + id);
    return JsonReply(200, bound);
  });
  server_.Route("PUT", path, [this, kind](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    Json subnet = Find("/v1/subnets", id);
    if (subnet.is_null()) return NotFound("Subnet " + id);
    Json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    std::string target = At(body, "id");
    Json resource = Find(BindingCollection(kind, subnet), target);
    if (resource.is_null()) return NotFound("The " + kind + " " + target);
    std::lock_guard lock(mu_);
    subnet_bindings_[id][kind] = target;
    return JsonReply(201, resource);
  });
  if (kind != "public_gateway") return;
  server_.Route("DELETE", path, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    if (Find("/v1/subnets", id).is_null()) return NotFound("Subnet " + id);
    if (BoundResource(id, "public_gateway").is_null()) return NotFound("The public gateway of subnet " + id);
    std::lock_guard lock(mu_);
    subnet_bindings_[id]["public_gateway"] = "";
    return NoContent(202);
  });
}

// ---- Network ACL rules ----

// A rule as the API writes it: `before` names the rule that follows it; the last has none.
Json NetworkApi::WithBefore(const Rules& rules, size_t i) const {
  Json r = rules[i];
  r.erase("before");
  if (i + 1 < rules.size()) r["before"] = {{"href", rules[i + 1]["href"]}, {"id", rules[i + 1]["id"]}};
  return r;
}

void NetworkApi::AclRuleRoutes() {
  const std::string base = "/v1/network_acls/:acl_id/rules";
  auto with_rules = [this](auto fn) { return Within("/v1/network_acls", "acl_id", "Network ACL", acl_rules_, fn); };
  // Moves the rule at `it` in front of the rule that body["before"] names.
  auto place = [](Rules& rules, Rules::iterator it, const Json& body) -> std::optional<Reply> {
    std::string before = At(body, "before.id");
    if (before.empty()) return std::nullopt;
    if (FindRule(rules, before) == rules.end())
      return RegionalApi::Error(400, "bad_before", "The rule " + before + " is not in this network ACL");
    Json rule = *it;
    rules.erase(it);
    rules.insert(FindRule(rules, before), rule);
    return std::nullopt;
  };

  server_.Route("GET", base, with_rules([this](const LoggedRequest& req, Rules& rules) {
                  std::vector<Json> all;
                  for (size_t i = 0; i < rules.size(); i++) all.push_back(WithBefore(rules, i));
                  return Page(server_, req, "rules", Filter(req, all, {"direction"}));
                }));
  server_.Route("POST", base, with_rules([this, place](const LoggedRequest& req, Rules& rules) {
                  Json body;
                  if (auto bad = ParseObject(req, body)) return *bad;
                  Json rule = body;
                  rule.erase("before");
                  rule["id"] = "rule-" + std::to_string(next_id_++);
                  rule["href"] = server_.BaseUrl() + req.path + "/" + rule["id"].get<std::string>();
                  rule["created_at"] = "2024-01-02T03:04:05Z";
                  rule["ip_version"] = "ipv4";
                  rules.push_back(rule);
                  if (auto bad = place(rules, rules.end() - 1, body)) {
                    rules.pop_back();
                    return *bad;
                  }
                  return JsonReply(201,
                                   WithBefore(rules, static_cast<size_t>(FindRule(rules, rule["id"]) - rules.begin())));
                }));
  auto item = [this, place](const LoggedRequest& req, Rules& rules) {
    const std::string& id = req.params.at("rule_id");
    auto it = FindRule(rules, id);
    if (it == rules.end()) return NotFound("Rule " + id);
    if (req.method == "DELETE") {
      rules.erase(it);
      return NoContent(204);
    }
    if (req.method == "PATCH") {
      Json body;
      if (auto bad = ParseObject(req, body)) return *bad;
      Json patch = body;
      patch.erase("id");
      patch.erase("before");
      it->merge_patch(patch);
      if (auto bad = place(rules, it, body)) return *bad;
      it = FindRule(rules, id);
    }
    return JsonReply(200, WithBefore(rules, static_cast<size_t>(it - rules.begin())));
  };
  for (const char* method : {"GET", "PATCH", "DELETE"}) server_.Route(method, base + "/:rule_id", with_rules(item));
}

// ---- Security group rules: one unpaged list per group ----

void NetworkApi::SecurityGroupRuleRoutes() {
  const std::string base = "/v1/security_groups/:sg_id/rules";
  auto with_rules = [this](auto fn) { return Within("/v1/security_groups", "sg_id", "Security group", sg_rules_, fn); };
  server_.Route("GET", base, with_rules([](const LoggedRequest&, Rules& rules) {
                  return JsonReply(200, {{"rules", rules}});
                }));
  server_.Route("POST", base, with_rules([this](const LoggedRequest& req, Rules& rules) {
                  Json rule;
                  if (auto bad = ParseObject(req, rule)) return *bad;
                  rule["id"] = "sgrule-" + std::to_string(next_id_++);
                  rules.push_back(rule);
                  return JsonReply(201, rule);
                }));
  auto item = [](const LoggedRequest& req, Rules& rules) {
    const std::string& id = req.params.at("rule_id");
    auto it = FindRule(rules, id);
    if (it == rules.end()) return NotFound("Rule " + id);
    if (req.method == "DELETE") {
      rules.erase(it);
      return NoContent(204);
    }
    if (req.method == "PATCH") {
      Json patch;
      if (auto bad = ParseObject(req, patch)) return *bad;
      patch.erase("id");
      it->merge_patch(patch);
    }
    return JsonReply(200, *it);
  };
  for (const char* method : {"GET", "PATCH", "DELETE"}) server_.Route(method, base + "/:rule_id", with_rules(item));
}

// ---- Targets and network interface bindings ----

// Called with mu_ held; null for an unknown id.
Json NetworkApi::Bindable(const std::string& id) const {
  auto it = bindable_.find(id);
  return it == bindable_.end() ? Json(nullptr) : it->second;
}

void NetworkApi::BindingRoutes(const std::string& kind) {
  const bool nics = kind == "network_interfaces";
  const std::string base = "/v1/security_groups/:sg_id/" + kind;
  // What a reply shows of a bound resource: the whole interface, or a target reference.
  auto shown = [nics](const Json& r) -> Json {
    if (nics) return r;
    return {{"crn", r.value("crn", "")},
            {"href", r.value("href", "")},
            {"id", r.value("id", "")},
            {"name", r.value("name", "")},
            {"resource_type", r.value("resource_type", "")}};
  };
  // The bound resource `id` of this kind, under the lock; null when it is not one.
  auto of_kind = [this, nics](const std::string& id) -> Json {
    Json r = Bindable(id);
    if (nics && !r.is_null() && r.value("resource_type", "") != "network_interface") return nullptr;
    return r;
  };
  auto with_group = [this](auto fn) { return Within("/v1/security_groups", "sg_id", "Security group", bound_, fn); };
  server_.Route("GET", base, with_group([this, kind, shown, of_kind](const LoggedRequest& req, auto& bound) {
                  std::vector<Json> all;
                  for (const std::string& id : bound)
                    if (Json r = of_kind(id); !r.is_null()) all.push_back(shown(r));
                  return Page(server_, req, kind, Filter(req, all, {"name"}));
                }));
  server_.Route("PUT", base + "/:id", with_group([shown, of_kind](const LoggedRequest& req, auto& bound) {
                  // A binding is named by its path alone.
                  if (!req.body.empty()) return RegionalApi::Error(400, "bad_body", "A binding takes no body");
                  const std::string& id = req.params.at("id");
                  Json r = of_kind(id);
                  if (r.is_null()) return NotFound("Resource " + id);
                  if (std::find(bound.begin(), bound.end(), id) == bound.end()) bound.push_back(id);
                  return JsonReply(201, shown(r));
                }));
  auto item = [shown, of_kind, nics](const LoggedRequest& req, auto& bound) {
    const std::string& id = req.params.at("id");
    auto it = std::find(bound.begin(), bound.end(), id);
    Json r = of_kind(id);
    if (it == bound.end() || r.is_null()) return NotFound("Binding " + id);
    if (req.method == "DELETE") {
      bound.erase(it);
      return NoContent(nics ? 204 : 202);
    }
    return JsonReply(200, shown(r));
  };
  for (const char* method : {"GET", "DELETE"}) server_.Route(method, base + "/:id", with_group(item));
}

}  // namespace qv::fake

#include "fake/network_api.hpp"

#include <algorithm>
#include <optional>

namespace qv::fake {

namespace {

using Json = nlohmann::json;

std::vector<Json>::iterator FindRule(std::vector<Json>& rules, const std::string& id) {
  return std::find_if(rules.begin(), rules.end(), [&](const Json& r) { return r.value("id", "") == id; });
}

// Where a subnet's bound resource of `kind` is kept.
std::string BindingCollection(const std::string& kind, const Json& subnet) {
  if (kind == "network_acl") return "/v1/network_acls";
  if (kind == "public_gateway") return "/v1/public_gateways";
  return "/v1/vpcs/" + At(subnet, "vpc.id") + "/routing_tables";
}

}  // namespace

NetworkApi::NetworkApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection("/v1/floating_ips", "floating_ips");
  api_.Collection("/v1/public_gateways", "public_gateways", 202);
  api_.Collection("/v1/network_acls", "network_acls");
  api_.Collection("/v1/subnets", "subnets", 202);
  api_.Collection("/v1/subnets/:subnet_id/reserved_ips", "reserved_ips", 204, {"resource_group.id"},
                  [this](const LoggedRequest& req) -> std::optional<Reply> {
                    const std::string& subnet = req.params.at("subnet_id");
                    if (api_.Item("/v1/subnets", subnet).is_null()) return NotFound("Subnet " + subnet);
                    return std::nullopt;
                  });
  api_.Collection("/v1/security_groups", "security_groups", 204, {"vpc.id", "vpc.crn", "vpc.name"});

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

void NetworkApi::Bind(const std::string& group_id, const std::string& id) {
  std::lock_guard lock(mu_);
  auto& bound = bound_[group_id];
  if (std::find(bound.begin(), bound.end(), id) == bound.end()) bound.push_back(id);
}

void NetworkApi::ClearBindings() {
  std::lock_guard lock(mu_);
  bound_.clear();
}

std::vector<Json> NetworkApi::AclRules(const std::string& acl_id) const {
  std::lock_guard lock(mu_);
  std::vector<Json> out;
  auto it = acl_rules_.find(acl_id);
  if (it != acl_rules_.end())
    for (size_t i = 0; i < it->second.size(); i++) out.push_back(WithBefore(it->second, i));
  return out;
}

// A handler that runs `fn` on the items kept under a parent resource (the rules of an
// ACL, the bindings of a group), under the lock, once the request is complete and the
// parent exists in `collection`.
template <class Map, class Fn>
Handler NetworkApi::Within(std::string collection, std::string param, std::string what, Map& items, Fn fn) {
  return [this, collection, param, what, &items, fn](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& parent = req.params.at(param);
    if (api_.Item(collection, parent).is_null()) return NotFound(what + " " + parent);
    std::lock_guard lock(mu_);
    return fn(req, items[parent]);
  };
}

// ---- Subnet bindings ----

// The bound resource that the subnet names, or null.
Json NetworkApi::BoundResource(const Json& subnet, const std::string& kind) const {
  std::string id = At(subnet, kind + ".id");
  if (id.empty()) return nullptr;
  return api_.Item(BindingCollection(kind, subnet), id);
}

// A binding is a reference that the subnet holds, so that reads and lists of the subnet
// show it too.
void NetworkApi::SubnetBinding(const std::string& kind) {
  std::string path = "/v1/subnets/:subnet_id/" + kind;
  server_.Route("GET", path, [this, kind](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    Json subnet = api_.Item("/v1/subnets", id);
    if (subnet.is_null()) return NotFound("Subnet " + id);
    Json bound = BoundResource(subnet, kind);
    if (bound.is_null()) return NotFound("The " + kind + " of subnet " + id);
    return JsonReply(200, bound);
  });
  server_.Route("PUT", path, [this, kind](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    Json subnet = api_.Item("/v1/subnets", id);
    if (subnet.is_null()) return NotFound("Subnet " + id);
    Json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    std::string target = At(body, "id");
    Json resource = api_.Item(BindingCollection(kind, subnet), target);
    if (resource.is_null()) return NotFound("The " + kind + " " + target);
    api_.Update("/v1/subnets", id, [&](Json& stored) { stored[kind] = Reference(resource); });
    return JsonReply(201, resource);
  });
  if (kind != "public_gateway") return;
  server_.Route("DELETE", path, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("subnet_id");
    Json subnet = api_.Item("/v1/subnets", id);
    if (subnet.is_null()) return NotFound("Subnet " + id);
    if (BoundResource(subnet, "public_gateway").is_null()) return NotFound("The public gateway of subnet " + id);
    api_.Update("/v1/subnets", id, [](Json& stored) { stored.erase("public_gateway"); });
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
  // A change to the rules is written into the ACL's record too, so that a read or list
  // of the ACL shows them.
  auto with_rules = [this](auto fn) -> Handler {
    Handler within = Within("/v1/network_acls", "acl_id", "Network ACL", acl_rules_, fn);
    return [this, within](const LoggedRequest& req) {
      Reply reply = within(req);
      if (req.method != "GET" && reply.status < 300) {
        const std::string& id = req.params.at("acl_id");
        Rules rules = AclRules(id);
        api_.Update("/v1/network_acls", id, [&](Json& acl) { acl["rules"] = rules; });
      }
      return reply;
    };
  };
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
                  return api_.Page(req, "rules", all, {"direction"});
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

// The rules live in the group's record, so that a read or list of the group shows the
// rules added, changed and deleted here, and a seeded group's rules are readable here.
void NetworkApi::SecurityGroupRuleRoutes() {
  const std::string base = "/v1/security_groups/:sg_id/rules";
  auto with_rules = [this](auto fn) -> Handler {
    return [this, fn](const LoggedRequest& req) -> Reply {
      if (auto refused = RegionalApi::Refuse(req)) return *refused;
      const std::string& id = req.params.at("sg_id");
      std::optional<Reply> reply;
      api_.Update("/v1/security_groups", id, [&](Json& group) {
        Rules rules;
        if (group.contains("rules") && group["rules"].is_array()) rules = group["rules"].get<Rules>();
        reply = fn(req, rules);
        group["rules"] = rules;
      });
      if (!reply) return NotFound("Security group " + id);
      return *reply;
    };
  };
  server_.Route("GET", base, with_rules([](const LoggedRequest&, Rules& rules) {
                  return JsonReply(200, {{"rules", rules}});
                }));
  server_.Route("POST", base, with_rules([this](const LoggedRequest& req, Rules& rules) {
                  Json rule;
                  if (auto bad = ParseObject(req, rule)) return *bad;
                  {
                    std::lock_guard lock(mu_);
                    rule["id"] = "sgrule-" + std::to_string(next_id_++);
                  }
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
                  return api_.Page(req, kind, all, {"name"});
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

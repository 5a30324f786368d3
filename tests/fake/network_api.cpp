#include "fake/network_api.hpp"

#include <algorithm>
#include <optional>

#include "fake/addresses.hpp"
#include "fake/references.hpp"
#include "fake/refusals.hpp"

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

// The refusals of a network ACL or security group rule: ports out of 1-65535 or
// reversed, ICMP type and code out of range, malformed blocks and addresses.
std::optional<Reply> RuleRefusal(const Json& rule) {
  for (const char* port :
       {"port_min", "port_max", "source_port_min", "source_port_max", "destination_port_min", "destination_port_max"})
    if (auto bad = CheckRange(rule, port, 1, 65535)) return bad;
  for (const char* side : {"", "source_", "destination_"}) {
    std::string lo = std::string(side) + "port_min", hi = std::string(side) + "port_max";
    if (rule.contains(lo) && rule.contains(hi) && rule[lo].is_number() && rule[hi].is_number() &&
        rule[lo].get<long long>() > rule[hi].get<long long>())
      return RegionalApi::Error(400, "validation_out_of_range", "The " + lo + " must not exceed the " + hi);
  }
  if (auto bad = CheckRange(rule, "type", 0, 254)) return bad;
  if (auto bad = CheckRange(rule, "code", 0, 255)) return bad;
  // An ACL rule's ends are addresses or blocks.
  for (const char* member : {"source", "destination"})
    if (rule.contains(member) && rule[member].is_string() && !cidr::Address(rule[member].get<std::string>()))
      if (auto bad = CheckCidr(rule, member)) return bad;
  if (rule.contains("remote") && rule["remote"].is_object()) {
    if (auto bad = CheckCidr(rule["remote"], "cidr_block")) return bad;
    if (auto bad = CheckAddress(rule, "remote.address")) return bad;
  }
  return std::nullopt;
}

// The refusal of a security group rule whose remote names a group that does not exist.
// Not under the store's lock: it reads the store.
std::optional<Reply> RemoteRefusal(const RegionalApi& api, const Json& rule) {
  if (At(rule, "remote.id").empty()) return std::nullopt;
  return MissingIdentity(api, Json::array({rule["remote"]}), "/v1/security_groups", "bad_security_group",
                         "Security group");
}

// The rules in list order, each `before` naming the rule that follows it; the last has
// none.
std::vector<Json> LinkedRules(std::vector<Json> rules) {
  for (size_t i = 0; i < rules.size(); i++) {
    rules[i].erase("before");
    if (i + 1 < rules.size()) rules[i]["before"] = {{"href", rules[i + 1]["href"]}, {"id", rules[i + 1]["id"]}};
  }
  return rules;
}

// The refusal of the first rule of body["rules"] that the API refuses.
std::optional<Reply> RulesRefusal(const RegionalApi& api, const Json& body) {
  if (body.contains("rules") && body["rules"].is_array())
    for (const Json& rule : body["rules"]) {
      if (auto bad = RuleRefusal(rule)) return bad;
      if (auto bad = RemoteRefusal(api, rule)) return bad;
    }
  return std::nullopt;
}

// The first of `items` whose dotted member is `value`, or null.
Json FirstHolding(const std::vector<Json>& items, const std::string& member, const std::string& value) {
  for (const Json& item : items)
    if (!value.empty() && At(item, member) == value) return item;
  return nullptr;
}

// The body of a complete create request, less what the server sets; or the reply that
// refuses the request.
std::optional<Reply> CreateBody(const LoggedRequest& req, Json& body) {
  if (auto refused = RegionalApi::Refuse(req)) return refused;
  if (auto bad = ParseObject(req, body)) return bad;
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
  return std::nullopt;
}

// What a resource shows of the zone `zone` ("us-south-1").
Json ZoneReference(const RegionalApi& api, const std::string& zone) {
  return {{"name", zone}, {"href", api.BaseUrl() + "/regions/" + zone.substr(0, zone.rfind('-')) + "/zones/" + zone}};
}

// What names a holder in an in-use refusal: "subnet web".
std::string Holder(const std::string& kind, const Json& item) {
  if (item.is_null()) return "";
  return kind + " " + item.value("name", item.value("id", ""));
}

}  // namespace

NetworkApi::NetworkApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  auto subnet_with = [this](const std::string& member) {
    return [this, member](const std::string& id) {
      return Holder("subnet", FirstHolding(api_.Items("/v1/subnets"), member, id));
    };
  };
  api_.Collection("/v1/floating_ips", "floating_ips", 204, {},
                  MakeGuard(api_, {.kind = "floating IP", .in_use = [this](const std::string& id) {
                                     Json ip = api_.Item("/v1/floating_ips", id);
                                     if (!ip.contains("target") || ip["target"].is_null()) return std::string();
                                     return "its target " + ip["target"].value("name", At(ip, "target.id"));
                                   }}));
  RegionalApi::Guard gateway_guard =
      MakeGuard(api_, {.kind = "public gateway", .scope = "vpc.id", .in_use = subnet_with("public_gateway.id")});
  api_.Collection("/v1/public_gateways", "public_gateways", 202, {}, gateway_guard);
  // A VPC's default network ACL and security group go only with the VPC.
  auto default_of = [this](const std::string& member, const std::string& id) {
    for (const Json& vpc : api_.Items("/v1/vpcs"))
      if (At(vpc, member) == id) return "VPC " + vpc.value("name", At(vpc, "id")) + " as its default";
    return std::string();
  };
  api_.Collection("/v1/network_acls", "network_acls", 204, {},
                  MakeGuard(api_, {.kind = "network ACL",
                                   .scope = "vpc.id",
                                   .check = [this](const Json& body) { return RulesRefusal(api_, body); },
                                   .in_use =
                                       [default_of, subnet_with](const std::string& id) {
                                         std::string by = default_of("default_network_acl.id", id);
                                         return by.empty() ? subnet_with("network_acl.id")(id) : by;
                                       }}));
  // A subnet is in use while it holds addresses: those of the network interfaces of
  // instances, bare metal servers, load balancers, VPN gateways and servers, and the
  // reserved IPs of endpoint gateways and of their own.
  api_.Collection("/v1/subnets", "subnets", 202, {},
                  MakeGuard(api_, {.kind = "subnet", .scope = "vpc.id", .in_use = [this](const std::string& id) {
                                     std::vector<Json> ips = api_.Items("/v1/subnets/" + id + "/reserved_ips");
                                     if (ips.empty()) return std::string();
                                     const Json& ip = ips.front();
                                     std::string by = "the reserved IP " + At(ip, "address");
                                     if (!At(ip, "target.id").empty())
                                       by += " of " + ip["target"].value("name", At(ip, "target.id"));
                                     return by;
                                   }}));
  // Of a subnet's addresses, the provider keeps five and each reserved IP holds one: the
  // rest are available.
  api_.Show("/v1/subnets", [this](Json& subnet) {
    auto block = cidr::Parse(At(subnet, "ipv4_cidr_block"));
    if (!block) return;
    const auto held = static_cast<long long>(api_.Items("/v1/subnets/" + At(subnet, "id") + "/reserved_ips").size());
    subnet["available_ipv4_address_count"] = std::max(0LL, static_cast<long long>(block->Size()) - 5 - held);
  });
  api_.Collection("/v1/subnets/:subnet_id/reserved_ips", "reserved_ips", 204, {"resource_group.id"},
                  [this](const LoggedRequest& req) -> std::optional<Reply> {
                    const std::string& subnet = req.params.at("subnet_id");
                    if (api_.Item("/v1/subnets", subnet).is_null()) return NotFound("Subnet " + subnet);
                    return MakeGuard(api_, {.kind = "reserved IP"})(req);
                  });
  api_.Collection("/v1/security_groups", "security_groups", 204, {"vpc.id", "vpc.crn", "vpc.name"},
                  MakeGuard(api_, {.kind = "security group",
                                   .scope = "vpc.id",
                                   .check = [this](const Json& body) { return RulesRefusal(api_, body); },
                                   .in_use =
                                       [this, default_of](const std::string& id) {
                                         if (std::string by = default_of("default_security_group.id", id); !by.empty())
                                           return by;
                                         return SecurityGroupHolder(api_, id);
                                       }}));
  server_.Route("POST", "/v1/subnets", [this](const LoggedRequest& req) { return CreateSubnet(req); });
  server_.Route("POST", "/v1/network_acls", [this](const LoggedRequest& req) { return CreateACL(req); });
  server_.Route("POST", "/v1/security_groups", [this](const LoggedRequest& req) { return CreateSecurityGroup(req); });
  server_.Route("POST", "/v1/public_gateways", [this](const LoggedRequest& req) { return CreatePublicGateway(req); });
  server_.Route("DELETE", "/v1/public_gateways/:resource_id", [this, gateway_guard](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    if (auto stopped = gateway_guard(req)) return *stopped;
    return DeletePublicGateway(req.params.at("resource_id"));
  });
  server_.Route("POST", "/v1/subnets/:subnet_id/reserved_ips",
                [this](const LoggedRequest& req) { return CreateReservedIP(req); });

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
  Json target;
  {
    std::lock_guard lock(mu_);
    target = Bindable(id);
  }
  if (!target.is_null()) api_.Seed(SecurityGroupTargets(group_id), std::move(target));
}

void NetworkApi::ClearBindings() {
  for (const Json& group : api_.Items("/v1/security_groups")) {
    const std::string targets = SecurityGroupTargets(At(group, "id"));
    for (const Json& target : api_.Items(targets)) api_.Remove(targets, At(target, "id"));
  }
}

std::vector<Json> NetworkApi::AclRules(const std::string& acl_id) const {
  Json acl = api_.Item("/v1/network_acls", acl_id);
  if (acl.is_null() || !acl.contains("rules") || !acl["rules"].is_array()) return {};
  return acl["rules"].get<std::vector<Json>>();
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

void NetworkApi::SeedAclRules(const std::string& acl_id, std::vector<Json> rules) {
  for (Json& rule : rules) rule = NewAclRule(acl_id, std::move(rule));
  api_.Update("/v1/network_acls", acl_id, [&](Json& acl) { acl["rules"] = LinkedRules(std::move(rules)); });
}

// A rule ID of the form "<prefix><n>" that none of the parent's `rules` has.
std::string NetworkApi::NewRuleID(const std::string& prefix, const Rules& rules) {
  std::lock_guard lock(mu_);
  std::string id;
  do id = prefix + std::to_string(next_id_++);
  while (std::any_of(rules.begin(), rules.end(), [&](const Json& r) { return r.value("id", "") == id; }));
  return id;
}

// Completes a new rule of the ACL `acl_id` as a create does: its ID, href, creation
// time and IP version.
Json NetworkApi::NewAclRule(const std::string& acl_id, Json rule) {
  rule.erase("before");
  if (!rule.contains("id")) rule["id"] = NewRuleID("rule-", AclRules(acl_id));
  if (!rule.contains("href"))
    rule["href"] = server_.BaseUrl() + "/v1/network_acls/" + acl_id + "/rules/" + rule["id"].get<std::string>();
  rule.emplace("created_at", "2024-01-02T03:04:05Z");
  rule.emplace("ip_version", "ipv4");
  return rule;
}

// The rules live in the ACL's record, in list order, each with the `before` that names
// the rule after it (the last has none), so that a read or list of the ACL shows them.
void NetworkApi::AclRuleRoutes() {
  const std::string base = "/v1/network_acls/:acl_id/rules";
  // Runs `fn` on the ACL's rules under the store's lock, once the request is complete,
  // its body (for a create or change) is a rule the API takes and the ACL exists; the
  // rules are linked again afterwards. A create's `fn` gets the completed new rule.
  auto with_rules = [this](auto fn) {
    return [this, fn](const LoggedRequest& req) -> Reply {
      if (auto refused = RegionalApi::Refuse(req)) return *refused;
      const std::string& id = req.params.at("acl_id");
      if (api_.Item("/v1/network_acls", id).is_null()) return NotFound("Network ACL " + id);
      Json body;
      if (req.method == "POST" || req.method == "PATCH") {
        if (auto bad = ParseObject(req, body)) return *bad;
        if (auto bad = RuleRefusal(body)) return *bad;
      }
      if (req.method == "POST") body = NewAclRule(id, body);
      std::optional<Reply> reply;
      api_.Update("/v1/network_acls", id, [&](Json& acl) {
        Rules rules;
        if (acl.contains("rules") && acl["rules"].is_array()) rules = acl["rules"].get<Rules>();
        reply = fn(req, rules, body);
        acl["rules"] = LinkedRules(rules);
      });
      if (!reply) return NotFound("Network ACL " + id);
      return *reply;
    };
  };
  // The rule `id` as the ACL now holds it, or the reply of what failed.
  auto shown = [this](const LoggedRequest& req, const Reply& done, const std::string& id) {
    if (done.status >= 300 || done.status == 204) return done;
    for (const Json& r : AclRules(req.params.at("acl_id")))
      if (r.value("id", "") == id) return JsonReply(done.status, r);
    return NotFound("Rule " + id);
  };
  // Moves the rule at `it` in front of the rule that `before_id` names.
  auto place = [](Rules& rules, Rules::iterator it, const std::string& before_id) -> std::optional<Reply> {
    if (before_id.empty()) return std::nullopt;
    if (FindRule(rules, before_id) == rules.end())
      return RegionalApi::Error(400, "bad_before", "The rule " + before_id + " is not in this network ACL");
    Json rule = *it;
    rules.erase(it);
    rules.insert(FindRule(rules, before_id), rule);
    return std::nullopt;
  };
  auto before_of = [](const LoggedRequest& req) {
    return At(nlohmann::json::parse(req.body, nullptr, false), "before.id");
  };

  server_.Route("GET", base, with_rules([this](const LoggedRequest& req, Rules& rules, const Json&) {
                  return api_.Page(req, "rules", LinkedRules(rules), {"direction"});
                }));
  server_.Route("POST", base, [with_rules, place, before_of, shown](const LoggedRequest& req) {
    std::string id;
    Reply done = with_rules([&](const LoggedRequest&, Rules& rules, const Json& rule) -> Reply {
      if (NameUsed(rules, At(rule, "name"), "", "")) return NameTaken("network ACL rule", At(rule, "name"));
      rules.push_back(rule);
      if (auto bad = place(rules, rules.end() - 1, before_of(req))) {
        rules.pop_back();
        return *bad;
      }
      id = rule["id"];
      return NoContent(201);
    })(req);
    return shown(req, done, id);
  });
  auto item = [with_rules, place, before_of, shown](const LoggedRequest& req) {
    const std::string& id = req.params.at("rule_id");
    Reply done = with_rules([&](const LoggedRequest&, Rules& rules, const Json& body) -> Reply {
      auto it = FindRule(rules, id);
      if (it == rules.end()) return NotFound("Rule " + id);
      if (req.method == "DELETE") {
        rules.erase(it);
        return NoContent(204);
      }
      if (req.method == "PATCH") {
        if (NameUsed(rules, At(body, "name"), "", "", id)) return NameTaken("network ACL rule", At(body, "name"));
        Json patch = body;
        patch.erase("id");
        patch.erase("before");
        it->merge_patch(patch);
        if (auto bad = place(rules, it, before_of(req))) return *bad;
      }
      return NoContent(200);
    })(req);
    return shown(req, done, id);
  };
  for (const char* method : {"GET", "PATCH", "DELETE"}) server_.Route(method, base + "/:rule_id", item);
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
      // A create's or change's remote replaces the rule's whole: its group must exist.
      if (auto bad = RemoteRefusal(api_, Json::parse(req.body, nullptr, false))) return *bad;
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
                  if (auto bad = RuleRefusal(rule)) return *bad;
                  rule["id"] = NewRuleID("sgrule-", rules);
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
      Json changed = *it;
      changed.merge_patch(patch);
      // A remote is one of an address, a block or a group: a new one replaces the old.
      if (patch.contains("remote") && patch["remote"].is_object()) changed["remote"] = patch["remote"];
      if (auto bad = RuleRefusal(changed)) return *bad;
      *it = changed;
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

// The bindings are the group's targets (references.hpp), those the families' records
// hold and those added here; the interface view lists the network interfaces among them.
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
  auto of_kind = [nics](const Json& r) { return !nics || r.value("resource_type", "") == "network_interface"; };
  // Runs `fn` with the group's targets collection once the request is complete and the
  // group exists.
  auto with_group = [this](auto fn) -> Handler {
    return [this, fn](const LoggedRequest& req) -> Reply {
      if (auto refused = RegionalApi::Refuse(req)) return *refused;
      const std::string& group = req.params.at("sg_id");
      if (api_.Item("/v1/security_groups", group).is_null()) return NotFound("Security group " + group);
      return fn(req, SecurityGroupTargets(group));
    };
  };
  server_.Route("GET", base, with_group([this, kind, shown, of_kind](const LoggedRequest& req, const std::string& at) {
                  std::vector<Json> all;
                  for (const Json& r : api_.Items(at))
                    if (of_kind(r)) all.push_back(shown(r));
                  return api_.Page(req, kind, all, {"name"});
                }));
  server_.Route("PUT", base + "/:id",
                with_group([this, shown, of_kind](const LoggedRequest& req, const std::string& at) {
                  // A binding is named by its path alone.
                  if (!req.body.empty()) return RegionalApi::Error(400, "bad_body", "A binding takes no body");
                  const std::string& id = req.params.at("id");
                  Json r = api_.Item(at, id);
                  if (r.is_null()) {
                    std::lock_guard lock(mu_);
                    r = Bindable(id);
                  }
                  if (r.is_null() || !of_kind(r)) return NotFound("Resource " + id);
                  return JsonReply(201, shown(api_.Seed(at, r)));
                }));
  auto item = [this, shown, of_kind, nics](const LoggedRequest& req, const std::string& at) {
    const std::string& id = req.params.at("id");
    Json r = api_.Item(at, id);
    if (r.is_null() || !of_kind(r)) return NotFound("Binding " + id);
    if (req.method == "DELETE") {
      api_.Remove(at, id);
      return NoContent(nics ? 204 : 202);
    }
    return JsonReply(200, shown(r));
  };
  for (const char* method : {"GET", "DELETE"}) server_.Route(method, base + "/:id", with_group(item));
}

// ---- Creates that complete their records ----

// A subnet is made in a VPC that exists, with a name that is new in it, either from a
// block (inside one of the VPC's address prefixes, whose zone it takes) or from an
// address count (a power of two from 8 on, whose block is the first free one of the
// VPC's prefixes in the zone). It shows names in its references, is bound to the VPC's
// default network ACL and routing table unless the body names others, and is pending
// for a few reads.
Reply NetworkApi::CreateSubnet(const LoggedRequest& req) {
  Json body;
  if (auto bad = CreateBody(req, body)) return *bad;
  const std::string vpc_id = At(body, "vpc.id");
  Json vpc = api_.Item("/v1/vpcs", vpc_id);
  if (vpc.is_null()) return NotFound("VPC " + vpc_id);
  std::vector<Json> siblings;
  for (const Json& s : api_.Items("/v1/subnets"))
    if (At(s, "vpc.id") == vpc_id) siblings.push_back(s);
  if (NameUsed(siblings, At(body, "name"), "", "")) return NameTaken("subnet", At(body, "name"));
  if (body.contains("ipv4_cidr_block") == body.contains("total_ipv4_address_count"))
    return RegionalApi::Error(400, "invalid_prototype",
                              "Give exactly one of ipv4_cidr_block and total_ipv4_address_count");
  std::vector<Json> prefixes = api_.Items("/v1/vpcs/" + vpc_id + "/address_prefixes");
  std::string zone = At(body, "zone.name");
  std::optional<cidr::Block> block;
  if (auto bad = CheckCidr(body, "ipv4_cidr_block", &block)) return *bad;
  if (block) {
    Json holder = nullptr;
    for (const Json& p : prefixes)
      if (auto pb = cidr::Parse(At(p, "cidr")); pb && pb->Contains(*block)) holder = p;
    if (holder.is_null())
      return RegionalApi::Error(400, "cidr_not_in_prefix",
                                "The block " + cidr::Text(*block) + " is in no address prefix of VPC " + vpc_id);
    if (!zone.empty() && zone != At(holder, "zone.name"))
      return RegionalApi::Error(
          400, "zone_mismatch",
          "The block " + cidr::Text(*block) + " lies in zone " + At(holder, "zone.name") + ", not " + zone);
    zone = At(holder, "zone.name");
  } else {
    const Json& count = body["total_ipv4_address_count"];
    long long n = count.is_number_integer() ? count.get<long long>() : 0;
    if (n < 8 || n > (1LL << 24) || (n & (n - 1)) != 0)
      return RegionalApi::Error(400, "validation_out_of_range",
                                "The total_ipv4_address_count must be a power of two from 8 to 16777216");
    if (zone.empty()) return RegionalApi::Error(400, "missing_zone", "A subnet made by address count needs a zone");
    int prefix = 32;
    while ((1LL << (32 - prefix)) < n) prefix--;
    for (const Json& p : prefixes) {
      auto pb = cidr::Parse(At(p, "cidr"));
      if (!pb || At(p, "zone.name") != zone || pb->prefix > prefix) continue;
      for (uint64_t at = pb->base; !block && at + static_cast<uint64_t>(n) <= pb->End();
           at += static_cast<uint64_t>(n)) {
        cidr::Block candidate{static_cast<uint32_t>(at), prefix};
        bool free = std::none_of(siblings.begin(), siblings.end(), [&](const Json& s) {
          auto sb = cidr::Parse(At(s, "ipv4_cidr_block"));
          return sb && sb->Overlaps(candidate);
        });
        if (free) block = candidate;
      }
      if (block) break;
    }
    if (!block)
      return RegionalApi::Error(409, "no_free_block",
                                "No free block of " + std::to_string(n) + " addresses in the address prefixes of VPC " +
                                    vpc_id + " in zone " + zone);
  }
  for (const Json& s : siblings)
    if (auto sb = cidr::Parse(At(s, "ipv4_cidr_block")); sb && sb->Overlaps(*block))
      return Overlapping("block", cidr::Text(*block), At(s, "ipv4_cidr_block") + " of subnet " + s.value("name", ""));

  // The bound resources: those named, which must exist, else the VPC's defaults.
  auto bound = [&](const std::string& kind, const std::string& collection, const std::string& fallback) -> Json {
    std::string id = At(body, kind + ".id");
    if (id.empty()) id = fallback;
    if (id.empty()) return nullptr;
    Json r = api_.Item(collection, id);
    return r.is_null() ? Json(nullptr) : Reference(r);
  };
  for (const char* kind : {"network_acl", "public_gateway"})
    if (!At(body, std::string(kind) + ".id").empty() &&
        bound(kind, kind == std::string("network_acl") ? "/v1/network_acls" : "/v1/public_gateways", "").is_null())
      return NotFound(std::string(kind == std::string("network_acl") ? "Network ACL " : "Public gateway ") +
                      At(body, std::string(kind) + ".id"));
  const std::string tables = "/v1/vpcs/" + vpc_id + "/routing_tables";
  if (!At(body, "routing_table.id").empty() && bound("routing_table", tables, "").is_null())
    return NotFound("Routing table " + At(body, "routing_table.id"));
  body["network_acl"] = bound("network_acl", "/v1/network_acls", At(vpc, "default_network_acl.id"));
  body["routing_table"] = bound("routing_table", tables, At(vpc, "default_routing_table.id"));
  if (Json gateway = bound("public_gateway", "/v1/public_gateways", ""); !gateway.is_null())
    body["public_gateway"] = gateway;
  for (const char* key : {"network_acl", "routing_table"})
    if (body[key].is_null()) body.erase(key);
  body["vpc"] = Reference(vpc);
  body["zone"] = ZoneReference(api_, zone);
  body["ipv4_cidr_block"] = cidr::Text(*block);
  body["total_ipv4_address_count"] = block->Size();
  body["available_ipv4_address_count"] = block->Size() < 5 ? 0 : block->Size() - 5;  // the provider keeps five
  body["ip_version"] = "ipv4";
  body["resource_type"] = "subnet";
  body["resource_group"] = api_.GroupReference(At(body, "resource_group.id"));
  const int pending = api_.PendingRequests();
  body["status"] = pending > 0 ? "pending" : "available";
  Json stored = api_.Seed("/v1/subnets", std::move(body));
  api_.ChangeAfterRequests("/v1/subnets", stored["id"], "status", "available", pending);
  return JsonReply(201, stored);
}

// A reserved IP of a subnet gets the next free address of the subnet's block unless the
// body names a free one inside it.
Reply NetworkApi::CreateReservedIP(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& subnet_id = req.params.at("subnet_id");
  if (api_.Item("/v1/subnets", subnet_id).is_null()) return NotFound("Subnet " + subnet_id);
  Json body;
  if (auto bad = CreateBody(req, body)) return *bad;
  if (NameUsed(api_.Items(req.path), At(body, "name"), "", "")) return NameTaken("reserved IP", At(body, "name"));
  Json made;
  if (auto refused = ReserveAddress(api_,
                                    {.subnet_id = subnet_id,
                                     .address = At(body, "address"),
                                     .name = At(body, "name"),
                                     .target = body.value("target", Json(nullptr)),
                                     .auto_delete = body.value("auto_delete", false)},
                                    made))
    return *refused;
  return JsonReply(201, made);
}

// A network ACL is made in a VPC that exists, with a name new in it; its rules are
// those of the body, or those of the source ACL, completed as a rule create does.
Reply NetworkApi::CreateACL(const LoggedRequest& req) {
  Json body;
  if (auto bad = CreateBody(req, body)) return *bad;
  const std::string vpc_id = At(body, "vpc.id");
  Json vpc = vpc_id.empty() ? Json(nullptr) : api_.Item("/v1/vpcs", vpc_id);
  if (!vpc_id.empty() && vpc.is_null()) return NotFound("VPC " + vpc_id);
  if (NameUsed(api_.Items("/v1/network_acls"), At(body, "name"), "vpc.id", vpc_id))
    return NameTaken("network ACL", At(body, "name"));
  Rules rules;
  if (body.contains("rules") && body["rules"].is_array()) rules = body["rules"].get<Rules>();
  if (std::string source = At(body, "source_network_acl.id"); !source.empty()) {
    if (api_.Item("/v1/network_acls", source).is_null()) return NotFound("Network ACL " + source);
    rules = AclRules(source);
    for (Json& r : rules)
      for (const char* key : {"id", "href", "before"}) r.erase(key);
    body.erase("source_network_acl");
  }
  if (auto bad = RulesRefusal(api_, {{"rules", rules}})) return *bad;
  for (size_t i = 0; i < rules.size(); i++)
    if (NameUsed(Rules(rules.begin(), rules.begin() + static_cast<std::ptrdiff_t>(i)), At(rules[i], "name"), "", ""))
      return NameTaken("network ACL rule", At(rules[i], "name"));
  if (!vpc.is_null()) body["vpc"] = Reference(vpc);
  body["resource_group"] = api_.GroupReference(At(body, "resource_group.id"));
  body.emplace("subnets", Json::array());
  body["rules"] = Json::array();
  Json stored = api_.Seed("/v1/network_acls", std::move(body));
  const std::string id = stored["id"];
  for (Json& rule : rules) rule = NewAclRule(id, std::move(rule));
  return JsonReply(201, api_.Update("/v1/network_acls", id, [&](Json& acl) { acl["rules"] = LinkedRules(rules); }));
}

// A security group is made in a VPC that exists, with a name new in it (a made-up one
// when the body has none) and rules the API takes, each given its ID; it shows the
// VPC's name and its resource group.
Reply NetworkApi::CreateSecurityGroup(const LoggedRequest& req) {
  Json body;
  if (auto bad = CreateBody(req, body)) return *bad;
  const std::string vpc_id = At(body, "vpc.id");
  if (vpc_id.empty()) return RegionalApi::Error(400, "missing_field", "A security group needs a vpc");
  Json vpc = api_.Item("/v1/vpcs", vpc_id);
  if (vpc.is_null()) return NotFound("VPC " + vpc_id);
  if (NameUsed(api_.Items("/v1/security_groups"), At(body, "name"), "vpc.id", vpc_id))
    return NameTaken("security group", At(body, "name"));
  if (auto bad = RulesRefusal(api_, body)) return *bad;
  Rules rules;
  if (body.contains("rules") && body["rules"].is_array()) rules = body["rules"].get<Rules>();
  for (Json& rule : rules) rule["id"] = NewRuleID("sgrule-", {});
  if (!body.contains("name")) body["name"] = api_.NewName("security-group-", api_.Items("/v1/security_groups"));
  body["rules"] = rules;
  body["vpc"] = Reference(vpc);
  body["resource_group"] = api_.GroupReference(At(body, "resource_group.id"));
  body["network_interfaces"] = Json::array();
  return JsonReply(201, api_.Seed("/v1/security_groups", std::move(body)));
}

// A public gateway is made in a VPC that exists and a zone of the region, one per zone
// of a VPC, with a name new in the VPC (a made-up one when the body has none). Its
// floating IP is the free one the body names, by ID or by address, or a new one; it is
// bound to the gateway. References carry names; the gateway is pending in the reply to
// its create and available from then on.
Reply NetworkApi::CreatePublicGateway(const LoggedRequest& req) {
  Json body;
  if (auto bad = CreateBody(req, body)) return *bad;
  const std::string vpc_id = At(body, "vpc.id");
  const std::string zone = At(body, "zone.name");
  if (vpc_id.empty() || zone.empty())
    return RegionalApi::Error(400, "missing_field", "A public gateway needs a vpc and a zone");
  Json vpc = api_.Item("/v1/vpcs", vpc_id);
  if (vpc.is_null()) return NotFound("VPC " + vpc_id);
  std::vector<std::string> zones = api_.Zones(zone.substr(0, zone.rfind('-')));
  if (std::find(zones.begin(), zones.end(), zone) == zones.end()) return NotFound("Zone " + zone);
  for (const Json& other : api_.Items("/v1/public_gateways"))
    if (At(other, "vpc.id") == vpc_id && At(other, "zone.name") == zone)
      return RegionalApi::Error(
          409, "public_gateway_zone_conflict",
          "VPC " + vpc_id + " already has public gateway " + other.value("name", "") + " in zone " + zone);
  if (NameUsed(api_.Items("/v1/public_gateways"), At(body, "name"), "vpc.id", vpc_id))
    return NameTaken("public gateway", At(body, "name"));

  Json ip = nullptr;
  const std::string ip_id = At(body, "floating_ip.id"), ip_address = At(body, "floating_ip.address");
  for (const Json& candidate : api_.Items("/v1/floating_ips"))
    if (ip_id.empty() ? (!ip_address.empty() && At(candidate, "address") == ip_address) : At(candidate, "id") == ip_id)
      ip = candidate;
  if (ip.is_null() && !(ip_id.empty() && ip_address.empty()))
    return NotFound("Floating IP " + (ip_id.empty() ? ip_address : ip_id));
  if (!ip.is_null() && ip.contains("target") && !ip["target"].is_null())
    return RegionalApi::Error(409, "floating_ip_in_use",
                              "The floating IP " + ip.value("name", ip_id) + " is bound to " +
                                  ip["target"].value("name", At(ip, "target.id")));
  if (!body.contains("name")) body["name"] = api_.NewName("public-gateway-", api_.Items("/v1/public_gateways"));
  const std::string group = At(body, "resource_group.id");
  if (ip.is_null()) {
    std::string address;
    for (int last = 1; last < 255 && address.empty(); last++) {
      std::string a = "192.0.2." + std::to_string(last);
      if (FirstHolding(api_.Items("/v1/floating_ips"), "address", a).is_null()) address = a;
    }
    std::string ip_name = body["name"].get<std::string>() + "-ip";
    if (NameUsed(api_.Items("/v1/floating_ips"), ip_name, "", ""))
      ip_name = api_.NewName(ip_name + "-", api_.Items("/v1/floating_ips"));
    ip = api_.Seed("/v1/floating_ips", {{"address", address},
                                        {"name", ip_name},
                                        {"status", "available"},
                                        {"zone", ZoneReference(api_, zone)},
                                        {"resource_group", api_.GroupReference(group)}});
    std::lock_guard lock(mu_);
    gateway_ips_.insert(ip["id"].get<std::string>());
  }
  Json ip_reference = Reference(ip);
  ip_reference["address"] = ip.value("address", "");
  body["floating_ip"] = ip_reference;
  body["vpc"] = Reference(vpc);
  body["zone"] = ZoneReference(api_, zone);
  body["resource_group"] = api_.GroupReference(group);
  body["resource_type"] = "public_gateway";
  const int pending = api_.PendingRequests();
  body["status"] = pending > 0 ? "pending" : "available";
  Json stored = api_.Seed("/v1/public_gateways", std::move(body));
  api_.ChangeAfterRequests("/v1/public_gateways", stored["id"], "status", "available", pending);
  api_.Update("/v1/floating_ips", ip["id"], [&](Json& bound) { bound["target"] = Reference(stored); });
  return JsonReply(201, stored);
}

// The delete that the guard let through; the floating IP made with the gateway goes
// with it, one the create named is free again.
Reply NetworkApi::DeletePublicGateway(const std::string& id) {
  Json gateway = api_.Item("/v1/public_gateways", id);
  if (gateway.is_null() || !api_.Remove("/v1/public_gateways", id)) return NotFound("Resource " + id);
  const std::string ip_id = At(gateway, "floating_ip.id");
  bool own = false;
  {
    std::lock_guard lock(mu_);
    own = gateway_ips_.erase(ip_id) > 0;
  }
  if (own)
    api_.Remove("/v1/floating_ips", ip_id);
  else if (!ip_id.empty())
    api_.Update("/v1/floating_ips", ip_id, [&](Json& ip) {
      if (At(ip, "target.id") == id) ip.erase("target");
    });
  return NoContent(202);
}

}  // namespace qv::fake

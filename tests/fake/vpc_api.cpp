#include "fake/vpc_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

Reply JsonReply(int status, const Json& body) { return Reply::Json(status, body.dump()); }
Reply NotFound(const std::string& what) { return RegionalApi::Error(404, "not_found", what + " not found"); }

Json Find(const std::vector<Json>& items, const std::string& key, const Json& value) {
  for (const Json& item : items)
    if (item.is_object() && item.contains(key) && item[key] == value) return item;
  return nullptr;
}

// The generic reference that a VPC holds to its defaults.
Json Reference(const Json& r) {
  return {{"crn", r.value("crn", "")},
          {"href", r.value("href", "")},
          {"id", r.value("id", "")},
          {"name", r.value("name", "")}};
}

}  // namespace

VpcApi::VpcApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection("/v1/vpcs", "vpcs", 204);
  api_.Collection("/v1/vpcs/:vpc_id/address_prefixes", "address_prefixes", 204);
  api_.Collection("/v1/vpcs/:vpc_id/routes", "routes", 202);
  api_.Collection("/v1/vpcs/:vpc_id/routing_tables", "routing_tables", 202);
  api_.Collection("/v1/vpcs/:vpc_id/routing_tables/:routing_table_id/routes", "routes", 204);
  // Later routes win over the generic ones.
  server_.Route("POST", "/v1/vpcs", [this](const LoggedRequest& req) { return Create(req); });
  server_.Route("GET", "/v1/vpcs/:id", [this](const LoggedRequest& req) { return Get(req); });
  server_.Route("GET", "/v1/vpcs/:id/default_routing_table",
                [this](const LoggedRequest& req) { return DefaultRoutingTable(req); });
  server_.Route("GET", "/v1/vpcs/:id/default_security_group",
                [this](const LoggedRequest& req) { return DefaultSecurityGroup(req); });
  server_.Route("GET", "/v1/vpcs/:vpc_id/routes", [this](const LoggedRequest& req) { return ListRoutes(req); });
}

std::string VpcApi::NewID() {
  std::lock_guard lock(mu_);
  return "vpc-" + std::to_string(next_id_++);
}

void VpcApi::SetPendingReads(int reads) {
  std::lock_guard lock(mu_);
  pending_reads_ = reads;
}

Json VpcApi::AddVpc(Json vpc, int pending_reads) {
  if (!vpc.contains("id")) vpc["id"] = NewID();
  const std::string id = vpc["id"];
  const std::string name = vpc.value("name", id);
  Json owner = {{"id", id}, {"name", name}};

  // The defaults are named after the VPC, so that tests know their IDs.
  Json acl = api_.Seed("/v1/network_acls", {{"id", id + "-acl"}, {"name", name + "-acl"}, {"vpc", owner}});
  Json table = api_.Seed("/v1/vpcs/" + id + "/routing_tables", {{"id", id + "-rt"},
                                                                {"name", "default-table"},
                                                                {"is_default", true},
                                                                {"lifecycle_state", "stable"},
                                                                {"resource_type", "routing_table"},
                                                                {"routes", Json::array()},
                                                                {"subnets", Json::array()}});
  std::string group_id = id + "-sg";
  Json rules = {
      {{"id", group_id + "-in"}, {"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"id", group_id}}}},
      {{"id", group_id + "-out"},
       {"direction", "outbound"},
       {"protocol", "all"},
       {"remote", {{"cidr_block", "0.0.0.0/0"}}}}};
  Json group =
      api_.Seed("/v1/security_groups", {{"id", group_id}, {"name", name + "-sg"}, {"rules", rules}, {"vpc", owner}});

  vpc.emplace("classic_access", false);
  vpc.emplace("cse_source_ips", Json::array());
  vpc.emplace("status", "available");
  vpc["default_network_acl"] = Reference(acl);
  vpc["default_routing_table"] = Reference(table);
  vpc["default_security_group"] = Reference(group);
  if (pending_reads > 0) {
    std::lock_guard lock(mu_);
    pending_[id] = pending_reads;
  }
  return api_.Seed("/v1/vpcs", std::move(vpc));
}

Reply VpcApi::Create(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body = Json::parse(req.body, nullptr, false);
  if (!body.is_object()) return RegionalApi::Error(400, "bad_body", "The request body must be a JSON object");
  body.erase("id");
  // A create names its resource group by ID alone; a VPC shows a reference.
  if (body.contains("resource_group") && body["resource_group"].is_object())
    body["resource_group"]["href"] =
        server_.BaseUrl() + "/v2/resource_groups/" + body["resource_group"].value("id", "");
  body.erase("address_prefix_management");
  int reads;
  {
    std::lock_guard lock(mu_);
    reads = pending_reads_;
  }
  Json vpc = AddVpc(std::move(body), reads);
  if (reads > 0) vpc["status"] = "pending";
  return JsonReply(201, vpc);
}

Json VpcApi::Vpc(const std::string& id) const { return Find(api_.Items("/v1/vpcs"), "id", id); }

Reply VpcApi::Get(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json vpc = Vpc(req.params.at("id"));
  if (vpc.is_null()) return NotFound("VPC");
  std::lock_guard lock(mu_);
  if (auto it = pending_.find(vpc["id"]); it != pending_.end()) {
    vpc["status"] = "pending";
    if (--it->second <= 0) pending_.erase(it);
  }
  return JsonReply(200, vpc);
}

Reply VpcApi::DefaultRoutingTable(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  if (Vpc(id).is_null()) return NotFound("VPC");
  Json table = Find(api_.Items("/v1/vpcs/" + id + "/routing_tables"), "is_default", true);
  if (table.is_null()) return NotFound("Default routing table");
  return JsonReply(200, table);
}

Reply VpcApi::DefaultSecurityGroup(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json vpc = Vpc(req.params.at("id"));
  if (vpc.is_null()) return NotFound("VPC");
  Json group = Find(api_.Items("/v1/security_groups"), "id", vpc["default_security_group"]["id"]);
  if (group.is_null()) return NotFound("Default security group");
  // The default group of a VPC shows no crn, resource group, targets or interfaces.
  for (const char* key : {"crn", "network_interfaces", "resource_group", "targets"}) group.erase(key);
  return JsonReply(200, group);
}

// The routes of a VPC in one reply, of one zone when zone.name is given.
Reply VpcApi::ListRoutes(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  if (Vpc(req.params.at("vpc_id")).is_null()) return NotFound("VPC");
  std::string zone = req.QueryParam("zone.name");
  Json routes = Json::array();
  for (const Json& route : api_.Items(req.path))
    if (zone.empty() || (route.contains("zone") && route["zone"].value("name", "") == zone)) routes.push_back(route);
  std::string self = server_.BaseUrl() + req.path;
  return JsonReply(200, {{"first", {{"href", self}}}, {"routes", routes}, {"total_count", routes.size()}});
}

}  // namespace qv::fake

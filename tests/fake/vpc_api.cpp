#include "fake/vpc_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// The first of `items` whose `key` is `value`, or null.
Json FirstWith(const std::vector<Json>& items, const std::string& key, const Json& value) {
  for (const Json& item : items)
    if (item.is_object() && item.contains(key) && item[key] == value) return item;
  return nullptr;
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
  if (pending_reads <= 0) return api_.Seed("/v1/vpcs", std::move(vpc));
  Json settled = vpc["status"];
  vpc["status"] = "pending";
  Json stored = api_.Seed("/v1/vpcs", std::move(vpc));
  api_.ChangeAfterReads("/v1/vpcs", id, "status", settled, pending_reads);
  return stored;
}

Reply VpcApi::Create(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  body.erase("id");
  // A create names its resource group by ID alone; a VPC shows a reference.
  if (body.contains("resource_group") && body["resource_group"].is_object())
    body["resource_group"]["href"] = api_.GroupHref(body["resource_group"].value("id", ""));
  body.erase("address_prefix_management");
  int reads;
  {
    std::lock_guard lock(mu_);
    reads = pending_reads_;
  }
  return JsonReply(201, AddVpc(std::move(body), reads));
}

Json VpcApi::Vpc(const std::string& id) const { return api_.Item("/v1/vpcs", id); }

Reply VpcApi::DefaultRoutingTable(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  if (Vpc(id).is_null()) return NotFound("VPC");
  Json table = FirstWith(api_.Items("/v1/vpcs/" + id + "/routing_tables"), "is_default", true);
  if (table.is_null()) return NotFound("Default routing table");
  return JsonReply(200, table);
}

Reply VpcApi::DefaultSecurityGroup(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json vpc = Vpc(req.params.at("id"));
  if (vpc.is_null()) return NotFound("VPC");
  Json group = api_.Item("/v1/security_groups", At(vpc, "default_security_group.id"));
  if (group.is_null()) return NotFound("Default security group");
  // The default group of a VPC shows no crn, resource group, targets or interfaces.
  for (const char* key : {"crn", "network_interfaces", "resource_group", "targets"}) group.erase(key);
  return JsonReply(200, group);
}

// The routes of a VPC, of one zone when zone.name is given. The operation sends no
// paging parameters and reads one page, the default one.
Reply VpcApi::ListRoutes(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  if (Vpc(req.params.at("vpc_id")).is_null()) return NotFound("VPC");
  return api_.Page(req, "routes", api_.Items(req.path), {"zone.name"});
}

}  // namespace qv::fake

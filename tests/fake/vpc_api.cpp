/*
 * Builds the VPC family on RegionalApi's generic collections. The constructor registers guarded
 * collections for VPCs, address prefixes, routes and routing tables, then explicit routes for
 * create, delete, the two default lookups and the zone-filtered route list. Every VPC is stored
 * through AddVpc, which first seeds the VPC's default network ACL, routing table and security
 * group so that the VPC can reference them. Create adds the automatic address prefixes, and Delete
 * removes the VPC's dependent records before the VPC itself. The guards read other families'
 * collections (subnets, instances, gateways) through api_ to decide whether a record is still in
 * use.
 */
#include "fake/vpc_api.hpp"

#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// The first of `items` whose `key` is `value`, or null.
Json FirstWith(const std::vector<Json>& items, const std::string& key, const Json& value) {
  // Requires an object that holds the key, so non-objects and records without it are skipped
  // rather than compared.
  for (const Json& item : items)
    if (item.is_object() && item.contains(key) && item[key] == value) return item;
  return nullptr;
}

}  // namespace

VpcApi::VpcApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  // What holds a VPC: its subnets, public gateways, instances and endpoint gateways; its
  // security groups, network ACLs and routing tables go with it.
  auto vpc_in_use = [this](const std::string& id) -> std::string {
    // Checks the collections in this order and reports the first holder found. The holder is named
    // by its collection, trimmed of "/v1/" and of the final "s", then by its name or ID: a subnet
    // "web" gives "subnet web", and "/v1/public_gateways" yields "public_gateway". An empty string
    // means nothing holds the VPC.
    for (const char* collection : {"/v1/subnets", "/v1/public_gateways", "/v1/instances", "/v1/endpoint_gateways"})
      for (const Json& item : api_.Items(collection))
        if (At(item, "vpc.id") == id)
          return std::string(collection).substr(4, std::string(collection).size() - 5) + " " +
                 item.value("name", item.value("id", ""));
    return "";
  };
  api_.Collection("/v1/vpcs", "vpcs", 204, {}, MakeGuard(api_, {.kind = "VPC", .in_use = vpc_in_use}));
  // Deletes go to Delete, which also clears the VPC's dependent records.
  server_.Route("DELETE", "/v1/vpcs/:id", [this](const LoggedRequest& req) { return Delete(req); });
  // A VPC's blocks are well formed and do not overlap; one that a subnet lies in stays.
  auto prefix_check = [this](const LoggedRequest& req) -> std::optional<Reply> {
    // Only creates are checked; every other method passes this step.
    if (req.method != "POST") return std::nullopt;
    // Parsing without exceptions yields a discarded value for bad JSON, which is not an object, so
    // a malformed body passes this check.
    Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    std::optional<cidr::Block> block;
    // CheckCidr reports a malformed cidr and fills block only when one is present; a body without
    // a cidr gets the 400 below.
    if (auto bad = CheckCidr(body, "cidr", &block)) return bad;
    if (!block) return RegionalApi::Error(400, "missing_cidr", "An address prefix needs a cidr");
    if (At(body, "zone.name").empty()) return RegionalApi::Error(400, "missing_zone", "An address prefix needs a zone");
    for (const Json& p : api_.Items(req.path))
      if (auto other = cidr::Parse(At(p, "cidr")); other && other->Overlaps(*block))
        return Overlapping("address prefix", cidr::Text(*block), At(p, "cidr"));
    return std::nullopt;
  };
  api_.Collection("/v1/vpcs/:vpc_id/address_prefixes", "address_prefixes", 204, {},
                  [this, prefix_check](const LoggedRequest& req) -> std::optional<Reply> {
                    // Every call on the prefix collection first needs the VPC to exist, then
                    // passes the POST checks, then a name and in-use guard built fresh for this
                    // request's VPC.
                    const std::string& vpc_id = req.params.at("vpc_id");
                    if (Vpc(vpc_id).is_null()) return NotFound("VPC " + vpc_id);
                    if (auto bad = prefix_check(req)) return bad;
                    return MakeGuard(api_,
                                     {.kind = "address prefix", .in_use = [this, vpc_id, &req](const std::string& id) {
                                        // The prefix's collection is req.path without its last
                                        // segment, the ID: /v1/vpcs/v/address_prefixes/p gives
                                        // /v1/vpcs/v/address_prefixes.
                                        Json p = api_.Item(req.path.substr(0, req.path.rfind('/')), id);
                                        auto block = cidr::Parse(At(p, "cidr"));
                                        // A prefix stays while a subnet of the same VPC lies
                                        // wholly inside it; a subnet whose block does not parse is
                                        // not counted.
                                        for (const Json& s : api_.Items("/v1/subnets"))
                                          if (auto sb = cidr::Parse(At(s, "ipv4_cidr_block"));
                                              block && sb && At(s, "vpc.id") == vpc_id && block->Contains(*sb))
                                            return "subnet " + s.value("name", s.value("id", ""));
                                        return std::string();
                                      }})(req);
                  });
  // A route's destination is a block, its next hop an address.
  auto route_check = MakeGuard(api_, {.kind = "route", .check = [](const Json& body) -> std::optional<Reply> {
                                        if (auto bad = CheckCidr(body, "destination")) return bad;
                                        return CheckAddress(body, "next_hop.address");
                                      }});
  api_.Collection("/v1/vpcs/:vpc_id/routes", "routes", 202, {}, route_check);
  api_.Collection("/v1/vpcs/:vpc_id/routing_tables", "routing_tables", 202, {},
                  MakeGuard(api_, {.kind = "routing table", .in_use = [this](const std::string& id) -> std::string {
                                     for (const Json& s : api_.Items("/v1/subnets"))
                                       if (At(s, "routing_table.id") == id) return "subnet " + s.value("name", "");
                                     return "";
                                   }}));
  api_.Collection("/v1/vpcs/:vpc_id/routing_tables/:routing_table_id/routes", "routes", 204, {}, route_check);
  // Later routes win over the generic ones.
  server_.Route("POST", "/v1/vpcs", [this](const LoggedRequest& req) { return Create(req); });
  server_.Route("GET", "/v1/vpcs/:id/default_routing_table",
                [this](const LoggedRequest& req) { return DefaultRoutingTable(req); });
  server_.Route("GET", "/v1/vpcs/:id/default_security_group",
                [this](const LoggedRequest& req) { return DefaultSecurityGroup(req); });
  // The GET on a VPC's route list goes to ListRoutes for its VPC check and zone filter.
  server_.Route("GET", "/v1/vpcs/:vpc_id/routes", [this](const LoggedRequest& req) { return ListRoutes(req); });
}

Json VpcApi::AddVpc(Json vpc, int pending_requests) {
  // NewID supplies the ID when the caller gave none, so the default records below can be named
  // after it.
  if (!vpc.contains("id")) vpc["id"] = api_.NewID("vpc-");
  const std::string id = vpc["id"];
  // Without a name, the VPC's ID is the base of the default names.
  const std::string name = vpc.value("name", id);
  Json owner = {{"id", id}, {"name", name}};

  // The defaults are named after the VPC, so that tests know their IDs, and belong to
  // its resource group.
  const std::string group_of_vpc = At(vpc, "resource_group.id");
  // Stamps an item with the VPC as its owner and, when the VPC names a group, with that group's
  // reference; the routing table is not passed through it.
  auto owned = [&](Json item) {
    item["vpc"] = owner;
    if (!group_of_vpc.empty()) item["resource_group"] = api_.GroupReference(group_of_vpc);
    return item;
  };
  // Example: VPC "vpc-1" named "web" gets ACL "vpc-1-acl" named "web-acl".
  Json acl = api_.Seed("/v1/network_acls", owned({{"id", id + "-acl"}, {"name", name + "-acl"}}));
  // The table lives under the VPC's own path with a fixed name; is_default is the field
  // DefaultRoutingTable looks for.
  Json table = api_.Seed("/v1/vpcs/" + id + "/routing_tables", {{"id", id + "-rt"},
                                                                {"name", "default-table"},
                                                                {"is_default", true},
                                                                {"lifecycle_state", "stable"},
                                                                {"resource_type", "routing_table"},
                                                                {"routes", Json::array()},
                                                                {"subnets", Json::array()}});
  std::string group_id = id + "-sg";
  // The default group lets in all traffic from its own members and lets out all traffic to any
  // address.
  Json rules = {
      {{"id", group_id + "-in"}, {"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"id", group_id}}}},
      {{"id", group_id + "-out"},
       {"direction", "outbound"},
       {"protocol", "all"},
       {"remote", {{"cidr_block", "0.0.0.0/0"}}}}};
  Json group = api_.Seed("/v1/security_groups", owned({{"id", group_id}, {"name", name + "-sg"}, {"rules", rules}}));

  // emplace keeps any value the caller gave, while the three default references below always
  // overwrite.
  vpc.emplace("classic_access", false);
  vpc.emplace("cse_source_ips", Json::array());
  vpc.emplace("status", "available");
  vpc["default_network_acl"] = Reference(acl);
  vpc["default_routing_table"] = Reference(table);
  vpc["default_security_group"] = Reference(group);
  // With no pending requests, the VPC is stored with its status as it stands.
  if (pending_requests <= 0) return api_.Seed("/v1/vpcs", std::move(vpc));
  // The settled status is the caller's own or "available" from above; the VPC is stored as
  // pending, and RegionalApi sets it back after that many requests.
  Json settled = vpc["status"];
  vpc["status"] = "pending";
  Json stored = api_.Seed("/v1/vpcs", std::move(vpc));
  api_.ChangeAfterRequests("/v1/vpcs", id, "status", settled, pending_requests);
  return stored;
}

Reply VpcApi::Create(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // A client cannot choose the ID; AddVpc generates one.
  body.erase("id");
  // A create names its resource group by ID alone; a VPC shows a reference.
  if (body.contains("resource_group") && body["resource_group"].is_object())
    body["resource_group"]["href"] = api_.GroupHref(body["resource_group"].value("id", ""));
  // A name already used by any stored VPC is refused with NameTaken.
  if (NameUsed(api_.Items("/v1/vpcs"), At(body, "name"), "", "")) return NameTaken("VPC", At(body, "name"));
  // Any value other than "manual", including none, means automatic; the option itself is not
  // stored on the VPC.
  const bool automatic = body.value("address_prefix_management", "auto") != "manual";
  body.erase("address_prefix_management");
  // PendingRequests gives the number of requests for which the new VPC stays pending.
  Json vpc = AddVpc(std::move(body), api_.PendingRequests());
  // Automatic management gives the VPC one prefix in each zone of the region.
  if (automatic) {
    const std::string id = vpc["id"];
    uint32_t base = 0x0AF00000;  // 10.240.0.0, then a /18 per zone
    int n = 0;
    // IDs run id-prefix-1, -2, … in the order Zones returns them; each name joins the VPC's name
    // and the zone.
    for (const std::string& zone : api_.Zones())
      api_.Seed("/v1/vpcs/" + id + "/address_prefixes",
                {{"id", id + "-prefix-" + std::to_string(++n)},
                 {"name", vpc.value("name", id) + "-" + zone},
                 {"cidr", cidr::Text(cidr::Block{base + static_cast<uint32_t>(n - 1) * 0x4000, 18})},
                 {"zone", {{"name", zone}}},
                 {"is_default", true},
                 {"has_subnets", false}});
  }
  return JsonReply(201, vpc);
}

Json VpcApi::Vpc(const std::string& id) const { return api_.Item("/v1/vpcs", id); }

// The delete that the guard let through: the VPC's security groups, network ACLs,
// address prefixes, routes and routing tables go with it.
Reply VpcApi::Delete(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  // A missing VPC answers 404 before anything is removed.
  if (Vpc(id).is_null()) return NotFound("Resource " + id);
  // Security groups and ACLs live in top-level collections, so they are found by their vpc.id.
  for (const char* owned : {"/v1/security_groups", "/v1/network_acls"})
    for (const Json& item : api_.Items(owned))
      if (At(item, "vpc.id") == id) api_.Remove(owned, At(item, "id"));
  const std::string base = "/v1/vpcs/" + id;
  // Each table's routes go first, because their path holds the table's ID and the tables
  // themselves are removed below.
  for (const Json& table : api_.Items(base + "/routing_tables")) {
    const std::string routes = base + "/routing_tables/" + At(table, "id") + "/routes";
    for (const Json& route : api_.Items(routes)) api_.Remove(routes, At(route, "id"));
  }
  for (const char* part : {"/address_prefixes", "/routes", "/routing_tables"})
    for (const Json& item : api_.Items(base + part)) api_.Remove(base + part, At(item, "id"));
  // The VPC is removed last, after every record under its path.
  api_.Remove("/v1/vpcs", id);
  return NoContent(204);
}

Reply VpcApi::DefaultRoutingTable(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  if (Vpc(id).is_null()) return NotFound("VPC");
  // The table is found by its is_default flag, not through the VPC's default_routing_table
  // reference.
  Json table = FirstWith(api_.Items("/v1/vpcs/" + id + "/routing_tables"), "is_default", true);
  if (table.is_null()) return NotFound("Default routing table");
  return JsonReply(200, table);
}

Reply VpcApi::DefaultSecurityGroup(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json vpc = Vpc(req.params.at("id"));
  if (vpc.is_null()) return NotFound("VPC");
  // The group is found through the VPC's reference; the erase below changes only this reply, not
  // the stored group.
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
  // req.path is the VPC's routes collection; Page filters by zone.name when the query has it.
  return api_.Page(req, "routes", api_.Items(req.path), {"zone.name"});
}

}  // namespace qv::fake

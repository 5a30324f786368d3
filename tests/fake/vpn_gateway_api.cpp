/*
 * Implements the gateway side of VpnApi: gateways, their connections with local and peer CIDRs,
 * and IKE and IPsec policies, all stored in RegionalApi collections. The constructor registers
 * every route of VpnApi, the VPN server routes included. Each create runs a Defaults step that
 * validates the body and fills in what the API adds before the record is seeded. Every change to
 * connections ends with Relink, which rebuilds the connections lists of all gateways and policies
 * from the stored connections, so those lists are never edited directly. Guards run the name check
 * on non-delete requests and refuse deletes of gateways or policies still in use.
 */
#include <algorithm>

#include "fake/addresses.hpp"
#include "fake/cidr.hpp"
#include "fake/refusals.hpp"
#include "fake/vpn_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Gateways live at the top level; their connections sit under each gateway's path, as
// ConnectionsOf builds it.
const std::string kVpnGateways = "/v1/vpn_gateways";
// The account's default resource group, as the other families of the fake have it.

std::string ConnectionsOf(const std::string& gateway_id) { return kVpnGateways + "/" + gateway_id + "/connections"; }
// For example, "ike" gives /v1/ike_policies and "ipsec" gives /v1/ipsec_policies.
std::string PolicyCollection(const std::string& kind) { return "/v1/" + kind + "_policies"; }

// A key set to JSON null counts as missing, so an explicit null gets the default.
bool Missing(const Json& body, const std::string& key) { return !body.contains(key) || body[key].is_null(); }
// An empty array or object counts as having no items.
bool HasItems(const Json& body, const char* key) { return body.contains(key) && !body[key].empty(); }

void DropServerKeys(Json& body) {
  // These are keys the server sets, so they are dropped from client bodies.
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
}

Json ConnectionReference(const Json& connection) {
  // Gateways and policies list connections in this form without the crn; LinkPolicies uses the
  // same form for policy references.
  Json ref = Reference(connection);
  ref.erase("crn");
  return ref;
}

// The refusal of the first of a connection's local or peer CIDRs that is no block.
std::optional<Reply> BadCidrs(const Json& connection) {
  // Checks local_cidrs before peer_cidrs, each list in order; a non-string entry is reported by
  // its JSON text.
  for (const char* key : {"local_cidrs", "peer_cidrs"})
    for (const Json& block : connection.value(key, Json::array()))
      if (!block.is_string() || !cidr::Parse(block.get<std::string>()))
        return BadCidr(key, block.is_string() ? block.get<std::string>() : block.dump());
  return std::nullopt;
}

// An empty pre-shared key is none.
std::optional<Reply> BadPsk(const Json& body) {
  // An absent psk passes here; ConnectionDefaults demands one separately, while a PATCH may leave
  // it out.
  if (body.contains("psk") && (!body["psk"].is_string() || body["psk"].get<std::string>().empty()))
    return RegionalApi::Error(400, "validation_invalid_psk", "The pre-shared key must not be empty");
  return std::nullopt;
}

}  // namespace

VpnApi::VpnApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  // The gateway, connection, CIDR and policy routes are registered first, then the VPN server
  // routes.
  GatewayRoutes();
  ConnectionRoutes();
  CidrRoutes("local");
  CidrRoutes("peer");
  PolicyRoutes("ike");
  PolicyRoutes("ipsec");
  ServerRoutes();
  ServerItemRoutes();
}

int VpnApi::Next() {
  // The lock gives concurrent callers distinct numbers.
  std::lock_guard lock(mu_);
  return ++made_;
}

RegionalApi::Guard VpnApi::ParentExists(std::string collection, std::string param, std::string what) const {
  // The strings are copied into the guard so they outlive this call; the captured this must
  // outlive the guard.
  return [this, collection, param, what](const LoggedRequest& req) -> std::optional<Reply> {
    const std::string& id = req.params.at(param);
    if (api_.Item(collection, id).is_null()) return NotFound(what + " " + id);
    return std::nullopt;
  };
}

Json VpnApi::GroupReference(const Json& body) const { return api_.GroupReference(At(body, "resource_group.id")); }

// ---- Gateways ----

Json VpnApi::GatewayDefaults(Json gateway) {
  if (Missing(gateway, "mode")) gateway["mode"] = "route";
  // NewName picks a name against the existing gateways, so a seeded gateway without a name gets
  // one too.
  if (Missing(gateway, "name")) gateway["name"] = api_.NewName("vpn-gateway-", api_.Items(kVpnGateways));
  // emplace keeps a status the caller set, such as CreateGateway's "pending".
  gateway.emplace("status", "available");
  // Connections start empty; Relink fills them in later.
  gateway["connections"] = Json::array();
  gateway["resource_group"] = GroupReference(gateway);
  gateway["resource_type"] = "vpn_gateway";
  Json subnet = api_.Item("/v1/subnets", At(gateway, "subnet.id"));
  // An unknown subnet is kept as a bare ID reference; CreateGateway refuses that case before it
  // gets here.
  gateway["subnet"] = subnet.is_null() ? Json{{"id", At(gateway, "subnet.id")}} : Reference(subnet);
  std::string n = std::to_string(Next());
  Json members = Json::array();
  for (const char* role : {"active", "standby"}) {
    std::string host = std::string(role) == "active" ? "1" : "2";
    members.push_back({{"private_ip", {{"address", "10.240." + n + "." + host}}},
                       {"public_ip", {{"address", "203.0." + n + "." + host}}},
                       {"role", role},
                       {"status", "available"}});
  }
  gateway["members"] = members;
  // In policy mode only the members show a public address.
  if (gateway["mode"] == "policy")
    gateway.erase("public_ip");
  else
    gateway["public_ip"] = members[0]["public_ip"];
  return gateway;
}

// Seeding stores the completed gateway with no address reservation; any pending status comes only
// from the caller.
Json VpnApi::AddGateway(Json gateway) { return api_.Seed(kVpnGateways, GatewayDefaults(std::move(gateway))); }

void VpnApi::GatewayRoutes() {
  RegionalApi::Guard names = MakeGuard(api_, {.kind = "VPN gateway"});
  api_.Collection(kVpnGateways, "vpn_gateways", 202, {"resource_group.id"},
                  [this, names](const LoggedRequest& req) -> std::optional<Reply> {
                    // Creates and updates meet the name check; a delete meets only the connections
                    // check.
                    if (req.method != "DELETE") return names(req);
                    const std::string& id = req.params.at("resource_id");
                    // The gateway's ID comes from the collection's resource_id parameter; when no
                    // connections are stored, the delete goes on.
                    if (api_.Items(ConnectionsOf(id)).empty()) return std::nullopt;
                    return RegionalApi::Error(409, "vpn_gateway_in_use", "The VPN gateway " + id + " has connections");
                  });
  server_.Route("POST", kVpnGateways, [this](const LoggedRequest& req) { return CreateGateway(req); });
  // A deleted gateway lets its members' addresses go.
  server_.Route("DELETE", kVpnGateways + "/:id", DeleteWithAddresses(api_, kVpnGateways, 202));
}

// A gateway is made in a subnet that exists, its members' private addresses held in it;
// it is pending for a few requests.
Reply VpnApi::CreateGateway(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  DropServerKeys(body);
  const std::string subnet = At(body, "subnet.id");
  if (subnet.empty()) return RegionalApi::Error(400, "missing_field", "A VPN gateway needs a subnet");
  if (api_.Item("/v1/subnets", subnet).is_null())
    return RegionalApi::Error(400, "bad_subnet", "Subnet " + subnet + " not found");
  // A client-given status is dropped, so that only the pending logic below sets one.
  body.erase("status");
  const int pending = api_.PendingRequests();
  if (pending > 0) body["status"] = "pending";
  Json gateway = AddGateway(std::move(body));
  const std::string id = gateway["id"];
  // The holder names the gateway as the target of each reserved address.
  Json holder = {{"id", id}, {"name", gateway["name"]}, {"resource_type", "vpn_gateway"}};
  for (Json& member : gateway["members"]) {
    Json ip;
    // Reserves one provider-owned address per member in the gateway's subnet; a failed reservation
    // releases what was already held, removes the gateway and returns that refusal.
    if (auto bad = ReserveAddress(api_, {.subnet_id = subnet, .target = holder, .owner = "provider"}, ip)) {
      ReleaseAddresses(api_, id);
      api_.Remove(kVpnGateways, id);
      return *bad;
    }
    member["private_ip"] = ReservedIPReference(ip);
  }
  // The members are written back so the stored gateway holds the reserved-IP references instead of
  // the generated private addresses.
  Json stored = api_.Update(kVpnGateways, id, [&](Json& g) { g["members"] = gateway["members"]; });
  // After the pending number of requests, the status becomes available.
  api_.ChangeAfterRequests(kVpnGateways, id, "status", "available", pending);
  return JsonReply(201, stored);
}

// ---- Connections ----

std::optional<Reply> VpnApi::FindConnection(const LoggedRequest& req, Json& gateway, Json& connection) const {
  const std::string& gateway_id = req.params.at("vpn_gateway_id");
  // The gateway is looked up first, so a missing gateway yields its own 404 rather than the
  // connection's.
  gateway = api_.Item(kVpnGateways, gateway_id);
  if (gateway.is_null()) return NotFound("VPN gateway " + gateway_id);
  const std::string& id = req.params.at("id");
  connection = api_.Item(ConnectionsOf(gateway_id), id);
  if (connection.is_null()) return NotFound("VPN gateway connection " + id);
  return std::nullopt;
}

std::optional<Reply> VpnApi::LinkPolicies(Json& body) const {
  // Both policy keys are handled the same way; a null value is removed from the body.
  for (std::string kind : {"ike", "ipsec"}) {
    std::string key = kind + "_policy";
    if (!body.contains(key)) continue;
    if (body[key].is_null()) {
      body.erase(key);
      continue;
    }
    // Only the ID is read; the whole reference is replaced by the stored policy's, without its
    // crn.
    Json policy = api_.Item(PolicyCollection(kind), At(body, key + ".id"));
    if (policy.is_null()) return RegionalApi::Error(400, "bad_policy", "Unknown " + key + " " + At(body, key + ".id"));
    body[key] = ConnectionReference(policy);
  }
  return std::nullopt;
}

std::optional<Reply> VpnApi::ConnectionDefaults(const Json& gateway, Json& connection) {
  Json& c = connection;
  // Checks run in order and the first failure wins: required fields, psk, peer address, CIDR
  // syntax, CIDRs against the mode, then policies. The connection is filled in only after all of
  // them pass.
  if (Missing(c, "peer_address") || Missing(c, "psk"))
    return RegionalApi::Error(400, "missing_field", "A connection needs a peer address and a pre-shared key");
  if (auto bad = BadPsk(c)) return bad;
  if (auto bad = CheckAddress(c, "peer_address")) return bad;
  if (auto bad = BadCidrs(c)) return bad;
  bool policy = gateway.value("mode", "") == "policy";
  // Policy mode needs both lists to have items; route mode accepts empty or absent lists, but no
  // items.
  if (policy && !(HasItems(c, "local_cidrs") && HasItems(c, "peer_cidrs")))
    return RegionalApi::Error(400, "missing_cidrs", "A connection of a policy mode gateway needs local and peer CIDRs");
  if (!policy && (HasItems(c, "local_cidrs") || HasItems(c, "peer_cidrs")))
    return RegionalApi::Error(400, "no_cidrs", "A connection of a route mode gateway takes no CIDRs");
  if (auto bad = LinkPolicies(c)) return bad;
  for (const char* key : {"local_cidrs", "peer_cidrs"})
    if (Missing(c, key)) c[key] = Json::array();
  if (Missing(c, "admin_state_up")) c["admin_state_up"] = true;
  // Generated names are unique among this gateway's connections.
  if (Missing(c, "name")) c["name"] = api_.NewName("connection-", api_.Items(ConnectionsOf(gateway.value("id", ""))));
  // The body's dead peer detection is merged over these defaults: {"interval": 5} ends as action
  // restart, interval 5, timeout 10.
  Json dpd = {{"action", "restart"}, {"interval", 2}, {"timeout", 10}};
  if (c.contains("dead_peer_detection") && c["dead_peer_detection"].is_object())
    dpd.merge_patch(c["dead_peer_detection"]);
  c["dead_peer_detection"] = dpd;
  c["authentication_mode"] = "psk";
  c["resource_type"] = "vpn_gateway_connection";
  c["route_mode"] = policy ? "policy" : "route";
  // A new connection starts down, in its status and in every tunnel.
  c["status"] = "down";
  c["tunnels"] = Json::array();
  // Route mode gets one tunnel per gateway member, which is two for a gateway from
  // GatewayDefaults, each showing that member's public address.
  if (!policy)
    for (const Json& member : gateway.value("members", Json::array()))
      c["tunnels"].push_back({{"public_ip", member["public_ip"]}, {"status", "down"}});
  return std::nullopt;
}

Json VpnApi::AddConnection(const std::string& gateway_id, Json connection) {
  Json gateway = api_.Item(kVpnGateways, gateway_id);
  // A connection that ConnectionDefaults refuses also gives null, and the refusal is discarded.
  if (gateway.is_null() || ConnectionDefaults(gateway, connection)) return nullptr;
  Json stored = api_.Seed(ConnectionsOf(gateway_id), std::move(connection));
  // Relink adds the new connection to its gateway's and policies' lists.
  Relink();
  return stored;
}

Reply VpnApi::CreateConnection(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& gateway_id = req.params.at("vpn_gateway_id");
  Json gateway = api_.Item(kVpnGateways, gateway_id);
  // The gateway is looked up before the body is parsed, so an unknown gateway answers 404 even
  // when the body is bad.
  if (gateway.is_null()) return NotFound("VPN gateway " + gateway_id);
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  DropServerKeys(body);
  if (auto bad = ConnectionDefaults(gateway, body)) return *bad;
  Json stored = api_.Seed(ConnectionsOf(gateway_id), std::move(body));
  Relink();
  return JsonReply(201, stored);
}

Reply VpnApi::UpdateConnection(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json gateway, connection;
  if (auto missing = FindConnection(req, gateway, connection)) return *missing;
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  DropServerKeys(patch);
  // The CIDR lists change only one at a time, through their own routes.
  for (const char* key : {"local_cidrs", "peer_cidrs"}) patch.erase(key);
  // Unlike a create, the psk and peer address are checked only when the patch carries them.
  if (auto bad = BadPsk(patch)) return *bad;
  if (auto bad = CheckAddress(patch, "peer_address")) return *bad;
  if (auto bad = LinkPolicies(patch)) return *bad;
  // merge_patch lays the remaining fields over the stored connection.
  Json changed = api_.Update(ConnectionsOf(gateway.value("id", "")), connection.value("id", ""),
                             [&](Json& c) { c.merge_patch(patch); });
  // Relink refreshes the references, whose name may have changed.
  Relink();
  return JsonReply(200, changed);
}

Reply VpnApi::DeleteConnection(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json gateway, connection;
  if (auto missing = FindConnection(req, gateway, connection)) return *missing;
  api_.Remove(ConnectionsOf(gateway.value("id", "")), connection.value("id", ""));
  // Relinking after the removal drops the connection from its gateway's and policies' lists.
  Relink();
  return NoContent(202);
}

void VpnApi::ConnectionRoutes() {
  const std::string path = kVpnGateways + "/:vpn_gateway_id/connections";
  RegionalApi::Guard parent = ParentExists(kVpnGateways, "vpn_gateway_id", "VPN gateway");
  RegionalApi::Guard names = MakeGuard(api_, {.kind = "connection of this VPN gateway"});
  // The generic connection handling, filterable by status, checks that the gateway exists before
  // the name check, so a missing gateway answers 404.
  api_.Collection(path, "connections", 202, {"status"}, [parent, names](const LoggedRequest& req) {
    if (auto missing = parent(req)) return missing;
    return names(req);
  });
  server_.Route("POST", path, [this](const LoggedRequest& req) { return CreateConnection(req); });
  server_.Route("PATCH", path + "/:id", [this](const LoggedRequest& req) { return UpdateConnection(req); });
  server_.Route("DELETE", path + "/:id", [this](const LoggedRequest& req) { return DeleteConnection(req); });
}

std::vector<Json> VpnApi::AllConnections() const {
  std::vector<Json> all;
  // Gateways come in store order, and each gateway's connections in their own order.
  for (const Json& gateway : api_.Items(kVpnGateways))
    for (Json& c : api_.Items(ConnectionsOf(gateway.value("id", "")))) all.push_back(std::move(c));
  return all;
}

// Recomputes rather than edits, so the lists match the store whatever changed; every gateway and
// policy is rewritten on each call.
void VpnApi::Relink() {
  for (const Json& gateway : api_.Items(kVpnGateways)) {
    const std::string id = gateway.value("id", "");
    Json refs = Json::array();
    for (const Json& c : api_.Items(ConnectionsOf(id))) refs.push_back(ConnectionReference(c));
    api_.Update(kVpnGateways, id, [&](Json& g) { g["connections"] = refs; });
  }
  // Collected once, after the gateways, so every policy is matched against the same list.
  const std::vector<Json> all = AllConnections();
  for (std::string kind : {"ike", "ipsec"}) {
    for (const Json& policy : api_.Items(PolicyCollection(kind))) {
      const std::string id = policy.value("id", "");
      Json refs = Json::array();
      for (const Json& c : all)
        if (At(c, kind + "_policy.id") == id) refs.push_back(ConnectionReference(c));
      api_.Update(PolicyCollection(kind), id, [&](Json& p) { p["connections"] = refs; });
    }
  }
}

// ---- Local and peer CIDRs ----

// One CIDR of a connection: PUT adds it, GET checks that the connection has it,
// DELETE removes it.
Reply VpnApi::CidrCall(const LoggedRequest& req, const std::string& kind) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json gateway, connection;
  if (auto missing = FindConnection(req, gateway, connection)) return *missing;
  const std::string key = kind + "_cidrs";
  const std::string& address = req.params.at("prefix_address");
  const std::string& length = req.params.at("prefix_length");
  // The block is matched as exact text against the stored entries.
  const std::string block = address + "/" + length;
  Json list = connection.value(key, Json::array());
  auto at = std::find(list.begin(), list.end(), block);
  // GET and DELETE need the block to be present (404 otherwise); PUT goes on either way.
  if (req.method != "PUT" && at == list.end()) return NotFound("The " + kind + " CIDR " + block);
  if (req.method == "GET") return NoContent(204);
  // DELETE removes the matching entry. For PUT, an unparsable block is refused before the mode
  // check, a route-mode connection takes no CIDRs, and a block already present is kept once and
  // still answered 204.
  if (req.method == "DELETE") {
    list.erase(at);
  } else if (!cidr::Parse(block)) {
    return RegionalApi::Error(400, "bad_cidr", block + " is not a CIDR block");
  } else if (connection.value("route_mode", "") != "policy") {
    return RegionalApi::Error(400, "no_cidrs", "A connection of a route mode gateway takes no CIDRs");
  } else if (at == list.end()) {
    list.push_back(block);
  }
  // The whole list is written back, even when PUT found the block already there.
  api_.Update(ConnectionsOf(gateway.value("id", "")), connection.value("id", ""), [&](Json& c) { c[key] = list; });
  return NoContent(204);
}

void VpnApi::CidrRoutes(const std::string& kind) {
  const std::string key = kind + "_cidrs";
  const std::string path = kVpnGateways + "/:vpn_gateway_id/connections/:id/" + key;
  // Lists one kind of the connection's CIDRs as {"local_cidrs": […]} or {"peer_cidrs": […]}.
  server_.Route("GET", path, [this, key](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json gateway, connection;
    if (auto missing = FindConnection(req, gateway, connection)) return *missing;
    return JsonReply(200, {{key, connection.value(key, Json::array())}});
  });
  for (const char* method : {"PUT", "GET", "DELETE"})
    server_.Route(method, path + "/:prefix_address/:prefix_length",
                  [this, kind](const LoggedRequest& req) { return CidrCall(req, kind); });
}

// ---- IKE and IPsec policies ----

Reply VpnApi::CreatePolicy(const LoggedRequest& req, const std::string& kind) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  DropServerKeys(body);
  bool ike = kind == "ike";
  // Besides the two algorithms, IKE needs dh_group and ike_version, and IPsec needs pfs.
  std::vector<std::string> required = {"authentication_algorithm", "encryption_algorithm"};
  required.push_back(ike ? "dh_group" : "pfs");
  if (ike) required.push_back("ike_version");
  for (const std::string& key : required)
    if (Missing(body, key)) return RegionalApi::Error(400, "missing_field", "A policy needs " + key);
  // Defaults fill only the keys the body lacks or sets to null.
  Json defaults = ike ? Json{{"key_lifetime", 28800}, {"negotiation_mode", "main"}}
                      : Json{{"encapsulation_mode", "tunnel"}, {"key_lifetime", 3600}, {"transform_protocol", "esp"}};
  for (auto& [key, value] : defaults.items())
    if (Missing(body, key)) body[key] = value;
  // Checked after the defaults are filled, so a default lifetime passes; IKE allows 1800 to 86400
  // and IPsec 300 to 86400, so an IKE lifetime of 900 is refused.
  if (auto out = CheckRange(body, "key_lifetime", ike ? 1800 : 300, 86400)) return *out;
  if (Missing(body, "name")) body["name"] = api_.NewName(kind + "-policy-", api_.Items(PolicyCollection(kind)));
  // Connections start empty; Relink fills them once connections name the policy.
  body["connections"] = Json::array();
  body["resource_group"] = GroupReference(body);
  body["resource_type"] = kind + "_policy";
  return JsonReply(201, api_.Seed(PolicyCollection(kind), std::move(body)));
}

void VpnApi::PolicyRoutes(const std::string& kind) {
  const std::string path = PolicyCollection(kind);
  const std::string used_by = kind + "_policy.id";
  // Scans every gateway's connections for one whose policy ID matches.
  auto in_use = [this, used_by](const std::string& id) {
    const std::vector<Json> all = AllConnections();
    return std::any_of(all.begin(), all.end(), [&](const Json& c) { return At(c, used_by) == id; });
  };
  RegionalApi::Guard names = MakeGuard(api_, {.kind = kind == "ike" ? "IKE policy" : "IPsec policy"});
  // Non-delete requests meet the name check; deleting a policy that any connection names gets 409.
  api_.Collection(path, kind + "_policies", 204, {}, [in_use, names](const LoggedRequest& req) -> std::optional<Reply> {
    if (req.method != "DELETE") return names(req);
    if (!in_use(req.params.at("resource_id"))) return std::nullopt;
    return RegionalApi::Error(409, "policy_in_use", "The policy is in use by a VPN gateway connection");
  });
  server_.Route("POST", path, [this, kind](const LoggedRequest& req) { return CreatePolicy(req, kind); });
  // After a 404 for an unknown policy, lists the connections that use it, paged.
  server_.Route("GET", path + "/:id/connections", [this, path, used_by](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("id");
    if (api_.Item(path, id).is_null()) return NotFound("Policy " + id);
    std::vector<Json> using_it = AllConnections();
    std::erase_if(using_it, [&](const Json& c) { return At(c, used_by) != id; });
    return api_.Page(req, "connections", std::move(using_it));
  });
}

}  // namespace qv::fake

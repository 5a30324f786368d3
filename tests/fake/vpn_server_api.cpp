/*
 * Fakes a VPN server service: servers live in the regional API's "/v1/vpn_servers" collection, and
 * their clients and routes live in collections nested under each server's path. A create checks
 * the required fields, name uniqueness, subnets, security groups, CIDR and port. It then seeds the
 * server with defaults and reserves one address in each subnet, removing the server again if a
 * reservation fails. Per-server revision counters, guarded by mu_, produce weak ETags;
 * AddVpnServer and UpdateServer bump them, and a PATCH carrying If-Match must match the current
 * tag. ServerRoutes and ServerItemRoutes register the handlers with server_ and api_.
 */
#include <cctype>

#include "fake/addresses.hpp"
#include "fake/references.hpp"
#include "fake/refusals.hpp"
#include "fake/vpn_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Nested collections are built from this path as kServers + "/" + server id + "/clients" or
// "/routes".
const std::string kServers = "/v1/vpn_servers";

// A key present as null counts as unset, so a body with "port": null still gets 443 from
// ServerSettings.
bool Unset(const Json& body, const std::string& key) { return !body.contains(key) || body[key].is_null(); }

// These are keys the fake assigns itself; erasing them stops a create or patch from choosing a
// server's id, href, crn or creation time.
void DropMadeKeys(Json& body) {
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
}

// References to the stored resources a create names by ID (by ID alone when unknown).
Json References(const RegionalApi& api, const std::string& collection, const Json& identities) {
  Json refs = Json::array();
  // An absent or null list gives an empty array, so a server without security groups stores [].
  if (!identities.is_array()) return refs;
  for (const Json& identity : identities) {
    // An unknown ID becomes a bare {"id": ...} rather than an error; CreateServer checks IDs
    // earlier, so only servers added through AddVpnServer directly can hold such entries.
    Json stored = api.Item(collection, At(identity, "id"));
    refs.push_back(stored.is_null() ? Json{{"id", At(identity, "id")}} : Reference(stored));
  }
  return refs;
}

// Another server than `id` already named `name`.
bool ServerNameTaken(const RegionalApi& api, const Json& body, const std::string& id) {
  std::string name = At(body, "name");
  // An empty name is never a duplicate.
  if (name.empty()) return false;
  // Skipping the server's own id lets a patch keep its current name; a create passes "" so every
  // stored server counts.
  for (const Json& server : api.Items(kServers))
    if (server.value("name", "") == name && server.value("id", "") != id) return true;
  return false;
}

bool HasHeader(const LoggedRequest& req, const std::string& lower_name) {
  // Header names are compared lower-cased, so "IF-MATCH" and "If-Match" both match "if-match".
  // Presence is checked apart from the value, so an empty If-Match still gets compared.
  for (const auto& [name, value] : req.headers) {
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == lower_name) return true;
  }
  return false;
}

// What a server that a create does not set has.
Json ServerSettings() {
  // ServerDefaults applies each of these only where the body leaves the key unset.
  return {{"client_auto_delete", true}, {"client_auto_delete_timeout", 0}, {"client_dns_server_ips", Json::array()},
          {"client_idle_timeout", 600}, {"enable_split_tunneling", false}, {"port", 443},
          {"protocol", "udp"}};
}

// The CA that signed every fake server's certificate (a certificate alone: its key was
// never kept).
constexpr const char* kServerCA =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBgzCCASmgAwIBAgIUJ5MbpwzTvgm3LEDb2DX38FMBaa8wCgYIKoZIzj0EAwIw\n"
    "FjEUMBIGA1UEAwwLRmFrZSBWUE4gQ0EwIBcNMjYxMjE2MDU1NjIwWhgPMjEyNjEx\n"
    "MjIwNTU2MjBaMBYxFDASBgNVBAMMC0Zha2UgVlBOIENBMFkwEwYHKoZIzj0CAQYI\n"
    "KoZIzj0DAQcDQgAEZGHIPUwYoQEV9Rmrc40a2KPdwJcAkc+7tnXVppZrkMpQQmub\n"
    "g3yLGF6Ft11xFP34zG6QJ1MMRNiEi3K4wugad6NTMFEwHQYDVR0OBBYEFOothfRl\n"
    "OFlHs9NHPmWqM7aj6G9QMB8GA1UdIwQYMBaAFOothfRlOFlHs9NHPmWqM7aj6G9Q\n"
    "MA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZIzj0EAwIDSAAwRQIgGzhiH0AP4gfcygvW\n"
    "HR7oaz1apbouB8DeWdM8nlx6cJUCIQDB9aRtmrs6csHCVPUhS1DHyaczQ24pYWPS\n"
    "GMVzwgNywQ==\n"
    "-----END CERTIFICATE-----\n";

// `text` as a quoted OpenVPN option value: quotes and backslashes escaped.
std::string OptionQuoted(const std::string& text) {
  std::string quoted = "\"";
  // For example, a"b\c becomes "a\"b\\c".
  for (char ch : text) {
    if (ch == '"' || ch == '\\') quoted += '\\';
    quoted += ch;
  }
  return quoted + "\"";
}

bool HasMethod(const Json& server, const std::string& method) {
  // Entries that are not objects are skipped, and a server without client_authentication has no
  // methods.
  for (const Json& entry : server.value("client_authentication", Json::array()))
    if (entry.is_object() && entry.value("method", "") == method) return true;
  return false;
}

}  // namespace

std::string VpnApi::ETag(const std::string& id) {
  std::lock_guard lock(mu_);
  // Indexing revisions_ creates a zero count for an unseen id, so a new id "abc" reads W/"abc-0".
  return "W/\"" + id + "-" + std::to_string(revisions_[id]) + "\"";
}

void VpnApi::RenewETag(const std::string& id) {
  std::lock_guard lock(mu_);
  // Bumping the count invalidates tags handed out earlier: W/"abc-1" becomes W/"abc-2".
  revisions_[id]++;
}

Reply VpnApi::WithETag(Reply reply, const std::string& id) {
  reply.headers.emplace_back("ETag", ETag(id));
  return reply;
}

// ---- Servers ----

Json VpnApi::ServerDefaults(Json server) {
  std::string n = std::to_string(Next());
  const Json settings = ServerSettings();
  for (auto& [key, value] : settings.items())
    if (Unset(server, key)) server[key] = value;
  if (Unset(server, "name")) server["name"] = api_.NewName("vpn-server-", api_.Items(kServers));
  server["health_state"] = "ok";
  server["hostname"] = "vpn-" + n + ".us-south.vpn-server.fake.test";
  server["lifecycle_state"] = "stable";
  server["resource_group"] = GroupReference(server);
  server["resource_type"] = "vpn_server";
  server["security_groups"] = References(api_, "/v1/security_groups", server.value("security_groups", Json()));
  server["subnets"] = References(api_, "/v1/subnets", server.value("subnets", Json()));
  // CreateServer overwrites this list with the addresses it reserves; a server added through
  // AddVpnServer alone keeps these entries.
  server["private_ips"] = Json::array();
  for (size_t i = 0; i < server["subnets"].size(); i++) {
    std::string ip = "ip-" + n + "-" + std::to_string(i + 1);
    server["private_ips"].push_back({{"address", "10.240." + n + "." + std::to_string(i + 4)},
                                     {"href", server_.BaseUrl() + "/v1/reserved_ips/" + ip},
                                     {"id", ip},
                                     {"name", ip},
                                     {"resource_type", "reserved_ip"}});
  }
  return server;
}

Json VpnApi::AddVpnServer(Json server) {
  Json stored = api_.Seed(kServers, ServerDefaults(std::move(server)));
  // The stored server is recorded as the holder of its security groups, and its first tag is
  // revision 1.
  HoldSecurityGroups(api_, stored["security_groups"], Reference(stored));
  RenewETag(stored.value("id", ""));
  return stored;
}

Reply VpnApi::CreateServer(const LoggedRequest& req) {
  // Refusal comes first so that a refused request changes nothing.
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  DropMadeKeys(body);
  for (const char* key : {"certificate", "client_authentication", "client_ip_pool", "subnets"})
    if (Unset(body, key)) return RegionalApi::Error(400, "missing_field", std::string("A VPN server needs ") + key);
  // The name is checked before anything is stored, so a 409 leaves no server and no addresses
  // behind.
  if (ServerNameTaken(api_, body, ""))
    return RegionalApi::Error(409, "vpn_server_name_duplicate", "A VPN server is named " + At(body, "name"));
  if (auto bad = MissingIdentity(api_, body["subnets"], "/v1/subnets", "bad_subnet", "Subnet")) return *bad;
  if (auto bad = MissingIdentity(api_, body.value("security_groups", Json()), "/v1/security_groups",
                                 "bad_security_group", "Security group"))
    return *bad;
  if (auto bad = CheckCidr(body, "client_ip_pool")) return *bad;
  if (auto bad = CheckRange(body, "port", 1, 65535)) return *bad;
  // The count is read before the server is added. If it is above zero, the server shows pending
  // and inapplicable, and ChangeAfterRequests is given that count to restore stable and ok.
  const int pending = api_.PendingRequests();
  Json made = AddVpnServer(std::move(body));
  const std::string id = made.value("id", "");
  // Its addresses, one in each of its subnets, are held by it.
  Json holder = {{"id", id}, {"name", made["name"]}, {"resource_type", "vpn_server"}};
  Json ips = Json::array();
  for (const Json& subnet : made["subnets"]) {
    Json ip;
    // When a reservation fails, the addresses already reserved for this server are released and
    // the server is removed before the error is returned.
    if (auto bad = ReserveAddress(api_, {.subnet_id = At(subnet, "id"), .target = holder, .owner = "provider"}, ip)) {
      ReleaseHeld(api_, id);
      api_.Remove(kServers, id);
      return *bad;
    }
    ips.push_back(ReservedIPReference(ip));
  }
  // The reserved addresses replace the entries that ServerDefaults built.
  Json shown = api_.Update(kServers, id, [&](Json& server) {
    server["private_ips"] = ips;
    if (pending > 0) {
      server["health_state"] = "inapplicable";
      server["lifecycle_state"] = "pending";
    }
  });
  api_.ChangeAfterRequests(kServers, id, "health_state", "ok", pending);
  api_.ChangeAfterRequests(kServers, id, "lifecycle_state", "stable", pending);
  // AddVpnServer already bumped the revision, so a fresh server's tag ends in -1.
  return WithETag(JsonReply(201, shown), id);
}

Reply VpnApi::GetServer(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json server = api_.Item(kServers, id);
  if (server.is_null()) return NotFound("VPN server " + id);
  return WithETag(JsonReply(200, server), id);
}

// A change with If-Match applies only to the server as that tag saw it.
Reply VpnApi::UpdateServer(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  // Existence is checked before If-Match, so an unknown id gets 404 rather than 412.
  if (api_.Item(kServers, id).is_null()) return NotFound("VPN server " + id);
  // The whole weak tag, W/ prefix included, must match exactly.
  if (HasHeader(req, "if-match") && req.Header("If-Match") != ETag(id))
    return RegionalApi::Error(412, "precondition_failed", "The VPN server has changed since " + req.Header("If-Match"));
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  DropMadeKeys(patch);
  if (ServerNameTaken(api_, patch, id))
    return RegionalApi::Error(409, "vpn_server_name_duplicate", "A VPN server is named " + At(patch, "name"));
  // With a JSON merge patch, a null value removes a key and nested objects merge member by member.
  Json changed = api_.Update(kServers, id, [&](Json& server) { server.merge_patch(patch); });
  // The revision is bumped after the change, so the returned tag describes the patched server.
  RenewETag(id);
  return WithETag(JsonReply(200, changed), id);
}

// The OpenVPN profile of a server: where it is, the name clients show for it (a quoted
// value, so the profile holds quotes and backslashes), the credentials prompt when users
// sign in by name, and the CA inline. Sent as a JSON text, as the service sends it.
std::string VpnApi::Profile(const Json& server) {
  // Protocol and port fall back to udp and 443. A server named a gets the line setenv
  // FRIENDLY_NAME "VPN server \"a\"".
  std::string profile = "client\ndev tun\nproto " + server.value("protocol", "udp") + "\nremote " +
                        server.value("hostname", "") + " " + std::to_string(server.value("port", 443)) +
                        "\nresolv-retry infinite\nnobind\npersist-key\npersist-tun\nremote-cert-tls server\n" +
                        "setenv FRIENDLY_NAME " + OptionQuoted("VPN server \"" + server.value("name", "") + "\"") +
                        "\n";
  // The credentials prompt is added only when some client_authentication entry has method
  // "username".
  if (HasMethod(server, "username")) profile += "auth-user-pass\n";
  return profile + "<ca>\n" + kServerCA + "</ca>\n";
}

Reply VpnApi::ClientConfiguration(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json server = api_.Item(kServers, id);
  if (server.is_null()) return NotFound("VPN server " + id);
  std::string accept = req.Header("Accept");
  if (!accept.empty() && accept.find("application/json") == std::string::npos &&
      accept.find("text/plain") == std::string::npos && accept.find("*/*") == std::string::npos)
    return RegionalApi::Error(406, "not_acceptable", "The client configuration is sent as JSON or text");
  // Wrapping the profile in Json sends it as one quoted JSON string with its newlines escaped.
  return JsonReply(200, Json(Profile(server)));
}

void VpnApi::ServerRoutes() {
  api_.Collection(kServers, "vpn_servers", 202, {"name", "resource_group.id"});
  // Create, get, patch, client configuration and delete are routed to this class's handlers; the
  // delete also releases the server's addresses.
  server_.Route("POST", kServers, [this](const LoggedRequest& req) { return CreateServer(req); });
  server_.Route("GET", kServers + "/:id", [this](const LoggedRequest& req) { return GetServer(req); });
  server_.Route("PATCH", kServers + "/:id", [this](const LoggedRequest& req) { return UpdateServer(req); });
  server_.Route("GET", kServers + "/:id/client_configuration",
                [this](const LoggedRequest& req) { return ClientConfiguration(req); });
  // A deleted server lets its addresses go.
  server_.Route("DELETE", kServers + "/:id", DeleteWithAddresses(api_, kServers, 202));
}

// ---- Clients and routes of a server ----

Json VpnApi::AddVpnServerClient(const std::string& server_id, Json client) {
  // Next() is called again for remote_port, so its number differs from n: with n = 3, the port is
  // 40004 when the counter steps by one.
  std::string n = std::to_string(Next());
  // emplace leaves any key the caller already set, so a seeded client can fix its own addresses or
  // status.
  client.emplace("client_ip", Json{{"address", "192.168." + n + ".2"}});
  client.emplace("remote_ip", Json{{"address", "198.51.100." + n}});
  client.emplace("remote_port", 40000 + Next());
  client.emplace("resource_type", "vpn_server_client");
  client.emplace("status", "connected");
  // Nothing here checks that the server exists.
  return api_.Seed(kServers + "/" + server_id + "/clients", std::move(client));
}

// A disconnected client stays until it is deleted.
Reply VpnApi::Disconnect(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& server_id = req.params.at("vpn_server_id");
  if (api_.Item(kServers, server_id).is_null()) return NotFound("VPN server " + server_id);
  const std::string& id = req.params.at("id");
  // Disconnecting sets a fixed timestamp. Update returns null for an unknown client, which then
  // becomes a 404.
  Json changed = api_.Update(kServers + "/" + server_id + "/clients", id, [](Json& client) {
    client["status"] = "disconnected";
    client["disconnected_at"] = "2024-01-02T04:05:06Z";
  });
  if (changed.is_null()) return NotFound("VPN server client " + id);
  // Success answers 202 with no body.
  return NoContent(202);
}

Reply VpnApi::CreateServerRoute(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& server_id = req.params.at("vpn_server_id");
  if (api_.Item(kServers, server_id).is_null()) return NotFound("VPN server " + server_id);
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  DropMadeKeys(body);
  const std::string destination = At(body, "destination");
  // An empty or missing destination is rejected before the CIDR check runs.
  if (destination.empty()) return RegionalApi::Error(400, "missing_field", "A route needs a destination");
  if (auto bad = CheckCidr(body, "destination")) return *bad;
  const std::string routes = kServers + "/" + server_id + "/routes";
  for (const Json& route : api_.Items(routes))
    if (route.value("destination", "") == destination)
      return RegionalApi::Error(409, "vpn_route_duplicate", "A route to " + destination + " exists");
  // The default is filled in before validation, so only an explicit bad value gets a 400.
  if (Unset(body, "action")) body["action"] = "deliver";
  const std::string action = At(body, "action");
  if (action != "translate" && action != "deliver" && action != "drop")
    return RegionalApi::Error(400, "bad_action", "A route's action is translate, deliver or drop");
  if (Unset(body, "name")) body["name"] = api_.NewName("route-", api_.Items(routes));
  body["lifecycle_state"] = "stable";
  body["resource_type"] = "vpn_server_route";
  return JsonReply(201, api_.Seed(routes, std::move(body)));
}

void VpnApi::ServerItemRoutes() {
  // Requests for clients and routes first need their parent server to exist.
  RegionalApi::Guard parent = ParentExists(kServers, "vpn_server_id", "VPN server");
  api_.Collection(kServers + "/:vpn_server_id/clients", "clients", 202, {}, parent);
  RegionalApi::Guard names = MakeGuard(api_, {.kind = "route of this VPN server"});
  api_.Collection(kServers + "/:vpn_server_id/routes", "routes", 202, {},
                  [parent, names](const LoggedRequest& req) -> std::optional<Reply> {
                    if (auto missing = parent(req)) return missing;
                    return names(req);
                  });
  server_.Route("POST", kServers + "/:vpn_server_id/clients/:id/disconnect",
                [this](const LoggedRequest& req) { return Disconnect(req); });
  server_.Route("POST", kServers + "/:vpn_server_id/routes",
                [this](const LoggedRequest& req) { return CreateServerRoute(req); });
}

}  // namespace qv::fake

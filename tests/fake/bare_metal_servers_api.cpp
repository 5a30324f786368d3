/*
 * Fakes the bare metal server API on top of RegionalApi. Server records live in RegionalApi's
 * kServers collection. Each server's interfaces, disks and initialization live in parts_, keyed by
 * server ID and guarded by mu_. Shown merges the parts into the stored record for every reply.
 * Interfaces reserve their addresses through ReserveAddress and join their security groups.
 * Deleting a server or an interface unbinds its floating IPs and gives back what it held through
 * ReleaseHeld. Status changes go through Settle and ChangeAfterRequests, so a server passes
 * through a transitional status until the pending requests have come.
 */
#include "fake/bare_metal_servers_api.hpp"

#include <algorithm>
#include <cstdio>

#include "fake/addresses.hpp"
#include "fake/references.hpp"
#include "fake/refusals.hpp"
#include "support/encoding.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Profiles are listed and fetched under this path, and each profile's href is built from it plus
// the profile's name.
constexpr const char* kBmsProfiles = "/v1/bare_metal_server/profiles";
// Floating IPs live in the generic collection, and the interfaces keep only references to them.
constexpr const char* kBmsFloatingIPs = "/v1/floating_ips";

// Builds the `{"type": "fixed", "value": N}` shape that profile members use.
Json FixedValue(int64_t value) { return {{"type", "fixed"}, {"value", value}}; }

// Every sample profile has 4 sockets, 100000 bandwidth and one 960 SATA disk. Only name, family,
// cores and memory vary, and NewServer copies those into a new server.
Json SampleProfile(const std::string& name, const std::string& family, int64_t cores, int64_t memory) {
  Json disk = {{"quantity", FixedValue(1)},
               {"size", FixedValue(960)},
               {"supported_interface_types", {{"default", "sata"}, {"type", "enum"}, {"values", {"sata"}}}}};
  return {{"bandwidth", FixedValue(100000)},
          {"cpu_architecture", {{"type", "fixed"}, {"value", "amd64"}}},
          {"cpu_core_count", FixedValue(cores)},
          {"cpu_socket_count", FixedValue(4)},
          {"disks", {disk}},
          {"family", family},
          {"memory", FixedValue(memory)},
          {"name", name},
          {"os_architecture", {{"default", "amd64"}, {"type", "enum"}, {"values", {"amd64"}}}},
          {"supported_image_flags", Json::array()},
          {"supported_trusted_platform_module_modes", {{"type", "enum"}, {"values", {"tpm_2"}}}}};
}

// The members of `from` named by `keys`, those it has.
Json Pick(const Json& from, std::initializer_list<const char*> keys) {
  // Keys absent from `from` are skipped rather than written as null.
  Json out = Json::object();
  for (const char* key : keys)
    if (from.contains(key)) out[key] = from[key];
  return out;
}

// What a server record shows of one of its interfaces, and of its boot disk.
Json NicInServer(const Json& nic) {
  return Pick(nic, {"floating_ips", "href", "id", "name", "primary_ipv4_address", "resource_type", "subnet"});
}
Json DiskReference(const Json& disk) { return Pick(disk, {"href", "id", "name", "resource_type"}); }

// The 400 reply to an interface's create body, or none. A primary interface is a PCI
// one and may leave its kind out.
std::optional<Reply> BadNic(const Json& body, bool primary) {
  // A missing primary interface reaches here as null through `value`, so it is refused as not an
  // object.
  if (!body.is_object()) return RegionalApi::Error(400, "bad_body", "A network interface must be an object");
  // Only the primary defaults to pci. A secondary with no interface_type gets "", which is
  // unknown, so a secondary must name its kind.
  Json kind = body.value("interface_type", Json(primary ? "pci" : ""));
  bool known = kind == "pci" || (!primary && (kind == "vlan" || kind == "hipersocket"));
  if (!known) return RegionalApi::Error(400, "bad_interface_type", "Unknown interface type " + kind.dump());
  if (At(body, "subnet.id").empty()) return RegionalApi::Error(400, "missing_subnet", "A subnet is required");
  Json vlan = body.value("vlan", Json());
  // A VLAN ID is only checked on vlan interfaces, and it must be an integer from 1 to 4094.
  if (kind == "vlan" && !(vlan.is_number_integer() && vlan.get<int64_t>() >= 1 && vlan.get<int64_t>() <= 4094))
    return RegionalApi::Error(400, "bad_vlan", "A VLAN interface needs a VLAN ID from 1 to 4094");
  return std::nullopt;
}

// The 400 reply to a server's create body, or none; the profile is checked apart.
std::optional<Reply> BadServer(const Json& body) {
  // Zone, image and every interface are checked before anything is stored.
  if (At(body, "zone.name").empty()) return RegionalApi::Error(400, "missing_zone", "A zone is required");
  if (At(body, "initialization.image.id").empty())
    return RegionalApi::Error(400, "missing_image", "An image to initialize the server from is required");
  if (auto bad = BadNic(body.value("primary_network_interface", Json()), true)) return bad;
  for (const Json& nic : body.value("network_interfaces", Json::array()))
    if (auto bad = BadNic(nic, false)) return bad;
  return std::nullopt;
}

// What a new server reports of its set-up: the image and keys it was given, and a root
// account whose password is encrypted with the first key.
Json NewInitialization(const Json& asked) {
  Json keys = Json::array();
  for (const Json& key : asked.value("keys", Json::array())) keys.push_back(Pick(key, {"id"}));
  Json accounts = Json::array();
  // The root account appears only when at least one key was given, since its password is tied to
  // the first key.
  if (!keys.empty())
    accounts.push_back({{"encrypted_password", "ZmMqAK7lMNFhg38nPE=="},
                        {"encryption_key", keys[0]},
                        {"resource_type", "host_user_account"},
                        {"username", "root"}});
  return {{"image", Pick(asked["image"], {"id"})}, {"keys", keys}, {"user_accounts", accounts}};
}

// What an interface shows of a resource its body names by ID: its reference, or the
// identity alone when the fake does not hold it.
Json ShownAs(const Json& stored, const Json& identity) {
  // A stored resource shows as its full reference, and an unknown one as its ID only.
  return stored.is_null() ? Pick(identity, {"id"}) : Reference(stored);
}

// Each kind of interface shows its own members only.
void KeepMembersOfKind(Json& nic, const std::string& kind) {
  // emplace adds the default only when the body left it out, so given values survive.
  if (kind == "pci") nic.emplace("allowed_vlans", Json::array());
  if (kind == "vlan") nic.emplace("allow_interface_to_float", false);
  // Members that belong to other kinds are removed even if the body sent them. A hipersocket
  // interface, for example, keeps neither vlan member nor allowed_vlans.
  if (kind != "pci") nic.erase("allowed_vlans");
  if (kind != "vlan") {
    nic.erase("vlan");
    nic.erase("allow_interface_to_float");
  }
}

// The 400 reply to a patch naming a key that `allowed` lacks, or none.
std::optional<Reply> BadPatchKeys(const Json& patch, std::initializer_list<const char*> allowed) {
  // The first key not in `allowed` is refused by name, so the reply names only that one key.
  for (const auto& [key, value] : patch.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      return RegionalApi::Error(400, "bad_patch", "The member " + key + " cannot be changed");
  return std::nullopt;
}

std::vector<Json>::iterator FindById(std::vector<Json>& items, const std::string& id) {
  // Matches by the item's string ID; items without an ID compare as "".
  return std::find_if(items.begin(), items.end(), [&](const Json& r) { return r.value("id", "") == id; });
}

// The reply with `extra` added to the query of its page links.
Reply WithLinkQuery(Reply reply, const std::string& extra) {
  // Only successful pages are rewritten. The filters and sort are appended to the first and next
  // hrefs so following a link keeps them.
  if (extra.empty() || reply.status != 200) return reply;
  Json body = Json::parse(reply.body);
  for (const char* link : {"first", "next"})
    if (body.contains(link)) body[link]["href"] = body[link]["href"].get<std::string>() + extra;
  return JsonReply(200, body);
}

}  // namespace

BareMetalServersApi::BareMetalServersApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  // The routes below win over those of the generic collection, whose guard keeps the
  // servers' names apart.
  api_.Collection(kServers, "bare_metal_servers", 202, {}, MakeGuard(api_, {.kind = "bare metal server"}));
  // These route registrations follow the generic collection, so they take precedence over its
  // routes for the same paths.
  ServerRoutes();
  ActionRoutes();
  ProfileRoutes();
  DiskRoutes();
  NicRoutes();
  FloatingIPRoutes();
  // The first profile added is the fallback that AddServer uses when a seed names no known
  // profile.
  AddProfile(SampleProfile("bx2-metal-192x768", "balanced", 96, 768));
  AddProfile(SampleProfile("cx2-metal-96x192", "compute", 48, 192));
}

// The IDs of what hangs off a server; the servers' own come from RegionalApi::NewID.
std::string BareMetalServersApi::Next(const std::string& prefix) { return prefix + std::to_string(next_id_++); }

// The href is built from the profile's name, which therefore must be present.
void BareMetalServersApi::AddProfile(Json profile) {
  std::lock_guard lock(mu_);
  profile["href"] = server_.BaseUrl() + kBmsProfiles + "/" + profile.at("name").get<std::string>();
  profile["resource_type"] = "bare_metal_server_profile";
  profiles_.push_back(std::move(profile));
}

// Takes no lock, because every caller already holds mu_.
Json BareMetalServersApi::Profile(const std::string& name) const {
  for (const Json& p : profiles_)
    if (p["name"] == name) return p;
  return nullptr;
}

template <class Fn>
Handler BareMetalServersApi::WithServer(Fn fn) {
  // The server's existence is checked before mu_ is taken. parts_[id] then makes an empty Parts
  // for a server that was seeded without one.
  return [this, fn](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("id");
    if (api_.Item(kServers, id).is_null()) return NotFound("Bare metal server " + id);
    std::lock_guard lock(mu_);
    return fn(req, parts_[id]);
  };
}

template <class Fn>
Handler BareMetalServersApi::WithNic(Fn fn) {
  // Wraps WithServer, so the interface lookup and `fn` both run under mu_ with the server known to
  // exist.
  return WithServer([fn](const LoggedRequest& req, Parts& parts) -> Reply {
    const std::string& id = req.params.at("nic_id");
    auto nic = FindById(parts.nics, id);
    if (nic == parts.nics.end()) return NotFound("Network interface " + id);
    return fn(req, parts, nic);
  });
}

// ---- Servers ----

// Fills what a server lacks from its profile and the defaults.
Json BareMetalServersApi::NewServer(Json server, const Json& profile) {
  // The caller must have set the ID. Members are filled only where absent, except the profile,
  // which always comes from `profile`.
  const std::string id = server["id"];
  server.emplace("name", id);
  server["profile"] = Pick(profile, {"href", "name", "resource_type"});
  server.emplace("bandwidth", profile["bandwidth"]["value"]);
  server.emplace("cpu", Json{{"architecture", profile["cpu_architecture"]["value"]},
                             {"core_count", profile["cpu_core_count"]["value"]},
                             {"socket_count", profile["cpu_socket_count"]["value"]},
                             {"threads_per_core", 2}});
  server.emplace("memory", profile["memory"]["value"]);
  server.emplace("enable_secure_boot", false);
  server.emplace("trusted_platform_module", Json{{"enabled", false}});
  server.emplace("resource_group", api_.GroupReference("default"));
  server.emplace("resource_type", "bare_metal_server");
  server.emplace("status", "running");
  server.emplace("status_reasons", Json::array());
  server.emplace("zone", Json{{"name", "us-south-1"}});
  // Every new server gets exactly one boot disk, `ID-disk`, which replaces any disks its parts
  // held before.
  Parts& parts = parts_[id];
  Json disk = {{"created_at", "2024-01-02T03:04:05Z"},
               {"href", server_.BaseUrl() + kServers + "/" + id + "/disks/" + id + "-disk"},
               {"id", id + "-disk"},
               {"interface_type", profile["disks"][0]["supported_interface_types"]["default"]},
               {"name", id + "-disk"},
               {"resource_type", "bare_metal_server_disk"},
               {"size", profile["disks"][0]["size"]["value"]}};
  parts.disks = {disk};
  return server;
}

// Seeds a server for tests without the create checks; a missing ID is drawn from RegionalApi.
Json BareMetalServersApi::AddServer(Json server) {
  std::lock_guard lock(mu_);
  if (!server.contains("id")) server["id"] = api_.NewID("bms-");
  const std::string id = server["id"];
  Json profile = Profile(At(server, "profile.name"));
  // A missing or unknown profile name falls back to the first profile rather than failing.
  server = NewServer(std::move(server), profile.is_null() ? profiles_.front() : profile);
  Parts& parts = parts_[id];
  // Members the caller gives its primary interface (an address, say) are kept.
  Json nic = {{"id", id + "-nic"}, {"subnet", {{"id", "subnet-1"}}}};
  if (server.contains("primary_network_interface")) {
    nic.update(server["primary_network_interface"]);
    server.erase("primary_network_interface");
  }
  // A null `refused` makes NewNic reserve nothing, so a seed never fails on its subnet.
  parts.nics = {NewNic(id, nic, "primary", nullptr)};
  parts.initialization = {{"image", {{"id", "image-1"}, {"name", "fake-image"}}},
                          {"keys", Json::array()},
                          {"user_accounts", Json::array()}};
  return Shown(api_.Seed(kServers, std::move(server)));
}

// A server as replies show it: with its current interfaces, disks and boot disk.
Json BareMetalServersApi::Shown(Json server) const {
  // A server that has no parts is shown as stored.
  auto it = parts_.find(server.value("id", ""));
  if (it == parts_.end()) return server;
  Json nics = Json::array();
  for (const Json& nic : it->second.nics) nics.push_back(NicInServer(nic));
  server["network_interfaces"] = nics;
  // The primary is always the first interface, because creation puts it first and DeleteNic
  // refuses to remove it.
  server["primary_network_interface"] = nics.empty() ? Json() : nics[0];
  server["disks"] = it->second.disks;
  server["boot_target"] = it->second.disks.empty() ? Json() : DiskReference(it->second.disks[0]);
  return server;
}

void BareMetalServersApi::ServerRoutes() {
  server_.Route("POST", kServers, [this](const LoggedRequest& req) { return CreateServer(req); });
  server_.Route("GET", kServers, [this](const LoggedRequest& req) { return ListServers(req); });
  server_.Route("GET", std::string(kServers) + "/:id", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json server = api_.Item(kServers, req.params.at("id"));
    if (server.is_null()) return NotFound("Bare metal server " + req.params.at("id"));
    std::lock_guard lock(mu_);
    return JsonReply(200, Shown(server));
  });
  server_.Route("PATCH", std::string(kServers) + "/:id",
                [this](const LoggedRequest& req) { return UpdateServer(req); });
  // A deleted server lets its interfaces' addresses and floating IPs go.
  server_.Route("DELETE", std::string(kServers) + "/:id", [this](const LoggedRequest& req) {
    // Refused requests and unknown IDs leave parts_ untouched.
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("id");
    std::lock_guard lock(mu_);
    if (!api_.Remove(kServers, id)) return NotFound("Resource " + id);
    // Addresses and security group places are held in each interface's name, not the server's, so
    // each one is released by interface ID.
    for (const Json& nic : parts_[id].nics) {
      for (const Json& ref : nic["floating_ips"])
        api_.Update(kBmsFloatingIPs, At(ref, "id"), [](Json& fip) { fip.erase("target"); });
      ReleaseHeld(api_, At(nic, "id"));
    }
    parts_.erase(id);
    return NoContent(202);
  });
  // WithServer makes an unknown server a 404 before the handler runs.
  server_.Route("GET", std::string(kServers) + "/:id/initialization",
                WithServer([](const LoggedRequest&, Parts& parts) { return JsonReply(200, parts.initialization); }));
  server_.Route("POST", std::string(kServers) + "/:id/console_access_token",
                WithServer([this](const LoggedRequest& req, Parts&) { return ConsoleToken(req); }));
}

// Every check runs before the ID is drawn or parts_ is touched, so a refusal up to the name check
// stores nothing.
Reply BareMetalServersApi::CreateServer(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (auto bad = BadServer(body)) return *bad;
  std::lock_guard lock(mu_);
  Json profile = Profile(At(body, "profile.name"));
  if (profile.is_null()) return RegionalApi::Error(400, "bad_profile", "A known profile is required");
  // What the server names must exist and agree, as for an instance.
  Json machine = Pick(body, {"network_interfaces", "primary_network_interface", "vpc", "zone"});
  // Image and keys are lifted out of initialization so the body matches the shape
  // BadMachineReferences checks.
  for (const char* key : {"image", "keys"})
    if (body["initialization"].contains(key)) machine[key] = body["initialization"][key];
  if (auto bad = BadMachineReferences(api_, machine)) return *bad;
  // The primary is asked[0], which makes NewNic give it the primary type and keeps it first in
  // parts.nics.
  std::vector<Json> asked = {body["primary_network_interface"]};
  for (const Json& nic : body.value("network_interfaces", Json::array())) asked.push_back(nic);
  // Each named interface is compared with every earlier one; interfaces without a name never
  // clash.
  for (size_t i = 0; i < asked.size(); i++)
    for (size_t j = 0; j < i; j++)
      if (!At(asked[i], "name").empty() && At(asked[i], "name") == At(asked[j], "name"))
        return NameTaken("network interface of the bare metal server", At(asked[i], "name"));

  const std::string id = api_.NewID("bms-");
  const int pending = api_.PendingRequests();
  Json server = Pick(body, {"enable_secure_boot", "name", "trusted_platform_module", "vpc", "zone"});
  server["id"] = id;
  server["status"] = pending > 0 ? "starting" : "running";
  if (std::string group = At(body, "resource_group.id"); !group.empty())
    server["resource_group"] = api_.GroupReference(group);
  server = NewServer(std::move(server), profile);
  Parts& parts = parts_[id];
  parts.nics.clear();
  for (size_t i = 0; i < asked.size(); i++) {
    Reply refused;
    // A non-null `refused` makes NewNic reserve the address in its subnet, and a failure to
    // reserve returns null.
    Json nic = NewNic(id, asked[i], i == 0 ? "primary" : "secondary", &refused);
    // Rollback: the addresses of the interfaces made so far go back and the parts are dropped, so
    // a failure on the third interface frees the first two.
    if (nic.is_null()) {
      for (const Json& made : parts.nics) ReleaseHeld(api_, At(made, "id"));
      parts_.erase(id);
      return refused;
    }
    parts.nics.push_back(std::move(nic));
  }
  parts.initialization = NewInitialization(body["initialization"]);
  // The record is stored only after every interface succeeds, so a failed create leaves no server
  // behind.
  api_.Seed(kServers, std::move(server));
  api_.ChangeAfterRequests(kServers, id, "status", "running", pending);
  return JsonReply(201, Shown(api_.Item(kServers, id)));
}

Reply BareMetalServersApi::ListServers(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  std::vector<Json> items = api_.Items(kServers);
  std::lock_guard lock(mu_);
  // Parts are merged in before filtering, so the subnet filters can see network_interfaces.
  for (Json& item : items) item = Shown(item);
  std::string kept;  // the filters and the order, for the page links
  // Each given filter keeps only servers with an interface in that subnet by CRN, ID or name.
  // Several filters combine as AND.
  for (const char* member : {"crn", "id", "name"}) {
    std::string key = std::string("network_interfaces.subnet.") + member;
    std::string want = req.QueryParam(key);
    if (want.empty()) continue;
    std::erase_if(items, [&](const Json& server) {
      for (const Json& nic : server["network_interfaces"])
        if (At(nic, std::string("subnet.") + member) == want) return false;
      return true;
    });
    // The value is escaped and recorded so the page links repeat the filter.
    kept += "&" + key + "=" + encoding::QueryEscape(want);
  }
  if (std::string sort = req.QueryParam("sort"); !sort.empty()) {
    // A leading '-' means descending, so "-name" sorts names from Z to A.
    bool descending = sort[0] == '-';
    std::string key = descending ? sort.substr(1) : sort;
    if (key != "name" && key != "created_at") return RegionalApi::Error(400, "bad_sort", "Unknown sort " + sort);
    // stable_sort keeps tied servers in their stored order, and the descending case swaps the
    // operands rather than reversing.
    std::stable_sort(items.begin(), items.end(), [&](const Json& a, const Json& b) {
      return descending ? At(b, key) < At(a, key) : At(a, key) < At(b, key);
    });
    kept += "&sort=" + encoding::QueryEscape(sort);
  }
  // Pagination runs after filtering and sorting, so the pages hold the filtered order.
  return WithLinkQuery(api_.Page(req, "bare_metal_servers", items), kept);
}

// Secure boot and the trusted platform module change only while the server is stopped.
Reply BareMetalServersApi::UpdateServer(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json server = api_.Item(kServers, id);
  if (server.is_null()) return NotFound("Bare metal server " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  // Only the name and the two firmware members may be patched; any other key is a 400.
  if (auto bad = BadPatchKeys(patch, {"enable_secure_boot", "name", "trusted_platform_module"})) return *bad;
  bool firmware = patch.contains("enable_secure_boot") || patch.contains("trusted_platform_module");
  // A firmware change is refused with 409 unless the server is stopped; a rename is allowed in any
  // status.
  if (firmware && server["status"] != "stopped")
    return RegionalApi::Error(409, "bad_state",
                              "Secure boot and the trusted platform module change only while stopped");
  // merge_patch removes a member sent as null and merges objects, so `trusted_platform_module` can
  // change one field.
  Json changed = api_.Update(kServers, id, [&](Json& stored) { stored.merge_patch(patch); });
  std::lock_guard lock(mu_);
  return JsonReply(200, Shown(changed));
}

// ---- Lifecycle actions and the console ----

// The server's status becomes `passing`, and `settled` once the pending requests have
// come (at once when there are none).
void BareMetalServersApi::Settle(const std::string& id, const std::string& passing, const std::string& settled) {
  // With 2 requests pending, a stop sets "stopping" and turns "stopped" after two more requests;
  // with none pending, it is "stopped" at once.
  const int pending = api_.PendingRequests();
  api_.Update(kServers, id, [&](Json& stored) { stored["status"] = pending > 0 ? passing : settled; });
  api_.ChangeAfterRequests(kServers, id, "status", settled, pending);
}

void BareMetalServersApi::ActionRoutes() {
  // `action` is a string literal, so capturing the pointer by value stays valid for the routes'
  // lifetime.
  for (const char* action : {"start", "stop", "restart"})
    server_.Route("POST", std::string(kServers) + "/:id/" + action,
                  [this, action](const LoggedRequest& req) { return Action(req, action); });
}

Reply BareMetalServersApi::Action(const LoggedRequest& req, const std::string& action) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json server = api_.Item(kServers, id);
  if (server.is_null()) return NotFound("Bare metal server " + id);
  // A stop may come with no body; a body, if sent, must name a soft or hard stop.
  if (action == "stop" && !req.body.empty()) {
    Json options;
    if (auto bad = ParseObject(req, options)) return *bad;
    if (options["type"] != "soft" && options["type"] != "hard")
      return RegionalApi::Error(400, "bad_stop_type", "The stop type must be soft or hard");
  }
  const std::string status = server.value("status", "");
  // Start is allowed only from stopped, and stop and restart only from running, so stopping a
  // server that is "starting" gives 409.
  if (status != (action == "start" ? "stopped" : "running"))
    return RegionalApi::Error(409, "bad_state", "The bare metal server cannot " + action + " while " + status);
  if (action == "start") Settle(id, "starting", "running");
  if (action == "stop") Settle(id, "stopping", "stopped");
  if (action == "restart") Settle(id, "restarting", "running");
  return NoContent(204);
}

Reply BareMetalServersApi::ConsoleToken(const LoggedRequest& req) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (body["console_type"] != "vnc" && body["console_type"] != "serial")
    return RegionalApi::Error(400, "bad_console_type", "The console type must be vnc or serial");
  std::string ws = "ws" + server_.BaseUrl().substr(4);  // http://... becomes ws://...
  // The last path segment, console_access_token, is replaced by "console".
  std::string href = ws + req.path.substr(0, req.path.rfind('/')) + "/console";
  // A console URL set through SetConsoleURL replaces the default and carries the type and force as
  // its query.
  if (!console_url_.empty())
    href = console_url_ + "?type=" + body["console_type"].get<std::string>() +
           "&force=" + (body.value("force", false) ? "true" : "false");
  // Tokens come from the same counter as interface IDs, so each one is distinct for this fake.
  return JsonReply(200, {{"access_token", Next("console-token-")},
                         {"console_type", body["console_type"]},
                         {"created_at", "2024-01-02T03:04:05Z"},
                         {"expires_at", "2024-01-02T03:05:05Z"},
                         {"force", body.value("force", false)},
                         {"href", href}});
}

// Replaces what the initialization route returns for the server, creating its parts if none exist.
void BareMetalServersApi::SetInitialization(const std::string& server_id, Json initialization) {
  std::lock_guard lock(mu_);
  parts_[server_id].initialization = std::move(initialization);
}

void BareMetalServersApi::SetConsoleURL(std::string url) {
  std::lock_guard lock(mu_);
  console_url_ = std::move(url);
}

// ---- Profiles ----

void BareMetalServersApi::ProfileRoutes() {
  // Profiles are paged by name, which the page helper takes for an ID.
  server_.Route("GET", kBmsProfiles, [this](const LoggedRequest& req) {
    // Profiles are copied under the lock, and paging runs on the copies after it is released.
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    std::vector<Json> items;
    {
      std::lock_guard lock(mu_);
      // The page helper pages by ID, so each copy takes its name as ID.
      for (Json p : profiles_) {
        p["id"] = p["name"];
        items.push_back(std::move(p));
      }
    }
    Reply reply = api_.Page(req, "profiles", items);
    if (reply.status != 200) return reply;
    Json body = Json::parse(reply.body);
    // The borrowed ID is stripped again from each profile on the page.
    for (Json& p : body["profiles"]) p.erase("id");
    return JsonReply(200, body);
  });
  server_.Route("GET", std::string(kBmsProfiles) + "/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    Json profile = Profile(req.params.at("name"));
    if (profile.is_null()) return NotFound("Bare metal server profile " + req.params.at("name"));
    return JsonReply(200, profile);
  });
}

// ---- Disks: listed whole, renamed only ----

void BareMetalServersApi::DiskRoutes() {
  // The disk list is returned whole and not paged.
  const std::string base = std::string(kServers) + "/:id/disks";
  server_.Route("GET", base, WithServer([](const LoggedRequest&, Parts& parts) {
                  return JsonReply(200, {{"disks", parts.disks}});
                }));
  // A single handler serves GET and PATCH; GET skips the patch block and returns the disk.
  auto item = [](const LoggedRequest& req, Parts& parts) -> Reply {
    auto disk = FindById(parts.disks, req.params.at("disk_id"));
    if (disk == parts.disks.end()) return NotFound("Disk " + req.params.at("disk_id"));
    if (req.method == "PATCH") {
      Json patch;
      if (auto bad = ParseObject(req, patch)) return *bad;
      if (auto bad = BadPatchKeys(patch, {"name"})) return *bad;
      // The new name must be a non-empty string.
      if (!patch.value("name", Json()).is_string() || patch["name"] == "")
        return RegionalApi::Error(400, "bad_name", "A disk needs a name");
      (*disk)["name"] = patch["name"];
    }
    return JsonReply(200, *disk);
  };
  for (const char* method : {"GET", "PATCH"}) server_.Route(method, base + "/:disk_id", WithServer(item));
}

// ---- Network interfaces ----

// An interface made from its create body: the members of its kind, with defaults. Its
// address is reserved in its subnet; null, with the refusal in `refused`, when it is not
// to be had. A seeded interface (no `refused`) keeps the address it names, else gets one
// of its own, and reserves nothing.
Json BareMetalServersApi::NewNic(const std::string& server_id, Json body, const std::string& type, Reply* refused) {
  Json nic = std::move(body);
  // Interface IDs come from the shared counter, as bmnic-0, bmnic-1 and so on.
  if (!nic.contains("id")) nic["id"] = Next("bmnic-");
  const std::string id = nic["id"];
  const std::string kind = nic.value("interface_type", "pci");
  // The MAC's last two bytes are the low 16 bits of next_address_, so 258 gives 02:00:00:00:01:02.
  char mac[24];
  std::snprintf(mac, sizeof mac, "02:00:00:00:%02x:%02x", (next_address_ >> 8) & 0xff, next_address_ & 0xff);
  nic["href"] = server_.BaseUrl() + kServers + "/" + server_id + "/network_interfaces/" + id;
  nic["interface_type"] = kind;
  nic["type"] = type;
  nic.emplace("name", id);
  // A seed with no `refused` keeps a given address and otherwise takes 10.240.0.(n % 250 + 4): n =
  // 0 gives .4, 249 gives .253, and 250 gives .4 again.
  if (!refused) {
    nic.emplace("primary_ipv4_address", "10.240.0." + std::to_string(next_address_ % 250 + 4));
  } else {
    Json ip;
    // The interface itself is the target, so ReleaseHeld with the interface's ID finds the
    // reservation.
    AddressAsk ask = {.subnet_id = At(nic, "subnet.id"),
                      .address = At(nic, "primary_ipv4_address"),
                      .target = Pick(nic, {"href", "id", "name"})};
    ask.target["resource_type"] = "network_interface";
    if (auto bad = ReserveAddress(api_, ask, ip)) {
      if (refused) *refused = *bad;
      return nullptr;
    }
    nic["primary_ipv4_address"] = ip["address"];
    nic["primary_ip"] = ReservedIPReference(ip);
  }
  // The counter advances only when the interface is made, because a refusal returns before this
  // line.
  next_address_++;
  nic.emplace("allow_ip_spoofing", false);
  nic.emplace("enable_infrastructure_nat", true);
  nic.emplace("mac_address", mac);
  nic.emplace("port_speed", 100000);
  nic["created_at"] = "2024-01-02T03:04:05Z";
  nic["floating_ips"] = Json::array();
  nic["resource_type"] = "network_interface";
  nic["status"] = "available";
  // The subnet is shown as its full reference when the fake holds it, and otherwise as its ID
  // only.
  nic["subnet"] = ShownAs(api_.Item("/v1/subnets", At(nic, "subnet.id")), nic["subnet"]);
  Json groups = Json::array();
  for (const Json& identity : nic.value("security_groups", Json::array()))
    groups.push_back(ShownAs(api_.Item("/v1/security_groups", At(identity, "id")), identity));
  nic["security_groups"] = groups;
  // The interface joins each group's targets. ReleaseHeld with its ID takes it out again.
  HoldSecurityGroups(api_, groups, Pick(nic, {"href", "id", "name", "primary_ip", "resource_type", "subnet"}));
  // Trimming by kind comes last, after the defaults above have been added.
  KeepMembersOfKind(nic, kind);
  return nic;
}

// Seeds a secondary interface without checks or a reservation.
Json BareMetalServersApi::AddNetworkInterface(const std::string& server_id, Json nic) {
  std::lock_guard lock(mu_);
  Json made = NewNic(server_id, std::move(nic), "secondary", nullptr);
  parts_[server_id].nics.push_back(made);
  return made;
}

void BareMetalServersApi::NicRoutes() {
  const std::string base = std::string(kServers) + "/:id/network_interfaces";
  // Unlike disks, interfaces are listed through the page helper.
  server_.Route("GET", base, WithServer([this](const LoggedRequest& req, Parts& parts) {
                  return api_.Page(req, "network_interfaces", parts.nics);
                }));
  server_.Route("POST", base,
                WithServer([this](const LoggedRequest& req, Parts& parts) { return CreateNic(req, parts); }));
  server_.Route("GET", base + "/:nic_id",
                WithNic([](const LoggedRequest&, Parts&, Nics::iterator nic) { return JsonReply(200, *nic); }));
  server_.Route("PATCH", base + "/:nic_id",
                WithNic([this](const LoggedRequest& req, Parts&, Nics::iterator nic) { return UpdateNic(req, *nic); }));
  server_.Route("DELETE", base + "/:nic_id", WithNic([this](const LoggedRequest&, Parts& parts, Nics::iterator nic) {
                  return DeleteNic(parts, nic);
                }));
}

Reply BareMetalServersApi::CreateNic(const LoggedRequest& req, Parts& parts) {
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (auto bad = BadNic(body, false)) return *bad;
  // A client cannot choose the ID; NewNic always draws a fresh one.
  body.erase("id");
  Json server = api_.Item(kServers, req.params.at("id"));
  // The new interface is checked as if it were a primary of a machine in the server's zone and
  // VPC, which reuses the instance rules.
  Json machine = {{"zone", server.value("zone", Json::object())}, {"primary_network_interface", body}};
  if (!At(server, "vpc.id").empty()) machine["vpc"] = server["vpc"];
  if (auto bad = BadMachineReferences(api_, machine)) return *bad;
  // A name already used by another interface of the same server is refused.
  if (NameUsed(parts.nics, At(body, "name"), "", ""))
    return NameTaken("network interface of bare metal server " + req.params.at("id"), At(body, "name"));
  Reply refused;
  Json nic = NewNic(req.params.at("id"), std::move(body), "secondary", &refused);
  if (nic.is_null()) return refused;
  parts.nics.push_back(std::move(nic));
  // The reply is the stored copy, including the reserved address and the defaults.
  return JsonReply(201, parts.nics.back());
}

// A merge patch: a member set to null is removed, so a PCI interface sent
// "allowed_vlans": null loses the VLANs it allowed.
Reply BareMetalServersApi::UpdateNic(const LoggedRequest& req, Json& nic) {
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  if (auto bad = BadPatchKeys(patch, {"allow_ip_spoofing", "allowed_vlans", "enable_infrastructure_nat", "name"}))
    return *bad;
  bool pci = nic["interface_type"] == "pci";
  // A non-PCI interface may only send allowed_vlans as null, which removes nothing it has.
  if (!pci && patch.contains("allowed_vlans") && !patch["allowed_vlans"].is_null())
    return RegionalApi::Error(400, "bad_patch", "Only a PCI interface allows VLANs");
  nic.merge_patch(patch);
  // A PCI interface sent null loses its VLANs but gets an empty array back, so the member is
  // always present.
  if (pci && !nic.contains("allowed_vlans")) nic["allowed_vlans"] = Json::array();
  return JsonReply(200, nic);
}

// The primary interface cannot go; the floating IPs of one that goes are unbound.
Reply BareMetalServersApi::DeleteNic(Parts& parts, Nics::iterator nic) {
  // Rejected with 403 before anything is unbound.
  if ((*nic)["type"] == "primary")
    return RegionalApi::Error(403, "forbidden", "The primary network interface cannot be deleted");
  for (const Json& ref : (*nic)["floating_ips"])
    api_.Update(kBmsFloatingIPs, At(ref, "id"), [](Json& fip) { fip.erase("target"); });
  // Addresses are released by the interface's ID, and erasing comes last because it invalidates
  // `nic`.
  ReleaseHeld(api_, At(*nic, "id"));
  parts.nics.erase(nic);
  return NoContent(202);
}

// ---- Floating IPs bound to an interface ----

void BareMetalServersApi::FloatingIPRoutes() {
  const std::string base = std::string(kServers) + "/:id/network_interfaces/:nic_id/floating_ips";
  server_.Route("GET", base, WithNic([this](const LoggedRequest&, Parts&, Nics::iterator nic) {
                  Json all = Json::array();
                  // References to floating IPs that no longer exist are skipped rather than
                  // failing.
                  for (const Json& ref : (*nic)["floating_ips"])
                    if (Json fip = api_.Item(kBmsFloatingIPs, At(ref, "id")); !fip.is_null()) all.push_back(fip);
                  return JsonReply(200, {{"floating_ips", all}});
                }));
  server_.Route("GET", base + "/:fip_id", WithNic([this](const LoggedRequest& req, Parts&, Nics::iterator nic) {
                  const std::string& id = req.params.at("fip_id");
                  auto& refs = (*nic)["floating_ips"].get_ref<Json::array_t&>();
                  Json fip = api_.Item(kBmsFloatingIPs, id);
                  // A floating IP must both exist and be referenced by this interface, so one
                  // bound elsewhere gives 404 here.
                  if (FindById(refs, id) == refs.end() || fip.is_null())
                    return NotFound("Floating IP " + id + " of this interface");
                  return JsonReply(200, fip);
                }));
  server_.Route("PUT", base + "/:fip_id", WithNic([this](const LoggedRequest& req, Parts&, Nics::iterator nic) {
                  return BindFloatingIP(req, *nic);
                }));
  server_.Route("DELETE", base + "/:fip_id", WithNic([this](const LoggedRequest& req, Parts&, Nics::iterator nic) {
                  return UnbindFloatingIP(req, *nic);
                }));
}

// A floating IP bound elsewhere is refused; binding one twice keeps one reference.
Reply BareMetalServersApi::BindFloatingIP(const LoggedRequest& req, Json& nic) {
  // The binding comes from the path alone, so any body is a 400.
  if (!req.body.empty()) return RegionalApi::Error(400, "bad_body", "A binding takes no body");
  const std::string& id = req.params.at("fip_id");
  Json fip = api_.Item(kBmsFloatingIPs, id);
  if (fip.is_null()) return NotFound("Floating IP " + id);
  std::string target = At(fip, "target.id");
  // Binding to the same interface again is allowed and only refreshes the target.
  if (!target.empty() && target != nic["id"])
    return RegionalApi::Error(400, "floating_ip_in_use", "The floating IP is bound to " + target);
  Json shown = Pick(nic, {"href", "id", "name", "primary_ipv4_address", "resource_type"});
  fip = api_.Update(kBmsFloatingIPs, id, [&](Json& stored) { stored["target"] = shown; });
  auto& refs = nic["floating_ips"].get_ref<Json::array_t&>();
  // The reference is added only once, so a repeated PUT keeps a single entry.
  if (FindById(refs, id) == refs.end()) refs.push_back(Pick(fip, {"address", "href", "id", "name"}));
  return JsonReply(201, fip);
}

Reply BareMetalServersApi::UnbindFloatingIP(const LoggedRequest& req, Json& nic) {
  const std::string& id = req.params.at("fip_id");
  auto& refs = nic["floating_ips"].get_ref<Json::array_t&>();
  auto ref = FindById(refs, id);
  // Unbinding a floating IP that this interface does not reference gives 404 and leaves the IP's
  // own target alone.
  if (ref == refs.end()) return NotFound("Floating IP " + id + " of this interface");
  refs.erase(ref);
  // The stored floating IP loses its target after the interface drops its reference.
  api_.Update(kBmsFloatingIPs, id, [](Json& fip) { fip.erase("target"); });
  return NoContent(202);
}

}  // namespace qv::fake

/*
 * Adds the floating IP reserve and update routes to the fake server, over the regional store's
 * /v1/floating_ips collection. Each handler first takes RegionalApi's refusal and a body parse. It
 * then checks names, zones and targets against stored items, and only then writes through Seed or
 * Update. A target interface is looked up among the stored instances by FipInterfaceOf, and BindTo
 * copies its reference and its instance's zone onto the floating IP. Addresses come from the
 * counter next_, guarded by mu_, so that reserves through this route do not pick the same free
 * address.
 */
#include "fake/floating_ips_api.hpp"

#include <algorithm>

#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

constexpr const char* kFipCollection = "/v1/floating_ips";

// The interface reference `nic_id` of a stored instance, with that instance's zone.
nlohmann::json FipInterfaceOf(const std::vector<nlohmann::json>& instances, const std::string& nic_id,
                              std::string& zone) {
  for (const auto& instance : instances) {
    // Both the network_interfaces list and the primary interface are searched. The first match,
    // instance by instance, wins, and `zone` is set only on a match.
    std::vector<nlohmann::json> nics = instance.value("network_interfaces", nlohmann::json::array());
    if (instance.contains("primary_network_interface")) nics.push_back(instance["primary_network_interface"]);
    for (const auto& nic : nics)
      if (At(nic, "id") == nic_id) {
        zone = At(instance, "zone.name");
        return {{"href", nic["href"]},
                {"id", nic["id"]},
                {"name", nic["name"]},
                {"primary_ipv4_address", nic["primary_ipv4_address"]},
                {"resource_type", "network_interface"}};
      }
  }
  // Null, with `zone` untouched, when no instance has the interface; BindTo turns that into a 404.
  return nullptr;
}

}  // namespace

FloatingIPApi::FloatingIPApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  server_.Route("POST", kFipCollection, [this](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    nlohmann::json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    // Equal answers mean both keys or neither: a body with only zone passes, one with zone and
    // target is refused.
    if (body.contains("zone") == body.contains("target"))
      return RegionalApi::Error(400, "invalid_prototype", "Give exactly one of zone and target");
    if (NameUsed(api_.Items(kFipCollection), At(body, "name"), "", ""))
      return NameTaken("floating IP", At(body, "name"));
    if (std::string zone = At(body, "zone.name"); !zone.empty()) {
      // The region is the zone name up to its last '-': zone "reg-a-2" gives region "reg-a", and
      // the zone must be among that region's zones. A zone with no '-' hands its whole name to
      // Zones.
      std::vector<std::string> zones = api_.Zones(zone.substr(0, zone.rfind('-')));
      if (std::find(zones.begin(), zones.end(), zone) == zones.end()) return NotFound("Zone " + zone);
    }
    // The lock is held to the end of the handler, so the free-address scan, the counter update and
    // the Seed happen together.
    std::lock_guard lock(mu_);
    const std::string id = api_.NewID("fip-");
    // Addresses of the documentation block, each one held by one floating IP only.
    std::vector<nlohmann::json> held = api_.Items(kFipCollection);
    std::string address;
    for (int n = next_; address.empty(); n++) {
      std::string a = "169.0." + std::to_string(1 + n / 250) + "." + std::to_string(n % 250);
      if (std::any_of(held.begin(), held.end(), [&](const nlohmann::json& f) { return At(f, "address") == a; }))
        continue;
      address = a;
      next_ = n + 1;
    }
    std::string name = At(body, "name");
    // With no name given, the ID becomes the name. If a stored floating IP already has that name,
    // NewName makes one from the ID and "-" instead.
    if (name.empty()) name = NameUsed(held, id, "", "") ? api_.NewName(id + "-", held) : id;
    nlohmann::json ip = {{"id", id},
                         {"address", address},
                         {"name", name},
                         {"status", "available"},
                         {"resource_group", api_.GroupReference(At(body, "resource_group.id"))},
                         {"zone", body.value("zone", nlohmann::json::object())}};
    // BindTo overwrites the zone copied from the body with the target instance's zone.
    if (body.contains("target"))
      if (auto missing = BindTo(ip, At(body, "target.id"))) return *missing;
    return JsonReply(201, api_.Seed(kFipCollection, ip));
  });
  server_.Route("PATCH", std::string(kFipCollection) + "/:id", [this](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    nlohmann::json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    const std::string& id = req.params.at("id");
    // Item gives a copy, so name and target are changed on it and stored only at the end. A
    // failing BindTo leaves the stored floating IP as it was.
    nlohmann::json ip = api_.Item(kFipCollection, id);
    if (ip.is_null()) return NotFound("Floating IP " + id);
    if (NameUsed(api_.Items(kFipCollection), At(body, "name"), "", "", id))
      return NameTaken("floating IP", At(body, "name"));
    if (body.contains("name")) ip["name"] = body["name"];
    if (body.contains("target"))
      if (auto missing = BindTo(ip, At(body, "target.id"))) return *missing;
    return JsonReply(200, api_.Update(kFipCollection, id, [&](nlohmann::json& stored) { stored = ip; }));
  });
}

std::optional<Reply> FloatingIPApi::BindTo(nlohmann::json& ip, const std::string& nic_id) const {
  std::string zone;
  nlohmann::json nic = FipInterfaceOf(api_.Items("/v1/instances"), nic_id, zone);
  if (nic.is_null()) return NotFound("Network interface " + nic_id);
  ip["target"] = nic;
  ip["zone"] = {{"name", zone}};
  return std::nullopt;
}

}  // namespace qv::fake

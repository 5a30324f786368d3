/*
 * Fakes dedicated hosts, their groups and profiles, and placement groups on top of RegionalApi's
 * generic store. The constructor registers all routes and seeds two profiles; creating a host
 * copies members from its group and profile, seeds it, then completes its disks and adds a
 * reference to it in the group's dedicated_hosts. Renaming or deleting a host keeps that list in
 * step, and a delete gets 409 while a host runs instances, a group holds hosts, or an instance is
 * placed in the placement group. Disks live inside their host record and are read and renamed
 * through it.
 */
#include "fake/dedicated_host_api.hpp"

#include <algorithm>

#include "fake/references.hpp"
#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

const std::string kHostsAt = "/v1/dedicated_hosts";
const std::string kHostGroupsAt = "/v1/dedicated_host/groups";
const std::string kHostProfilesAt = "/v1/dedicated_host/profiles";
const std::string kPlacementGroupsAt = "/v1/placement_groups";
// Instances name the placement group they are placed in by placement_target.id.
const std::string kPlacedInstancesAt = "/v1/instances";

// The `value` of a profile's value-range member ("memory.value"), or `otherwise`.
Json ProfileValue(const Json& profile, const char* member, Json otherwise) {
  // A missing or non-object member, or one with no "value", gives otherwise: "memory" {"type":
  // "fixed", "value": 192} gives 192.
  if (!profile.contains(member) || !profile[member].is_object()) return otherwise;
  return profile[member].value("value", otherwise);
}

// The disks a new host gets from its profile: `quantity` disks of each kind.
Json DisksFromProfile(const Json& profile, const std::string& host_id) {
  Json disks = Json::array();
  if (!profile.contains("disks") || !profile["disks"].is_array()) return disks;
  for (const Json& kind : profile["disks"]) {
    if (!kind.is_object()) continue;
    // Size defaults to 0 and quantity to 1; a quantity of zero or less adds no disk of that kind.
    int64_t size = ProfileValue(kind, "size", 0);
    for (int64_t i = ProfileValue(kind, "quantity", 1); i > 0; i--) {
      // Disk numbers run across all kinds: for memory-64x512d, host "dh-1" gets "dh-1-disk-1" and
      // "dh-1-disk-2", each with size and available 960.
      std::string id = host_id + "-disk-" + std::to_string(disks.size() + 1);
      disks.push_back({{"id", id},
                       {"name", id},
                       {"available", size},
                       {"size", size},
                       {"interface_type", ProfileValue(kind, "interface_type", "nvme")},
                       {"supported_instance_interface_types",
                        ProfileValue(kind, "supported_instance_interface_types", Json::array())},
                       {"instance_disks", Json::array()},
                       {"lifecycle_state", "stable"},
                       {"provisionable", true},
                       {"resource_type", "dedicated_host_disk"}});
    }
  }
  return disks;
}

// Gives each disk of a host what the server sets: href and creation time.
void CompleteDisks(Json& host) {
  // emplace keeps an href or creation time a disk already has. The host's own href must exist, so
  // this runs only on a seeded host.
  if (!host.contains("disks") || !host["disks"].is_array()) return;
  for (Json& disk : host["disks"]) {
    if (!disk.is_object() || !disk.contains("id")) continue;
    disk.emplace("href", host["href"].get<std::string>() + "/disks/" + disk["id"].get<std::string>());
    disk.emplace("created_at", host.value("created_at", ""));
  }
}

// The disk `id` of a stored host, or nullptr.
Json* StoredHostDisk(Json& host, const std::string& id) {
  if (!host.contains("disks") || !host["disks"].is_array()) return nullptr;
  // The pointer is into the host passed in, so a change through it is stored when that host is the
  // record Update hands over.
  for (Json& disk : host["disks"])
    if (disk.is_object() && disk.value("id", "") == id) return &disk;
  return nullptr;
}

// The members of a profile a host of it shows, where the host leaves them out.
void FillFromProfile(Json& host, const Json& profile) {
  // emplace leaves members the host already has; available memory and vCPUs start at the totals,
  // at 100 percent. For balanced-48x192: memory 192, 48 vCPUs, 2 sockets.
  Json memory = ProfileValue(profile, "memory", 0);
  Json vcpus = ProfileValue(profile, "vcpu_count", 0);
  Json architecture = ProfileValue(profile, "vcpu_architecture", "amd64");
  host.emplace("profile", Json{{"href", profile["href"]}, {"name", profile["name"]}});
  host.emplace("memory", memory);
  host.emplace("available_memory", memory);
  host.emplace("socket_count", ProfileValue(profile, "socket_count", 1));
  host.emplace("vcpu", Json{{"architecture", architecture}, {"count", vcpus}});
  host.emplace("available_vcpu", Json{{"architecture", architecture}, {"count", vcpus}, {"percentage", 100}});
  host.emplace("supported_instance_profiles", profile.value("supported_instance_profiles", Json::array()));
}

bool HoldsItems(const Json& resource, const char* key) {
  // True only for a present, non-empty array.
  return resource.contains(key) && resource[key].is_array() && !resource[key].empty();
}

// A text member of a create body that the server requires.
std::optional<Reply> RequireMember(const Json& body, const std::string& dotted, const std::string& what) {
  // An empty text at the dotted path counts as missing and gives 400 "<what> is required".
  if (!At(body, dotted).empty()) return std::nullopt;
  return RegionalApi::Error(400, "missing_field", what + " is required");
}

}  // namespace

DedicatedHostApi::DedicatedHostApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  // Routes first, then the profiles, which AddProfile seeds with their names as IDs.
  HostRoutes();
  GroupRoutes();
  PlacementGroupRoutes();
  AddProfile({{"name", "balanced-48x192"},
              {"class", "balanced"},
              {"family", "balanced"},
              {"memory", {{"type", "fixed"}, {"value", 192}}},
              {"socket_count", {{"type", "fixed"}, {"value", 2}}},
              {"vcpu_architecture", {{"type", "fixed"}, {"value", "amd64"}}},
              {"vcpu_count", {{"type", "fixed"}, {"value", 48}}},
              {"supported_instance_profiles", {{{"name", "balanced-2x8"}}, {{"name", "balanced-4x16"}}}}});
  AddProfile({{"name", "memory-64x512d"},
              {"class", "memory"},
              {"family", "memory"},
              {"memory", {{"type", "fixed"}, {"value", 512}}},
              {"socket_count", {{"type", "fixed"}, {"value", 2}}},
              {"vcpu_architecture", {{"type", "fixed"}, {"value", "amd64"}}},
              {"vcpu_count", {{"type", "fixed"}, {"value", 64}}},
              {"disks",
               {{{"interface_type", {{"type", "fixed"}, {"value", "nvme"}}},
                 {"quantity", {{"type", "fixed"}, {"value", 2}}},
                 {"size", {{"type", "fixed"}, {"value", 960}}},
                 {"supported_instance_interface_types",
                  {{"type", "enum"}, {"value", {"nvme", "virtio_blk"}}, {"values", {"nvme", "virtio_blk"}}}}}}},
              {"supported_instance_profiles", {{{"name", "memory-2x16"}}}}});
}

// ---- Profiles and hosts ----

void DedicatedHostApi::HostRoutes() {
  // Profiles are the provider's: they are only read, by name.
  server_.Route("GET", kHostProfilesAt, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // Profiles are paged with no filters.
    return api_.Page(req, "profiles", api_.Items(kHostProfilesAt));
  });
  server_.Route("GET", kHostProfilesAt + "/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json profile = api_.Item(kHostProfilesAt, req.params.at("name"));
    return profile.is_null() ? NotFound("Dedicated host profile") : JsonReply(200, profile);
  });
  // Declared without generic routes, so MissingParent and Serves know the profile collection.
  api_.Declare(kHostProfilesAt);
  // Generic host routes with 202 on delete and no generic list filters; the family's list, create,
  // rename and delete routes for the same paths follow.
  api_.Collection(kHostsAt, "dedicated_hosts", 202, {}, MakeGuard(api_, {.kind = "dedicated host"}));
  server_.Route("GET", kHostsAt, [this](const LoggedRequest& req) { return ListHosts(req); });
  server_.Route("POST", kHostsAt, [this](const LoggedRequest& req) { return CreateHost(req); });
  server_.Route("PATCH", kHostsAt + "/:id", [this](const LoggedRequest& req) { return UpdateHost(req); });
  server_.Route("DELETE", kHostsAt + "/:id", [this](const LoggedRequest& req) { return DeleteHost(req); });
  // Not paged: one reply holds all the disks of a host.
  server_.Route("GET", kHostsAt + "/:host_id/disks", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // A missing host gives 404; a host without disks gives an empty list.
    Json host = api_.Item(kHostsAt, req.params.at("host_id"));
    if (host.is_null()) return NotFound("Dedicated host");
    return JsonReply(200, {{"disks", host.value("disks", Json::array())}});
  });
  for (const char* method : {"GET", "PATCH"})
    server_.Route(method, kHostsAt + "/:host_id/disks/:id", [this](const LoggedRequest& req) { return DiskCall(req); });
}

// IDs run "dh-1", "dh-2" and on, skipping any in use.
std::string DedicatedHostApi::NewHostID() { return api_.NewID("dh-"); }

DedicatedHostApi::Json DedicatedHostApi::AddProfile(Json profile) {
  // A profile's ID is its name, which is what the ":name" route looks up.
  profile["id"] = profile.value("name", "");
  return api_.Seed(kHostProfilesAt, std::move(profile));
}

DedicatedHostApi::Json DedicatedHostApi::AddGroup(Json group) {
  group["resource_type"] = "dedicated_host_group";
  group.emplace("dedicated_hosts", Json::array());
  group.emplace("supported_instance_profiles", Json::array());
  // The region is the zone name up to its last '-': "area-west-2" gives
  // "/regions/area-west/zones/area-west-2"; a name without '-' stands for its own region.
  if (std::string zone = At(group, "zone.name"); !zone.empty())
    group["zone"]["href"] = api_.BaseUrl() + "/regions/" + zone.substr(0, zone.rfind('-')) + "/zones/" + zone;
  return api_.Seed(kHostGroupsAt, std::move(group));
}

DedicatedHostApi::Json DedicatedHostApi::AddHost(Json host) {
  // The ID is fixed before seeding so the disk IDs can be built from it.
  if (!host.contains("id")) host["id"] = NewHostID();
  const std::string id = host["id"];
  Json group = api_.Item(kHostGroupsAt, At(host, "group.id"));
  // An unknown group counts as empty: the host still gets a group reference, built from an empty
  // object, and no zone or resource group from it.
  if (!group.is_object()) group = Json::object();
  Json profile = api_.Item(kHostProfilesAt, At(host, "profile.name"));
  host["group"] = Reference(group);
  // Zone and resource group come from the group unless the host has them.
  host.emplace("zone", group.value("zone", Json()));
  host.emplace("resource_group", group.value("resource_group", Json()));
  // An unknown profile leaves out the profile members and disks.
  if (profile.is_object()) {
    FillFromProfile(host, profile);
    host.emplace("disks", DisksFromProfile(profile, id));
  }
  host.emplace("instances", Json::array());
  host.emplace("instance_placement_enabled", true);
  host.emplace("provisionable", true);
  host.emplace("admin_state", "available");
  host.emplace("state", "available");
  host.emplace("lifecycle_state", "stable");
  host["resource_type"] = "dedicated_host";
  Json stored = api_.Seed(kHostsAt, std::move(host));
  // Disks need the host's href, which Seed makes, so they are completed in a second step on the
  // stored record.
  stored = api_.Update(kHostsAt, id, [](Json& h) { CompleteDisks(h); });
  // The group lists the host by a reference to the completed record; with an unknown group this
  // Update finds nothing and does nothing.
  api_.Update(kHostGroupsAt, At(stored, "group.id"),
              [&](Json& g) { g["dedicated_hosts"].push_back(Reference(stored)); });
  return stored;
}

Reply DedicatedHostApi::CreateHost(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // Checks run body, both required members, then existence; an unknown group or profile is 400,
  // not 404.
  if (auto missing = RequireMember(body, "group.id", "The dedicated host group")) return *missing;
  if (auto missing = RequireMember(body, "profile.name", "The dedicated host profile")) return *missing;
  if (api_.Item(kHostGroupsAt, At(body, "group.id")).is_null())
    return RegionalApi::Error(400, "dedicated_host_group_not_found", "Dedicated host group not found");
  if (api_.Item(kHostProfilesAt, At(body, "profile.name")).is_null())
    return RegionalApi::Error(400, "dedicated_host_profile_not_found", "Dedicated host profile not found");
  // Only group ID, profile name, name, placement switch and resource group come from the body;
  // AddHost derives the rest.
  Json host = {{"group", {{"id", At(body, "group.id")}}}, {"profile", {{"name", At(body, "profile.name")}}}};
  for (const char* key : {"name", "instance_placement_enabled"})
    if (body.contains(key)) host[key] = body[key];
  // ResourceGroup adds the href.
  if (body.contains("resource_group")) host["resource_group"] = ResourceGroup(body["resource_group"]);
  return JsonReply(201, AddHost(std::move(host)));
}

// A host's name and placement switch change; its group shows the new name.
Reply DedicatedHostApi::UpdateHost(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  const std::string& id = req.params.at("id");
  // Other patch members are ignored. A missing host gives null here and 404 below.
  Json host = api_.Update(kHostsAt, id, [&](Json& h) {
    for (const char* key : {"name", "instance_placement_enabled"})
      if (patch.contains(key)) h[key] = patch[key];
  });
  if (host.is_null()) return NotFound("Dedicated host");
  // The group's reference is rebuilt from the updated host so it shows the new name.
  api_.Update(kHostGroupsAt, At(host, "group.id"), [&](Json& g) {
    for (Json& ref : g["dedicated_hosts"])
      if (ref.value("id", "") == id) ref = Reference(host);
  });
  return JsonReply(200, host);
}

// A host that runs instances is in use; a deleted host leaves its group's list.
Reply DedicatedHostApi::DeleteHost(const LoggedRequest& req) {
  const std::string& id = req.params.at("id");
  // Read before the delete, so the group ID is still known once the host is gone.
  Json host = api_.Item(kHostsAt, id);
  Reply reply = DeleteUnlessInUse(req, kHostsAt, "Dedicated host", 202, [this](const Json& h) {
    // In use if the host's own instances list is non-empty or any stored instance names it as
    // placement_target.id.
    auto placed = api_.Items(kPlacedInstancesAt);
    bool runs = std::any_of(placed.begin(), placed.end(),
                            [&](const Json& i) { return At(i, "placement_target.id") == h.value("id", ""); });
    return HoldsItems(h, "instances") || runs ? "The dedicated host still has instances" : "";
  });
  // Only a delete that went through prunes the group's list; 404, 409 and refusals return as they
  // are.
  if (reply.status != 202) return reply;
  api_.Update(kHostGroupsAt, At(host, "group.id"), [&](Json& g) {
    Json kept = Json::array();
    // Keeps every reference but this host's.
    for (const Json& ref : g["dedicated_hosts"])
      if (ref.value("id", "") != id) kept.push_back(ref);
    g["dedicated_hosts"] = std::move(kept);
  });
  return reply;
}

Reply DedicatedHostApi::DeleteUnlessInUse(const LoggedRequest& req, const std::string& collection,
                                          const std::string& what, int status,
                                          const std::function<std::string(const Json&)>& in_use) {
  // Refusal, then 404, then in_use, whose non-empty text becomes the 409 message; only then is the
  // record removed.
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json resource = api_.Item(collection, id);
  if (resource.is_null()) return NotFound(what);
  if (std::string why = in_use(resource); !why.empty()) return RegionalApi::Error(409, "in_use", why);
  api_.Remove(collection, id);
  return NoContent(status);
}

// The group filter of the host list names the host's "group". The page links keep the
// other filters only; callers send their own with each start token.
Reply DedicatedHostApi::ListHosts(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  // The group filter runs here; Page then applies resource_group.id and zone.name, and total_count
  // counts what both leave.
  std::vector<Json> hosts = api_.Items(kHostsAt);
  if (std::string group = req.QueryParam("dedicated_host_group.id"); !group.empty())
    std::erase_if(hosts, [&](const Json& h) { return At(h, "group.id") != group; });
  return api_.Page(req, "dedicated_hosts", std::move(hosts), {"resource_group.id", "zone.name"});
}

// GET and PATCH of one disk, kept inside its host; only the name changes.
Reply DedicatedHostApi::DiskCall(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json patch;
  // Only a PATCH body is parsed, so a GET's body is never read.
  if (req.method == "PATCH")
    if (auto bad = ParseObject(req, patch)) return *bad;
  const std::string& id = req.params.at("id");
  Json disk;
  // The disk is found, renamed and copied out inside the host's Update; for GET the empty patch
  // changes nothing. A missing host skips the change and gives null.
  Json host = api_.Update(kHostsAt, req.params.at("host_id"), [&](Json& h) {
    Json* found = StoredHostDisk(h, id);
    if (!found) return;
    if (patch.contains("name")) (*found)["name"] = patch["name"];
    disk = *found;
  });
  // A missing host is checked before a missing disk, giving two different 404s.
  if (host.is_null()) return NotFound("Dedicated host");
  if (disk.is_null()) return NotFound("Dedicated host disk");
  return JsonReply(200, disk);
}

// ---- Groups and placement groups ----

DedicatedHostApi::Json DedicatedHostApi::ResourceGroup(const Json& identity) const {
  // A non-object identity becomes an empty object; the href is built from its "id", or "" without
  // one, and other members stay.
  Json group = identity.is_object() ? identity : Json::object();
  group["href"] = api_.GroupHref(group.value("id", ""));
  return group;
}

void DedicatedHostApi::GroupRoutes() {
  // Groups list by resource_group.id and zone.name, and delete answers 204.
  api_.Collection(kHostGroupsAt, "groups", 204, {"resource_group.id", "zone.name"},
                  MakeGuard(api_, {.kind = "dedicated host group"}));
  server_.Route("POST", kHostGroupsAt, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    if (auto missing = RequireMember(body, "zone.name", "The zone")) return *missing;
    // The zone must be known as well as named.
    if (!KnownZone(api_, At(body, "zone.name")))
      return RegionalApi::Error(400, "zone_not_found", "Zone " + At(body, "zone.name") + " not found");
    Json group = {{"zone", {{"name", At(body, "zone.name")}}}};
    // Only these, the zone and the resource group come from the body.
    for (const char* key : {"class", "family", "name"})
      if (body.contains(key)) group[key] = body[key];
    if (body.contains("resource_group")) group["resource_group"] = ResourceGroup(body["resource_group"]);
    return JsonReply(201, AddGroup(std::move(group)));
  });
  server_.Route("DELETE", kHostGroupsAt + "/:id", [this](const LoggedRequest& req) {
    // A group is in use while its dedicated_hosts list is non-empty; hosts leave it through
    // DeleteHost.
    return DeleteUnlessInUse(req, kHostGroupsAt, "Dedicated host group", 204, [](const Json& g) {
      return HoldsItems(g, "dedicated_hosts") ? "The dedicated host group still has hosts" : "";
    });
  });
}

void DedicatedHostApi::PlacementGroupRoutes() {
  // Placement groups list by name and delete with 202.
  api_.Collection(kPlacementGroupsAt, "placement_groups", 202, {"name"}, MakeGuard(api_, {.kind = "placement group"}));
  server_.Route("POST", kPlacementGroupsAt, [this](const LoggedRequest& req) { return CreatePlacementGroup(req); });
  server_.Route("DELETE", kPlacementGroupsAt + "/:id",
                [this](const LoggedRequest& req) { return DeletePlacementGroup(req); });
}

Reply DedicatedHostApi::CreatePlacementGroup(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // A missing strategy gives missing_field; any value but the two gives invalid_strategy.
  if (auto missing = RequireMember(body, "strategy", "The strategy")) return *missing;
  if (const std::string strategy = At(body, "strategy"); strategy != "host_spread" && strategy != "power_spread")
    return RegionalApi::Error(400, "invalid_strategy", "The strategy must be host_spread or power_spread");
  Json made = {{"strategy", body["strategy"]}, {"lifecycle_state", "stable"}, {"resource_type", "placement_group"}};
  if (body.contains("name")) made["name"] = body["name"];
  if (body.contains("resource_group")) made["resource_group"] = ResourceGroup(body["resource_group"]);
  // A dedicated host group is optional, but a named one must exist; the placement group keeps a
  // reference to it.
  if (std::string group_id = At(body, "dedicated_host_group.id"); !group_id.empty()) {
    Json group = api_.Item(kHostGroupsAt, group_id);
    if (group.is_null())
      return RegionalApi::Error(400, "dedicated_host_group_not_found", "Dedicated host group not found");
    made["dedicated_host_group"] = Reference(group);
  }
  // Seeded directly, so the store sets ID, href, CRN and creation time.
  return JsonReply(201, api_.Seed(kPlacementGroupsAt, std::move(made)));
}

// A placement group that an instance is placed in is in use.
Reply DedicatedHostApi::DeletePlacementGroup(const LoggedRequest& req) {
  // Only instances count: one whose placement_target.id is this group's ID keeps it from deletion.
  return DeleteUnlessInUse(req, kPlacementGroupsAt, "Placement group", 202, [this](const Json& group) {
    auto instances = api_.Items(kPlacedInstancesAt);
    bool placed = std::any_of(instances.begin(), instances.end(),
                              [&](const Json& i) { return At(i, "placement_target.id") == group.value("id", ""); });
    return placed ? "The placement group has instances placed in it" : "";
  });
}

}  // namespace qv::fake

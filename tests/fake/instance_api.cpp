/*
 * Simulates the regional instance API on top of RegionalApi's generic collections. It covers
 * instances, their network interfaces and floating IP bindings, volume attachments, instance
 * disks, profiles and templates. Each instance's parts (interfaces, attachments, disks,
 * initialization) live in parts_, keyed by instance ID and guarded by mu_. Refresh copies
 * references to these parts into the stored instance record after every change. A create runs
 * through MakeInstance: it merges the source template, checks references and volumes, seeds the
 * record, reserves an address for each interface, then attaches volumes, disks and keys. Route
 * handlers run their work under mu_ through Within, or take the lock themselves.
 */
#include "fake/instance_api.hpp"

#include <algorithm>
#include <set>

#include "fake/addresses.hpp"
#include "fake/references.hpp"
#include "fake/refusals.hpp"
#include "fake/storage_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Collection paths, used both to register routes and to look up stored items in api_.
const std::string kInstances = "/v1/instances";
const std::string kInstanceProfiles = "/v1/instance/profiles";
const std::string kInstanceTemplates = "/v1/instance/templates";
const std::string kFloatingIPs = "/v1/floating_ips";
const std::string kVolumes = "/v1/volumes";
// The one creation time given to every instance, disk, interface, attachment, action and console
// token made here.
const char* kInstanceStamp = "2024-01-02T03:04:05Z";

// The members of a create body that a source template supplies where the body has none.
const std::set<std::string> kTemplateKeys = {"boot_volume_attachment",
                                             "image",
                                             "keys",
                                             "network_interfaces",
                                             "placement_target",
                                             "primary_network_interface",
                                             "profile",
                                             "resource_group",
                                             "user_data",
                                             "volume_attachments",
                                             "vpc",
                                             "zone"};

// The item of `items` (a list, or a JSON array) whose "id" is `id`, or end.
template <class Items>
auto FindByID(Items& items, const std::string& id) {
  // Matches on At(r, "id"), so one template serves std::vector<Json> and a JSON array alike. It
  // returns a mutable iterator when `items` is non-const, which callers use to edit or erase the
  // match in place.
  return std::find_if(items.begin(), items.end(), [&](const Json& r) { return At(r, "id") == id; });
}

// Falls back when the body is not an object, lacks the key, or holds a non-boolean. For example,
// "force": "yes" yields `fallback`.
bool BodyFlag(const Json& body, const char* key, bool fallback) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_boolean()) return fallback;
  return body[key].get<bool>();
}

// Only integer JSON numbers count. A value of 2.5 or "3" gives `fallback`.
int64_t BodyWhole(const Json& body, const char* key, int64_t fallback) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_number_integer()) return fallback;
  return body[key].get<int64_t>();
}

// The one number a profile figure gives an instance: its value, else its default.
int64_t FigureNumber(const Json& figure) { return BodyWhole(figure, "value", BodyWhole(figure, "default", 0)); }

// A figure of type "fixed"; FigureNumber reads its "value".
Json FixedFigure(int64_t value) { return {{"type", "fixed"}, {"value", value}}; }

// An enumerated text figure whose "default" is what ProfileDisks and similar readers take.
Json TextEnum(const std::string& fallback, std::vector<std::string> values) {
  return {{"default", fallback}, {"type", "enum"}, {"values", values}};
}

// A profile whose numeric figures are all fixed, with architecture amd64 and port speed 16000. The
// ID equals the name, so the profile is looked up and paged by its name.
Json ProfileOf(const std::string& name, const std::string& family, int64_t vcpus, int64_t memory, int64_t bandwidth) {
  return {{"bandwidth", FixedFigure(bandwidth)},
          {"family", family},
          {"id", name},  // so that pages can start at a profile
          {"memory", FixedFigure(memory)},
          {"name", name},
          {"os_architecture", TextEnum("amd64", {"amd64"})},
          {"port_speed", FixedFigure(16000)},
          {"vcpu_architecture", {{"default", "amd64"}, {"type", "fixed"}, {"value", "amd64"}}},
          {"vcpu_count", FixedFigure(vcpus)}};
}

// One profile of fixed figures, one with an instance disk, one with a GPU, and one whose
// figures are ranges, enumerations or dependent.
std::vector<Json> SeedInstanceProfiles() {
  // Same figures as bx2-2x8, plus one fixed 75 disk with an nvme interface.
  Json bx2d = ProfileOf("bx2d-2x8", "balanced", 2, 8, 4000);
  bx2d["disks"] = Json::array({{{"quantity", FixedFigure(1)},
                                {"size", FixedFigure(75)},
                                {"supported_interface_types", TextEnum("nvme", {"nvme"})}}});
  // Its gpu_count of 1 makes Sizing add a "gpu" member to instances of this profile.
  Json gx2 = ProfileOf("gx2-8x64x1v100", "gpu", 8, 64, 16000);
  gx2["gpu_count"] = FixedFigure(1);
  // The 0 bandwidth given here is replaced by a dependent figure just below. Dependent figures
  // have neither value nor default, so FigureNumber reads them as 0.
  Json flex = ProfileOf("cx2-flex", "compute", 2, 4, 0);
  Json dependent = {{"type", "dependent"}};
  flex["bandwidth"] = dependent;
  flex["gpu_count"] = dependent;
  flex["port_speed"] = dependent;
  // Range and enum figures have no "value", so FigureNumber takes the default: memory 4 and
  // vcpu_count 2.
  flex["memory"] = {{"default", 4}, {"max", 16}, {"min", 2}, {"step", 2}, {"type", "range"}};
  flex["vcpu_count"] = {{"default", 2}, {"type", "enum"}, {"values", {2, 4, 8}}};
  flex["os_architecture"] = TextEnum("amd64", {"amd64", "s390x"});
  // The quantity default of 2 gives each instance two disks, each with size 100 and interface
  // virtio_blk.
  flex["disks"] = Json::array({{{"quantity", {{"default", 2}, {"max", 4}, {"min", 1}, {"step", 1}, {"type", "range"}}},
                                {"size", {{"default", 100}, {"type", "enum"}, {"values", {100, 200}}}},
                                {"supported_interface_types", TextEnum("virtio_blk", {"virtio_blk", "nvme"})}}});
  // This order is the seed order, and so the order in which profiles are listed.
  return {ProfileOf("bx2-2x8", "balanced", 2, 8, 4000), bx2d, gx2, flex};
}

// What an instance takes from its profile.
Json Sizing(const Json& profile) {
  // The profile reference takes crn and href from the profile as stored in the collection.
  // ProfileOf sets neither of them.
  Json sizing = {
      {"memory", FigureNumber(profile["memory"])},
      {"profile", {{"crn", profile["crn"]}, {"href", profile["href"]}, {"name", profile["name"]}}},
      {"vcpu",
       {{"architecture", At(profile, "vcpu_architecture.value")}, {"count", FigureNumber(profile["vcpu_count"])}}}};
  // Bandwidth is shown only when nonzero. For cx2-flex, the dependent figure reads as 0, so
  // "bandwidth" is left out.
  if (int64_t bandwidth = FigureNumber(profile["bandwidth"])) sizing["bandwidth"] = bandwidth;
  // Both conditions are needed: cx2-flex has a gpu_count that reads as 0, so it gets no "gpu".
  // gx2-8x64x1v100 gets count 1 together with the fixed model figures.
  if (profile.contains("gpu_count"))
    if (int64_t gpus = FigureNumber(profile["gpu_count"]))
      sizing["gpu"] = {{"count", gpus}, {"manufacturer", "nvidia"}, {"memory", 16384}, {"model", "Tesla V100"}};
  return sizing;
}

// The disks an instance of this profile gets.
std::vector<Json> ProfileDisks(const Json& profile, const std::string& base, const std::string& id) {
  // Disk numbers run across all entries, counted from disks.size(). For instance "instance-3" of
  // cx2-flex, this gives instance-3-disk1 and instance-3-disk2, each of size 100. A profile
  // without "disks" yields none.
  std::vector<Json> disks;
  for (const Json& entry : profile.value("disks", Json::array()))
    for (int64_t i = 0; i < FigureNumber(entry["quantity"]); i++) {
      std::string disk_id = id + "-disk" + std::to_string(disks.size() + 1);
      disks.push_back({{"created_at", kInstanceStamp},
                       {"href", base + "/instances/" + id + "/disks/" + disk_id},
                       {"id", disk_id},
                       {"interface_type", At(entry, "supported_interface_types.default")},
                       {"name", disk_id},
                       {"resource_type", "instance_disk"},
                       {"size", FigureNumber(entry["size"])}});
    }
  return disks;
}

}  // namespace

// Keeps references to server and api; both must outlive this object, since every route captures
// `this`.
InstanceApi::InstanceApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection(kInstances, "instances", 204);
  api_.Collection(kInstanceTemplates, "templates", 204);
  // Profiles are declared and seeded, not registered with Collection. Declare comes first so that
  // Seed has a place to store them.
  api_.Declare(kInstanceProfiles);
  for (Json& profile : SeedInstanceProfiles()) api_.Seed(kInstanceProfiles, std::move(profile));
  // Later routes win over the generic ones.
  InstanceRoutes();
  NetworkInterfaceRoutes();
  FloatingIPRoutes();
  AttachmentRoutes();
  DiskRoutes();
  ProfileRoutes();
  TemplateRoutes();
}

// Creates an instance under mu_ with zero pending requests, so it is "running" at once. Unlike the
// POST route, it keeps an "id" from the prototype. It returns the stored instance, or null with
// the refusal copied into `refused` when one is given.
Json InstanceApi::AddInstance(Json prototype, Reply* refused) {
  std::lock_guard lock(mu_);
  Reply made = MakeInstance(std::move(prototype), 0);
  if (made.status == 201) return Json::parse(made.body);
  if (refused) *refused = made;
  return nullptr;
}

// Returns false when no instance `id` is stored. It takes mu_ itself, and std::mutex is not
// recursive, so callers must not already hold mu_. The DELETE route calls it without locking for
// this reason.
bool InstanceApi::RemoveInstance(const std::string& id) {
  std::lock_guard lock(mu_);
  if (!Live(id)) return false;
  DeleteInstance(id);
  return true;
}

// operator[] creates the entry if needed. AttachParts replaces the entry with a fresh Parts when
// the instance is created, so this value lasts only when set after creation.
void InstanceApi::SetInitialization(const std::string& instance_id, Json initialization) {
  std::lock_guard lock(mu_);
  parts_[instance_id].initialization = std::move(initialization);
}

// An empty `url` makes the console token route build its own address. An empty `forced_url` means
// forcing changes nothing.
void InstanceApi::SetConsoleURL(std::string url, std::string forced_url) {
  std::lock_guard lock(mu_);
  console_url_ = std::move(url);
  forced_console_url_ = std::move(forced_url);
}

// Builds figures from freshly seeded profiles, not from the collection, and takes no lock. For
// cx2-flex this gives bandwidth 0, cpu 2 and ram 4.
void InstanceApi::AddProfileCatalog(PlatformServices& platform) {
  for (const Json& profile : SeedInstanceProfiles()) {
    const std::string name = profile["name"];
    Json figures = {{"bandwidth", FigureNumber(profile["bandwidth"])},
                    {"cpu", FigureNumber(profile["vcpu_count"])},
                    {"freqency", 2400},
                    {"ram", FigureNumber(profile["memory"])}};
    platform.AddCatalogEntry({{"id", name},
                              {"name", name},
                              {"kind", "instance.profile"},
                              {"metadata", {{"other", {{"profile", {{"default_config", figures}}}}}}}});
  }
}

// One count for every kind of this family, skipping the IDs that stored resources have.
std::string InstanceApi::NewID(const std::string& kind) {
  // One counter, next_id_, is shared by every kind. For example, instance-1 may be followed by
  // nic-2 and action-3. IDs that api_ reports as used are skipped. All shown callers hold mu_
  // while calling it.
  std::string id;
  do id = kind + "-" + std::to_string(next_id_++);
  while (!api_.Unused(id));
  return id;
}

// Null unless the collection stores the instance. Otherwise operator[] returns its parts, creating
// an empty entry when none exists.
InstanceApi::Parts* InstanceApi::Live(const std::string& instance_id) {
  if (api_.Item(kInstances, instance_id).is_null()) return nullptr;
  return &parts_[instance_id];
}

// The returned handler checks the request refusal before taking mu_, answers 404 for an instance
// that is not stored, and then calls fn with mu_ held. So fn must not call RemoveInstance or
// AddInstance. The Parts reference stays valid for the whole call.
Handler InstanceApi::Within(const std::string& id_param, Fn fn) {
  return [this, id_param, fn](const LoggedRequest& req) -> Reply {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at(id_param);
    std::lock_guard lock(mu_);
    Parts* parts = Live(id);
    if (!parts) return NotFound("Instance " + id);
    return fn(req, id, *parts);
  };
}

// ---- Instances ----

void InstanceApi::InstanceRoutes() {
  // Erases any "id" so the server picks the ID. PendingRequests() decides how long the new
  // instance stays "pending".
  server_.Route("POST", kInstances, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json body;
    if (auto bad = ParseObject(req, body)) return *bad;
    body.erase("id");
    std::lock_guard lock(mu_);
    return MakeInstance(std::move(body), api_.PendingRequests());
  });
  // No lock is taken here because RemoveInstance locks mu_ itself.
  server_.Route("DELETE", kInstances + "/:id", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("id");
    if (!RemoveInstance(id)) return NotFound("Resource " + id);
    return NoContent(204);
  });
  // The subnet filters match an instance when any of its interfaces is in that subnet.
  server_.Route("GET", kInstances, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // Each filter that is given narrows the list further. For example, subnet.id=a together with
    // subnet.name=b keeps only instances that match both, possibly through different interfaces.
    std::vector<Json> items = api_.Items(kInstances);
    for (const std::string key : {"crn", "id", "name"}) {
      std::string want = req.QueryParam("network_interfaces.subnet." + key);
      // An absent query parameter applies no filter for that key.
      if (want.empty()) continue;
      std::erase_if(items, [&](const Json& instance) {
        for (const Json& nic : instance.value("network_interfaces", Json::array()))
          if (At(nic, "subnet." + key) == want) return false;
        return true;
      });
    }
    return api_.Page(req, "instances", std::move(items));
  });
  // Not wrapped in Within: ChangeInstance checks the refusal and takes the lock itself.
  server_.Route("PATCH", kInstances + "/:id", [this](const LoggedRequest& req) { return ChangeInstance(req); });
  // Answers with the keys set by AttachParts, or with whatever SetInitialization stored after
  // creation.
  server_.Route("GET", kInstances + "/:id/initialization",
                Within("id", [](const LoggedRequest&, const std::string&, Parts& parts) {
                  return JsonReply(200, parts.initialization);
                }));
  server_.Route(
      "POST", kInstances + "/:instance_id/actions",
      Within("instance_id", [this](const LoggedRequest& req, const std::string& id, Parts&) { return Act(req, id); }));
  server_.Route("POST", kInstances + "/:instance_id/console_access_token",
                Within("instance_id", [this](const LoggedRequest& req, const std::string& id, Parts&) {
                  Json body;
                  if (auto bad = ParseObject(req, body)) return *bad;
                  // A missing console_type reads as empty and is refused like any other value.
                  std::string type = At(body, "console_type");
                  if (type != "vnc" && type != "serial")
                    return RegionalApi::Error(400, "bad_console_type", "The console type must be vnc or serial");
                  std::string token = NewID("console-token");
                  const bool force = BodyFlag(body, "force", false);
                  // The address opens the console by itself: it carries the token.
                  std::string address =
                      "ws" + server_.BaseUrl().substr(4) + kInstances + "/" + id + "/console/" + token;
                  // Precedence, highest first: the forced URL, but only when "force" is true and
                  // that URL is set; then the configured URL; then the address built above.
                  if (!console_url_.empty()) address = console_url_;
                  if (force && !forced_console_url_.empty()) address = forced_console_url_;
                  return JsonReply(200, {{"access_token", token},
                                         {"console_type", type},
                                         {"created_at", kInstanceStamp},
                                         {"expires_at", "2024-01-02T03:06:05Z"},
                                         {"force", force},
                                         {"href", address}});
                }));
}

// The members a source template supplies; a template that does not exist is a bad request.
std::optional<Reply> InstanceApi::MergeTemplate(Json& body) const {
  // "source_template" is erased even when it names nothing, so it is never stored with an instance
  // or template.
  std::string template_id = At(body, "source_template.id");
  body.erase("source_template");
  if (template_id.empty()) return std::nullopt;
  Json source = api_.Item(kInstanceTemplates, template_id);
  if (source.is_null())
    return RegionalApi::Error(400, "bad_template", "Instance template " + template_id + " not found");
  // Members already in the body win, and only kTemplateKeys are copied. A template's "name" or
  // "source_template" never passes to the body.
  for (const auto& [key, value] : source.items())
    if (kTemplateKeys.contains(key) && !body.contains(key)) body[key] = value;
  return std::nullopt;
}

// The interfaces a body names, the primary first.
std::vector<Json> InstanceApi::Interfaces(const Json& body) {
  // When only "network_interfaces" is given, its first entry comes out front, and MakeInstance
  // then treats it as the primary interface.
  std::vector<Json> nics;
  if (body.contains("primary_network_interface")) nics.push_back(body["primary_network_interface"]);
  for (const Json& nic : body.value("network_interfaces", Json::array())) nics.push_back(nic);
  return nics;
}

// Checks run in this order: template, profile, zone, interfaces, references, volumes, then name.
// No state changes until all of them pass. `requests` is the number of requests for which the
// instance stays "pending".
Reply InstanceApi::MakeInstance(Json body, int requests) {
  if (auto bad = MergeTemplate(body)) return *bad;
  // Profiles are stored under their names, so profile.name is the item ID.
  Json profile = api_.Item(kInstanceProfiles, At(body, "profile.name"));
  if (profile.is_null()) return RegionalApi::Error(400, "bad_profile", "Unknown instance profile");
  const std::string zone = At(body, "zone.name");
  if (zone.empty()) return RegionalApi::Error(400, "missing_zone", "A zone is required");
  std::vector<Json> nics = Interfaces(body);
  if (nics.empty()) return RegionalApi::Error(400, "missing_interface", "A primary network interface is required");
  if (auto bad = BadReferences(body)) return *bad;
  if (auto bad = CheckVolumes(body, zone)) return *bad;
  // An "id" is present only on the AddInstance path, since the POST route erases it.
  const std::string id = body.contains("id") ? At(body, "id") : NewID("instance");
  const std::string name = At(body, "name").empty() ? id : At(body, "name");
  // Name clashes with another stored instance are refused here with 409.
  if (api_.Any(kInstances, [&](const Json& other) { return At(other, "name") == name; }))
    return RegionalApi::Error(409, "name_in_use", "An instance is named " + name);

  // The zone's region is the name up to its last '-'. For example, us-south-1 gives
  // regions/us-south. A zone without '-' is used whole, because rfind returns npos.
  Json record = Sizing(profile);
  record.update({{"id", id},
                 {"name", name},
                 {"resource_group", GroupOf(At(body, "resource_group.id"))},
                 {"startable", true},
                 {"status", requests > 0 ? "pending" : "running"},
                 {"status_reasons", Json::array()},
                 {"zone",
                  {{"href", api_.BaseUrl() + "/regions/" + zone.substr(0, zone.rfind('-')) + "/zones/" + zone},
                   {"name", zone}}}});
  // The VPC falls back to the primary interface's subnet, which is nics.front().
  Placements(body, nics.front(), record);
  // The record is stored before the interfaces are made, so it must be removed again if any of
  // their addresses fails.
  Json instance = api_.Seed(kInstances, std::move(record));
  // The interfaces' addresses come from their subnets; one that is not free refuses the
  // whole create.
  std::vector<Json> made;
  // Interface IDs run from id-nic0; index 0 is made the primary interface.
  for (size_t i = 0; i < nics.size(); i++) {
    Reply refused;
    Json nic = NewInterface(id, id + "-nic" + std::to_string(i), nics[i], i == 0, &refused);
    if (nic.is_null()) {
      // Releases the addresses already reserved and removes the record. parts_ holds no entry for
      // this instance yet.
      for (const Json& done : made) ReleaseHeld(api_, At(done, "id"));
      api_.Remove(kInstances, id);
      return refused;
    }
    made.push_back(std::move(nic));
  }
  AttachParts(instance, body, std::move(made), profile);
  // Sets the status to "running" after `requests` further requests. With 0, the record is already
  // "running".
  api_.ChangeAfterRequests(kInstances, id, "status", "running", requests);
  // Read back after AttachParts so the reply carries the references that Refresh copied in.
  return JsonReply(201, api_.Item(kInstances, id));
}

// Why the references of an instance or template body do not hold, when they do not:
// those of a machine, and the placement target.
std::optional<Reply> InstanceApi::BadReferences(const Json& body) const {
  if (auto bad = BadMachineReferences(api_, body)) return bad;
  return BadPlacement(body);
}

// An empty ID or the default group gives the default group's reference. Any other ID also gets a
// "name" equal to the ID, for example "rg-7".
Json InstanceApi::GroupOf(const std::string& id) const {
  if (id.empty() || id == kDefaultGroupID) return api_.GroupReference("");
  Json ref = api_.GroupReference(id);
  ref["name"] = id;
  return ref;
}

// The image, the VPC (the primary subnet's when the body names none) and the placement.
void InstanceApi::Placements(const Json& body, const Json& primary, Json& record) const {
  if (std::string image = At(body, "image.id"); !image.empty())
    record["image"] = Reference(api_.Item("/v1/images", image));
  std::string vpc = At(body, "vpc.id");
  // When the body names no VPC, the primary interface's subnet lookup supplies one.
  if (vpc.empty()) vpc = At(api_.Item("/v1/subnets", At(primary, "subnet.id")), "vpc.id");
  if (!vpc.empty()) {
    Json stored = api_.Item("/v1/vpcs", vpc);
    // A VPC that is not stored is still shown, as a bare {"id": ...}.
    record["vpc"] = stored.is_null() ? Json{{"id", vpc}} : Reference(stored);
  }
  // BadReferences has already refused an unknown target on the create path, so this reference is
  // normally found.
  if (body.contains("placement_target")) record["placement_target"] = PlacementTarget(At(body, "placement_target.id"));
}

// A placement target typed by the collection that holds its ID; null for an unknown ID.
Json InstanceApi::PlacementTarget(const std::string& id) const {
  // The first collection holding the ID decides the type: dedicated host, then group, then
  // placement group.
  static const std::pair<const char*, const char*> kKinds[] = {{"/v1/dedicated_hosts", "dedicated_host"},
                                                               {"/v1/dedicated_host/groups", "dedicated_host_group"},
                                                               {"/v1/placement_groups", "placement_group"}};
  for (const auto& [collection, type] : kKinds) {
    Json stored = api_.Item(collection, id);
    if (stored.is_null()) continue;
    Json ref = Reference(stored);
    ref["resource_type"] = type;
    return ref;
  }
  return nullptr;
}

// Passes when no target is named, or when the named one resolves in any of the three collections.
std::optional<Reply> InstanceApi::BadPlacement(const Json& body) const {
  if (!body.contains("placement_target") || !PlacementTarget(At(body, "placement_target.id")).is_null())
    return std::nullopt;
  return RegionalApi::Error(400, "bad_placement_target",
                            "Placement target " + At(body, "placement_target.id") + " not found");
}

// The interfaces, the attachments (a boot volume of the image when the body names none),
// the disks of the profile and the keys of a new instance.
void InstanceApi::AttachParts(const Json& instance, const Json& body, std::vector<Json> nics, const Json& profile) {
  // The assignment resets any earlier entry for this ID, including an initialization set before
  // the instance existed.
  const std::string id = instance["id"];
  Parts& parts = parts_[id] = Parts{};
  parts.nics = std::move(nics);
  // Without a boot attachment, an image in the body makes one: a new volume from the image, with
  // capacity minimum_provisioned_size or else 100, and carrying the image's operating system when
  // the image has one.
  Json boot = body.value("boot_volume_attachment", Json(nullptr));
  if (boot.is_null() && body.contains("image")) {
    Json image = api_.Item("/v1/images", At(body, "image.id"));
    Json volume = {{"capacity", image.value("minimum_provisioned_size", 100)},
                   {"profile", {{"name", "general-purpose"}}},
                   {"source_image", Reference(image)}};
    if (image.contains("operating_system")) volume["operating_system"] = image["operating_system"];
    boot = {{"volume", volume}};
  }
  // Attachment IDs are id-boot for the boot volume, then id-att1, id-att2 and so on for data
  // volumes in body order.
  if (!boot.is_null()) parts.attachments.push_back(NewAttachment(instance, id + "-boot", boot, true));
  int data = 0;
  for (const Json& proto : body.value("volume_attachments", Json::array()))
    parts.attachments.push_back(NewAttachment(instance, id + "-att" + std::to_string(++data), proto, false));
  parts.disks = ProfileDisks(profile, api_.BaseUrl(), id);
  Json keys = Json::array();
  // Keys are looked up by ID in /v1/keys, and their stored records are copied into the
  // initialization.
  for (const Json& key : body.value("keys", Json::array())) keys.push_back(api_.Item("/v1/keys", At(key, "id")));
  parts.initialization = {{"keys", keys}};
  Refresh(id);
}

// What goes with a deleted instance: its interfaces' addresses and floating IP bindings,
// the volumes that are to be deleted with it; its other volumes are detached.
void InstanceApi::DeleteInstance(const std::string& id) {
  // Expects mu_ held. Floating IPs lose their target, and interface addresses are released. Each
  // attachment's volume is then removed or unlinked, according to its delete flag. The record and
  // its parts go last.
  Parts& parts = parts_[id];
  for (const Json& nic : parts.nics) {
    for (const Json& fip : nic["floating_ips"])
      api_.Update(kFloatingIPs, At(fip, "id"), [](Json& stored) { stored.erase("target"); });
    ReleaseHeld(api_, At(nic, "id"));
  }
  for (const Json& a : parts.attachments) {
    if (a.value("delete_volume_on_instance_delete", false))
      api_.Remove(kVolumes, At(a, "volume.id"));
    else
      UnlinkAttachment(api_, At(a, "volume.id"), At(a, "id"));
  }
  api_.Remove(kInstances, id);
  parts_.erase(id);
}

// Copies the references of what hangs off an instance into it.
void InstanceApi::Refresh(const std::string& instance_id) {
  // Rebuilds all five members from parts_, so any change to an interface, attachment or disk must
  // be followed by a call here to show on the instance.
  const Parts& parts = parts_[instance_id];
  Json nics = Json::array();
  Json primary = nullptr;
  for (const Json& nic : parts.nics) {
    Json ref = {{"floating_ips", nic["floating_ips"]},
                {"href", nic["href"]},
                {"id", nic["id"]},
                {"name", nic["name"]},
                {"primary_ipv4_address", nic["primary_ipv4_address"]},
                {"resource_type", "network_interface"},
                {"subnet", nic["subnet"]}};
    // Only the interface typed "primary" becomes primary_network_interface; it stays null when
    // there is none.
    if (nic["type"] == "primary") primary = ref;
    nics.push_back(std::move(ref));
  }
  Json attachments = Json::array();
  Json boot = nullptr;
  for (const Json& a : parts.attachments) {
    Json ref = {
        {"device", a["device"]}, {"href", a["href"]}, {"id", a["id"]}, {"name", a["name"]}, {"volume", a["volume"]}};
    if (a["type"] == "boot") boot = ref;
    attachments.push_back(std::move(ref));
  }
  api_.Update(kInstances, instance_id, [&](Json& instance) {
    instance["boot_volume_attachment"] = boot;
    instance["disks"] = parts.disks;
    instance["network_interfaces"] = nics;
    instance["primary_network_interface"] = primary;
    instance["volume_attachments"] = attachments;
  });
}

// Name, profile and placement changes are all checked before anything is written. The changes are
// then applied in one Update, so a refusal leaves the instance unchanged.
Reply InstanceApi::ChangeInstance(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  std::lock_guard lock(mu_);
  if (!Live(id)) return NotFound("Instance " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  Json change = Json::object();
  if (patch.contains("name")) {
    // The instance itself is skipped, so renaming an instance to its own name passes.
    for (const Json& other : api_.Items(kInstances))
      if (At(other, "name") == At(patch, "name") && At(other, "id") != id)
        return RegionalApi::Error(400, "name_in_use", "An instance is named " + At(patch, "name"));
    change["name"] = patch["name"];
  }
  if (patch.contains("profile")) {
    Json profile = api_.Item(kInstanceProfiles, At(patch, "profile.name"));
    if (profile.is_null()) return RegionalApi::Error(400, "bad_profile", "Unknown instance profile");
    // Resizing is for a stopped instance only.
    if (At(api_.Item(kInstances, id), "status") != "stopped")
      return RegionalApi::Error(400, "bad_state", "The instance must be stopped to change its profile");
    // The new profile's sizing replaces memory, vcpu and profile, plus bandwidth or gpu when that
    // profile has them.
    change.update(Sizing(profile));
  }
  if (auto bad = BadPlacement(patch)) return *bad;
  if (patch.contains("placement_target"))
    change["placement_target"] = PlacementTarget(At(patch, "placement_target.id"));
  return JsonReply(200, api_.Update(kInstances, id, [&](Json& stored) { stored.update(change); }));
}

// An action passes through a status of its own to the one it ends in.
Reply InstanceApi::Act(const LoggedRequest& req, const std::string& instance_id) {
  // Each action sets its transitional status at once and its final one after PendingRequests()
  // more requests. For example, "stop" gives "stopping", then "stopped".
  static const std::map<std::string, std::pair<std::string, std::string>> kSteps = {
      {"reboot", {"restarting", "running"}},
      {"reset", {"restarting", "running"}},
      {"start", {"starting", "running"}},
      {"stop", {"stopping", "stopped"}}};
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  const std::string type = At(body, "type");
  auto step = kSteps.find(type);
  // The current status is not checked, so any known action is accepted in any state.
  if (step == kSteps.end()) return RegionalApi::Error(400, "bad_action", "Unknown action " + type);
  api_.Update(kInstances, instance_id, [&](Json& stored) { stored["status"] = step->second.first; });
  api_.ChangeAfterRequests(kInstances, instance_id, "status", step->second.second, api_.PendingRequests());
  std::string id = NewID("action");
  return JsonReply(201, {{"created_at", kInstanceStamp},
                         {"force", BodyFlag(body, "force", false)},
                         {"href", api_.BaseUrl() + "/instances/" + instance_id + "/actions/" + id},
                         {"id", id},
                         {"status", "pending"},
                         {"type", type}});
}

// ---- Network interfaces and their floating IPs ----

// An interface whose address is reserved in its subnet: the one the prototype names, or
// the subnet's next free one. Null, with the refusal in `refused`, when the address is
// not to be had.
Json InstanceApi::NewInterface(const std::string& instance_id, const std::string& id, const Json& proto, bool primary,
                               Reply* refused) {
  // The interface's href and name also serve as the target recorded on its reserved IP and its
  // security groups.
  const std::string href = api_.BaseUrl() + "/instances/" + instance_id + "/network_interfaces/" + id;
  const std::string name = At(proto, "name").empty() ? id : At(proto, "name");
  // An explicit address may come as primary_ipv4_address or as primary_ip.address. With neither
  // given, ReserveAddress picks the subnet's next free address.
  std::string address = At(proto, "primary_ipv4_address");
  if (address.empty()) address = At(proto, "primary_ip.address");
  Json ip;
  if (auto bad = ReserveAddress(
          api_,
          {.subnet_id = At(proto, "subnet.id"),
           .address = address,
           .target = {{"href", href}, {"id", id}, {"name", name}, {"resource_type", "network_interface"}}},
          ip)) {
    *refused = *bad;
    return nullptr;
  }
  Json groups = Json::array();
  for (const Json& group : proto.value("security_groups", Json::array()))
    groups.push_back(Reference(api_.Item("/v1/security_groups", At(group, "id"))));
  Json subnet = Reference(api_.Item("/v1/subnets", At(proto, "subnet.id")));
  // Records the interface, with its address and subnet, on each of its security groups.
  HoldSecurityGroups(api_, groups,
                     {{"href", href},
                      {"id", id},
                      {"name", name},
                      {"primary_ip", ReservedIPReference(ip)},
                      {"resource_type", "network_interface"},
                      {"subnet", subnet}});
  return {{"allow_ip_spoofing", BodyFlag(proto, "allow_ip_spoofing", false)},
          {"created_at", kInstanceStamp},
          {"floating_ips", Json::array()},
          {"href", href},
          {"id", id},
          {"ips", Json::array()},
          {"name", name},
          {"port_speed", 1000},
          {"primary_ip", ReservedIPReference(ip)},
          {"primary_ipv4_address", ip["address"]},
          {"resource_type", "network_interface"},
          {"security_groups", groups},
          {"status", "available"},
          {"subnet", subnet},
          {"type", primary ? "primary" : "secondary"}};
}

// The interface `nic_id` of a live instance, or null.
Json InstanceApi::InterfaceNamed(const std::string& nic_id) const {
  // Only interfaces of instances still stored count. A floating IP bound to an interface found
  // nowhere is treated as free.
  for (const auto& [instance_id, parts] : parts_) {
    auto it = FindByID(parts.nics, nic_id);
    if (it != parts.nics.end() && !api_.Item(kInstances, instance_id).is_null()) return *it;
  }
  return nullptr;
}

void InstanceApi::NetworkInterfaceRoutes() {
  const std::string base = kInstances + "/:instance_id/network_interfaces";
  server_.Route("GET", base, Within("instance_id", [](const LoggedRequest&, const std::string&, Parts& parts) {
                  return JsonReply(200, {{"network_interfaces", parts.nics}});
                }));
  // A new interface lies in a subnet of the instance's zone and VPC and takes a name that
  // no other interface of the instance has.
  server_.Route("POST", base,
                Within("instance_id", [this](const LoggedRequest& req, const std::string& id, Parts& parts) {
                  Json body;
                  if (auto bad = ParseObject(req, body)) return *bad;
                  Json instance = api_.Item(kInstances, id);
                  // Wraps the new interface as the primary of a body carrying the instance's zone
                  // and VPC, so the reference checks used for creation apply to it.
                  Json in = {{"zone", instance.value("zone", Json::object())},
                             {"vpc", {{"id", At(instance, "vpc.id")}}},
                             {"primary_network_interface", body}};
                  // An instance without a VPC contributes none, so the check does not look for an
                  // empty VPC ID.
                  if (At(instance, "vpc.id").empty()) in.erase("vpc");
                  if (auto bad = BadReferences(in)) return *bad;
                  if (NameUsed(parts.nics, At(body, "name"), "", ""))
                    return NameTaken("network interface of instance " + id, At(body, "name"));
                  Reply refused;
                  // Interfaces added later get IDs from the shared counter (nic-N), not the
                  // id-nicN form used at creation. They are always secondary.
                  Json nic = NewInterface(id, NewID("nic"), body, false, &refused);
                  if (nic.is_null()) return refused;
                  parts.nics.push_back(std::move(nic));
                  Refresh(id);
                  return JsonReply(201, parts.nics.back());
                }));
  // Shared by GET, PATCH and DELETE. GET changes nothing but still calls Refresh before replying.
  auto item = [this](const LoggedRequest& req, const std::string& id, Parts& parts) -> Reply {
    const std::string& nic_id = req.params.at("id");
    auto it = FindByID(parts.nics, nic_id);
    if (it == parts.nics.end()) return NotFound("Network interface " + nic_id);
    if (req.method == "DELETE") {
      // Refused with 403, so an instance keeps its primary interface.
      if (At(*it, "type") == "primary")
        return RegionalApi::Error(403, "primary_interface", "The primary network interface cannot be deleted");
      for (const Json& fip : (*it)["floating_ips"])
        api_.Update(kFloatingIPs, At(fip, "id"), [](Json& stored) { stored.erase("target"); });
      ReleaseHeld(api_, nic_id);
      // `it` is not read after erase: the DELETE branch replies 204 without a body.
      parts.nics.erase(it);
    } else if (req.method == "PATCH") {
      Json patch;
      if (auto bad = ParseObject(req, patch)) return *bad;
      // The interface itself is excluded from the name check, so keeping the same name passes.
      if (NameUsed(parts.nics, At(patch, "name"), "", "", nic_id))
        return NameTaken("network interface of instance " + id, At(patch, "name"));
      if (patch.contains("name")) (*it)["name"] = patch["name"];
      (*it)["allow_ip_spoofing"] = BodyFlag(patch, "allow_ip_spoofing", (*it)["allow_ip_spoofing"].get<bool>());
    }
    Refresh(id);
    return req.method == "DELETE" ? NoContent(204) : JsonReply(200, *it);
  };
  for (const char* method : {"GET", "PATCH", "DELETE"})
    server_.Route(method, base + "/:id", Within("instance_id", item));
}

// A floating IP is bound to one interface at a time; one whose interface is gone is free.
void InstanceApi::FloatingIPRoutes() {
  // The wrapper finds the interface and calls Refresh after every handler, so binding changes also
  // show on the instance's interface references.
  const std::string base = kInstances + "/:instance_id/network_interfaces/:network_interface_id/floating_ips";
  auto on_nic = [this](std::function<Reply(const LoggedRequest&, Json&)> fn) {
    return Within("instance_id", [this, fn](const LoggedRequest& req, const std::string& id, Parts& parts) -> Reply {
      const std::string& nic_id = req.params.at("network_interface_id");
      auto nic = FindByID(parts.nics, nic_id);
      if (nic == parts.nics.end()) return NotFound("Network interface " + nic_id);
      Reply reply = fn(req, *nic);
      Refresh(id);
      return reply;
    });
  };
  server_.Route("GET", base, on_nic([this](const LoggedRequest&, Json& nic) {
                  Json fips = Json::array();
                  // The interface keeps only references, so full records are read from the
                  // floating IP collection.
                  for (const Json& ref : nic["floating_ips"]) fips.push_back(api_.Item(kFloatingIPs, At(ref, "id")));
                  return JsonReply(200, {{"floating_ips", fips}});
                }));
  server_.Route("PUT", base + "/:id", on_nic([this](const LoggedRequest& req, Json& nic) {
                  const std::string& fip_id = req.params.at("id");
                  if (!req.body.empty()) return RegionalApi::Error(400, "bad_body", "A binding takes no body");
                  Json fip = api_.Item(kFloatingIPs, fip_id);
                  if (fip.is_null()) return NotFound("Floating IP " + fip_id);
                  std::string bound_to = At(fip, "target.id");
                  // Binding a floating IP already bound to a live interface, other than this one,
                  // is refused. Rebinding to the same interface passes.
                  if (!bound_to.empty() && bound_to != At(nic, "id") && !InterfaceNamed(bound_to).is_null())
                    return RegionalApi::Error(400, "floating_ip_in_use", "The floating IP is bound to " + bound_to);
                  // The floating IP's target is this interface, extended with its primary address.
                  fip = api_.Update(kFloatingIPs, fip_id, [&](Json& stored) {
                    stored["target"] = Reference(nic);
                    stored["target"]["primary_ipv4_address"] = nic["primary_ipv4_address"];
                  });
                  // A repeated PUT does not add a second reference to the interface.
                  if (FindByID(nic["floating_ips"], fip_id) == nic["floating_ips"].end()) {
                    Json ref = Reference(fip);
                    ref["address"] = fip.value("address", "");
                    nic["floating_ips"].push_back(ref);
                  }
                  return JsonReply(201, fip);
                }));
  // GET and DELETE act only on floating IPs listed on this interface. DELETE drops the reference
  // and clears the target.
  auto item = on_nic([this](const LoggedRequest& req, Json& nic) {
    const std::string& fip_id = req.params.at("id");
    auto ref = FindByID(nic["floating_ips"], fip_id);
    if (ref == nic["floating_ips"].end()) return NotFound("Floating IP " + fip_id + " of this interface");
    if (req.method == "GET") return JsonReply(200, api_.Item(kFloatingIPs, fip_id));
    nic["floating_ips"].erase(ref);
    api_.Update(kFloatingIPs, fip_id, [](Json& stored) { stored.erase("target"); });
    return NoContent(204);
  });
  for (const char* method : {"GET", "DELETE"}) server_.Route(method, base + "/:id", item);
}

// ---- Volume attachments ----

// A volume is attached while its record lists an attachment, whoever made it.
bool InstanceApi::VolumeAttached(const std::string& volume_id) const {
  // Checks the volume's own record, so attachments made through the storage API count as well.
  return !api_.Item(kVolumes, volume_id).value("volume_attachments", Json::array()).empty();
}

// Why the volume of an attachment body cannot be attached to an instance in `zone`, when
// it cannot.
std::optional<Reply> InstanceApi::VolumeRefused(const Json& proto, const std::string& zone, int missing_status) const {
  // With no volume ID the attachment describes a new volume, which needs only a profile name.
  // `missing_status` is 400 on create and 404 on the attachment POST.
  std::string volume_id = At(proto, "volume.id");
  if (volume_id.empty()) {
    if (At(proto, "volume.profile.name").empty())
      return RegionalApi::Error(400, "bad_volume", "A new volume needs a profile");
    return std::nullopt;
  }
  Json volume = api_.Item(kVolumes, volume_id);
  if (volume.is_null()) return RegionalApi::Error(missing_status, "not_found", "Volume " + volume_id + " not found");
  if (VolumeAttached(volume_id))
    return RegionalApi::Error(400, "volume_in_use", "Volume " + volume_id + " is attached to an instance");
  // The zones are compared only when both are known.
  if (std::string in = At(volume, "zone.name"); !in.empty() && !zone.empty() && in != zone)
    return RegionalApi::Error(400, "zone_mismatch", "Volume " + volume_id + " is in zone " + in + ", not " + zone);
  return std::nullopt;
}

std::optional<Reply> InstanceApi::CheckVolumes(const Json& body, const std::string& zone) const {
  // The boot attachment is checked after the data attachments. Naming one volume twice across them
  // is refused.
  std::vector<Json> protos = body.value("volume_attachments", Json::array());
  if (body.contains("boot_volume_attachment")) protos.push_back(body["boot_volume_attachment"]);
  std::set<std::string> seen;
  for (const Json& proto : protos) {
    if (auto refused = VolumeRefused(proto, zone, 400)) return refused;
    std::string volume_id = At(proto, "volume.id");
    if (!volume_id.empty() && !seen.insert(volume_id).second)
      return RegionalApi::Error(400, "volume_in_use", "Volume " + volume_id + " is attached twice");
  }
  return std::nullopt;
}

// An existing volume, or a new one in the instance's zone and resource group made from
// the attachment's description, which the volume list and the search service find as
// they find any other.
Json InstanceApi::AttachedVolume(const Json& volume, const Json& instance) {
  // An existing volume is returned as stored. VolumeRefused has already made sure it exists.
  if (std::string id = At(volume, "id"); !id.empty()) return api_.Item(kVolumes, id);
  std::string id = NewID("volume");
  Json made = volume;
  made["id"] = id;
  made["capacity"] = BodyWhole(volume, "capacity", 100);
  made["name"] = At(volume, "name").empty() ? id : At(volume, "name");
  made["zone"] = {{"name", At(instance, "zone.name")}};
  if (instance.contains("resource_group")) made["resource_group"] = instance["resource_group"];
  // A href, crn, creation time or attachment list in the request is not kept on the new volume.
  for (const char* key : {"href", "crn", "created_at", "volume_attachments"}) made.erase(key);
  made = api_.Seed(kVolumes, CompleteVolume(api_, std::move(made)));
  api_.Index(made);
  return made;
}

// A boot volume goes with its instance unless the body says otherwise; a data volume
// stays. The volume lists the attachment.
Json InstanceApi::NewAttachment(const Json& instance, const std::string& id, const Json& proto, bool boot) {
  const std::string instance_id = instance["id"];
  Json volume = AttachedVolume(proto.value("volume", Json::object()), instance);
  // The attachment's volume reference carries no resource_type.
  Json ref = Reference(volume);
  ref.erase("resource_type");
  Json attachment = {{"created_at", kInstanceStamp},
                     {"delete_volume_on_instance_delete", BodyFlag(proto, "delete_volume_on_instance_delete", boot)},
                     {"device", {{"id", id + "-device"}}},
                     {"href", api_.BaseUrl() + "/instances/" + instance_id + "/volume_attachments/" + id},
                     {"id", id},
                     {"name", At(proto, "name").empty() ? id : At(proto, "name")},
                     {"status", "attached"},
                     {"type", boot ? "boot" : "data"},
                     {"volume", ref}};
  // The copy recorded on the volume points back to the instance. After LinkAttachment,
  // VolumeAttached reports the volume as attached.
  Json listed = {{"delete_volume_on_instance_delete", attachment["delete_volume_on_instance_delete"]},
                 {"device", attachment["device"]},
                 {"href", attachment["href"]},
                 {"id", id},
                 {"instance", Reference(instance)},
                 {"name", attachment["name"]},
                 {"type", attachment["type"]}};
  LinkAttachment(api_, volume["id"], listed);
  return attachment;
}

void InstanceApi::AttachmentRoutes() {
  const std::string base = kInstances + "/:instance_id/volume_attachments";
  server_.Route("GET", base, Within("instance_id", [](const LoggedRequest&, const std::string&, Parts& parts) {
                  return JsonReply(200, {{"volume_attachments", parts.attachments}});
                }));
  server_.Route("POST", base,
                Within("instance_id", [this](const LoggedRequest& req, const std::string& id, Parts& parts) {
                  Json body;
                  if (auto bad = ParseObject(req, body)) return *bad;
                  Json instance = api_.Item(kInstances, id);
                  // A missing volume here gives 404, where a create gives 400.
                  if (auto refused = VolumeRefused(body, At(instance, "zone.name"), 404)) return *refused;
                  if (NameUsed(parts.attachments, At(body, "name"), "", ""))
                    return NameTaken("volume attachment of instance " + id, At(body, "name"));
                  parts.attachments.push_back(NewAttachment(instance, NewID("attachment"), body, false));
                  Refresh(id);
                  return JsonReply(201, parts.attachments.back());
                }));
  // Shared by GET, PATCH and DELETE. DELETE unlinks the volume from its record and replies 202.
  auto item = [this](const LoggedRequest& req, const std::string& id, Parts& parts) -> Reply {
    const std::string& attachment_id = req.params.at("id");
    auto it = FindByID(parts.attachments, attachment_id);
    if (it == parts.attachments.end()) return NotFound("Volume attachment " + attachment_id);
    if (req.method == "DELETE") {
      UnlinkAttachment(api_, At(*it, "volume.id"), attachment_id);
      parts.attachments.erase(it);
    } else if (req.method == "PATCH") {
      Json patch;
      if (auto bad = ParseObject(req, patch)) return *bad;
      // The attachment itself is excluded from the name check. The delete flag keeps its current
      // value when the patch omits it.
      if (NameUsed(parts.attachments, At(patch, "name"), "", "", attachment_id))
        return NameTaken("volume attachment of instance " + id, At(patch, "name"));
      if (patch.contains("name")) (*it)["name"] = patch["name"];
      (*it)["delete_volume_on_instance_delete"] =
          BodyFlag(patch, "delete_volume_on_instance_delete", (*it)["delete_volume_on_instance_delete"].get<bool>());
    }
    Refresh(id);
    return req.method == "DELETE" ? NoContent(202) : JsonReply(200, *it);
  };
  for (const char* method : {"GET", "PATCH", "DELETE"})
    server_.Route(method, base + "/:id", Within("instance_id", item));
}

// ---- Disks, profiles and templates ----

void InstanceApi::DiskRoutes() {
  // The optional "name" query keeps only the disk with that exact name.
  const std::string base = kInstances + "/:instance_id/disks";
  server_.Route("GET", base, Within("instance_id", [](const LoggedRequest& req, const std::string&, Parts& parts) {
                  Json disks = Json::array();
                  for (const Json& disk : parts.disks)
                    if (req.QueryParam("name").empty() || At(disk, "name") == req.QueryParam("name"))
                      disks.push_back(disk);
                  return JsonReply(200, {{"disks", disks}});
                }));
  // Only a disk's name can change. Refresh runs only after a PATCH, so a GET leaves the instance
  // record untouched.
  auto item = [this](const LoggedRequest& req, const std::string& id, Parts& parts) -> Reply {
    const std::string& disk_id = req.params.at("id");
    auto it = FindByID(parts.disks, disk_id);
    if (it == parts.disks.end()) return NotFound("Instance disk " + disk_id);
    if (req.method == "PATCH") {
      Json patch;
      if (auto bad = ParseObject(req, patch)) return *bad;
      if (patch.contains("name")) (*it)["name"] = patch["name"];
      Refresh(id);
    }
    return JsonReply(200, *it);
  };
  for (const char* method : {"GET", "PATCH"}) server_.Route(method, base + "/:id", Within("instance_id", item));
}

// Profiles are named by their name; the API offers no way to change them.
void InstanceApi::ProfileRoutes() {
  // Lists the stored profiles, paged under "profiles".
  server_.Route("GET", kInstanceProfiles, [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    return api_.Page(req, "profiles", api_.Items(kInstanceProfiles));
  });
  server_.Route("GET", kInstanceProfiles + "/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Json profile = api_.Item(kInstanceProfiles, req.params.at("name"));
    if (profile.is_null()) return NotFound("Instance profile " + req.params.at("name"));
    return JsonReply(200, profile);
  });
}

// Only creation is routed here. Other template requests go to the collection registered in the
// constructor.
void InstanceApi::TemplateRoutes() {
  server_.Route("POST", kInstanceTemplates, [this](const LoggedRequest& req) { return CreateTemplate(req); });
}

// A template names its resource group by reference; a dry run stores nothing.
Reply InstanceApi::CreateTemplate(const LoggedRequest& req) {
  // Server-set members are dropped, and a source template is merged first, so templates can be
  // built from templates. Volumes must exist, but they are not checked for being attached. A
  // missing name gets one from NewName. A duplicate name gives 400. With dry_run=true the body is
  // returned without being stored.
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
  std::lock_guard lock(mu_);
  if (auto bad = MergeTemplate(body)) return *bad;
  if (api_.Item(kInstanceProfiles, At(body, "profile.name")).is_null())
    return RegionalApi::Error(400, "bad_profile", "Unknown instance profile");
  if (auto bad = BadReferences(body)) return *bad;
  for (const Json& attachment : body.value("volume_attachments", Json::array()))
    if (std::string volume = At(attachment, "volume.id"); !volume.empty() && api_.Item(kVolumes, volume).is_null())
      return RegionalApi::Error(400, "bad_volume", "Volume " + volume + " not found");
  std::string name =
      At(body, "name").empty() ? api_.NewName("template-", api_.Items(kInstanceTemplates)) : At(body, "name");
  for (const Json& other : api_.Items(kInstanceTemplates))
    if (At(other, "name") == name) return RegionalApi::Error(400, "name_in_use", "A template is named " + name);
  body["name"] = name;
  body["resource_group"] = GroupOf(At(body, "resource_group.id"));
  if (req.QueryParam("dry_run") == "true") return JsonReply(201, body);
  return JsonReply(201, api_.Seed(kInstanceTemplates, std::move(body)));
}

}  // namespace qv::fake

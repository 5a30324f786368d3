/*
 * Serves the storage families of the fake regional API: volumes, snapshots, backup policies with
 * their plans, and file shares with their targets. Records live in RegionalApi collections keyed
 * by path, and a child collection's path is its parent's path, the parent's ID and a segment, such
 * as "/v1/shares/ID/targets". The constructor registers the generic collections and then the
 * specific routes on FakeServer. Every create, patch or delete of a child ends in SyncReferences,
 * which rewrites the parent's list of references from the child collection. Volume profiles sit in
 * volume_profiles_ under mu_, but create and update check capacity and IOPS against the fixed
 * kVolumeBounds table.
 */
#include "fake/storage_api.hpp"

#include "fake/image_api.hpp"
#include "fake/refusals.hpp"

#include <algorithm>

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// RegionalApi collection paths; ParentRoutes and SyncReferences build the child collections by
// appending "/ID/plans" to the policies' path or "/ID/targets" to the shares' path.
constexpr const char* kVolumePath = "/v1/volumes";
constexpr const char* kSnapshots = "/v1/snapshots";
constexpr const char* kPolicies = "/v1/backup_policies";
constexpr const char* kShares = "/v1/shares";

// What a volume profile allows: tiered profiles give IOPS by capacity, "custom" takes
// them from the volume.
struct VolumeBounds {
  const char* name;
  int64_t iops_per_gb;  // 0: custom
  // The largest capacity, in GB, that FitProfile accepts for the profile; the smallest is
  // kMinCapacity for every profile.
  int64_t max_capacity;
};
// Looked up by name in FindBounds. At each tiered profile's largest capacity the IOPS reach
// kMaxIops exactly: 16000 × 3, 9600 × 5 and 4800 × 10 all give 48000.
constexpr VolumeBounds kVolumeBounds[] = {
    {"general-purpose", 3, 16000}, {"5iops-tier", 5, 9600}, {"10iops-tier", 10, 4800}, {"custom", 0, 16000}};
constexpr int64_t kMinCapacity = 10;
constexpr int64_t kMinIops = 100;
// Caps the IOPS derived for a tiered profile, and is the top of the range a custom volume may ask
// for.
constexpr int64_t kMaxIops = 48000;

// Linear search over kVolumeBounds. A name that is not in the table gives nullptr, which
// FitProfile turns into a 400 and CompleteVolume into no IOPS recomputation.
const VolumeBounds* FindBounds(const std::string& name) {
  for (const VolumeBounds& b : kVolumeBounds)
    if (name == b.name) return &b;
  return nullptr;
}

// Inclusive on both ends. A missing, null, floating-point or string value is never in range, so a
// volume without an integer capacity fails the capacity check.
bool InRange(const Json& v, int64_t low, int64_t high) {
  return v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high;
}

// The refusal of a volume whose profile does not allow its capacity or IOPS; sets the
// IOPS of a tiered profile. `iops_given`: the request named IOPS.
std::optional<Reply> FitProfile(Json& volume, bool iops_given) {
  // The profile's name is read from the body being checked, which CreateVolume and UpdateVolume
  // have already made sure holds a profile object.
  const std::string profile = At(volume, "profile.name");
  const VolumeBounds* b = FindBounds(profile);
  if (!b) return RegionalApi::Error(400, "volume_profile_not_found", "Volume profile " + profile + " not found");
  if (!InRange(volume["capacity"], kMinCapacity, b->max_capacity))
    return RegionalApi::Error(400, "volume_capacity_out_of_range",
                              "The capacity of a " + profile + " volume must be between " +
                                  std::to_string(kMinCapacity) + " and " + std::to_string(b->max_capacity) + " GB");
  // Custom profile: the request's own IOPS must lie in 100..48000 and are kept as given.
  if (b->iops_per_gb == 0) {
    if (!InRange(volume["iops"], kMinIops, kMaxIops))
      return RegionalApi::Error(400, "volume_iops_out_of_range",
                                "The IOPS of a custom volume must be between " + std::to_string(kMinIops) + " and " +
                                    std::to_string(kMaxIops));
    return std::nullopt;
  }
  // A tiered profile refuses IOPS the request names. UpdateVolume passes only whether the patch
  // names them, so IOPS already stored on the volume do not trigger this.
  if (iops_given) return RegionalApi::Error(400, "volume_iops_not_allowed", "Only a custom volume takes IOPS");
  // A 100 GB general-purpose volume gets 300 IOPS, and a 2000 GB 10iops-tier volume gets 20000.
  volume["iops"] = std::min(volume["capacity"].get<int64_t>() * b->iops_per_gb, kMaxIops);
  return std::nullopt;
}

// The region of a zone name: "us-south-1" is in "us-south".
std::string RegionOf(const std::string& zone) { return zone.substr(0, zone.rfind('-')); }

// The zone reference that volumes and shares show, with its href under the zone's region.
Json StorageZone(const RegionalApi& api, const std::string& zone) {
  return {{"href", api.BaseUrl() + "/regions/" + RegionOf(zone) + "/zones/" + zone}, {"name", zone}};
}

}  // namespace

// The given profile and zone are replaced by references that carry only href and name. A
// resource_group is kept only when it is an object with a non-empty href. The emplace calls add
// keys only when missing, so a given capacity or status stays. Any given IOPS of a tiered profile
// are overwritten from the capacity, while a custom volume keeps its own.
Json CompleteVolume(const RegionalApi& api, Json volume) {
  std::string profile = volume.contains("profile") ? At(volume, "profile.name") : "general-purpose";
  volume["profile"] = {{"href", api.BaseUrl() + "/volume/profiles/" + profile}, {"name", profile}};
  volume["zone"] = StorageZone(api, volume.contains("zone") ? At(volume, "zone.name") : "us-south-1");
  if (!volume.contains("resource_group") || !volume["resource_group"].is_object() ||
      volume["resource_group"].value("href", "").empty())
    volume["resource_group"] = api.GroupReference(At(volume, "resource_group.id"));
  volume.emplace("capacity", 100);
  // The encryption depends only on whether the volume names an encryption_key, and only when it
  // names no encryption itself.
  volume.emplace("encryption", volume.contains("encryption_key") ? "user_managed" : "provider_managed");
  volume.emplace("status", "available");
  volume.emplace("status_reasons", Json::array());
  volume.emplace("volume_attachments", Json::array());
  if (const VolumeBounds* b = FindBounds(profile); b && b->iops_per_gb > 0)
    volume["iops"] = std::min(volume["capacity"].get<int64_t>() * b->iops_per_gb, kMaxIops);
  return volume;
}

// Edits the stored volume through RegionalApi::Update. A volume_attachments value that is not an
// array is reset before the push, and any attachment marks the volume active.
void LinkAttachment(RegionalApi& api, const std::string& volume_id, const Json& attachment) {
  api.Update(kVolumePath, volume_id, [&](Json& volume) {
    if (!volume.value("volume_attachments", Json()).is_array()) volume["volume_attachments"] = Json::array();
    volume["volume_attachments"].push_back(attachment);
    volume["active"] = true;
  });
}

// Keeps every attachment whose id differs. The volume becomes inactive only when none is left; an
// unknown id leaves the list as it was, though it is still rewritten.
void UnlinkAttachment(RegionalApi& api, const std::string& volume_id, const std::string& attachment_id) {
  api.Update(kVolumePath, volume_id, [&](Json& volume) {
    Json kept = Json::array();
    for (const Json& a : volume.value("volume_attachments", Json::array()))
      if (At(a, "id") != attachment_id) kept.push_back(a);
    volume["volume_attachments"] = kept;
    if (kept.empty()) volume["active"] = false;
  });
}

// records_ is built before the routes here are registered, so these routes come later and win over
// its routes for the same paths. The profiles are reset before any route can read them. vol-1 is a
// builtin record, which a seed removes.
StorageApi::StorageApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api), records_(server, api) {
  // Later routes win over the generic ones and those of StorageRecords.
  ResetVolumeProfiles();
  VolumeRoutes();
  SnapshotRoutes();
  PolicyRoutes();
  ShareRoutes();
  api_.SeedBuiltin(kVolumePath, CompleteVolume(api_, {{"id", "vol-1"},
                                                      {"name", "boot-volume"},
                                                      {"source_image",
                                                       {{"crn", "crn:v1:fake:public:is::a/fake::img-debian-12"},
                                                        {"href", server_.BaseUrl() + "/v1/images/img-debian-12"},
                                                        {"id", "img-debian-12"},
                                                        {"name", "debian-12-amd64-1"}}}}));
}

// ---- Volumes ----

void StorageApi::VolumeRoutes() {
  // The generic collection, with zone.name as a filter, under the volume guard. The POST, PATCH
  // and DELETE registered just after it replace its handlers for those methods.
  api_.Collection(kVolumePath, "volumes", 204, {"zone.name"}, MakeGuard(api_, {.kind = "volume"}));
  server_.Route("POST", kVolumePath, [this](const LoggedRequest& req) { return CreateVolume(req); });
  server_.Route("PATCH", "/v1/volumes/:id", [this](const LoggedRequest& req) { return UpdateVolume(req); });
  server_.Route("DELETE", "/v1/volumes/:id", [this](const LoggedRequest& req) { return DeleteVolume(req); });
  // The list keeps the allow-list header of the regional API's own route.
  server_.Route("GET", "/v1/volume/profiles", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    Reply r = NamedPage(api_, req, "profiles", VolumeProfiles());
    // The header is added only when the regional API has a non-empty allow-list.
    if (std::string allowed = api_.ExpandableWhitelist(); !allowed.empty())
      r.headers.emplace_back("X-Expandable-Whitelist-Response", allowed);
    return r;
  });
  server_.Route("GET", "/v1/volume/profiles/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // Looks the profile up by the name in the path; the label names it in a not-found reply.
    return NamedItem(VolumeProfiles(), req.params.at("name"), "Volume profile");
  });
}

// Replaces the list that VolumeProfiles reads. It does not change kVolumeBounds, so a profile
// named here but missing from that table is still refused on create.
void StorageApi::SetVolumeProfiles(std::vector<Json> profiles) {
  std::lock_guard lock(mu_);
  volume_profiles_ = std::move(profiles);
}

// The four names match kVolumeBounds, so every listed profile can be used in a create.
void StorageApi::ResetVolumeProfiles() {
  SetVolumeProfiles({{{"family", "tiered"}, {"name", "general-purpose"}},
                     {{"family", "tiered"}, {"name", "5iops-tier"}},
                     {{"family", "tiered"}, {"name", "10iops-tier"}},
                     {{"family", "custom"}, {"name", "custom"}}});
}

// Copies the stored profiles under the lock and adds the href outside it. Stored profiles
// therefore never carry an href, and each reply shows the current BaseUrl.
std::vector<Json> StorageApi::VolumeProfiles() const {
  std::vector<Json> profiles;
  {
    std::lock_guard lock(mu_);
    profiles = volume_profiles_;
  }
  for (Json& p : profiles) p["href"] = api_.BaseUrl() + "/volume/profiles/" + p.value("name", "");
  return profiles;
}

// A volume without a name gets one from NewName, built from the prefix and the stored volumes.
// Unlike CreateVolume, this path skips the zone check and FitProfile and does not index the
// volume.
Json StorageApi::AddVolume(Json volume) {
  if (!volume.contains("name")) volume["name"] = api_.NewName("volume-", api_.Items(kVolumePath));
  return api_.Seed(kVolumePath, CompleteVolume(api_, std::move(volume)));
}

// The attachment ID joins the instance ID and the volume ID. For instance "i-1" and volume "vol-1"
// it is "i-1-vol-1", with device "i-1-vol-1-device". Attaching the same pair twice lists two
// entries with one ID, and UnlinkAttachment of that ID then drops both.
void StorageApi::Attach(const std::string& volume_id, const std::string& instance_id, const std::string& type) {
  const std::string base = api_.BaseUrl();
  const std::string id = instance_id + "-" + volume_id;
  Json attachment = {{"device", {{"id", id + "-device"}}},
                     {"href", base + "/instances/" + instance_id + "/volume_attachments/" + id},
                     {"id", id},
                     {"instance",
                      {{"crn", "crn:v1:fake:public:is::a/fake::" + instance_id},
                       {"href", base + "/instances/" + instance_id},
                       {"id", instance_id},
                       {"name", instance_id}}},
                     {"name", "attachment-" + volume_id},
                     {"type", type}};
  // Only a boot attachment carries delete_volume_on_instance_delete.
  if (type == "boot") attachment["delete_volume_on_instance_delete"] = true;
  LinkAttachment(api_, volume_id, attachment);
}

// Checks run in this order: refusal, body, zone, profile bounds; only a body that passes them all
// is stored. For zone "us-south-3" the region is "us-south", and the zone must be one that
// Zones("us-south") lists.
Reply StorageApi::CreateVolume(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  const std::string zone = At(body, "zone.name");
  if (zone.empty()) return RegionalApi::Error(400, "missing_zone", "A volume needs a zone");
  std::vector<std::string> zones = api_.Zones(RegionOf(zone));
  if (std::find(zones.begin(), zones.end(), zone) == zones.end())
    return RegionalApi::Error(400, "zone_not_found", "Zone " + zone + " not found");
  // Fields the server owns are dropped, so a client cannot set the ID, status or attachments.
  for (const char* key : {"id", "href", "crn", "created_at", "status", "volume_attachments"}) body.erase(key);
  // A missing or non-object profile becomes one whose name no bounds entry has, so FitProfile
  // refuses it with volume_profile_not_found.
  if (!body.contains("profile") || !body["profile"].is_object()) body["profile"] = {{"name", ""}};
  if (auto refused = FitProfile(body, body.contains("iops"))) return *refused;
  Json made = AddVolume(std::move(body));
  // Indexing a created volume makes the search service's CRN query find it; volumes stored by
  // AddVolume alone are not indexed.
  api_.Index(made);
  return JsonReply(201, made);
}

// The patch is merged into a copy, and that copy is checked and then stored whole in place of the
// stored volume. The zone and the server's own fields cannot be patched.
Reply StorageApi::UpdateVolume(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json volume = api_.Item(kVolumePath, id);
  if (volume.is_null()) return NotFound("Volume " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  for (const char* key : {"id", "href", "crn", "created_at", "status", "volume_attachments", "zone"}) patch.erase(key);
  Json changed = volume;
  changed.merge_patch(patch);
  // True only when the new capacity is an integer below the old one. With an old capacity of 100,
  // a patch of 50 falls in 0..99 and is refused. A volume without a capacity gives the empty range
  // 0..-1, so it is never refused here.
  if (InRange(changed["capacity"], 0, volume.value("capacity", int64_t{0}) - 1))
    return RegionalApi::Error(400, "volume_capacity_decrease", "The capacity of a volume cannot be reduced");
  // For a tiered profile this also recomputes the IOPS from the new capacity: growing 100 GB to
  // 200 GB of general-purpose gives 600.
  if (auto refused = FitProfile(changed, patch.contains("iops"))) return *refused;
  const std::string profile = At(changed, "profile.name");
  // Rebuilt because the merge may have left a profile that has only a name, or other keys as well.
  changed["profile"] = {{"href", api_.BaseUrl() + "/volume/profiles/" + profile}, {"name", profile}};
  return JsonReply(200, api_.Update(kVolumePath, id, [&](Json& stored) { stored = changed; }));
}

Reply StorageApi::DeleteVolume(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json volume = api_.Item(kVolumePath, id);
  if (volume.is_null()) return NotFound("Volume " + id);
  // A missing volume_attachments counts as empty, so that volume can be deleted.
  if (!volume.value("volume_attachments", Json::array()).empty())
    return RegionalApi::Error(409, "volume_in_use", "The volume is attached to an instance");
  api_.Remove(kVolumePath, id);
  return NoContent(204);
}

// ---- Snapshots ----

void StorageApi::SnapshotRoutes() {
  // The generic collection of snapshots, filterable by name, resource group, source image and
  // source volume.
  api_.Collection(
      kSnapshots, "snapshots", 202,
      {"name", "resource_group.id", "source_image.crn", "source_image.id", "source_volume.crn", "source_volume.id"},
      MakeGuard(api_, {.kind = "snapshot"}));
  server_.Route("POST", kSnapshots, [this](const LoggedRequest& req) { return CreateSnapshot(req); });
  server_.Route("DELETE", kSnapshots, [this](const LoggedRequest& req) { return DeleteSnapshots(req); });
  server_.Route("DELETE", "/v1/snapshots/:id", [this](const LoggedRequest& req) { return DeleteSnapshot(req); });
}

Reply StorageApi::CreateSnapshot(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  const std::string volume_id = At(body, "source_volume.id");
  Json volume = api_.Item(kVolumePath, volume_id);
  // The create lists no 404: a volume it cannot find is a bad request.
  if (volume.is_null()) return RegionalApi::Error(400, "volume_not_found", "Source volume " + volume_id + " not found");
  // Size and minimum_capacity are the volume's capacity. The snapshot is bootable when the volume
  // has a source_image. A resource group in the body wins over the volume's.
  Json snapshot = {{"bootable", volume.contains("source_image")},
                   {"deletable", true},
                   {"encryption", volume.value("encryption", "provider_managed")},
                   {"lifecycle_state", "stable"},
                   {"minimum_capacity", volume["capacity"]},
                   {"resource_group", body.contains("resource_group") ? Group(body) : volume["resource_group"]},
                   {"resource_type", "snapshot"},
                   {"size", volume["capacity"]},
                   {"source_volume", Reference(volume)}};
  if (body.contains("name")) snapshot["name"] = body["name"];
  for (const char* key : {"encryption_key", "operating_system", "source_image"})
    if (volume.contains(key)) snapshot[key] = volume[key];
  // The name can only be derived after Seed has given the ID: a snapshot with ID X is named
  // "snapshot-X".
  Json stored = api_.Seed(kSnapshots, std::move(snapshot));
  if (!stored.contains("name"))
    stored =
        api_.Update(kSnapshots, stored["id"], [](Json& s) { s["name"] = "snapshot-" + s["id"].get<std::string>(); });
  return JsonReply(201, stored);
}

Reply StorageApi::DeleteSnapshot(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json snapshot = api_.Item(kSnapshots, id);
  if (snapshot.is_null()) return NotFound("Snapshot " + id);
  // A snapshot without a deletable field counts as deletable.
  if (!snapshot.value("deletable", true))
    return RegionalApi::Error(409, "snapshot_not_deletable", "The snapshot cannot be deleted now");
  api_.Remove(kSnapshots, id);
  return NoContent(202);
}

// Without a source volume the call would name every snapshot: refused.
Reply StorageApi::DeleteSnapshots(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string volume_id = req.QueryParam("source_volume.id");
  if (volume_id.empty())
    return RegionalApi::Error(400, "missing_source_volume", "The source_volume.id parameter is required");
  // A volume with no snapshots still answers 204.
  for (const Json& snapshot : api_.Items(kSnapshots))
    if (At(snapshot, "source_volume.id") == volume_id) api_.Remove(kSnapshots, snapshot["id"]);
  return NoContent(204);
}

// ---- Backup policies and their plans ----

const StorageApi::Children StorageApi::kPlans = {kPolicies, "plans", "Backup policy", &StorageApi::ShapePlan, false};
// Plans of a policy get no mount path, while targets of a share do. ParentRoutes captures these
// statics by reference, so they must stay statics.
const StorageApi::Children StorageApi::kTargets = {kShares, "targets", "Share", &StorageApi::ShapeTarget, true};

// The policy list is served by ListPolicies. ParentRoutes adds the create and delete of a policy
// and the routes of its plans.
void StorageApi::PolicyRoutes() {
  server_.Route("GET", kPolicies, [this](const LoggedRequest& req) { return ListPolicies(req); });
  ParentRoutes(kPlans, &StorageApi::CreatePolicy);
}

// The policies, of one tag when "tag" is given, then by name and resource group.
Reply StorageApi::ListPolicies(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  std::vector<Json> policies = api_.Items(kPolicies);
  // With a tag, a policy without resource_backup_tags is dropped too, because it then counts as
  // having an empty list.
  if (std::string tag = req.QueryParam("tag"); !tag.empty())
    std::erase_if(policies, [&](const Json& p) {
      const Json tags = p.value("resource_backup_tags", Json::array());
      return std::find(tags.begin(), tags.end(), Json(tag)) == tags.end();
    });
  return api_.Page(req, "backup_policies", std::move(policies), {"name", "resource_group.id"});
}

Reply StorageApi::CreatePolicy(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // backup_resource must be a non-empty array whose every entry is "volume": ["volume"] passes,
  // while [] and ["share"] are refused.
  const Json resources = body.value("backup_resource", Json());
  if (!resources.is_array() || resources.empty() ||
      std::any_of(resources.begin(), resources.end(), [](const Json& r) { return r != "volume"; }))
    return RegionalApi::Error(400, "bad_backup_resource",
                              "A backup policy backs up volumes: backup_resource [\"volume\"]");
  if (!body.value("resource_backup_tags", Json()).is_array())
    return RegionalApi::Error(400, "missing_tags", "A backup policy needs resource_backup_tags");
  // All plans are shaped before anything is stored, so a single bad plan leaves no policy behind.
  Json plans = body.value("plans", Json::array());
  for (Json& plan : plans)
    if (auto refused = ShapePlan(req, plan)) return *refused;
  Json policy = {{"backup_resource", resources},
                 {"lifecycle_state", "stable"},
                 {"name", body.value("name", "")},
                 {"plans", Json::array()},
                 {"resource_backup_tags", body["resource_backup_tags"]},
                 {"resource_group", Group(body)},
                 {"resource_type", "backup_policy"}};
  // The policy is stored with no plans. Each AddChild then stores a plan and syncs the references,
  // so the final read at the end lists them all.
  const std::string id = api_.Seed(kPolicies, std::move(policy))["id"];
  if (body.value("name", "").empty()) api_.Update(kPolicies, id, [&](Json& p) { p["name"] = "policy-" + id; });
  for (Json& plan : plans) AddChild(kPlans, id, std::move(plan));
  return JsonReply(201, api_.Item(kPolicies, id));
}

// The request is not used, so CreatePolicy and the plan-create route shape plans alike.
std::optional<Reply> StorageApi::ShapePlan(const LoggedRequest&, Json& plan) {
  if (!plan.is_object() || !plan.value("trigger", Json()).is_object())
    return RegionalApi::Error(400, "missing_trigger", "A backup policy plan needs a trigger");
  for (const char* key : {"id", "href", "created_at", "lifecycle_state", "resource_type"}) plan.erase(key);
  // A missing or non-boolean flag becomes false: "active": "yes" is stored as false.
  for (const char* key : {"active", "propagate_resource_backup_tags"})
    if (!plan.value(key, Json()).is_boolean()) plan[key] = false;
  plan["lifecycle_state"] = "stable";
  plan["resource_type"] = "backup_policy_plan";
  return std::nullopt;
}

// ---- File shares and their targets ----

void StorageApi::ShareRoutes() {
  // The generic collection of shares, filterable by name and resource group, with no guard.
  api_.Collection(kShares, "shares", 202, {"name", "resource_group.id"});
  ParentRoutes(kTargets, &StorageApi::CreateShare);
}

Reply StorageApi::CreateShare(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // The profile comes from StorageRecords. Its stored href and name make up the share's profile
  // reference.
  Json profile = records_.ShareProfile(At(body, "profile.name"));
  if (profile.is_null()) return RegionalApi::Error(400, "share_profile_not_found", "Share profile not found");
  const std::string zone = At(body, "zone.name");
  if (zone.empty()) return RegionalApi::Error(400, "missing_zone", "A share needs a zone");
  std::vector<std::string> zones = api_.Zones(RegionOf(zone));
  if (std::find(zones.begin(), zones.end(), zone) == zones.end())
    return RegionalApi::Error(400, "zone_not_found", "Zone " + zone + " not found");
  if (!InRange(body.value("size", Json()), kMinCapacity, 32000))
    return RegionalApi::Error(400, "bad_share_size", "The size of a share must be between 10 and 32000 GB");
  const std::string name = body.value("name", "");
  // Names must be unique among all stored shares. A share without a name skips the check and gets
  // one from NewName.
  for (const Json& share : api_.Items(kShares))
    if (!name.empty() && share.value("name", "") == name)
      return RegionalApi::Error(409, "share_name_conflict", "A share named " + name + " exists");
  Json targets = body.value("targets", Json::array());
  for (Json& target : targets)
    if (auto refused = ShapeTarget(req, target)) return *refused;
  // The fake does not model share performance: every share gets the same IOPS.
  Json share = {{"encryption", "provider_managed"},
                {"iops", 100},
                {"lifecycle_state", "stable"},
                {"name", name.empty() ? api_.NewName("share-", api_.Items(kShares)) : name},
                {"profile", {{"href", profile["href"]}, {"name", profile["name"]}}},
                {"resource_group", Group(body)},
                {"resource_type", "share"},
                {"size", body["size"]},
                {"targets", Json::array()},
                {"zone", StorageZone(api_, At(body, "zone.name"))}};
  const std::string id = api_.Seed(kShares, std::move(share))["id"];
  for (Json& target : targets) AddChild(kTargets, id, std::move(target));
  return JsonReply(201, api_.Item(kShares, id));
}

// A target names a VPC, or a stored subnet alone (the target is then in the subnet's
// VPC); its mount path is made up from the share's ID.
std::optional<Reply> StorageApi::ShapeTarget(const LoggedRequest& req, Json& target) {
  if (!target.is_object() || (At(target, "vpc.id").empty() && At(target, "subnet.id").empty()))
    return RegionalApi::Error(400, "missing_vpc", "A share target needs a VPC");
  if (At(target, "vpc.id").empty()) {
    Json subnet = api_.Item("/v1/subnets", At(target, "subnet.id"));
    if (subnet.is_null())
      return RegionalApi::Error(400, "subnet_not_found", "Subnet " + At(target, "subnet.id") + " not found");
    target["vpc"] = {{"id", At(subnet, "vpc.id")}};
    target["subnet"] = {{"href", subnet["href"]}, {"id", subnet["id"]}, {"name", subnet.value("name", "")}};
  } else if (const std::string subnet_id = At(target, "subnet.id"); !subnet_id.empty()) {
    Json subnet = api_.Item("/v1/subnets", subnet_id);
    if (subnet.is_null() || At(subnet, "vpc.id") != At(target, "vpc.id"))
      return RegionalApi::Error(400, "subnet_not_found",
                                "Subnet " + subnet_id + " is not in VPC " + At(target, "vpc.id"));
    target["subnet"] = {{"href", subnet["href"]}, {"id", subnet["id"]}, {"name", subnet.value("name", "")}};
  }
  const std::string vpc_id = At(target, "vpc.id");
  Json vpc = api_.Item("/v1/vpcs", vpc_id);
  if (vpc.is_null()) return RegionalApi::Error(400, "vpc_not_found", "VPC " + vpc_id + " not found");
  target["vpc"] = Reference(vpc);
  for (const char* key : {"id", "href", "created_at", "lifecycle_state", "resource_type"}) target.erase(key);
  // Only the target-create route under a share has parent_id, so only that path checks for another
  // target in the same VPC. If share S has a target in VPC v1, a new target in v1 answers 409.
  if (auto it = req.params.find("parent_id"); it != req.params.end())
    for (const Json& other : api_.Items(std::string(kShares) + "/" + it->second + "/targets"))
      if (At(other, "vpc.id") == vpc_id)
        return RegionalApi::Error(409, "share_target_vpc_conflict", "The share has a target in VPC " + vpc_id);
  target["lifecycle_state"] = "stable";
  target["resource_type"] = "share_target";
  return std::nullopt;
}

// ---- Children: plans of a policy, targets of a share ----

// The create and delete of a parent, and the routes of its children; the generic
// collections serve the reads and the patch of a parent, and the read of one child.
void StorageApi::ParentRoutes(const Children& c, Reply (StorageApi::*create)(const LoggedRequest&)) {
  // The member pointer lets the policy and share creates share one registration.
  server_.Route("POST", c.parents, [this, create](const LoggedRequest& req) { return (this->*create)(req); });
  server_.Route("DELETE", std::string(c.parents) + "/:id", [this, &c](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    return DeletedReply(c.parents, req.params.at("id"), c.what);
  });
  const std::string list = std::string(c.parents) + "/:parent_id/" + c.segment;
  server_.Route("GET", list, [this, &c](const LoggedRequest& req) { return ListChildren(c, req); });
  server_.Route("POST", list, [this, &c](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& parent = req.params.at("parent_id");
    // The parent is checked before the body is parsed, so an unknown parent answers 404 even when
    // the body is bad.
    if (api_.Item(c.parents, parent).is_null()) return NotFound(std::string(c.what) + " " + parent);
    Json child;
    if (auto bad = ParseObject(req, child)) return *bad;
    if (auto refused = (this->*c.shape)(req, child)) return *refused;
    return AddChild(c, parent, std::move(child));
  });
  server_.Route("PATCH", list + "/:id", [this, &c](const LoggedRequest& req) { return PatchChild(c, req); });
  server_.Route("DELETE", list + "/:id", [this, &c](const LoggedRequest& req) { return DeleteChild(c, req); });
}

// Not paged: all the children, of one name when "name" is given.
Reply StorageApi::ListChildren(const Children& c, const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& parent = req.params.at("parent_id");
  if (api_.Item(c.parents, parent).is_null()) return NotFound(std::string(c.what) + " " + parent);
  Json items = Json::array();
  const std::string name = req.QueryParam("name");
  // The request path is itself the child collection's path, "/parents/PARENT/segment".
  for (const Json& child : api_.Items(req.path))
    if (name.empty() || child.value("name", "") == name) items.push_back(child);
  return JsonReply(200, {{c.segment, items}});
}

// Runs in this order: store, name, mount path, then sync, so the parent's reference shows the
// final name. An unnamed plan with ID X becomes "plans-X". A target's mount path is the fixed
// address followed by "/PARENT/CHILD".
Reply StorageApi::AddChild(const Children& c, const std::string& parent_id, Json child) {
  const std::string collection = std::string(c.parents) + "/" + parent_id + "/" + c.segment;
  Json stored = api_.Seed(collection, std::move(child));
  const std::string id = stored["id"];
  if (stored.value("name", "").empty())
    stored = api_.Update(collection, id, [&](Json& s) { s["name"] = std::string(c.segment) + "-" + id; });
  if (c.mounted) {
    const std::string mount = "10.240.0.4:/" + parent_id + "/" + id;
    stored = api_.Update(collection, id, [&](Json& s) { s["mount_path"] = mount; });
  }
  SyncReferences(c, parent_id);
  return JsonReply(201, stored);
}

Reply StorageApi::PatchChild(const Children& c, const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  // Dropping the last path segment, the child's ID, leaves the child collection's path.
  const std::string collection = req.path.substr(0, req.path.rfind('/'));
  const std::string& id = req.params.at("id");
  if (api_.Item(collection, id).is_null()) return NotFound(std::string(c.segment) + " " + id);
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  for (const char* key : {"id", "href", "created_at", "lifecycle_state", "resource_type"}) patch.erase(key);
  // The patch goes into the stored child without the shape function; only the server's own fields
  // are dropped.
  Json changed = api_.Update(collection, id, [&](Json& stored) { stored.merge_patch(patch); });
  SyncReferences(c, req.params.at("parent_id"));
  return JsonReply(200, changed);
}

// DeletedReply answers 404 for an unknown child. The sync still runs and rewrites the parent's
// list either way.
Reply StorageApi::DeleteChild(const Children& c, const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string collection = req.path.substr(0, req.path.rfind('/'));
  Reply reply = DeletedReply(collection, req.params.at("id"), c.segment);
  SyncReferences(c, req.params.at("parent_id"));
  return reply;
}

// The parent names each child by reference: href, id, name, resource_type, and a
// target's VPC.
void StorageApi::SyncReferences(const Children& c, const std::string& parent_id) {
  // Rebuilt from scratch on each call, in the order the child collection lists its items, so
  // children removed elsewhere drop out too.
  Json refs = Json::array();
  for (const Json& child : api_.Items(std::string(c.parents) + "/" + parent_id + "/" + c.segment)) {
    Json ref = Reference(child);
    ref.erase("crn");
    if (child.contains("vpc")) ref["vpc"] = child["vpc"];
    refs.push_back(ref);
  }
  api_.Update(c.parents, parent_id, [&](Json& parent) { parent[c.segment] = refs; });
}

// ---- Shared pieces ----

Reply StorageApi::DeletedReply(const std::string& collection, const std::string& id, const std::string& what) {
  Json item = api_.Item(collection, id);
  if (item.is_null()) return NotFound(what + " " + id);
  // A parent's children go with it.
  for (const char* segment : {"plans", "targets"})
    for (const Json& child : api_.Items(collection + "/" + id + "/" + segment))
      api_.Remove(collection + "/" + id + "/" + segment, child["id"]);
  api_.Remove(collection, id);
  item["lifecycle_state"] = "deleting";
  return JsonReply(202, item);
}

// The ID is read from the body's resource_group, and GroupReference turns it into the reference
// that replies show.
Json StorageApi::Group(const Json& body) const { return api_.GroupReference(At(body, "resource_group.id")); }

}  // namespace qv::fake

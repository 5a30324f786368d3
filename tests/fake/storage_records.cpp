/*
 * Registers the storage collections of the fake regional API and seeds one record in each. The
 * constructor hands snapshots, backup policies with their plans and shares with their targets to
 * RegionalApi's generic collection handling, adds two read-only share profile routes, then seeds
 * the records. Each child record (plan, target) is seeded before its parent, because the parent
 * embeds a reference built from the stored child. Share profiles live in a mutex-guarded vector
 * that tests may replace at any time; every read copies it under the lock and adds each href from
 * the server's current base URL.
 */
#include "fake/storage_records.hpp"

#include "fake/image_api.hpp"
#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// A reference as a parent record shows its child: href, id, name and resource_type.
Json ChildReference(const Json& child) {
  // Starts from the shared Reference form and drops the crn, so a parent lists its child with the
  // href the store gave it.
  Json ref = Reference(child);
  ref.erase("crn");
  return ref;
}

}  // namespace

StorageRecords::StorageRecords(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  // Names are unique among the snapshots, the backup policies, the plans of a policy and
  // the targets of a share (a share's own name has a conflict of its own).
  api_.Collection("/v1/snapshots", "snapshots", 202, {}, MakeGuard(api_, {.kind = "snapshot"}));
  api_.Collection("/v1/backup_policies", "backup_policies", 202, {}, MakeGuard(api_, {.kind = "backup policy"}));
  api_.Collection("/v1/backup_policies/:backup_policy_id/plans", "plans", 202, {},
                  MakeGuard(api_, {.kind = "backup policy plan"}));
  // Unlike the other four collections, shares get no guard in this call.
  api_.Collection("/v1/shares", "shares", 202);
  api_.Collection("/v1/shares/:share_id/targets", "targets", 202, {}, MakeGuard(api_, {.kind = "share target"}));

  // The default profiles all belong to the tiered family; the routes below and ShareProfile see
  // them until SetShareProfiles replaces them.
  for (const char* name : {"tier-3iops", "tier-5iops", "tier-10iops"})
    profiles_.push_back({{"family", "tiered"}, {"name", name}});
  server_.Route("GET", "/v1/share/profiles", [this](const LoggedRequest& req) {
    // A request the API refuses is answered with that refusal before any profile is read.
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // Lists the current profiles, each with its href, as a page under the "profiles" key.
    return NamedPage(api_, req, "profiles", Profiles());
  });
  server_.Route("GET", "/v1/share/profiles/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // Looks the profile up by the path's name in the current list; NamedItem is given the "Share
    // profile" label for its replies.
    return NamedItem(Profiles(), req.params.at("name"), "Share profile");
  });

  // One group reference is built here and shared by all three seeded records.
  Json group = api_.GroupReference("");
  SeedSnapshot(group);
  SeedBackupPolicy(group);
  SeedShare(group);
}

Json StorageRecords::ShareProfile(const std::string& name) const {
  // Reads through Profiles, so the returned profile carries its href; a name that is not in the
  // list gives a JSON null, not an empty object.
  for (const Json& profile : Profiles())
    if (profile.value("name", "") == name) return profile;
  return nullptr;
}

void StorageRecords::SetShareProfiles(std::vector<Json> profiles) {
  // Holding the lock keeps a concurrent Profiles copy from seeing a half-replaced vector.
  std::lock_guard lock(profiles_mu_);
  profiles_ = std::move(profiles);
}

// The href is made when a profile is read: the server may start after this object.
std::vector<Json> StorageRecords::Profiles() const {
  std::lock_guard lock(profiles_mu_);
  // The href is added to this copy only; the stored profiles never hold one.
  std::vector<Json> out = profiles_;
  // Example: profile "tier-5iops" with base URL B gets the href B +
  // "/v1/share/profiles/tier-5iops".
  for (Json& profile : out) profile["href"] = server_.BaseUrl() + "/v1/share/profiles/" + profile.value("name", "");
  return out;
}

void StorageRecords::SeedSnapshot(const Json& group) {
  const std::string base = server_.BaseUrl() + "/v1";
  Json os = {{"architecture", "amd64"},        {"dedicated_host_only", false},
             {"display_name", "Debian 12"},    {"family", "Debian GNU/Linux"},
             {"gpu_supported", Json::array()}, {"href", base + "/operating_systems/debian-12-amd64"},
             {"name", "debian-12-amd64"},      {"vendor", "Debian"},
             {"version", "12.x Bookworm"}};
  // The snapshot's source_volume and source_image are plain references; this file seeds no volume
  // or image record for them.
  api_.SeedBuiltin("/v1/snapshots", {{"id", "snap-1"},
                                     {"name", "nightly-1"},
                                     {"bootable", true},
                                     {"deletable", true},
                                     {"encryption", "provider_managed"},
                                     {"lifecycle_state", "stable"},
                                     {"minimum_capacity", 100},
                                     {"operating_system", os},
                                     {"progress", 0},
                                     {"resource_group", group},
                                     {"resource_type", "snapshot"},
                                     {"size", 12},
                                     {"source_image",
                                      {{"crn", "crn:v1:fake:public:is::a/fake::img-debian-12"},
                                       {"href", base + "/images/img-debian-12"},
                                       {"id", "img-debian-12"},
                                       {"name", "debian-12-amd64-1"}}},
                                     {"source_volume",
                                      {{"crn", "crn:v1:fake:public:is::a/fake::vol-1"},
                                       {"href", base + "/volumes/vol-1"},
                                       {"id", "vol-1"},
                                       {"name", "boot-volume"}}}});
}

void StorageRecords::SeedBackupPolicy(const Json& group) {
  // The plan is stored first under the literal path of "bp-1", the ID the policy below takes, and
  // the stored plan returned by SeedBuiltin feeds the policy's plans reference.
  Json plan = api_.SeedBuiltin("/v1/backup_policies/bp-1/plans",
                               {{"id", "plan-1"},
                                {"name", "daily"},
                                {"active", true},
                                {"lifecycle_state", "stable"},
                                {"propagate_resource_backup_tags", false},
                                {"resource_type", "backup_policy_plan"},
                                {"retention", {{"delete_after_days", 30}}},
                                {"trigger", {{"frequency", "daily"}, {"start_time", "01:00"}}}});
  api_.SeedBuiltin("/v1/backup_policies", {{"id", "bp-1"},
                                           {"name", "volumes-nightly"},
                                           {"backup_resource", Json::array({"volume"})},
                                           {"lifecycle_state", "stable"},
                                           {"plans", Json::array({ChildReference(plan)})},
                                           {"resource_backup_tags", Json::array({"env:prod"})},
                                           {"resource_group", group},
                                           {"resource_type", "backup_policy"}});
}

void StorageRecords::SeedShare(const Json& group) {
  const std::string base = server_.BaseUrl() + "/v1";
  Json vpc = {{"crn", "crn:v1:fake:public:is::a/fake::vpc-s"},
              {"href", base + "/vpcs/vpc-s"},
              {"id", "vpc-s"},
              {"name", "storage-vpc"}};
  Json target =
      api_.SeedBuiltin("/v1/shares/share-1/targets",
                       {{"id", "target-1"},
                        {"name", "mount-a"},
                        {"lifecycle_state", "stable"},
                        {"mount_path", "10.240.0.4:/share-1"},
                        {"resource_type", "share_target"},
                        {"subnet", {{"href", base + "/subnets/sub-s"}, {"id", "sub-s"}, {"name", "storage-subnet"}}},
                        {"vpc", vpc}});
  // Besides the usual child fields, the share lists its target together with the target's VPC.
  Json target_ref = ChildReference(target);
  target_ref["vpc"] = vpc;
  // The share names tier-3iops by href and name; this reference stays as seeded even if
  // SetShareProfiles later drops that profile.
  api_.SeedBuiltin("/v1/shares",
                   {{"id", "share-1"},
                    {"name", "data"},
                    {"encryption", "provider_managed"},
                    {"iops", 100},
                    {"lifecycle_state", "stable"},
                    {"profile", {{"href", base + "/share/profiles/tier-3iops"}, {"name", "tier-3iops"}}},
                    {"resource_group", group},
                    {"resource_type", "share"},
                    {"size", 200},
                    {"targets", Json::array({target_ref})},
                    {"zone", {{"href", base + "/regions/us-south/zones/us-south-1"}, {"name", "us-south-1"}}}});
}

}  // namespace qv::fake

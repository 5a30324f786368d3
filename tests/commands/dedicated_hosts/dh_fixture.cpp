/*
 * Gives the dedicated host fixture its helpers. RunCases wraps every case's seed so that it first
 * empties the fake of hosts, host groups, placement groups and instances. It then resets the
 * profile list to the set captured at the first seeding, and only after that runs the case's own
 * seed. The Add helpers build a record from defaults, add the name and resource group when given,
 * let `extra` override any member, and store the record in the fake. FailSecondPage queues two
 * replies on one path.
 */
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e {

namespace {

const char* const kHostsAt = "/v1/dedicated_hosts";
const char* const kGroupsAt = "/v1/dedicated_host/groups";
const char* const kProfilesAt = "/v1/dedicated_host/profiles";
const char* const kPlacementGroupsAt = "/v1/placement_groups";
// Instances placed in a placement group keep it from being deleted.
const char* const kInstancesAt = "/v1/instances";

// A resource group as the API names it: the Default group with its name, others by ID.
nlohmann::json GroupRef(const std::string& id) {
  // rg-e2e is the fixture's Default resource group, as the expected views show, so only it gets a
  // name; GroupRef("rg-other") is just {"id":"rg-other"}.
  nlohmann::json ref = {{"id", id}};
  if (id == "rg-e2e") ref["name"] = "Default";
  return ref;
}

}  // namespace

void DedicatedHostE2E::RunCases(const std::vector<Case>& cases) {
  // A copy, so the seeds can be wrapped without touching the caller's cases.
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      for (const char* collection : {kHostsAt, kGroupsAt, kPlacementGroupsAt, kInstancesAt})
        for (const auto& item : api_.Items(collection)) api_.Remove(collection, item["id"]);
      // The profiles the fake seeds, as they were before the first case.
      if (profiles_.empty()) profiles_ = api_.Items(kProfilesAt);
      // Every profile is removed and the captured ones are seeded again, so a profile a case added
      // is gone and one it removed is back.
      for (const auto& p : api_.Items(kProfilesAt)) api_.Remove(kProfilesAt, p["id"]);
      for (const auto& p : profiles_) api_.Seed(kProfilesAt, p);
      if (seed) seed();
    };
  VpcE2E::RunCases(fresh);
}

nlohmann::json DedicatedHostE2E::AddGroup(const std::string& id, const std::string& name, const std::string& zone,
                                          const std::string& group, const nlohmann::json& extra) {
  nlohmann::json g = {{"id", id}, {"class", "balanced"}, {"family", "balanced"}, {"zone", {{"name", zone}}}};
  if (!name.empty()) g["name"] = name;
  if (!group.empty()) g["resource_group"] = GroupRef(group);
  // update overwrites members, so AddGroup(..., {{"family","memory"},{"class","mx2"}}) replaces
  // both balanced defaults.
  g.update(extra);
  return hosts_.AddGroup(g);
}

nlohmann::json DedicatedHostE2E::AddHost(const std::string& id, const std::string& name, const std::string& host_group,
                                         const nlohmann::json& extra) {
  nlohmann::json h = {{"id", id}, {"group", {{"id", host_group}}}, {"profile", {{"name", "balanced-48x192"}}}};
  if (!name.empty()) h["name"] = name;
  h.update(extra);
  return hosts_.AddHost(h);
}

nlohmann::json DedicatedHostE2E::AddPlacementGroup(const std::string& id, const std::string& name,
                                                   const std::string& strategy, const std::string& group,
                                                   const nlohmann::json& extra) {
  nlohmann::json g = {
      {"id", id}, {"strategy", strategy}, {"lifecycle_state", "stable"}, {"resource_type", "placement_group"}};
  if (!name.empty()) g["name"] = name;
  if (!group.empty()) g["resource_group"] = GroupRef(group);
  g.update(extra);
  return api_.Seed(kPlacementGroupsAt, g);
}

void DedicatedHostE2E::FailSecondPage(const std::string& path, const std::string& key, const nlohmann::json& item) {
  nlohmann::json page = {{key, {item}}, {"next", {{"href", Base() + path + "?start=page-2"}}}};
  // The two replies come in order: the first GET of `path` gets the page, and the next GET gets
  // the 500.
  server_.Script("GET", path, fake::JsonReply(200, page));
  server_.Script("GET", path, fake::RegionalApi::Error(500, "internal_error", "down"));
}

}  // namespace qv::e2e

/*
 * Gives the file share cases a fake without shares: SetUp and every case's seed first remove each
 * share together with its targets. AddShare and AddTarget seed stable resources whose defaults
 * `extra` can override. AddTarget also adds a reference to the owning share's targets array, so
 * the share and its target agree in the fake.
 */
#include "commands/shares/share_fixture.hpp"

namespace qv::e2e {

void ClearParents(fake::RegionalApi& api, const std::string& parents, const std::string& segment) {
  for (const auto& parent : api.Items(parents)) {
    // For example, a share with ID s-1 and segment "targets" gives "/v1/shares/s-1/targets".
    const std::string children = parents + "/" + parent["id"].get<std::string>() + "/" + segment;
    // Children are removed before their parent.
    for (const auto& child : api.Items(children)) api.Remove(children, child["id"]);
    api.Remove(parents, parent["id"]);
  }
}

void ShareE2E::SetUp() {
  SubnetE2E::SetUp();
  // The share commands are enabled for the whole test, before any case runs.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_FILESHARE", "true");
  ClearParents(api_, "/v1/shares", "targets");
}

void ShareE2E::RunCases(const std::vector<Case>& cases) {
  // Works on a copy so the caller's table is left unchanged; each seed is wrapped to clear shares
  // first, and an empty seed only clears.
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      ClearParents(api_, "/v1/shares", "targets");
      if (seed) seed();
    };
  SubnetE2E::RunCases(fresh);
}

nlohmann::json ShareE2E::AddShare(const std::string& id, const std::string& name, const nlohmann::json& extra) {
  nlohmann::json share = {{"id", id},
                          {"encryption", "provider_managed"},
                          {"iops", 600},
                          {"lifecycle_state", "stable"},
                          {"profile", {{"name", "tier-3iops"}}},
                          {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}},
                          {"resource_type", "share"},
                          {"size", 200},
                          {"targets", nlohmann::json::array()},
                          {"zone", {{"name", "us-south-1"}}}};
  if (!name.empty()) share["name"] = name;
  // With the default `{}` argument, `extra` is null rather than an object, so nothing is merged.
  if (extra.is_object()) share.merge_patch(extra);
  return api_.Seed("/v1/shares", share);
}

nlohmann::json ShareE2E::AddTarget(const std::string& share, const std::string& id, const std::string& name,
                                   const std::string& vpc, const nlohmann::json& extra) {
  nlohmann::json target = {{"id", id},
                           {"lifecycle_state", "stable"},
                           {"mount_path", "10.240.0.4:/" + share + "/" + id},
                           {"resource_type", "share_target"},
                           {"vpc", {{"id", vpc}, {"name", vpc + "-name"}}}};
  if (!name.empty()) target["name"] = name;
  if (extra.is_object()) target.merge_patch(extra);
  nlohmann::json stored = api_.Seed("/v1/shares/" + share + "/targets", target);
  // The share's reference is built from what Seed returned, with ID, VPC and the name only when
  // one was set.
  api_.Update("/v1/shares", share, [&](nlohmann::json& s) {
    nlohmann::json ref = {{"id", id}, {"vpc", stored["vpc"]}};
    if (stored.contains("name")) ref["name"] = stored["name"];
    s["targets"].push_back(ref);
  });
  return stored;
}

}  // namespace qv::e2e

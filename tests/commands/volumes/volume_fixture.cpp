/*
 * Builds the fixture state for the volume end-to-end cases. RunCases wraps each case's seed so
 * that the storage fake's volume profiles are reset and every volume and snapshot is removed
 * before the case's own seed runs, then hands the cases to SubnetE2E. AddVolume goes through the
 * storage fake, while AddSnapshot stores its record directly through the API fake. Both build a
 * body, merge `extra` over it last, and return the stored record.
 */
#include "commands/volumes/volume_fixture.hpp"

namespace qv::e2e {

void VolumeE2E::RunCases(const std::vector<Case>& cases) {
  // The cases arrive const, so a copy is needed before each seed can be replaced.
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      storage_.ResetVolumeProfiles();
      // Every item is removed by its "id" member, so nothing left over from an earlier case
      // reaches the next one.
      for (const char* collection : {"/v1/volumes", "/v1/snapshots"})
        for (const auto& item : api_.Items(collection)) api_.Remove(collection, item["id"]);
      if (seed) seed();
    };
  SubnetE2E::RunCases(fresh);
}

nlohmann::json VolumeE2E::AddVolume(const std::string& id, const std::string& name, const std::string& zone,
                                    const std::string& group, const nlohmann::json& extra) {
  nlohmann::json volume = {{"id", id}, {"zone", {{"name", zone}}}};
  volume["name"] = name.empty() ? nlohmann::json() : nlohmann::json(name);
  if (!group.empty()) volume["resource_group"] = {{"id", group}, {"href", Base() + "/v2/resource_groups/" + group}};
  // update replaces whole top-level members, so an `extra` zone or group replaces the built one
  // entirely. A non-object `extra`, including the default, is ignored.
  if (extra.is_object()) volume.update(extra);
  nlohmann::json stored = storage_.AddVolume(volume);
  if (name.empty()) stored = api_.Update("/v1/volumes", id, [](nlohmann::json& v) { v.erase("name"); });
  return stored;
}

nlohmann::json VolumeE2E::AddSnapshot(const std::string& id, const std::string& name, const std::string& volume,
                                      const std::string& group, const nlohmann::json& extra) {
  nlohmann::json snapshot = {{"id", id},
                             {"bootable", false},
                             {"deletable", true},
                             {"encryption", "provider_managed"},
                             {"lifecycle_state", "stable"},
                             {"minimum_capacity", 100},
                             {"progress", 100},
                             {"resource_type", "snapshot"},
                             {"size", 10},
                             {"source_volume", {{"id", volume}, {"name", volume + "-name"}}}};
  if (!name.empty()) snapshot["name"] = name;
  if (!group.empty()) snapshot["resource_group"] = {{"id", group}, {"href", Base() + "/v2/resource_groups/" + group}};
  if (extra.is_object()) snapshot.update(extra);
  // The snapshot is stored exactly as built here. The storage fake does not complete it the way it
  // completes a volume.
  return api_.Seed("/v1/snapshots", snapshot);
}

}  // namespace qv::e2e

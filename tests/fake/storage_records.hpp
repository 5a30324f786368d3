// Storage records in the fake regional API for the storage families to build on: generic
// collections of snapshots, backup policies with their plans and shares with their
// targets, each seeded with one complete record, and the share profiles, read by name.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class StorageRecords {
 public:
  // Registers the routes on `server` and seeds snapshot "snap-1" (of volume "vol-1",
  // from image "img-debian-12"), backup policy "bp-1" with plan "plan-1", share
  // "share-1" with target "target-1" (records of the fake's own, which a seed removes),
  // and three share profiles. Both must outlive this object.
  StorageRecords(FakeServer& server, RegionalApi& api);

  // The share profile `name`, or null.
  nlohmann::json ShareProfile(const std::string& name) const;
  // Replaces the share profiles, listed in the order given; each holds at least a name
  // and its family ("tiered", "custom", "defined_performance"); the href is added.
  void SetShareProfiles(std::vector<nlohmann::json> profiles);

 private:
  std::vector<nlohmann::json> Profiles() const;
  void SeedSnapshot(const nlohmann::json& group);
  void SeedBackupPolicy(const nlohmann::json& group);
  void SeedShare(const nlohmann::json& group);

  FakeServer& server_;
  RegionalApi& api_;
  mutable std::mutex profiles_mu_;
  std::vector<nlohmann::json> profiles_;  // under profiles_mu_
};

}  // namespace qv::fake
